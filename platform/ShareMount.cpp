#include "platform/ShareMount.h"

#include <sys/statfs.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Files.h"
#include "platform/Texts.h"

namespace platform {

namespace {

// The kernel writes blanks, tabs, line ends and backslashes of a path as "\ooo".
std::string decoded(const std::string& field) {
    std::string r;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + static_cast<long>(i) + 1, field.begin() + static_cast<long>(i) + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            r += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            r += field[i];
        }
    }
    return r;
}

// The local file systems: the kernel keeps their locks for every process of this machine.
const std::set<std::string>& localTypes() {
    static const std::set<std::string> types{"ext2",     "ext3",   "ext4",     "xfs",   "btrfs",   "f2fs",  "jfs",
                                             "reiserfs", "nilfs2", "bcachefs", "zfs",   "tmpfs",   "ramfs", "overlay",
                                             "vfat",     "msdos",  "exfat",    "ntfs3", "hfsplus", "udf",   "minix"};
    return types;
}

// The value of a comma-separated option ("nolock" gives ""), or none when absent.
std::optional<std::string> option(const std::string& options, const std::string& name) {
    std::istringstream in(options);
    std::optional<std::string> found;
    for (std::string o; std::getline(in, o, ',');) {
        if (o == name)
            found = "";
        else if (o.rfind(name + "=", 0) == 0)
            found = o.substr(name.size() + 1);
    }
    return found;
}

// The option that keeps the locks on this machine; none when the type carries them (or is
// refused whatever its options).
std::optional<std::string> localLockOption(const MountEntry& m) {
    if (m.type == "nfs" || m.type == "nfs4") {
        if (option(m.options, "nolock")) return std::string("nolock");
        if (auto l = option(m.options, "local_lock"); l && *l != "none") return "local_lock=" + *l;
    }
    if ((m.type == "cifs" || m.type == "smb3") && option(m.options, "nobrl")) return std::string("nobrl");
    return std::nullopt;
}

bool carriesLocks(const MountEntry& m) {
    if (m.type == "fuse" || m.type == "fuseblk" || m.type.rfind("fuse.", 0) == 0) return false;
    if (localTypes().count(m.type)) return true;
    const bool network = m.type == "nfs" || m.type == "nfs4" || m.type == "cifs" || m.type == "smb3";
    return network && !localLockOption(m);
}

// Whether the mount point is the path or a folder above it.
bool holds(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/") return true;
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

std::string resolved(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(nativePath(folder), ec), ec);
    if (ec) p = std::filesystem::path(nativePath(folder)).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Where the mount table cannot be read: the type statfs gives, under the name the table uses.
std::optional<MountEntry> mountByStatfs(const std::string& path) {
    struct statfs st {};
    if (::statfs(path.c_str(), &st) != 0) return std::nullopt;
    static const std::pair<long, const char*> kinds[] = {
        {0xEF53, "ext4"},        {0x58465342, "xfs"},  {0x9123683E, "btrfs"}, {0x01021994, "tmpfs"},
        {0x794C7630, "overlay"}, {0xF2F52010, "f2fs"}, {0x6969, "nfs"},       {0xFF534D42, "cifs"},
        {0xFE534D42, "smb3"},    {0x65735546, "fuse"}};
    for (const auto& [magic, name] : kinds)
        if (static_cast<long>(st.f_type) == magic) return MountEntry{path, name, ""};
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(st.f_type));
    return MountEntry{path, hex, ""};
}

}  // namespace

std::optional<MountEntry> parseMountInfoLine(const std::string& line) {
    // id parent major:minor root mount-point options [optional fields...] - type source super-options
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 6 || dash == fields.end() || dash - fields.begin() < 6 || fields.end() - dash < 3)
        return std::nullopt;
    MountEntry m{decoded(fields[4]), decoded(*(dash + 1)), fields[5]};
    if (fields.end() - dash >= 4) m.options += "," + *(dash + 3);
    return m;
}

std::optional<MountEntry> mountHolding(const std::string& path, const std::vector<std::string>& lines) {
    std::optional<MountEntry> best;
    for (const std::string& line : lines) {
        std::optional<MountEntry> m = parseMountInfoLine(line);
        if (!m || !holds(m->mountPoint, path)) continue;
        if (!best || m->mountPoint.size() >= best->mountPoint.size()) best = m;
    }
    return best;
}

std::string mountLockFault(const std::string& folder, const MountEntry& mount) {
    if (carriesLocks(mount)) return {};
    const std::string how = text(Txt::RedComoMontar);
    if (std::optional<std::string> o = localLockOption(mount))
        return text(Txt::RedMontajeOpcionSinBloqueos, folder, mount.mountPoint, mount.type, *o, how);
    return text(Txt::RedMontajeSinBloqueos, folder, mount.mountPoint, mount.type, how);
}

std::string shareMountFault(const std::string& folder) {
    const std::string path = resolved(folder);
    std::vector<std::string> lines;
    std::ifstream in("/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::optional<MountEntry> mount = mountHolding(path, lines);
    // A FUSE file system statfs tells is refused whatever the table says.
    std::optional<MountEntry> byType = mountByStatfs(path);
    if (byType && byType->type == "fuse" && (!mount || carriesLocks(*mount))) mount = byType;
    if (!mount) mount = byType;
    if (!mount) return {};
    return mountLockFault(folder, *mount);
}

}  // namespace platform
