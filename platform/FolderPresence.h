#pragma once
// Programs at work in a folder: each holds a shared lock on one byte of the folder itself, the
// byte of its kind, for the rest of its life, so that a program can tell whether another one of
// a kind is still at work there before it removes what ended ones left. The locks belong to the
// open folder (open file description locks, not inherited by programs it starts): they go with
// the process however it ends, and no lock file is left behind.
#include <string>

namespace platform {

// Marks this process as at work in the folder as a program of that kind (0 to 63). False when
// the folder cannot be opened or locked.
bool announcePresence(const std::string& folder, int kind);
// Whether a process other than this one is at work in the folder as a program of that kind. A
// folder that cannot be asked counts as in use.
bool othersPresent(const std::string& folder, int kind);

}  // namespace platform
