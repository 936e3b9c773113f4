#pragma once
// The three ways a procedure traps its own failures:
//   trapShow   shows a box with the failure's description under the given title;
//   trapQuiet  shows nothing; the caller learns of the failure through the result;
//   trapIgnore ignores it.
// Each runs one step and returns true when the step ran through. A procedure that "goes on
// with its next step" after a failure traps each step; one that leaves returns its failure value.
#include <exception>
#include <string>

#include "platform/MessageBox.h"
#include "runtime/Error.h"

namespace platform {

// Description of the failure being handled (inside a catch block).
std::string currentErrorDescription();
long currentErrorNumber();

template <class F>
bool trapShow(const std::string& title, F&& step, Icon icon = Icon::Information) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        MsgBox(currentErrorDescription(), Buttons::OK, icon, title);
        return false;
    }
}

template <class F>
bool trapQuiet(F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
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

template <class F>
void trapIgnore(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace platform
