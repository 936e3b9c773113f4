#pragma once
// A USB stick for tests: an image of the file system a user's stick has (vfat, exFAT or NTFS),
// made with the system's own tools and mounted through FUSE in a test folder. pull() ends its FUSE
// daemon as kill -9 does, which is what the program sees when the stick is pulled out (every use
// of the mount then fails with ENOTCONN); plugIn() mounts the image again. skipReason() says why a
// stick cannot be had here (no /dev/fuse, a tool or a loop device missing); tests skip with it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

enum class StickKind { Vfat, Exfat, Ntfs };

inline const char* stickName(StickKind kind) {
    switch (kind) {
    case StickKind::Vfat: return "vfat";
    case StickKind::Exfat: return "exfat";
    default: return "ntfs";
    }
}

class FuseStick {
public:
    // An empty stick of that many megabytes in folder, mounted read-write.
    FuseStick(StickKind kind, const std::string& folder, int megabytes = 16)
        : m_kind(kind), m_image(folder + "/" + stickName(kind) + ".img"), m_mount(folder + "/" + stickName(kind)) {
        std::filesystem::create_directories(m_mount);
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            m_reason = "no /dev/fuse to mount a stick through";
            return;
        }
        const char* tool = kind == StickKind::Vfat ? "mkfs.vfat" : kind == StickKind::Exfat ? "mkfs.exfat" : "mkntfs";
        const char* daemon = kind == StickKind::Vfat    ? "fusefat"
                             : kind == StickKind::Exfat ? "mount.exfat-fuse"
                                                        : "ntfs-3g";
        for (const char* t : {tool, daemon, "fusermount"})
            if (!onPath(t)) {
                m_reason = std::string(t) + " is not installed (scripts/install-deps)";
                return;
            }
        {
            std::ofstream(m_image, std::ios::binary).close();
            std::filesystem::resize_file(m_image, static_cast<uintmax_t>(megabytes) << 20);
        }
        // No label on vfat, whose FUSE driver would list it as an entry.
        const std::string make = kind == StickKind::Vfat    ? "mkfs.vfat '" + m_image + "'"
                                 : kind == StickKind::Exfat ? "mkfs.exfat -L STICK '" + m_image + "'"
                                                            : "mkntfs -F -q -f -L STICK '" + m_image + "'";
        if (!run(make + " >/dev/null 2>&1")) {
            m_reason = std::string(tool) + " could not make the image";
            return;
        }
        plugIn();
    }
    ~FuseStick() {
        unmount();
        if (!m_loop.empty()) run("losetup -d " + m_loop);
    }
    FuseStick(const FuseStick&) = delete;
    FuseStick& operator=(const FuseStick&) = delete;

    const std::string& skipReason() const { return m_reason; }
    const std::string& path() const { return m_mount; }
    std::string operator/(const std::string& name) const { return m_mount + "/" + name; }

    // Mounts the image (again): read-only when asked. False, with skipReason(), when it cannot.
    bool plugIn(bool readOnly = false) {
        unmount();
        if (mounted()) {
            m_reason = std::string("the ") + stickName(m_kind) + " image's earlier mount could not be undone";
            return false;
        }
        std::string device = m_image;
        std::string command;
        if (m_kind == StickKind::Vfat) {
            command = "fusefat " + std::string(readOnly ? "-o ro " : "-o rw+ ") + "'" + m_image + "' '" + m_mount + "'";
        } else if (m_kind == StickKind::Exfat) {
            // Run by the administrator, the exFAT daemon takes block devices only: a loop device.
            if (m_loop.empty() && !(::geteuid() == 0 && capture("losetup --find --show '" + m_image + "'", m_loop))) {
                m_reason = "no loop device for the exFAT image";
                return false;
            }
            command = "mount.exfat-fuse " + std::string(readOnly ? "-o ro " : "") + m_loop + " '" + m_mount + "'";
        } else {
            command = "ntfs-3g " + std::string(readOnly ? "-o ro " : "") + "'" + device + "' '" + m_mount + "'";
        }
        if (!run(command + " >/dev/null 2>&1") || !mounted()) {
            m_reason = std::string("the ") + stickName(m_kind) + " image could not be mounted through FUSE";
            return false;
        }
        m_plugged = true;
        return true;
    }

    // The stick pulled out: its daemon ends at once (kill -9); the mount stays, as a pulled stick's
    // does until it is unmounted, and every use of it fails.
    void pull() {
        const pid_t pid = daemon();
        if (pid > 0) ::kill(pid, SIGKILL);
        for (int i = 0; i < 200 && alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_pulled = true;
    }

    void unmount() {
        // A dead mount is detached, by the administrator's umount where fusermount did not make it
        // (a block device's).
        if (m_pulled)
            run("fusermount -u -z '" + m_mount + "' >/dev/null 2>&1 || umount -l '" + m_mount + "' >/dev/null 2>&1");
        m_pulled = false;
        if (!m_plugged) return;
        const pid_t pid = daemon();
        run("fusermount -u '" + m_mount + "' >/dev/null 2>&1 || umount '" + m_mount +
            "' >/dev/null 2>&1 || umount -l '" + m_mount + "' >/dev/null 2>&1");
        // The daemon writes the image out as it ends.
        for (int i = 0; i < 500 && alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_plugged = false;
    }

    // Fills what is free on the stick with one file, so that the next write finds no room.
    void fill() {
        const int fd = ::open((m_mount + "/relleno.bin").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return;
        std::vector<char> zeros(1 << 16, 0);
        for (size_t piece = zeros.size(); piece > 0; piece /= 2)
            while (::write(fd, zeros.data(), piece) == static_cast<ssize_t>(piece)) {}
        ::fsync(fd);
        ::close(fd);
    }

    // The FUSE daemon that serves the mount; 0 when none.
    pid_t daemon() const {
        const std::string mount = std::filesystem::absolute(m_mount).lexically_normal().string();
        for (const auto& e : std::filesystem::directory_iterator("/proc")) {
            const std::string name = e.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const std::string cmd = procFile(e.path() / "cmdline");
            std::vector<std::string> args;
            for (size_t from = 0, nul; from < cmd.size(); from = nul + 1) {
                nul = cmd.find('\0', from);
                if (nul == std::string::npos) nul = cmd.size();
                args.push_back(cmd.substr(from, nul - from));
            }
            if (args.empty() || args[0].find(daemonName()) == std::string::npos) continue;
            for (const std::string& a : args)
                if (a == m_mount || a == mount) return std::stoi(name);
        }
        return 0;
    }

private:
    // A file of /proc read whole; empty when it cannot be read (its process may end meanwhile,
    // and a stream would raise on that read).
    static std::string procFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return {};
        std::string r;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) r.append(buf, static_cast<size_t>(n));
        ::close(fd);
        return r;
    }
    // A process that has not ended (a zombie no one reaps yet has).
    static bool alive(pid_t pid) {
        if (pid <= 0) return false;
        const std::string line = procFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
    }
    std::string daemonName() const {
        return m_kind == StickKind::Vfat ? "fusefat" : m_kind == StickKind::Exfat ? "exfat" : "ntfs-3g";
    }
    bool mounted() const {
        const std::string mount = std::filesystem::absolute(m_mount).lexically_normal().string();
        std::ifstream in("/proc/self/mountinfo");
        for (std::string line; std::getline(in, line);)
            if (line.find(" " + mount + " ") != std::string::npos && line.find("fuse") != std::string::npos)
                return true;
        return false;
    }
    static bool onPath(const std::string& tool) {
        return run("command -v " + tool + " >/dev/null 2>&1 || test -x /usr/sbin/" + tool + " -o -x /sbin/" + tool);
    }
    static bool run(const std::string& command) {
        const std::string withSbin = "PATH=\"$PATH:/usr/sbin:/sbin\" " + command;
        const int status = std::system(withSbin.c_str());
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    static bool capture(const std::string& command, std::string& out) {
        FILE* p = ::popen(("PATH=\"$PATH:/usr/sbin:/sbin\" " + command + " 2>/dev/null").c_str(), "r");
        if (!p) return false;
        char buf[256];
        out.clear();
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return ::pclose(p) == 0 && !out.empty();
    }

    StickKind m_kind;
    std::string m_image;
    std::string m_mount;
    std::string m_loop;
    std::string m_reason;
    bool m_plugged = false;
    bool m_pulled = false;
};

}  // namespace platform::testing
