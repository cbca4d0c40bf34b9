#pragma once
// Runs a program as a user would: an argument list (no shell), standard input from a string,
// output and error stream caught in files; waits for it to end.

#include <filesystem>
#include <string>
#include <vector>

namespace vorlik::test {

struct Outcome
{
    int status = -1; // exit status, 128 + signal number when a signal ended it, -1 not started
    std::string out;
    std::string err;
};

// The whole content of a file ("" when it cannot be read).
std::string slurp(const std::filesystem::path& path);

// What a run gets as standard input: the text `input`, nothing at all (closed), or a folder.
enum class Stdin { Text, Closed, Folder };

// Starts argv[0] with `argv` in the folder `cwd` (empty: the test's own), its standard input
// `input`; the streams' files lie outside `cwd`, so they never show among its files.
Outcome RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& cwd = {},
    const std::string& input = "", Stdin stdinKind = Stdin::Text);

} // namespace vorlik::test
