// vorlik-sudoku-print: see booklet/booklet.h.

#include "booklet/booklet.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string_view>
#include <variant>
#include <vector>

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Without a desktop session Qt complains about a missing runtime folder it never needs here;
// every other message passes on.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // The arguments are read before Qt starts, so --help and a bad argument never need it, and
    // Qt never sees them (it would take "-platform" and the like for its own).
    const auto parsed = vorlik::booklet::ParseArguments(args);
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << vorlik::booklet::kProgram << ": " << *problem << '\n';
        return 2;
    }
    const auto& options = std::get<vorlik::booklet::Options>(parsed);
    if (options.help) {
        std::cout << vorlik::booklet::Usage() << std::flush;
        return std::cout ? 0 : 1;
    }

    // A standard stream closed at the start would be taken by the first descriptor Qt opens,
    // and reading "standard input" would then read Qt's own. The slot is filled with /dev/null
    // and the stream counts as closed.
    int stdinFd = STDIN_FILENO;
    for (const int fd : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO }) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
        if (fd == STDIN_FILENO)
            stdinFd = -1;
        if (fd == STDOUT_FILENO && vorlik::booklet::WritesToStandardOutput(options)) {
            std::cerr << vorlik::booklet::kProgram
                      << ": standard output: cannot write: Bad file descriptor\n";
            return 1;
        }
    }

    // No window and no dialog, ever: the booklet is made over SSH and in CI as well as on a
    // desktop, so Qt never talks to a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A file-size limit then shows as a write error, reported like a full disk, instead of
    // killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The PDF engine builds each sheet in buffers that grow and are dropped again, sheet after
    // sheet; glibc would hand that memory back to the system and fault it in anew each time,
    // which took a third of the CPU time of 1000 puzzles with solutions. Kept, it costs no
    // more than the largest sheet needs.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    qtDefaultHandler = qInstallMessageHandler(quietHandler);
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    QGuiApplication app(qtArgc, qtArgv);
    return vorlik::booklet::Run(options, stdinFd, std::cerr);
}
