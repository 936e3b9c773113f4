#pragma once
// The three ways a procedure traps its own failures:
//   trapShow   shows a box with the failure's description under the given title;
//   trapQuiet  shows nothing; the caller learns of the failure through the result;
//   trapIgnore ignores it.
// Each runs one step and returns true when the step ran through. A procedure that "goes on
// with its next step" after a failure traps each step (TrapSteps); one that leaves returns its
// failure value (trapShowOr, trapQuietOr).
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/MessageBox.h"
#include "runtime/Error.h"

namespace platform {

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

// Like trapQuiet, and keeps the failure's description.
template <class F>
bool trapQuiet(F&& step, std::string& description) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        description = currentErrorDescription();
        return false;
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

// The steps of a procedure that goes on after a failed step: each failure shows its box under the
// procedure's title, and ok() stays false from the first failure on.
class TrapSteps {
public:
    explicit TrapSteps(std::string title, Icon icon = Icon::Information) : m_title(std::move(title)), m_icon(icon) {}
    // Runs one step; true when it ran through.
    template <class F>
    bool operator()(F&& step) {
        bool done = trapShow(m_title, std::forward<F>(step), m_icon);
        m_ok = done && m_ok;
        return done;
    }
    // A step that failed without raising.
    void fail() { m_ok = false; }
    bool ok() const { return m_ok; }

private:
    std::string m_title;
    Icon m_icon;
    bool m_ok = true;
};

template <class F>
void trapIgnore(F&& step) {
    try {
        step();
    } catch (const std::exception&) {}
}

}  // namespace platform
