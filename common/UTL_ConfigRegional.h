#pragma once
// The check that the regional decimal separator is "," or "."; otherwise a critical box and
// the immediate end of the program with a non-zero status.

namespace UTL_ConfigRegional {

void ComprobarConfiguracionRegional();

}  // namespace UTL_ConfigRegional
