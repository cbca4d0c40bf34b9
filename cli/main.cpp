// vorlik-sudoku-cli: see cli/cli.h.

#include "cli/cli.h"
#include "cli/fdstream.h"

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    // The standard streams on their descriptors: a failed read or write keeps its reason, and
    // every message to the error stream leaves in one write call.
    vorlik::cli::FdInBuf input(0);
    vorlik::cli::FdOutBuf output(1, 65536);
    vorlik::cli::FdOutBuf errors(2, 0);
    std::istream in(&input);
    std::ostream out(&output);
    std::ostream err(&errors);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return vorlik::cli::Run(args, in, out, err);
}
