#pragma once
// Code 11, with the check characters C and K.

namespace tools {
class OlmBarCodeX;
}

namespace tools::BarCode11 {

void paintCODE11(OlmBarCodeX& bc);

}  // namespace tools::BarCode11
