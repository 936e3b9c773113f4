#pragma once
// Interleaved, industrial and matrix 2 of 5, and POSTNET.
#include <cstdint>
#include <string>

namespace tools {
class OlmBarCodeX;
}

namespace tools::Bar2of5 {

void paintInterleaved25(OlmBarCodeX& bc);
void paintIND25(OlmBarCodeX& bc);
void paintMAT25(OlmBarCodeX& bc);
void paintPOSTNET(OlmBarCodeX& bc);
// One bar per character of "0" (short) and "1" (tall) at penX; penX moves on for every character.
void paintPostNetChar(OlmBarCodeX& bc, const std::string& bars, int16_t top);

// Mod-10 check digit over the digits of a text: weights 3, 1, 3, ... from the rightmost digit.
std::string mod10Check(const std::string& text);

}  // namespace tools::Bar2of5
