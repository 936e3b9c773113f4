/*
 * Builds, throws and classifies the numbered errors used by the run-time. Raising takes a number
 * and, if no description comes with it, looks up the standard text, so both travel in one
 * exception. Handlers can turn a caught exception back into a number.
 */
#include "runtime/Error.h"

namespace vb {

RuntimeError::RuntimeError(long number, const std::string& description)
    : std::runtime_error(description), m_number(number), m_description(description) {}

std::string errorText(long number) {
    switch (number) {
    case errInvalidCall: return "Invalid procedure call or argument";
    case errOverflow: return "Overflow";
    case errOutOfMemory: return "Out of memory";
    case errSubscript: return "Subscript out of range";
    case errDivisionByZero: return "Division by zero";
    case errTypeMismatch: return "Type mismatch";
    case errBadFileName: return "Bad file name or number";
    case errFileNotFound: return "File not found";
    case errFileExists: return "File already exists";
    case errDiskFull: return "Disk full";
    case errInputPastEnd: return "Input past end of file";
    case errBadRecordNumber: return "Bad record number";
    case errPermissionDenied: return "Permission denied";
    case errPathFileAccess: return "Path/File access error";
    case errPathNotFound: return "Path not found";
    case errObjectNotSet: return "Object variable or With block variable not set";
    case errKeyExists: return "This key is already associated with an element of this collection";
    // Covers numbers without a text of their own, so a lookup never fails.
    default: return "Application-defined or object-defined error";
    }
}

void raise(long number, const std::string& description) {
    throw RuntimeError(number, description.empty() ? errorText(number) : description);
}

long errorNumberOf(const std::exception& e) {
    // The pointer form of the cast gives null on a mismatch, so the tests can fall through. An
    // exception that is neither kind reports 1000.
    if (auto* r = dynamic_cast<const RuntimeError*>(&e)) return r->number();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return errOutOfMemory;
    return 1000;
}

}  // namespace vb
