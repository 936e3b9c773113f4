#pragma once
// Whether a network installation's shared folder lies on a mount that carries the suite's
// byte-range locks (and SQLite's) to the file server, so that every workstation sees the others'
// locks. Decided from the mount itself, before anything is written into the folder: its entry in
// /proc/self/mountinfo (the mount holding the folder, its type and options), with statfs for the
// type where that table cannot be read.
//
// Accepted: the local file systems (and bind mounts of them), NFS (nfs, nfs4) unless "nolock" or
// a "local_lock=" other than "none", SMB (cifs, smb3) unless "nobrl". Refused: every FUSE mount
// (a bind mount of one is still its type) and any type not known to carry the locks.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One line of /proc/self/mountinfo: the mount point (its escapes such as "\040" decoded), the
// file-system type, and the mount's and the super block's options joined by commas.
struct MountEntry {
    std::string mountPoint;
    std::string type;
    std::string options;
};

std::optional<MountEntry> parseMountInfoLine(const std::string& line);

// The mount among those lines that holds the absolute, resolved path: the longest mount point
// that is the path or a folder above it, the later line for one mounted over another.
std::optional<MountEntry> mountHolding(const std::string& path, const std::vector<std::string>& lines);

// Why the mount does not carry the locks, in the program's language, naming the folder, the mount
// point, its type and the option, and how to mount the share; empty when it carries them.
std::string mountLockFault(const std::string& folder, const MountEntry& mount);

// The same for the folder (links followed) on this machine's mounts.
std::string shareMountFault(const std::string& folder);

}  // namespace platform
