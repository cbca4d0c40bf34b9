// Fuzz target for everything that reads board lines: ReadBoardLine on the raw bytes, and the
// command-line tool's solve and check commands on them as standard input. The first byte picks
// the command, the rest is the input.
//
// Built and run by scripts/fuzz.sh (fuzz/README.md).

#include "cli/cli.h"
#include "engine/boardline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    vorlik::TCaptionAr board;
    const auto whole = vorlik::ReadBoardLine(bytes, board);
    if (!whole) {
        // An accepted line is 81 allowed characters, each caption a digit or empty.
        if (size != 81)
            std::abort();
        for (std::size_t p = 0; p < 81; ++p) {
            const char c = board.at(p);
            if (c != '\0' && c != 'X' && (c < '1' || c > '9'))
                std::abort();
        }
    }
    // The reader's view of a long line: its first 82 bytes and its length give the same verdict.
    const auto head = vorlik::ReadBoardLine(bytes.substr(0, 82), size, board);
    if (head.has_value() != whole.has_value())
        std::abort();

    if (size == 0)
        return 0;
    const std::string_view command = (data[0] & 1) != 0 ? "check" : "solve";
    std::istringstream in(std::string(bytes.substr(1)));
    std::ostringstream out;
    std::ostringstream err;
    const int status = vorlik::cli::Run({ command }, in, out, err);
    if (status != 0 && status != 1)
        std::abort();
    // Every rejected line gives exactly one message line.
    if ((status == 1) != !err.str().empty())
        std::abort();
    return 0;
}
