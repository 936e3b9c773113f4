#pragma once
// Replacing a database file whole. Every connection to the target must be closed first (its WAL
// is then checkpointed into the file, its rollback journal gone). The new content is a complete
// file renamed over the target, so a failure leaves the old file whole, and the target's stale
// "-journal", "-wal" and "-shm" files are removed so that the engine never applies an old
// journal or log to the new file. Failures raise
// vb::RuntimeError with the run-time's file error numbers (see Files.h).
#include <string>
#include <vector>

namespace platform {

// Renames a complete file of the target's folder (same file system) over the target, with the
// target's permissions when it exists (a new file's otherwise), less what the file-creation mask
// withholds.
void replaceDatabaseFile(const std::string& newFile, const std::string& target);
// Copies the source into a new file beside the target and renames it over the target; the
// source is settled first (settleDatabaseFile) when this program may write it, so a source that
// a connection holds is refused (3356); a link or no plain file at the source's name (or, in the
// shared folder, a file with further names) is refused (70). What is copied is the file found
// there, read through the descriptor it was checked by (a database's, that of the connection that
// holds it), whatever is put at its name meanwhile.
void copyDatabaseFile(const std::string& source, const std::string& target);
// True when the file begins as an SQLite database does.
bool isDatabaseFile(const std::string& path);
// Deletes a database file with its "-journal", "-wal" and "-shm" files; what is missing is no failure.
void removeDatabaseFile(const std::string& path);
// Takes from a database file and its "-journal", "-wal" and "-shm" files what the file-creation
// mask withholds (applyCreationMask, Files.h).
void applyCreationMaskToDatabase(const std::string& path);

}  // namespace platform

namespace platform {

// Makes a database file whole for a copy or a replacement: when the file is a database, raises
// error 3356 while any connection (of this or another process) holds it, and otherwise applies a
// journal or log left beside it to the file and removes it (in a network installation's shared
// folder the file is also left in the rollback journal). Nothing else of the file is written (the
// keys the suite stores wait for its own opening). A file that is not a database is left alone.
void settleDatabaseFile(const std::string& path);

}  // namespace platform

namespace platform {

// Why a database file cannot be opened or written, as its place tells it: the folder that holds it
// no longer answers (a share or a stick lost under the program), or it lies on a disk mounted
// read-only. Names the file (and the folder) in the program's language; empty when the place is
// sound.
std::string databasePlaceCause(const std::string& file);

// Why a database file cannot be kept or used as a database of the given tables, or an empty
// text when it can: it is missing or not a database, SQLite's quick check finds it damaged, one
// of the tables is missing, or (with a reference database) one of them has not the reference's
// fields. The file is only read (its log files are left as they were found). The one check of the automatic backup, the
// restore and the save.
std::string databaseFault(const std::string& path, const std::vector<std::string>& tables,
                          const std::string& reference = {});

}  // namespace platform
