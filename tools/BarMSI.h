#pragma once
// MSI with its modulo-10 check digit.

namespace tools {
class OlmBarCodeX;
}

namespace tools::BarMSI {

void paintMSI(OlmBarCodeX& bc);

}  // namespace tools::BarMSI
