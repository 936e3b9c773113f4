#pragma once
// The program database the build assembles, copied into a throw-away folder for each test
// (opened read-write, so a test may add a small table of its own cases).
#include <filesystem>
#include <string>

#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "runtime/Regional.h"

namespace printmod::testing {

class ConPrograma {
protected:
    ConPrograma() {
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", dir / "ZEPRAR11.MDB");
        db = platform::Database::open(dir / "ZEPRAR11.MDB");
    }

    // The texts of the boxes shown so far, "title: text" each.
    std::vector<std::string> cajas() const {
        std::vector<std::string> r;
        for (const auto& b : recorder.boxes()) r.push_back(b.title + ": " + b.text);
        return r;
    }

    vb::ScopedRegional regional{vb::RegionalSettings{}};
    platform::testing::TestDir dir;
    platform::DatabaseRef db;
    platform::ScopedMessageRecorder recorder;
};

}  // namespace printmod::testing
