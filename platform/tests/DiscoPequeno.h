#pragma once
// A small disk for tests: a tmpfs of that many kilobytes mounted on a folder (the administrator's
// mount), with the folder's files copied onto it, so that a test runs out of room where it means
// to. skipReason() says why it cannot be had here; tests skip with it. When it goes, it is
// unmounted and the folder holds again what it held before.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::testing {

class DiscoPequeno {
public:
    DiscoPequeno(const std::string& carpeta, long kilobytes) : m_carpeta(carpeta), m_aparte(carpeta + ".antes") {
        namespace fs = std::filesystem;
        const std::string& aparte = m_aparte;
        fs::rename(carpeta, aparte);
        fs::create_directories(carpeta);
        const std::string orden =
            "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k tmpfs '" + carpeta + "' >/dev/null 2>&1";
        const int estado = std::system(orden.c_str());
        m_montado = estado != -1 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        if (!m_montado) m_motivo = "no tmpfs can be mounted here (the administrator's mount is needed)";
        for (const auto& e : fs::directory_iterator(aparte))
            fs::copy(e.path(), carpeta + "/" + e.path().filename().string(), fs::copy_options::recursive);
    }
    ~DiscoPequeno() {
        if (m_montado) std::system(("umount -l '" + m_carpeta + "' >/dev/null 2>&1").c_str());
        std::error_code ec;
        std::filesystem::remove_all(m_carpeta, ec);
        std::filesystem::rename(m_aparte, m_carpeta, ec);
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;
    const std::string& skipReason() const { return m_motivo; }

private:
    std::string m_carpeta;
    std::string m_aparte;
    std::string m_motivo;
    bool m_montado = false;
};

}  // namespace platform::testing
