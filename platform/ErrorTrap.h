#pragma once
// The three ways a procedure traps its own failures:
//   trapShow   shows a box with the failure's description under the given title;
//   trapQuiet  shows nothing; the caller learns of the failure through the result;
//   trapIgnore ignores it.
// Each runs one step and returns true when the step ran through. A procedure that "goes on
// with its next step" after a failure traps each step (TrapSteps); one that leaves returns its
// failure value (trapShowOr, trapQuietOr).
// A procedure that stops at its first failed step runs its steps with TrapSteps and
// AfterFailure::Stop; one whose box has a text of its own gives TrapSteps a BoxText. One that
// decides on the failure itself (another box, a message kept, a code returned) takes it with
// trapQuiet and a Failure; a step that must undo its half-done work before its failure goes on
// runs under undoOnFailure.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/MessageBox.h"
#include "runtime/Error.h"

namespace platform {

// The description of a run-time error number in the session's language ("Desbordamiento: …").
std::string errorDescription(long number);
// Description of the failure being handled (inside a catch block).
std::string currentErrorDescription();
long currentErrorNumber();

template <class F>
bool trapShow(std::string_view title, F&& step, Icon icon = Icon::Information) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        MsgBox(currentErrorDescription(), Buttons::OK, icon, std::string(title));
        return false;
    }
}

template <class F>
bool trapQuiet(F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) { return false; }
}

// A failure's number and description, for a procedure that decides on them itself.
struct Failure {
    long number = 0;
    std::string description;
};

// Like trapQuiet, and keeps the failure's number and description.
template <class F>
bool trapQuiet(F&& step, Failure& failure) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        failure = {currentErrorNumber(), currentErrorDescription()};
        return false;
    }
}

// Like trapQuiet, and keeps the failure's description.
template <class F>
bool trapQuiet(F&& step, std::string& description) {
    Failure failure;
    if (trapQuiet(std::forward<F>(step), failure)) return true;
    description = std::move(failure.description);
    return false;
}

// Runs the step; when it fails, undoes what it left half done (a failure of the undo is
// ignored) and passes the step's failure on to the caller's trap.
template <class F, class U>
void undoOnFailure(F&& step, U&& undo) {
    try {
        step();
    } catch (...) {
        try {
            undo();
        } catch (const std::exception&) {}
        throw;
    }
}

// The value the step returns, or the failure value when it fails (after the box).
template <class F, class T = std::decay_t<std::invoke_result_t<F&>>>
T trapShowOr(std::string_view title, std::type_identity_t<T> failure, F&& step, Icon icon = Icon::Information) {
    try {
        return step();
    } catch (const std::exception&) {
        MsgBox(currentErrorDescription(), Buttons::OK, icon, std::string(title));
        return failure;
    }
}

// The value the step returns, or the failure value when it fails; no box.
template <class F, class T = std::decay_t<std::invoke_result_t<F&>>>
T trapQuietOr(std::type_identity_t<T> failure, F&& step) {
    try {
        return step();
    } catch (const std::exception&) { return failure; }
}

// What a procedure does after one of its steps failed.
enum class AfterFailure {
    GoOn,  // the later steps still run
    Stop,  // the later steps are skipped (except those run with always())
};

// The text of a procedure's own failure box, from the failure's number and description.
using BoxText = std::function<std::string(long number, const std::string& description)>;

// The steps of a procedure: each failure shows its box under the procedure's title (the
// failure's description, or the procedure's own text when it gives a BoxText; a box that cannot
// be shown is ignored), and ok() stays false from the first failure on. With AfterFailure::Stop
// a step after the first failure is not run and answers false; always() runs a step whatever
// failed before (clean-up, parts that run in every case).
class TrapSteps {
public:
    explicit TrapSteps(std::string title, Icon icon = Icon::Information, AfterFailure after = AfterFailure::GoOn,
                       BoxText text = {})
        : m_title(std::move(title)), m_icon(icon), m_after(after), m_text(std::move(text)) {}
    TrapSteps(std::string title, AfterFailure after) : TrapSteps(std::move(title), Icon::Information, after) {}
    // Runs one step; true when it ran through.
    template <class F>
    bool operator()(F&& step) {
        if (!m_ok && m_after == AfterFailure::Stop) return false;
        return always(std::forward<F>(step));
    }
    // Runs one step even after a failure; true when it ran through.
    template <class F>
    bool always(F&& step) {
        try {
            step();
            return true;
        } catch (const std::exception&) {
            m_ok = false;
            m_lastNumber = currentErrorNumber();
            show(currentErrorDescription());
            return false;
        }
    }
    // A step that failed without raising.
    void fail() { m_ok = false; }
    bool ok() const { return m_ok; }
    // The number of the last failure that raised (0 before any).
    long lastNumber() const { return m_lastNumber; }

private:
    void show(const std::string& description) {
        try {
            MsgBox(m_text ? m_text(m_lastNumber, description) : description, Buttons::OK, m_icon, m_title);
        } catch (const std::exception&) {}
    }

    std::string m_title;
    Icon m_icon;
    AfterFailure m_after;
    BoxText m_text;
    bool m_ok = true;
    long m_lastNumber = 0;
};

template <class F>
void trapIgnore(F&& step) {
    try {
        step();
    } catch (const std::exception&) {}
}

}  // namespace platform
