#pragma once
// Tests' throw-away folder (with the Windows, system and temporary folders pointed inside it),
// whole-file reads and writes, and the output of the system's tools. Header-only so that every
// component's tests can use it.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file with the bytes, making its folders when missing.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
}

class TestDir {
public:
    TestDir() {
        // The system's temporary folder as it was before any test pointed TMPDIR elsewhere.
        static const std::filesystem::path root = std::filesystem::temp_directory_path();
        std::string tmpl = (root / "zepra-test-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        m_path = tmpl;
        for (const char* var : kVariables) {
            const char* v = std::getenv(var);
            m_saved.emplace_back(v != nullptr, v ? v : "");
        }
        ::setenv("ZEPRA_WINDOWS_DIR", (m_path + "/Windows").c_str(), 1);
        ::setenv("ZEPRA_SYSTEM_DIR", (m_path + "/Windows/System").c_str(), 1);
        ::setenv("TMPDIR", (m_path + "/Temp").c_str(), 1);
    }
    // Puts the folders back as they were, so later tests in the same process are unaffected.
    ~TestDir() {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i].first)
                ::setenv(kVariables[i], m_saved[i].second.c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Writes bytes to a file under the folder (its folders created) and returns its path.
    std::string put(const std::string& name, const std::string& bytes) const {
        std::string p = *this / name;
        writeFile(p, bytes);
        return p;
    }
    static std::string read(const std::string& path) { return readFile(path); }

private:
    static constexpr const char* kVariables[] = {"ZEPRA_WINDOWS_DIR", "ZEPRA_SYSTEM_DIR", "TMPDIR"};
    std::string m_path;
    std::vector<std::pair<bool, std::string>> m_saved;
};

// Standard output of a shell command.
inline std::string capture(const std::string& cmd) {
    std::string out;
    FILE* f = ::popen(cmd.c_str(), "r");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    ::pclose(f);
    return out;
}

// The digest of a file by the system's md5sum, upper-cased.
inline std::string md5sum(const std::string& path) {
    std::string out = capture("md5sum '" + path + "'").substr(0, 32);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

// The answer of the standard sqlite3 command-line tool to "PRAGMA integrity_check" on the file,
// opened read-only: "ok" for a database any SQLite reader takes as sound.
inline std::string sqliteIntegrityCheck(const std::string& path) {
    std::string out = capture("sqlite3 -readonly '" + path + "' 'PRAGMA integrity_check' 2>&1");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace platform::testing
