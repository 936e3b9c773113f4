#pragma once
// Files and folders. Every function takes "\" and "/" alike in the paths it is given, so the
// suite's constant relative paths work as written; paths are never case-changed. The
// operations that change the disk raise vb::RuntimeError with the run-time's error numbers
// (53 file not found, 70 permission denied, 75 path/file access error, 76 path not found),
// as the statements they stand for did; the tests answer a flag.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The path with every "\" turned into "/".
std::string nativePath(const std::string& path);

bool pathExists(const std::string& path);
// An existing entry that is not a folder.
bool isFile(const std::string& path);
bool isFolder(const std::string& path);
// Length of an existing file; raises 53 when there is none.
uint64_t fileLength(const std::string& path);
// The path as it stands when it exists, an empty text otherwise (there are no short names).
std::string shortPath(const std::string& path);
// The process's current folder.
std::string currentFolder();

// Deletes one file. A read-only file (no write permission for its owner) is refused with 70,
// as the old platform refused it, unless the caller asks for its read-only state to be cleared
// first (ReadOnly::Clear: the file goes either way).
enum class ReadOnly { Refuse, Clear };
void removeFile(const std::string& path, ReadOnly readOnly = ReadOnly::Refuse);
// The same without raising, for the many deletions of files that may not be there: 0, or the
// errno of the failure.
int tryRemoveFile(const std::string& path, ReadOnly readOnly = ReadOnly::Refuse);
// Clears the read-only state of a file or folder (its owner may write it again).
void clearReadOnly(const std::string& path);
// Copies a file over an existing target; the target is replaced whole. Durability::Temporary
// (a work file that need not outlive the run) skips waiting for the disk.
enum class Durability { Synced, Temporary };
void copyFile(const std::string& source, const std::string& target, Durability durability = Durability::Synced);
// The same from a descriptor open for reading, from where it stands: for a file opened and checked
// once, so that what is copied is that file, whatever has its name by now.
void copyOpenFile(int source, const std::string& target, Durability durability = Durability::Synced);
// Gives a work file of the temporary folder a second name there: a hard link, so that nothing is
// copied; elsewhere, or where the system refuses the link, a copy as copyFile makes it. The
// target is replaced. Only for files that are replaced, never rewritten in place, while both
// names live (writeWorkFile and WholeFileWriter replace).
void linkOrCopyFile(const std::string& source, const std::string& target, Durability durability);
// Moves a work file of the temporary folder over a target there: one rename, nothing copied;
// elsewhere, or where the system refuses the rename, a copy as linkOrCopyFile makes it, then the
// source is removed. The target is replaced.
void moveWorkFile(const std::string& source, const std::string& target, Durability durability);
// Opens a file for writing (flags such as O_APPEND or O_TRUNC added) in a folder that other users
// may write: the name is never followed as a link, a missing file is made new (mode 0600), and
// an existing one is taken only when it is a plain file of this user's (or a device, which only
// the administrator makes). The descriptor (close-on-exec), or -1 with errno set (EPERM for
// another user's file, EISDIR for a folder or FIFO, EMLINK for a file with another name).
int openOwnFile(const std::string& path, int flags);
// Appends the bytes of source to target; a missing file of either is created empty first (the
// target as openOwnFile makes it). A source that is a link or no plain file is refused.
void appendFile(const std::string& target, const std::string& source);
// Creates one folder (its parent must exist; an existing one is an error) / removes an empty one.
void createFolder(const std::string& path);
// Creates one folder shared by the members of its group, where each may remove or replace only
// their own entries (mode 3770, sticky and setgid, whatever the creation mask; the group of the
// folder that holds it, which what is made in it gets too). An existing folder that is not so is set so when it is this
// user's; another user's, or a link, raises 70 with what is wrong, its path and its owner in the program's language.
void createSharedFolder(const std::string& path);
// Creates every missing folder of a network installation's shared working folder, from the top
// down, each for the office: the group of the folder that holds it, setgid, its user's and its
// group's alone (mode 2770), so that every colleague of that group reaches and writes it. Folders
// found there are left as they are.
void createSharedWorkingFolder(const std::string& path);
void removeFolder(const std::string& path);
// Who besides this user and the administrator may write into an existing file or folder (or
// change its permissions), in the program's language ("todos los usuarios (permisos 0777)", the
// group and its members, those named by its access control list, another owner); empty when
// nobody. A group of this user's alone (its own group, no other members) counts as this user.
std::string otherWritersOf(const std::string& path);
// The first folder above path, up to the first that the administrator owns, where another may
// rename or replace what it holds (another owner or writer, and not sticky): that folder and who,
// in the program's language; empty when none.
std::string otherWritersAbove(const std::string& path);
// Whether the folder outer is inner or holds it, at any depth (links resolved).
bool folderHolds(const std::string& outer, const std::string& inner);

enum class EntryKind { Files, Folders };
// Names (no folder) of the entries of a folder that match a pattern with the wildcards "*" and
// "?", compared without regard to case ("*.*" matches every name). Hidden entries (a leading
// ".") are left out unless withHidden is true. Sorted by name, so listings do not depend on the
// file system's order.
std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern, EntryKind kind,
                                    bool withHidden = false);

// Whole file as bytes; false when it cannot be read.
bool readFileBytes(const std::string& path, std::string& bytes);
// Writes an existing file's data out to the disk; false when it cannot be opened or written.
bool syncFile(const std::string& path);
// Replaces the file whole: the bytes go to a temporary file in the same folder, which is then
// renamed over the target, so a reader sees the old file or the new one, never a part.
bool writeFileBytes(const std::string& path, const std::string& bytes);

// Writes a work file of this process in the temporary folder straight under its name, never
// waited for on the disk: no other program reads it, and one that cannot be written whole is
// removed. It is always a new file, so a link made of an earlier one keeps the earlier data.
// Elsewhere the file is replaced whole as WholeFileWriter does. 0, or the errno of the failure.
int writeWorkFile(const std::string& path, const char* data, size_t size);

// Rewrites a small file in place, never synced, its name and permissions kept: for a copy that
// is replaced at every step of a run and that no program reads while the run writes it. 0, or
// the errno of the failure.
int rewriteInPlace(const std::string& path, const std::string& bytes);

// Syncs the folder that holds a path, so that a name just put into it outlives a crash; 0 or the
// errno.
int syncFolderOf(const std::string& path);
// Renames a complete file over the target durably: its data is synced before the rename and the
// folder after it, so after a crash the target is the old file or the whole new one.
void renameSynced(const std::string& from, const std::string& to);

// A file written whole in pieces: the bytes go to a new file beside the target, nameless while the
// file system allows it (platform/WorkFolder.h), which commit() renames over it, so the target is the old file or the
// new one, never a part. A writer destroyed before commit() removes its temporary file and leaves the target alone.
class WholeFileWriter {
public:
    // A Temporary file, or any file of the temporary folder, is renamed whole all the same, but
    // its data and folder are never synced.
    explicit WholeFileWriter(const std::string& target, Durability durability = Durability::Synced);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // 0 while every step went well, else the errno of the first step that failed.
    int error() const { return m_error; }
    bool write(const char* data, size_t size);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
    // Writes the temporary file out and closes it, keeping it for commit(): a caller that
    // writes many files at once holds no descriptor for each.
    bool close();
    // Writes the file out to its disk (whatever its durability), closes it as close() does, drops
    // its pages from the cache and opens it again for reading, so that what is read is what the
    // disk gives back: for a check before commit(). A descriptor the caller closes, or -1 with
    // error() set.
    int readBack();
    // Closes and renames the temporary file over the target, then syncs its folder. The file has
    // the old target's permissions, less what the file-creation mask withholds.
    bool commit();
    // The same for an unsynced copy that is replaced often: the old target is removed just before
    // the rename, since renaming over it would have the file system write the new data out at
    // once. For that moment there is no file, never a part of one.
    bool commitOverRemoved();

private:
    // The target's folder, opened again after close(); -1 (errno ENOENT) when what has its name
    // now is another folder.
    int folder();
    std::string m_target;
    // The name beside the target once the file has one (".zepra-<16 hex>.tmp").
    std::string m_tmp;
    int m_dirFd = -1;
    int m_fd = -1;
    // The file made and its folder, known by their inodes whatever names they have.
    unsigned long m_dev = 0, m_ino = 0, m_dirDev = 0, m_dirIno = 0;
    bool isOurs(const std::string& name);
    int m_error = 0;
    bool m_synced = true;
};

// Why a write into the file at path failed, as the user is told it: a refusal (EPERM, EACCES,
// EIO, EFBIG) from a file system with no room left is a full disk (ENOSPC), as some sticks'
// drivers report it; any other errno as it is.
int writeFailure(const std::string& path, int errnum);

// The process's file-creation mask: the permissions new files and folders do not get.
unsigned fileCreationMask();
// Takes from an existing file or folder of this user the permissions that the file-creation mask
// withholds, so that what was made before the mask was set is kept as what is made now. A path
// that is missing or another user's is left alone.
void applyCreationMask(const std::string& path);
// The same for a folder and the entries in it (not below them).
void applyCreationMaskToFolder(const std::string& folder);

// The run-time error number that stands for an errno value.
long errorNumberFromErrno(int errnum);
// Raises the run-time error that stands for an errno value, described by its cause in the
// program's language (FailureCause.h).
[[noreturn]] void raiseFromErrno(int errnum);

}  // namespace platform
