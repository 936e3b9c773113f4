#pragma once
// Why a failure happened, in the program's language: the one place that turns what the system
// and the database engine report (errno values, SQLite's result codes, the signal that ended a
// program) into a cause the user can read in Spanish ("C") or Basque ("E"). A box or an error
// file names that cause first; the engine's own text (English) may follow it in brackets.
// Nothing here fails: an unknown code gets a general cause.
#include <string>

namespace platform {

// The program's language for the texts of failures: "C" Spanish (the default) or "E" Basque;
// any other code counts as "C". Set by each program once it knows its language, and again when
// the user switches it.
void setCauseLanguage(const std::string& code);
// "C" or "E".
std::string causeLanguage();

// The cause of a failed system call ("No queda espacio libre en el disco", ...).
std::string causeOfErrno(int errnum);
// The cause of an SQLite result code (primary or extended) that comes from the machine or other
// programs (a lock, a full disk, a read-only or damaged file, ...); empty for the engine's
// refusals of the statement itself (constraints, syntax), whose own text says it.
std::string causeOfSqlite(int resultCode);
// Why a program that ended through that signal did not finish ("lo ha detenido el sistema ...").
std::string causeOfSignal(int signal);

// "cause (engine's text)": the cause alone when the engine says nothing more, the engine's text
// alone when there is no cause.
std::string withCause(const std::string& cause, const std::string& engineText);
// The cause of a failed system call followed by the system's own text.
std::string describeErrno(int errnum);

// The sentences of a file or folder the program could not use, in the program's language, with
// the cause of the failed system call and its own text after them ("No se puede escribir el
// fichero '…': No queda espacio libre en el disco (No space left on device)."); without an
// errno value (0) the sentence alone.
std::string cannotWriteFile(const std::string& path, int errnum);
std::string cannotCreateFile(const std::string& path, int errnum);
std::string cannotReadFile(const std::string& path, int errnum);
std::string cannotWriteInFolder(const std::string& folder, int errnum);
std::string cannotCreateTempFile(const std::string& folder, int errnum);

}  // namespace platform
