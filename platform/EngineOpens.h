#pragma once
// The files the database engine opens, watched as it opens them. Every open the engine makes in
// this process goes through here once guardEngineOpens() has run: a FIFO, socket or device at a
// database's name or beside it is refused instead of waited on, a link at a journal's or log's
// name is never followed, and a connection being opened can ask that the file the engine opens
// under its name be the one already checked and locked (ExpectedFile). A name through a held folder
// ("/proc/self/fd/N/entry", platform/WorkFolder.h heldName) is opened relative to that descriptor,
// and the engine never turns it back into the folder's name, which someone may have given to a
// link meanwhile.
#include <sys/types.h>

#include <string>

namespace platform {

// Installs the watch; once per process, before the first connection is opened.
void guardEngineOpens();

// While it lives, the engine's open of that exact name on this thread must find the file of
// that device and inode; any other file is closed unopened (the open fails with ESTALE).
class ExpectedFile {
public:
    ExpectedFile(std::string name, dev_t dev, ino_t ino);
    ~ExpectedFile();
    ExpectedFile(const ExpectedFile&) = delete;
    ExpectedFile& operator=(const ExpectedFile&) = delete;

    // The engine opened the name meanwhile (false when it reused a descriptor of its own).
    bool seen() const { return m_seen; }
    // What it opened was another file.
    bool other() const { return m_other; }

private:
    friend int watchedOpen(const char*, int, int);
    std::string m_name;
    dev_t m_dev;
    ino_t m_ino;
    bool m_seen = false;
    bool m_other = false;
    ExpectedFile* m_outer;
};

}  // namespace platform
