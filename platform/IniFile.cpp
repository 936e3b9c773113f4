#include "platform/IniFile.h"

#include <optional>

#include "platform/Encoding.h"
#include "platform/Files.h"
#include "runtime/Strings.h"

namespace platform {

namespace {

std::string trimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// An INI file as lines, with the line end it uses so that lines put in match the rest.
struct IniText {
    std::vector<std::string> lines;
    const char* eol = "\r\n";
    bool lastTerminated = true;
    bool exists = false;
    std::string original;  // the file's bytes as read

    explicit IniText(const std::string& file) {
        if (!readFileBytes(file, original)) return;
        exists = true;
        std::string text = fromCp1252(original);
        size_t nl = text.find('\n');
        if (nl != std::string::npos && (nl == 0 || text[nl - 1] != '\r')) eol = "\n";
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) {
                lines.push_back(text.substr(pos));
                lastTerminated = false;
                break;
            }
            size_t len = end - pos;
            if (len > 0 && text[end - 1] == '\r') --len;
            lines.push_back(text.substr(pos, len));
            pos = end + 1;
        }
    }

    std::string bytes(bool* lossy) const {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) {
            text += lines[i];
            if (i + 1 < lines.size() || lastTerminated) text += eol;
        }
        return toCp1252(text, lossy);
    }

    // The section name of a header line, or nothing.
    static std::optional<std::string> header(const std::string& line) {
        std::string t = trimBlanks(line);
        if (t.empty() || t[0] != '[') return std::nullopt;
        size_t close = t.find(']');
        return trimBlanks(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    }

    // The key name of a key line, or nothing.
    static std::optional<std::string> keyOf(const std::string& line) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        return trimBlanks(line.substr(0, eq));
    }

    // [begin, end) of the first section of that name: begin is its header line.
    bool findSection(const std::string& section, size_t& begin, size_t& end) const {
        std::string want = vb::foldKey(trimBlanks(section));
        for (size_t i = 0; i < lines.size(); ++i) {
            auto h = header(lines[i]);
            if (!h || vb::foldKey(*h) != want) continue;
            begin = i;
            end = i + 1;
            while (end < lines.size() && !header(lines[end])) ++end;
            return true;
        }
        return false;
    }

    // Line of the first key of that name inside [begin, end), or end.
    size_t findKey(size_t begin, size_t end, const std::string& key) const {
        std::string want = vb::foldKey(trimBlanks(key));
        for (size_t i = begin + 1; i < end; ++i) {
            auto k = keyOf(lines[i]);
            if (k && vb::foldKey(*k) == want) return i;
        }
        return end;
    }

    // A file that would come out as it stands is left alone (nothing rewritten, nothing synced).
    bool save(const std::string& file, bool* lossy) const {
        std::string out = bytes(lossy);
        return (exists && out == original) || writeFileBytes(file, out);
    }
};

}  // namespace

std::string iniRead(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& defaultValue) {
    IniText ini(file);
    size_t begin, end;
    if (ini.findSection(section, begin, end)) {
        size_t at = ini.findKey(begin, end, key);
        if (at < end) {
            const std::string& line = ini.lines[at];
            std::string v = trimBlanks(line.substr(line.find('=') + 1));
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    size_t e = defaultValue.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : defaultValue.substr(0, e + 1);
}

namespace {

void putKey(IniText& ini, const std::string& section, const std::string& key, const std::string& value) {
    std::string sec = trimBlanks(section), k = trimBlanks(key);
    size_t begin, end;
    if (!ini.findSection(sec, begin, end)) {
        if (!ini.lines.empty() && !ini.lastTerminated) ini.lastTerminated = true;
        ini.lines.push_back("[" + sec + "]");
        ini.lines.push_back(k + "=" + value);
        ini.lastTerminated = true;
        return;
    }
    size_t at = ini.findKey(begin, end, k);
    if (at < end) {
        ini.lines[at] = *IniText::keyOf(ini.lines[at]) + "=" + value;
    } else {
        // After the section's last key line, so blank lines and comments that lead into the
        // next section stay with it.
        size_t pos = end;
        while (pos > begin + 1 && !IniText::keyOf(ini.lines[pos - 1])) --pos;
        ini.lines.insert(ini.lines.begin() + static_cast<long>(pos), k + "=" + value);
        if (pos == ini.lines.size() - 1) ini.lastTerminated = true;
    }
}

// A line end in a section, key or value would write a line of its own (a section that shadows
// the real one, a key of another's): such an entry is refused whole.
bool holdsLineEnd(const std::string& section, const std::string& key, const std::string& value) {
    auto has = [](const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; };
    return has(section) || has(key) || has(value);
}

}  // namespace

bool iniWrite(const std::string& file, const std::string& section, const std::string& key, const std::string& value,
              bool* lossy) {
    if (holdsLineEnd(section, key, value)) return false;
    IniText ini(file);
    putKey(ini, section, key, value);
    return ini.save(file, lossy);
}

bool iniWriteAll(const std::string& file, const std::vector<IniEntry>& entries, bool* lossy) {
    for (const IniEntry& e : entries)
        if (holdsLineEnd(e.section, e.key, e.value)) return false;
    IniText ini(file);
    for (const IniEntry& e : entries) putKey(ini, e.section, e.key, e.value);
    return ini.save(file, lossy);
}

bool iniDeleteKey(const std::string& file, const std::string& section, const std::string& key) {
    IniText ini(file);
    size_t begin, end;
    if (!ini.findSection(section, begin, end)) return true;
    size_t at = ini.findKey(begin, end, key);
    if (at == end) return true;
    ini.lines.erase(ini.lines.begin() + static_cast<long>(at));
    return ini.save(file, nullptr);
}

bool iniDeleteSection(const std::string& file, const std::string& section) {
    IniText ini(file);
    size_t begin, end;
    if (!ini.findSection(section, begin, end)) return true;
    ini.lines.erase(ini.lines.begin() + static_cast<long>(begin), ini.lines.begin() + static_cast<long>(end));
    if (ini.lines.empty()) ini.lastTerminated = true;
    return ini.save(file, nullptr);
}

std::vector<std::string> iniSections(const std::string& file) {
    IniText ini(file);
    std::vector<std::string> out;
    for (const auto& line : ini.lines)
        if (auto h = IniText::header(line)) out.push_back(*h);
    return out;
}

std::vector<std::string> iniKeys(const std::string& file, const std::string& section) {
    IniText ini(file);
    std::vector<std::string> out;
    size_t begin, end;
    if (!ini.findSection(section, begin, end)) return out;
    for (size_t i = begin + 1; i < end; ++i)
        if (auto k = IniText::keyOf(ini.lines[i]); k && !k->empty()) out.push_back(*k);
    return out;
}

}  // namespace platform
