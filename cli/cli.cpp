/*
 * Parses the command line, runs one command and turns bad arguments, rejected lines and failed
 * streams into one-line messages and an exit status. Run picks the command. For solve and check,
 * forEachBoard reads one board per line and hands it to a callback that words the answer; generate
 * reads its options and passes a callback to GeneratePuzzles that prints each puzzle. Bad
 * arguments and failed output travel to the handlers in Run as exceptions, while rejected board
 * lines and a failed read come back as status values.
 */
#include "cli/cli.h"

#include "cli/fdstream.h"
#include "cli/generate.h"
#include "cli/reason.h"
#include "engine/boardline.h"
#include "engine/sudoku_engine.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace vorlik::cli {

namespace {

constexpr std::string_view kProgram = "vorlik-sudoku-cli";

constexpr std::string_view kUsage
    = "Usage: vorlik-sudoku-cli COMMAND [OPTIONS]\n"
      "\n"
      "Commands:\n"
      "  generate [--level LEVEL] [--seed N] [--count K] [--with-level]\n"
      "      Prints K puzzles (default 1), one per line of 81 characters row by row:\n"
      "      1-9 a given, '.' an empty cell. LEVEL is leicht, mittel (default), schwer,\n"
      "      sehr-schwer (or \"sehr schwer\") or its index 0..3. N is the seed, 0 to\n"
      "      4294967295 (default: taken from the clock); the same seed gives the same\n"
      "      puzzles. K runs from 1 to 2147483647. --with-level adds a tab and the\n"
      "      level's name to each line, as vorlik-sudoku-print reads it.\n"
      "  solve\n"
      "      Reads boards from standard input, one per line of 81 characters (1-9 a\n"
      "      digit; '.', '0' or 'X' an empty cell), and fills each as far as naked and\n"
      "      hidden singles reach. Prints the board (X where they decide nothing), a tab,\n"
      "      81 characters with '#' for a clashing cell and '.' otherwise, a tab and the\n"
      "      status text.\n"
      "  check\n"
      "      Reads boards the same way and checks them. Prints the 81 characters of\n"
      "      clashing cells, a tab and the verdict.\n"
      "\n"
      "Options:\n"
      "  --help  prints this text\n"
      "\n"
      "Exit status: 0 done, 1 an input line was rejected (the others are answered),\n"
      "2 bad arguments, 3 reading the input or writing the output failed.\n";

struct ArgumentError
{
    std::string message;
};

// The whole text has to be a number. from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and gives nothing; so do an empty text, a leading '+' or space,
// and a value T cannot hold, such as 4294967296 for the 32-bit seed.
template <typename T> std::optional<T> parseNumber(std::string_view text, T lowest)
{
    T value {};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc {} || ptr != end || value < lowest)
        return std::nullopt;
    return value;
}

std::uint32_t seedFromClock()
{
    const auto ticks
        = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Folds the upper 32 bits onto the lower ones, so the seed depends on the whole tick count and
    // not just on its low half.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::string redMask(const Grid9<bool>& red)
{
    std::string mask(81, '.');
    for (std::size_t p = 0; p < 81; ++p)
        mask[p] = red.at(p) ? '#' : '.';
    return mask;
}

// One message, one line, put into the error stream in one piece (one write call on the tool's
// own unbuffered error stream).
void report(std::ostream& err, std::string_view message)
{
    std::string line;
    line.reserve(kProgram.size() + 2 + message.size() + 1);
    line.append(kProgram).append(": ").append(message).push_back('\n');
    err.write(line.data(), static_cast<std::streamsize>(line.size()));
    err.flush();
}

// Why a stream failed, as far as its buffer knows.
template <typename Buffer> std::string reason(const std::ios& stream)
{
    // A stream on another kind of buffer gives null here and gets the general words below.
    const auto* buffer = dynamic_cast<const Buffer*>(stream.rdbuf());
    if (buffer != nullptr && buffer->error() != 0)
        return EnglishReason(buffer->error());
    return "I/O error";
}

// Carries no reason itself: the handler in Run asks the output's buffer, which keeps the errno
// value of its first failure.
struct OutputFailed
{ };

// Ends the command at the first answer that could not be written.
void checkOutput(std::ostream& out)
{
    if (!out)
        throw OutputFailed {};
}

// A board line is 81 characters; more is never kept, so a huge line costs no memory.
constexpr std::size_t kKeep = 82;

template <typename Answer>
int forEachBoard(std::istream& in, std::ostream& out, std::ostream& err, Answer answer)
{
    int status = 0;
    std::string head;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        return 0;
    for (long number = 1;; ++number) {
        const std::optional<std::uint64_t> length = ReadLineHead(*buffer, head, kKeep);
        // No length means no more lines; whether the input simply ended or a read failed is
        // settled after the loop.
        if (!length)
            break;
        TCaptionAr board;
        if (const auto problem = ReadBoardLine(head, *length, board)) {
            out.flush(); // keep the answers before the message in order on a shared terminal
            checkOutput(out);
            report(err, "line " + std::to_string(number) + ": " + *problem);
            status = 1;
            continue;
        }
        out << answer(board) << '\n';
        // The answer may still sit in the buffer, so a failed write can show here some lines late;
        // the flush at the end of Run brings out the rest.
        checkOutput(out);
    }
    // FdInBuf ends the stream after a failed read just as at a plain end of input, so only its
    // error value tells the two apart.
    if (const auto* fd = dynamic_cast<const FdInBuf*>(buffer); fd != nullptr && fd->error() != 0) {
        out.flush();
        report(err, "cannot read standard input: " + EnglishReason(fd->error()));
        return 3;
    }
    return status;
}

// Reads the options from args[1] on, args[0] being the command. A value may follow as "--seed 7"
// or "--seed=7", and a repeated option overrides the earlier one. All arguments are checked before
// the first puzzle is drawn, so a bad one leaves the output empty.
int generate(const std::vector<std::string_view>& args, std::ostream& out)
{
    // Index 1 of 0..3 is mittel, the default the usage text promises.
    int level = 1;
    std::optional<std::uint32_t> seed;
    std::int32_t count = 1;
    bool withLevel = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view option = args[i];
        // Compared before the split at '=', as this option takes no value: "--with-level=1" does
        // not match and ends as an unknown option.
        if (option == "--with-level") {
            withLevel = true;
            continue;
        }
        std::optional<std::string_view> value;
        // Splits at the first '='. "--seed=" yields an empty value, which still counts as given,
        // so the next argument is not consumed and parseNumber rejects the empty text.
        if (const auto eq = option.find('='); option.starts_with("--") && eq != option.npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
        }
        // Tested before a value is fetched, so an unknown option in last place is reported as
        // unknown and not as lacking its value.
        if (option != "--level" && option != "--seed" && option != "--count")
            throw ArgumentError { "unknown option '" + std::string(args[i]) + "' for generate" };
        if (!value) {
            if (i + 1 >= args.size())
                throw ArgumentError { "missing value for " + std::string(option) };
            // The next argument is taken whatever it looks like: in "--seed --count 5" the seed's
            // value is "--count", which fails as a number.
            value = args[++i];
        }
        if (option == "--level") {
            const auto parsed = ParseLevel(*value);
            if (!parsed) {
                throw ArgumentError { "unknown level '" + std::string(*value)
                    + "' (leicht, mittel, schwer, sehr-schwer or 0..3)" };
            }
            level = *parsed;
        } else if (option == "--seed") {
            seed = parseNumber<std::uint32_t>(*value, 0);
            if (!seed) {
                throw ArgumentError { "--seed needs a whole number from 0 to 4294967295, got '"
                    + std::string(*value) + "'" };
            }
        } else {
            const auto parsed = parseNumber<std::int32_t>(*value, 1);
            if (!parsed) {
                throw ArgumentError { "--count needs a whole number from 1 to 2147483647, got '"
                    + std::string(*value) + "'" };
            }
            count = *parsed;
        }
    }

    // The optional keeps an explicit seed of 0 apart from no seed at all; only the latter reads
    // the clock.
    GeneratePuzzles(level, seed ? *seed : seedFromClock(), count,
        [&out, withLevel](const std::string& line, const std::string& name) {
            out << line;
            if (withLevel)
                out << '\t' << name;
            out << '\n';
            // A failed write leaves GeneratePuzzles as an exception, so no further puzzle is drawn
            // and the sink has no need to return false.
            checkOutput(out);
            return true;
        });
    return 0;
}

} // namespace

int Run(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
    std::ostream& err)
{
    try {
        // A help option in any place wins over everything else, even over bad arguments: "solve x
        // --help" prints the text and returns 0.
        for (const std::string_view arg : args) {
            if (arg == "--help" || arg == "-h") {
                out << kUsage;
                out.flush();
                checkOutput(out);
                return 0;
            }
        }
        if (args.empty())
            throw ArgumentError { "missing command: generate, solve or check (see --help)" };
        const std::string_view command = args[0];
        if (command == "generate") {
            const int status = generate(args, out);
            out.flush();
            checkOutput(out);
            return status;
        }
        if (command != "solve" && command != "check") {
            throw ArgumentError { "unknown command '" + std::string(command)
                + "': generate, solve or check (see --help)" };
        }
        if (args.size() > 1) {
            throw ArgumentError { std::string(command) + " takes no arguments, got '"
                + std::string(args[1]) + "'" };
        }
        int status = 0;
        if (command == "solve") {
            TSudokuEngine engine;
            status = forEachBoard(in, out, err, [&engine](const TCaptionAr& board) {
                const SolveResult result = engine.Aufloesen(board);
                // Each cell starts as 'X' and is overwritten only where the engine reached a
                // caption; '\0' in the result marks an undecided cell.
                std::string captions(81, 'X');
                for (std::size_t p = 0; p < 81; ++p) {
                    if (result.captions.at(p) != '\0')
                        captions[p] = result.captions.at(p);
                }
                return captions + '\t' + redMask(result.red) + '\t'
                    + (result.consistent ? texts::kFertig : texts::kKeineLoesung);
            });
        } else {
            status = forEachBoard(in, out, err, [](const TCaptionAr& board) {
                const CheckResult result = TSudokuEngine::CheckBoard(DigitsOfCaptions(board));
                return redMask(result.Markiert) + '\t'
                    + texts::CheckVerdict(result.NichtKomplett, result.AnzahlFehler);
            });
        }
        // Answers still buffered may fail only now; status 3 then replaces the 0 or 1 from the
        // loop.
        out.flush();
        checkOutput(out);
        return status;
    } catch (const ArgumentError& e) {
        report(err, e.message);
        return 2;
    } catch (const OutputFailed&) {
        report(err, "cannot write standard output: " + reason<FdOutBuf>(out));
        return 3;
    }
}

} // namespace vorlik::cli
