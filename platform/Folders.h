#pragma once
// The folders the suite takes from the old platform. The Windows folder (home of the shared
// "OLM.INI"), the system folder and the temporary folder are folders under the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share, then "zepra"; the home folder is the password
// database's when HOME is unset), each overridable by its
// environment variable: ZEPRA_WINDOWS_DIR, ZEPRA_SYSTEM_DIR, TMPDIR. A folder is created when
// it does not exist yet, so that callers may write into it at once; once made (or when the start
// found it missing and someone made it since), it must be a folder of this user's that no one
// else may write, not a link, or the call raises 70 naming it.
#include <string>

namespace platform {

// Without a final "/".
std::string windowsFolder();
std::string systemFolder();
// With a final "/", as the old platform gave it.
std::string tempFolder();
// True when the path lies inside the temporary folder (a work file that does not outlive its
// run, so never waited for on the disk); creates nothing.
bool isInTempFolder(const std::string& path);

// Why the folders of the user's own data (the data folder, the temporary, Windows and system
// folders) cannot be used, naming the folder, in the program's language; empty when they can.
// Such a folder must be the user's (or the administrator's) and written by no one else, unless it
// is sticky as /tmp is, and so must the folders above it up to the administrator's.
// Nothing is made meanwhile: a folder not there yet is judged by the folder it would be made in.
std::string userFoldersFault();
// What every program of the suite does before it writes anything: when userFoldersFault() names a
// folder, it is shown in a box (critical, under the title) and the answer is True: the program
// must not go on.
bool userFoldersRefused(const std::string& title);
// The same refusal for a program's main, in two steps around its application object, which makes
// the window system's run-time folder in TMPDIR as it starts: first the fault (userFoldersFault,
// in the language set, or the fault of the temporary folder made then), and with one TMPDIR is
// dropped so that nothing goes there; once the
// boxes can be shown, userFoldersRefused(title, fault) shows it (True: the program must end).
std::string userFoldersFaultBeforeStart();
bool userFoldersRefused(const std::string& title, const std::string& fault);

// The computer's host name; empty when the system gives none.
std::string computerName();

}  // namespace platform
