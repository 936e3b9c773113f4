#pragma once
// Compresses one file into another in the PKWARE Data Compression Library format (dictionary
// 4096, ASCII mode) and expands such a file back, with the platform's own implode and explode.
#include <string>

namespace tools {

class clsCompresorPkware {
public:
    // True when the compressed file expands into sDestiny. A stream that is not in the format
    // gives False, and no destination is left behind.
    bool bPKWExtract(const std::string& sSource, const std::string& sDestiny);
    // True when sSource is compressed into sDestiny; a failure leaves no destination behind.
    bool bPKWCompress(const std::string& sSource, const std::string& sDestiny);
};

}  // namespace tools
