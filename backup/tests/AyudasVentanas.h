#pragma once
// Answers a window of the backup library as a user would, once it is up: polled every 20
// milliseconds by a timer of the event loop that the caller's wait (a modal window or the
// report's polling) keeps running.
#include "platform/tests/AlAbrirse.h"

namespace backup::testing {

using platform::testing::alAbrirse;

}  // namespace backup::testing
