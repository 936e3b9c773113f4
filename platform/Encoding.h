#pragma once
// Code pages of the suite's files: Windows-1252 on disk, UTF-8 in memory, and the OEM code
// page 850 where a file or a console text comes in that form.
#include <string>

namespace platform {

// UTF-8 to Windows-1252. A character the code page cannot hold (or a byte that is not UTF-8)
// becomes "?" and sets *lossy; *lossy is left alone when everything fits.
std::string toCp1252(const std::string& utf8, bool* lossy = nullptr);
// Windows-1252 to UTF-8. Every byte converts; the five bytes the code page leaves undefined
// become the control characters of the same number, so a round trip gives the bytes back.
std::string fromCp1252(const std::string& bytes);
// The same for bytes no longer needed: plain ASCII is handed back without a copy.
std::string fromCp1252(std::string&& bytes);

// UTF-8 to and from code page 850, with the same rules.
std::string toCp850(const std::string& utf8, bool* lossy = nullptr);
std::string fromCp850(const std::string& bytes);

// Byte texts between the two code pages, as OemToChar and CharToOem did.
std::string oemToAnsi(const std::string& cp850);
std::string ansiToOem(const std::string& cp1252);

// True when the text is well-formed UTF-8.
bool isUtf8(const std::string& text);

}  // namespace platform
