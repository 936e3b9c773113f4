#pragma once
// Code 93 and its full-ASCII form, with the check characters C and K.

namespace tools {
class OlmBarCodeX;
}

namespace tools::BarCode93 {

void paintBAR93(OlmBarCodeX& bc);
void paintBAR93Ext(OlmBarCodeX& bc);

}  // namespace tools::BarCode93
