#pragma once
// What the backup tests share: scripts on a database file and the boxes shown, as "title: text".
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/MessageBox.h"

namespace backup::testing {

inline void sql(const std::string& bd, const std::string& script) {
    platform::Database::open(bd)->executeScript(script);
}

inline std::vector<std::string> textos(const platform::ScopedMessageRecorder& rec) {
    std::vector<std::string> r;
    for (const auto& b : rec.boxes()) r.push_back(b.title + ": " + b.text);
    return r;
}

}  // namespace backup::testing
