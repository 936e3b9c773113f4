/*
 * Moves text between disk and memory, converting the code page on the way. The reader loads and
 * splits the whole file in open(), so later reads touch only memory. The writer gathers text and
 * writes it in close(), whose result tells whether it reached the disk.
 */
#include "platform/TextFile.h"

#include <unistd.h>

#include <utility>

#include "platform/Encoding.h"
#include "platform/Files.h"

namespace platform {

bool readTextFile(const std::string& path, std::string& text) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return false;
    text = fromCp1252(std::move(bytes));
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text, bool* lossy) {
    return writeFileBytes(path, toCp1252(text, lossy));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    const size_t n = text.size();
    size_t pos = 0;
    while (pos < n) {
        // A plain scan for the line's end: a search for either of two characters tries both at each one.
        size_t end = pos;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        // The line goes in without its end. "A\r\n\r\nB" gives "A", "" and "B": the pair counts as
        // one end, and an empty line between two ends is kept.
        lines.emplace_back(text, pos, end - pos);
        if (end == n) break;
        pos = end + 1;
        if (text[end] == '\r' && pos < n && text[pos] == '\n') ++pos;
    }
    return lines;
}

bool TextFileReader::open(const std::string& path) {
    close();
    std::string text;
    if (!readTextFile(path, text)) return false;
    m_lines = splitLines(text);
    m_open = true;
    return true;
}

bool TextFileReader::readLine(std::string& line) {
    if (!m_open || atEnd()) return false;
    // Moving empties the stored line, which is not read again because m_next has passed it.
    line = std::move(m_lines[m_next++]);
    return true;
}

void TextFileReader::close() {
    m_lines.clear();
    m_next = 0;
    m_open = false;
}

bool TextFileWriter::open(const std::string& path, Mode mode) {
    m_open = false;
    m_text.clear();
    m_lossy = false;
    m_path = nativePath(path);
    m_mode = mode;
    if (m_path.empty() || isFolder(m_path)) return false;
    // The file must be writable when it exists, its folder when it does not.
    size_t slash = m_path.rfind('/');
    // Keeping the slash makes the folder of "/a.txt" "/" and not an empty name.
    std::string folder = slash == std::string::npos ? "." : m_path.substr(0, slash + 1);
    if (::access(pathExists(m_path) ? m_path.c_str() : folder.c_str(), W_OK) != 0) return false;
    m_open = true;
    return true;
}

void TextFileWriter::write(const std::string& text) {
    if (m_open) m_text += text;
}

void TextFileWriter::writeLine(const std::string& text) { write(text + "\r\n"); }

bool TextFileWriter::close() {
    if (!m_open) return false;
    m_open = false;
    // The conversion happens only here, so lossy() has nothing to report before close().
    std::string bytes = toCp1252(m_text, &m_lossy);
    m_text.clear();
    if (m_mode == Mode::Replace) return writeFileBytes(m_path, bytes);
    // Appending to a file that does not exist yet creates it.
    std::string old;
    // An unreadable file ends the append here; going on would replace its contents with the new
    // text alone. The old bytes are joined as they stand, without a conversion.
    if (pathExists(m_path) && !readFileBytes(m_path, old)) return false;
    return writeFileBytes(m_path, old + bytes);
}

}  // namespace platform
