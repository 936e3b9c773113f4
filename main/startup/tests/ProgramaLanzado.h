#pragma once
// The copied main program started as a process of its own with the test's environment (without
// ZEPRA_PROGRAM_DIR, so that it finds its folder by itself) and asked to end.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace startup::testing {

// Starts PROGRAMA/ZEPRA_2011 with the given variables before the test's own; its standard error
// goes to that file. -1 when it could not start.
inline pid_t lanzarPrograma(const std::string& p_strPrograma, const std::vector<std::string>& p_Variables = {},
                            const std::string& p_strError = "/dev/null") {
    std::vector<std::string> entorno = p_Variables;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ZEPRA_PROGRAM_DIR=", 0) != 0) entorno.push_back(*e);
    std::vector<char*> env;
    for (auto& e : entorno) env.push_back(e.data());
    env.push_back(nullptr);
    std::string ejecutable = p_strPrograma + "/ZEPRA_2011";
    char* argv[] = {ejecutable.data(), nullptr};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 2, p_strError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, ejecutable.c_str(), &acciones, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&acciones);
    return r == 0 ? pid : -1;
}

// Asks the program to end and waits for it: true when it ended by itself with status 0.
inline bool terminarPrograma(pid_t pid) {
    ::kill(pid, SIGTERM);
    int estado = 0;
    for (int i = 0; i < 400; ++i) {
        if (::waitpid(pid, &estado, WNOHANG) == pid) return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &estado, 0);
    return false;
}

}  // namespace startup::testing
