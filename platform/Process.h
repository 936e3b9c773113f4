#pragma once
// Other programs: started with an argument vector (no shell, so a path with blanks is one
// argument), waited for or not, and pages or files opened with their associated program.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
    bool started = false;     // the program ran
    bool exited = false;      // it ended by itself (not through a signal)
    int exitCode = -1;        // its exit code when it ended by itself
    int signal = 0;           // the signal that ended it, if one did
    std::string error;        // why it could not start or how it ended badly
    std::string errorOutput;  // what it wrote on its standard error, when that was asked for
    // Started and ended by itself: the program ran to its end.
    bool ok() const { return started && exited; }
};

// Splits a command line by the old platform's rules: blanks and tabs separate arguments,
// double quotes group (a quoted path with blanks is one argument); the program name ends at
// its closing quote, and in the arguments 2n backslashes before a quote give n backslashes and
// the quote groups, 2n+1 give n backslashes and a plain quote.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

// The file a program path names: "\" as "/", and a name ending in ".exe" without that ending
// when only that file exists (programs have no ending here).
std::string resolveProgram(const std::string& program);

// Starts argv[0] (resolved as above, searched in PATH when it holds no "/") with the rest as
// its arguments and waits until it ends.
ProcessResult runAndWait(const std::vector<std::string>& argv);
// The same, with the named variables taken out of the program's environment (a program that
// must find its own folder, not the one a test gave its caller).
ProcessResult runAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& removedVariables);
// The same, for a program that must not outlive this process: it is told this process's id
// (watchParent below), so that it ends when this process ends.
ProcessResult runChildAndWait(const std::vector<std::string>& argv, const std::vector<std::string>& removedVariables);
// For a program started so, at its start: the system ends it (SIGKILL) when the process that
// started it ends, and one whose starter has ended already ends at once. parentGone() tells,
// between two steps of its work, that the starter has ended (also when a script stood between
// them); endIfParentGone() then ends the program at once, with a line on its standard error and
// the status kExitParentGone, so that nothing more of its work is done. A program started
// otherwise is never ended so.
void watchParent();
bool parentGone();
void endIfParentGone();
inline constexpr int kExitParentGone = 75;
// The same, keeping what the program writes on its standard error in errorOutput (it is also
// passed on to this program's standard error): a helper that ends badly says why there.
ProcessResult runAndWaitCapturing(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& removedVariables = {});

// Starts it and returns at once: the process id, or 0 when it could not start (*error tells
// why). The process is reaped in the background when it ends.
long startProcess(const std::vector<std::string>& argv, std::string* error = nullptr);

// This process's id, and whether the process of that id has ended (none of that id runs): the
// leftovers of a process killed part-way are told apart by the id in their names.
long currentProcessId();
bool processEnded(long pid);

// Opens an http(s) or "mailto:" address or an existing file with the desktop's associated
// program, not waited for. Anything else is refused.
bool openWithAssociatedProgram(const std::string& target, std::string* error = nullptr);
// What opens an accepted address or file: the desktop's opener until another is installed
// (tests install a stand-in). Returns the previous one; an empty one restores the desktop's.
using AssociatedOpener = std::function<bool(const std::string& target, std::string* error)>;
AssociatedOpener setAssociatedOpener(AssociatedOpener opener);

// Shows an existing folder in the desktop's file manager, not waited for. Anything else is
// refused.
bool openFolder(const std::string& folder, std::string* error = nullptr);

}  // namespace platform
