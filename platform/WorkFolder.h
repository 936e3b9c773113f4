#pragma once
// What a run of the suite's programs makes as its own lives in a private work folder of that run,
// so that what may be removed is known by how it was made, never by a name a user's file may also
// have. A work folder is made new (mkdtemp) as "zepra-<program>-XXXXXX", mode 0700, checked to be
// this user's, and held open; inside it the run holds a lock on the regular file ".zepra-lock"
// for the rest of its life (a byte-range lock, which NFS and SMB send to the server). A sweep
// removes whole, through open folders and never following a link, only the work folders of this
// user whose lock is free: a run that ended, however it ended. Once made, the folder is reached
// only through its descriptor, so that a colleague who renames it in a shared folder and puts a
// link at its name redirects nothing. The lock is released before its file is removed, so that a
// file system that keeps an open file's data under another name (FUSE, NFS) leaves none behind.
//
// A file that must sit beside its target to replace it whole (platform/Files.h WholeFileWriter)
// has no name while it is written; only for the moment it is given its final name, or on a file
// system that cannot make nameless files, it has a name ".zepra-" with sixteen lowercase
// hexadecimal digits and ".tmp". A sweep removes such a file, this user's and older than ten
// minutes, since no lock tells there whether its writer still runs.
#include <string>

namespace platform {

class WorkFolder {
public:
    // Makes a new work folder in the parent folder. Raises vb::RuntimeError when it cannot.
    explicit WorkFolder(const std::string& parent);
    // Removes the folder whole (in the process that made it only), wherever it was renamed to.
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The folder's name as made, with a final "/", for messages only: in a folder others may
    // write, someone may rename the folder and put something else at that name.
    const std::string& shownName() const { return m_shown; }
    // The folder's descriptor, held open as long as the object lives.
    int fd() const { return m_fd; }
    // A name for an entry of the folder that the system and the engine resolve through the held
    // descriptor ("/proc/self/fd/N/entry"), never through the folder's name: for code that takes
    // a file's name (platform/EngineOpens.h keeps the engine on the descriptor too).
    std::string heldName(const std::string& entry) const;
    // Operations on an entry of the folder through the held descriptor, never following a link
    // there: a descriptor (close-on-exec) or -1, false, each with errno set.
    int openAt(const std::string& entry, int flags, unsigned mode = 0600) const;
    bool makeFolderAt(const std::string& entry) const;
    // Whether this process made the folder (a process started by fork did not).
    bool ownedByThisProcess() const;
    // Whether it lies in the temporary folder, which no other user may write.
    bool inTemporaryFolder() const { return m_inTemp; }

private:
    std::string m_shown;
    std::string m_name;
    int m_parentFd = -1;
    int m_fd = -1;
    int m_lockFd = -1;
    int m_pid = 0;
    bool m_inTemp = false;
};

// This run's work folder in the temporary folder, made when first asked for and removed when the
// program ends; a process started by fork gets one of its own. Raises vb::RuntimeError when it
// cannot be made.
const WorkFolder& runFolder();
// That folder by name, with a final "/", for files handed to other programs by name: the
// temporary folder is this user's alone (the programs refuse one that another user may write),
// so no one else can rename or replace anything in it.
std::string runFolderPath();
// This run's work folder in another folder, for files that are renamed into that folder
// (made when first asked for, one per folder, removed when the program ends).
const WorkFolder& runFolderIn(const std::string& folder);
// Removes this run's work folder in that folder (not the temporary folder's) once the caller knows
// that nothing of the run is at work there any more.
void endRunFolderIn(const std::string& folder);
// Removes all of this run's work folders, for a program that ends without its static objects'
// destructors.
void endRunFolders();
// Whether the path lies inside one of this run's work folders (by a held name, or by name in the
// temporary folder).
bool isInRunFolder(const std::string& path);
// Whether the folder at path is one of this process's work folders, known by what it is (its
// device and number, never following a link), whatever its name: for lists of the user's files,
// which do not show them.
bool isOwnWorkFolder(const std::string& path);
// The path for a message: a held name of one of this run's work folders as that folder's shown
// name; any other path as it is.
std::string shownName(const std::string& path);
// A text for a message with every held name of a folder ("/proc/self/fd/N/...", or
// "/proc/<pid>/fd/N/..." as the engine writes it) shown by its folder's name: a work folder's
// shown name, another held folder's present path.
std::string shownNamesIn(const std::string& text);
// Whether the path names the temporary folder itself.
bool isTempFolder(const std::string& folder);

// Removes from the folder (or from its subfolder, which is then never reached through a link) the
// work folders of this user's ended runs, under whatever name someone gave them (a private folder
// of this user's holding a free lock of a run), and the files ".zepra-<16 hex>.tmp" of this user
// older than ten minutes. Nothing else is ever removed; failures are ignored.
void removeEndedRuns(const std::string& folder, const std::string& subfolder = {});

// Removes an entry of an open folder and everything under it through descriptors, never following
// a link (a link is removed itself, not what it points to). False when anything stayed.
bool removeTreeAt(int folderFd, const std::string& name);
// The same for a temporary folder the run made, named by its path: the folder that holds it is
// opened once and the rest is reached through descriptors. False when anything stayed.
bool removeTempTree(const std::string& path);

// The name a file beside its target has for a moment (".zepra-<16 hex>.tmp"), and whether a name
// is one.
std::string besideName();
bool isBesideName(const std::string& name);

}  // namespace platform
