#include "tools/BarMSI.h"

#include "runtime/Strings.h"
#include "tools/OlmBarCodeTables.h"
#include "tools/OlmBarCodeX.h"

namespace tools::BarMSI {

using namespace OlmBarCodeTables;

namespace {

// The modulo-10 digit: the digits in the odd places from the right, read as one number and
// doubled (exactly, however long), give their digit sum; the even places add theirs.
char checkDigit(const std::string& digits) {
    std::string odd;
    long sum = 0;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if ((n - i) % 2 == 1)
            odd += digits[i];
        else
            sum += digits[i] - '0';
    }
    int carry = 0;
    std::string doubled;
    for (auto it = odd.rbegin(); it != odd.rend(); ++it) {
        const int d = (*it - '0') * 2 + carry;
        doubled += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    if (carry) doubled += static_cast<char>('0' + carry);
    for (char d : doubled) sum += d - '0';
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

}  // namespace

void paintMSI(OlmBarCodeX& bc) {
    bc.paintChar("bw", "wn");
    std::string digits;
    for (char32_t c : vb::toU32(bc.barcode())) {
        const std::string key = vb::toUtf8(c);
        const int k = findChar(msiTable(), 10, key);
        if (k < 0) continue;
        bc.paintChar("bwbwbwbw", pattern(msiTable(), k));
        digits += key;
    }
    if (bc.barcheckCharacter()) {
        const std::string check(1, checkDigit(digits));
        bc.paintChar("bwbwbwbw", pattern(msiTable(), findChar(msiTable(), 10, check)));
        bc.state().humanText = bc.barcode() + check;
    }
    bc.paintChar("bwb", "nwn");
}

}  // namespace tools::BarMSI
