/*
 * Runs a child program with its three standard streams redirected to files in a fresh temporary
 * folder. Because the output goes to files and not pipes, the child never stalls on a full pipe
 * while the parent sits in waitpid. Once it has ended, slurp reads both files into the outcome and
 * the folder is removed.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace vorlik::test {

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Outcome RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
    const std::string& input, Stdin stdinKind)
{
    char pattern[] = "/tmp/vorlik-run-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path streams(pattern);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(streams / "in", std::ios::binary) << input;

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (stdinKind == Stdin::Closed)
        posix_spawn_file_actions_addclose(&files, 0);
    else if (stdinKind == Stdin::Folder)
        posix_spawn_file_actions_addopen(&files, 0, streams.c_str(), O_RDONLY | O_DIRECTORY, 0);
    else
        posix_spawn_file_actions_addopen(&files, 0, (streams / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(
        &files, 1, (streams / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(
        &files, 2, (streams / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run before the program is executed, so a relative argv[0] is looked up from
    // cwd.
    if (!cwd.empty())
        posix_spawn_file_actions_addchdir_np(&files, cwd.c_str());
    std::vector<std::string> args = argv;
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // spawn call returns.
    std::vector<char*> cargv;
    for (std::string& a : args)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned
        = posix_spawn(&pid, args.at(0).c_str(), &files, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    Outcome outcome;
    if (spawned == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // An exit code of 3 gives 3; death by signal 9 gives 137.
        outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        outcome.out = slurp(streams / "out");
        outcome.err = slurp(streams / "err");
    }
    std::filesystem::remove_all(streams);
    return outcome;
}

} // namespace vorlik::test
