#pragma once
// A seam for tests that end a program at a chosen moment: when ZEPRA_PARADA names the moment the
// program has reached, the program ends itself there as a kill -9 would end it (SIGKILL), or, with
// ZEPRA_PARADA_ACCION=stop, stops itself (SIGSTOP) after writing its process number into the file
// ZEPRA_PARADA_AVISO names, so that a test can look at what it left and then kill it. Neither
// depends on a test's poller winning a race against the program, whatever the machine's load.
// ZEPRA_PARADA holds one moment or several separated by commas; "name#N" means the N-th time the
// program reaches that moment (the first when no number is given). Without the variable nothing
// happens. Only tests set it.
#include <string_view>

namespace platform {

void stopPoint(std::string_view moment);

}  // namespace platform
