#pragma once
// Text files: Windows-1252 on disk, UTF-8 in memory. A character that the code page cannot
// hold is written as "?" and reported through the lossy flag, never dropped.
#include <string>
#include <vector>

namespace platform {

// The whole file as UTF-8; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& text);
// Replaces the file whole with the text; false when it cannot be written.
bool writeTextFile(const std::string& path, const std::string& text, bool* lossy = nullptr);

// The lines of a text: a line ends at a carriage return, a line feed, or both together; a last
// line without an end counts, an end at the very end adds no empty line.
std::vector<std::string> splitLines(const std::string& text);

// Reads a text file line by line.
class TextFileReader {
public:
    bool open(const std::string& path);
    bool isOpen() const { return m_open; }
    // The next line; false at the end of the file.
    bool readLine(std::string& line);
    bool atEnd() const { return m_next >= m_lines.size(); }
    void close();

private:
    std::vector<std::string> m_lines;
    size_t m_next = 0;
    bool m_open = false;
};

// Writes a text file that appears whole on close(): a writer that is destroyed without
// close() leaves the file as it was.
class TextFileWriter {
public:
    enum class Mode { Replace, Append };

    // Checks that the file can be written; the text goes to disk on close().
    bool open(const std::string& path, Mode mode = Mode::Replace);
    bool isOpen() const { return m_open; }
    void write(const std::string& text);
    // The text followed by a carriage return and a line feed.
    void writeLine(const std::string& text = {});
    // Writes everything; false when the file could not be written.
    bool close();
    // Some character could not be written as itself.
    bool lossy() const { return m_lossy; }

private:
    std::string m_path;
    std::string m_text;
    Mode m_mode = Mode::Replace;
    bool m_open = false;
    bool m_lossy = false;
};

}  // namespace platform
