#pragma once
// UPC-A, EAN-13, EAN-8 and UPC-E with their 2- and 5-digit supplements.
#include <string>

namespace tools {
class OlmBarCodeX;
}

namespace tools::BarUPCEAN {

// Check digit of a text: weights 3, 1, 3, ... from the rightmost character.
std::string UPCEANCheck(const std::string& text);

// With the check character on, data of 11 (UPC-A, UPC-E), 12 (EAN-13) or 7 (EAN-8) characters
// gets its check digit appended to the barcode property before drawing.
void paintUPCA(OlmBarCodeX& bc);
void paintEAN13(OlmBarCodeX& bc);
void paintEAN8(OlmBarCodeX& bc);
void paintUPCE(OlmBarCodeX& bc);

// The supplement after the main symbol; barsupplement, when set, replaces the digits offered.
void paintSup2(OlmBarCodeX& bc, std::string digits);
void paintSup5(OlmBarCodeX& bc, std::string digits);

}  // namespace tools::BarUPCEAN
