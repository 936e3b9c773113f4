// Builds a database file from SQL scripts, in the order given, through the storage layer (so the
// indexes are built with the collations the layer registers). The file is written whole or not
// at all.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "runtime/Error.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATABASE SCRIPT.sql...\n", argv[0]);
        return 2;
    }
    std::vector<std::string> scripts(argv + 2, argv + argc);
    try {
        platform::createDatabaseFromScripts(argv[1], scripts);
    } catch (const vb::RuntimeError& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.description().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
