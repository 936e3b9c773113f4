// A disk that damages one file: a FUSE file system that passes everything through to a folder,
// but turns over the bits of one byte of every file whose name holds a given text, either as it
// is written (the folder holds the damaged byte) or as it is read (the folder holds the right one).
//
//   DiscoDanino FOLDER MOUNT TEXT OFFSET writes|reads [FUSE options]
//
// It mounts and goes to the background once the mount is up; "fusermount -u MOUNT" ends it.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The four settings are filled in by main before fuse_main starts and only read afterwards, so the
// handlers can share them without a lock even when FUSE serves requests from several threads.
const char* g_folder;
const char* g_text;
off_t g_offset;
bool g_onWrite;

// FUSE paths start with a slash at the mount's root, so plain joining is enough: "/a.olm" over
// "/tmp/d" gives "/tmp/d/a.olm".
void real(char out[PATH_MAX], const char* path) { std::snprintf(out, PATH_MAX, "%s%s", g_folder, path); }

// Only the last part of the path is searched for the text, so a folder's name does not mark the
// files in it. The range is half open: a block of 4096 at offset 4096 covers bytes 4096 to 8191,
// and byte 8192 belongs to the next. A size of 0 matches nothing.
bool damages(const char* path, off_t offset, size_t size) {
    const char* name = strrchr(path, '/');
    name = name ? name + 1 : path;
    return std::strstr(name, g_text) != nullptr && g_offset >= offset && g_offset < offset + static_cast<off_t>(size);
}

// lstat describes a link itself, not what it points to.
int fs_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
    (void)fi;
    char p[PATH_MAX];
    real(p, path);
    return lstat(p, st) == 0 ? 0 : -errno;
}

int fs_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info* fi,
               enum fuse_readdir_flags flags) {
    (void)offset, (void)fi, (void)flags;
    char p[PATH_MAX];
    real(p, path);
    DIR* d = opendir(p);
    if (!d) return -errno;
    // An offset of 0 in each fill call hands over the whole listing in one go, so the offset
    // argument is not needed.
    for (struct dirent* e; (e = readdir(d));) fill(buf, e->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    closedir(d);
    return 0;
}

// The descriptor goes into fi->fh, where read, write, fsync and truncate find it; release closes
// it.
int fs_open(const char* path, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    real(p, path);
    const int fd = open(p, fi->flags & ~O_NOFOLLOW);
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int fs_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
    char p[PATH_MAX];
    real(p, path);
    const int fd = open(p, fi->flags & ~O_NOFOLLOW, mode);
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int fs_read(const char* path, char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
    const ssize_t n = pread(static_cast<int>(fi->fh), buf, size, offset);
    if (n < 0) return -errno;
    // The test uses n, the bytes really read, so a short read at the end of the file does not
    // alter what lies beyond it. The XOR turns over all eight bits, 0x41 into 0xBE, in the reply
    // only: each read of that byte gives the same wrong value.
    if (!g_onWrite && damages(path, offset, static_cast<size_t>(n))) buf[g_offset - offset] ^= static_cast<char>(0xFF);
    return static_cast<int>(n);
}

int fs_write(const char* path, const char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
    ssize_t n;
    if (g_onWrite && damages(path, offset, size)) {
        // The caller's buffer is const, so the damage is done in a copy. The count returned is
        // that of a normal write, so the writer gets no sign of it.
        std::vector<char> copy(buf, buf + size);
        copy[static_cast<size_t>(g_offset - offset)] ^= static_cast<char>(0xFF);
        n = pwrite(static_cast<int>(fi->fh), copy.data(), size, offset);
    } else {
        n = pwrite(static_cast<int>(fi->fh), buf, size, offset);
    }
    return n < 0 ? -errno : static_cast<int>(n);
}

int fs_release(const char* path, struct fuse_file_info* fi) {
    (void)path;
    close(static_cast<int>(fi->fh));
    return 0;
}

int fs_fsync(const char* path, int datasync, struct fuse_file_info* fi) {
    (void)path;
    return (datasync ? fdatasync(static_cast<int>(fi->fh)) : fsync(static_cast<int>(fi->fh))) == 0 ? 0 : -errno;
}

int fs_unlink(const char* path) {
    char p[PATH_MAX];
    real(p, path);
    return unlink(p) == 0 ? 0 : -errno;
}

int fs_mkdir(const char* path, mode_t mode) {
    char p[PATH_MAX];
    real(p, path);
    return mkdir(p, mode) == 0 ? 0 : -errno;
}

int fs_rmdir(const char* path) {
    char p[PATH_MAX];
    real(p, path);
    return rmdir(p) == 0 ? 0 : -errno;
}

int fs_rename(const char* from, const char* to, unsigned int flags) {
    // Flags ask for no replacing or for an exchange, which plain rename cannot promise, so they
    // are refused.
    if (flags) return -EINVAL;
    char a[PATH_MAX], b[PATH_MAX];
    real(a, from);
    real(b, to);
    return rename(a, b) == 0 ? 0 : -errno;
}

int fs_chmod(const char* path, mode_t mode, struct fuse_file_info* fi) {
    (void)fi;
    char p[PATH_MAX];
    real(p, path);
    return chmod(p, mode) == 0 ? 0 : -errno;
}

int fs_truncate(const char* path, off_t size, struct fuse_file_info* fi) {
    // An open file is cut through its descriptor, and one that is not open through its path.
    if (fi) return ftruncate(static_cast<int>(fi->fh), size) == 0 ? 0 : -errno;
    char p[PATH_MAX];
    real(p, path);
    return truncate(p, size) == 0 ? 0 : -errno;
}

int fs_utimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
    (void)fi;
    char p[PATH_MAX];
    real(p, path);
    return utimensat(AT_FDCWD, p, tv, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

int fs_statfs(const char* path, struct statvfs* st) {
    (void)path;
    // The folder's own file system is asked whatever the path, so the mount shows the real free
    // space.
    return statvfs(g_folder, st) == 0 ? 0 : -errno;
}

fuse_operations operaciones() {
    // The braces set every handler to null; an operation not assigned below is one FUSE treats as
    // not supported.
    fuse_operations ops{};
    ops.getattr = fs_getattr;
    ops.mkdir = fs_mkdir;
    ops.unlink = fs_unlink;
    ops.rmdir = fs_rmdir;
    ops.rename = fs_rename;
    ops.chmod = fs_chmod;
    ops.truncate = fs_truncate;
    ops.open = fs_open;
    ops.read = fs_read;
    ops.write = fs_write;
    ops.statfs = fs_statfs;
    ops.release = fs_release;
    ops.fsync = fs_fsync;
    ops.readdir = fs_readdir;
    ops.create = fs_create;
    ops.utimens = fs_utimens;
    return ops;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s FOLDER MOUNT TEXT OFFSET writes|reads [FUSE options]\n", argv[0]);
        return 2;
    }
    static char folder[PATH_MAX];
    // Resolved to an absolute path before fuse_main, which changes to the root directory on going
    // to the background; a relative folder would no longer be found. The buffer is static because
    // g_folder keeps pointing to it.
    if (!realpath(argv[1], folder)) return 2;
    g_folder = folder;
    g_text = argv[3];
    g_offset = static_cast<off_t>(std::strtoll(argv[4], nullptr, 10));
    // Any word other than "writes" means damage on reading.
    g_onWrite = std::strcmp(argv[5], "writes") == 0;
    char* args[32] = {argv[0], argv[2]};
    int n = 2;
    // FUSE is given the program name, the mount and the options from the seventh argument on,
    // without this program's own. Stopping at 31 keeps the last slot null to end the list, which
    // leaves room for 29 options.
    for (int i = 6; i < argc && n < 31; ++i) args[n++] = argv[i];
    const fuse_operations ops = operaciones();
    return fuse_main(n, args, &ops, nullptr);
}
