#pragma once
// Run-time errors: a number and a description, as the procedures trap and report them.
#include <memory>
#include <stdexcept>
#include <string>

namespace vb {

// Error numbers the suite's code tests for.
enum ErrorNumber : long {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errFileExists = 58,
    errDiskFull = 61,
    errInputPastEnd = 62,
    errBadRecordNumber = 63,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errKeyExists = 457,
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(long number, const std::string& description);
    long number() const { return m_number; }
    const std::string& description() const { return m_description; }

private:
    long m_number;
    std::string m_description;
};

// The run-time's own text for an error number ("Overflow", "Type mismatch", ...): the internal
// form that a raised error carries; what the user reads is platform::errorDescription, in the session's
// language.
std::string errorText(long number);

// Throws RuntimeError with the number and its text (or the given description).
[[noreturn]] void raise(long number, const std::string& description = {});

// Number and description of any exception, for callers that report it.
long errorNumberOf(const std::exception& e);

// The object a reference points to; error 91 when it is set to nothing.
template <class T>
T& existing(const std::shared_ptr<T>& p) {
    if (!p) raise(errObjectNotSet);
    return *p;
}

}  // namespace vb
