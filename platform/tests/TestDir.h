#pragma once
// A throw-away folder for a test, with the Windows, system and temporary folders pointed
// inside it. Header-only so that every component's tests can use it.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform::testing {

class TestDir {
public:
    TestDir() {
        // The system's temporary folder as it was before any test pointed TMPDIR elsewhere.
        static const std::filesystem::path root = std::filesystem::temp_directory_path();
        std::string tmpl = (root / "zepra-test-XXXXXX").string();
        m_path = ::mkdtemp(tmpl.data());
        ::setenv("ZEPRA_WINDOWS_DIR", (m_path + "/Windows").c_str(), 1);
        ::setenv("ZEPRA_SYSTEM_DIR", (m_path + "/Windows/System").c_str(), 1);
        ::setenv("TMPDIR", (m_path + "/Temp").c_str(), 1);
    }
    ~TestDir() {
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
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

}  // namespace platform::testing
