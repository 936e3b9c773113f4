#pragma once
// Code 39 and its full-ASCII form.

namespace tools {
class OlmBarCodeX;
}

namespace tools::BarCode39 {

void paintBAR39(OlmBarCodeX& bc);
void paintBAR39Ext(OlmBarCodeX& bc);

}  // namespace tools::BarCode39
