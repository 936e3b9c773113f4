#pragma once
// What every box of an operation must keep to: no folder named by the descriptor that reaches it
// ("/proc/self/fd/N/...", "/proc/<pid>/fd/N/..."), and no box shown twice. The boxes as
// "title: text".
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform::testing {

inline void cajasConNombresMostrados(const std::vector<std::string>& cajas) {
    for (size_t i = 0; i < cajas.size(); ++i) {
        EXPECT_EQ(cajas[i].find("/proc/"), std::string::npos) << cajas[i];
        for (size_t j = 0; j < i; ++j) EXPECT_NE(cajas[i], cajas[j]) << "a box shown twice";
    }
}

}  // namespace platform::testing
