#pragma once
// Codabar between the start and stop characters of the control.

namespace tools {
class OlmBarCodeX;
}

namespace tools::BarCodabar {

void paintCODABAR(OlmBarCodeX& bc);

}  // namespace tools::BarCodabar
