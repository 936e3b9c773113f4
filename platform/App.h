#pragma once
// What the program knows of itself: folder, executable name, title, version, and the immediate
// end of the process (which tests can intercept).
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Thrown by the test exit hook in place of ending the process. Not a std::exception, so the
// procedures' own error traps let it through.
struct ProcessExit {
    int code;
};

class App {
public:
    static App& instance();

    // Folder of the running program ("/" separated, no trailing "/"); ZEPRA_PROGRAM_DIR overrides.
    const std::string& path() const { return m_path; }
    const std::string& exeName() const { return m_exeName; }
    const std::string& title() const { return m_title; }
    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int revision() const { return m_revision; }
    // A build with a revision above 0 is a test build.
    bool isTestBuild() const { return m_revision > 0; }

    void path(const std::string& p) { m_path = p; }
    void exeName(const std::string& n) { m_exeName = n; }
    void title(const std::string& t) { m_title = t; }
    void version(int major, int minor, int revision) {
        m_major = major;
        m_minor = minor;
        m_revision = revision;
    }

    // Ends the process at once: no destructors, no clean-up of the caller.
    [[noreturn]] void exitNow(int code = 0);
    // Replaces the immediate end (tests install one that throws ProcessExit).
    using ExitHook = std::function<void(int)>;
    ExitHook exitHook(ExitHook hook);

private:
    App();
    std::string m_path;
    std::string m_exeName;
    std::string m_title;
    int m_major = 1;
    int m_minor = 0;
    int m_revision = 0;
    ExitHook m_exitHook;
};

// The year constants of the suite, and the names its programs share, kept in one place.
namespace suite {
inline constexpr const char* kYearText = "2012";      // year text of the programs
inline constexpr const char* kDbYear = "11";          // suffix of this year's databases
inline constexpr const char* kPreviousDbYear = "10";  // suffix of last year's databases
// The folder of the internet filing files beside the programs.
inline constexpr const char* kFilingFolder = "NorteLo";

// The tables of the working database in their order; `carried`: its rows go over into a
// database of a newer design.
struct WorkingTable {
    const char* name;
    bool carried;
};
inline constexpr WorkingTable kWorkingTables[] = {
    {"T_VERSION", false},         {"T_DESTINOS", false},         {"PERSONAS", true},
    {"DECLARANTES", true},        {"DECLARACION 130", true},     {"DA_PERSONAS", true},
    {"DA_RECTIFICACION", true},   {"DA_RECURSO", true},          {"DA_REQUERIMIENTO", true},
    {"DA_LISTA_PERIODOS", false}, {"MARCAS_IMPORTACION", false}, {"EJERCICIO", false},
    {"LISTA PERIODOS", false}};
inline std::vector<std::string> workingTableNames() {
    std::vector<std::string> names;
    for (const WorkingTable& t : kWorkingTables) names.emplace_back(t.name);
    return names;
}
}  // namespace suite

// Installs an exit hook that throws ProcessExit for a scope.
class ScopedExitTrap {
public:
    ScopedExitTrap();
    ~ScopedExitTrap();
    ScopedExitTrap(const ScopedExitTrap&) = delete;
    ScopedExitTrap& operator=(const ScopedExitTrap&) = delete;

private:
    App::ExitHook m_previous;
};

}  // namespace platform
