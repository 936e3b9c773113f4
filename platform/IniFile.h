#pragma once
// INI files with the private-profile rules of the old platform: section and key names compare
// without regard to case, the first section and the first key of a name win, values are
// trimmed (and a pair of enclosing quotes dropped), a missing file reads as empty. Writing keeps
// every other line as it stands, creates the file, the section and the key when missing, and
// replaces the file whole (a temporary file renamed over it). Files are Windows-1252 on disk;
// texts here are UTF-8.
#include <string>
#include <vector>

namespace platform {

// The value of key in section, or defaultValue (its trailing blanks dropped) when the file,
// the section or the key is absent. A key present with an empty value reads empty.
std::string iniRead(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& defaultValue = {});

// Writes key=value into section. False, the file untouched, when the section, key or value holds
// a line end (CR or LF); false when the file cannot be written; *lossy is set when the
// value held a character that Windows-1252 cannot, written as "?".
bool iniWrite(const std::string& file, const std::string& section, const std::string& key, const std::string& value,
              bool* lossy = nullptr);

// Several keys written at once: the file is replaced once, with all of them or none.
struct IniEntry {
    std::string section, key, value;
};
bool iniWriteAll(const std::string& file, const std::vector<IniEntry>& entries, bool* lossy = nullptr);

// Removes one key, or a whole section with its keys. False when the file cannot be written;
// removing what is absent is no failure.
bool iniDeleteKey(const std::string& file, const std::string& section, const std::string& key);
bool iniDeleteSection(const std::string& file, const std::string& section);

// Names of the sections of the file, and of the keys of a section, in file order.
std::vector<std::string> iniSections(const std::string& file);
std::vector<std::string> iniKeys(const std::string& file, const std::string& section);

}  // namespace platform
