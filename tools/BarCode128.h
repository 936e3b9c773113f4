#pragma once
// Code 128 in one code set, and EAN-128: Start C, a leading FNC1 and switching between sets C and B.
#include <string>
#include <string_view>

#include "tools/OlmBarCodeTables.h"

namespace tools {
class OlmBarCodeX;
}

namespace tools::BarCode128 {

// The whole data in the set barCode128Set selects: 1 set B, 2 set C, any other set A.
void paintCode128(OlmBarCodeX& bc);
// The EAN-128 symbol of the data; leaves barCode128Set at 2.
void paintEAN128(OlmBarCodeX& bc);

// Index of the first of the first count entries equal to key, or -1.
int findInArray(const OlmBarCodeTables::Table& table, int count, std::string_view key);
// True when the text lies between "0" and "9" in a code-unit comparison.
bool isDigit(std::string_view s);
// True when an even run of at least four digits starts at the zero-based position.
bool booCambiarModoC(const std::u32string& s, size_t pos);
// The marker of an EAN-128 special character (Ê FNC1, É, È, Å, Ä), or the character itself.
std::string convertCode128ControlChar(char32_t c);

}  // namespace tools::BarCode128
