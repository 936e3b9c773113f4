#include "platform/TextFile.h"

#include <unistd.h>

#include "platform/Encoding.h"
#include "platform/Files.h"

namespace platform {

bool readTextFile(const std::string& path, std::string& text) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return false;
    text = fromCp1252(bytes);
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text, bool* lossy) {
    return writeFileBytes(path, toCp1252(text, lossy));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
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
    std::string bytes = toCp1252(m_text, &m_lossy);
    m_text.clear();
    if (m_mode == Mode::Replace) return writeFileBytes(m_path, bytes);
    // Appending to a file that does not exist yet creates it.
    std::string old;
    if (pathExists(m_path) && !readFileBytes(m_path, old)) return false;
    return writeFileBytes(m_path, old + bytes);
}

}  // namespace platform
