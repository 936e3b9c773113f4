#pragma once
// The kind of installation the running program serves, as the storage layer needs to know it. A
// local installation keeps its databases on this machine; a network installation keeps them in a
// folder that several machines open at once, on a file server. A database in that folder (or
// below it) is kept in the rollback journal, whose locks the shared file system carries to the
// server; one on this machine may use the write-ahead log, whose index lives in memory that only
// the processes of one machine share (see Database::open).
#include <string>

namespace platform {

enum class Installation { Local, Network };

// Set by the start-up once the installation is known; until then the installation is local.
// A network installation names its shared working folder.
// The taxpayers' data is no other user's: this also sets the process's file-creation mask to 077,
// so that what the suite makes from then on (archives, PDF and filing files, run files, folders)
// is its user's alone whatever the installation; what is made in a network installation's shared
// folder is given to that folder's group as it is made (creationMaskFor). The programs the main
// program starts inherit both.
void setInstallation(Installation kind, const std::string& sharedFolder = {});
// For a program started by another (or by hand): the mask 077, and the shared folder of the
// program that started it.
void keepFromOtherUsers();
// The permissions a new file or folder at that path does not get: its user's and its group's
// (007) in a network installation's shared folder, the process's mask (077 once the installation
// is known) anywhere else.
unsigned creationMaskFor(const std::string& path);
Installation installation();
// True for a network installation when the file lies in its shared folder or below it (the file
// need not exist yet; links in the folders are followed).
bool inSharedFolder(const std::string& path);

}  // namespace platform
