#pragma once
// The desktop's print server (CUPS) as the print dialog and the printer meet it. Qt's printer
// support asks the server on the GUI thread and waits for its answers without a bound that a
// player would accept: a server that takes connections but never answers (stopped, or out of
// reach on a laptop) would freeze the game. So the preview asks first, on a thread of its own,
// and lets Qt skip a server that does not answer. And Qt sends a job without looking at what the
// server said to it; JobRefusal reads that answer afterwards.
//
// GUI thread only, except where said.

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace vorlik::report {

enum class PrintServerState {
    Answers, // it answered a short question within the bound
    Absent, // there is none: nothing listens where it is configured (a desktop without printers)
    Silent, // no answer within the bound
};

// Asks the print server that Qt's printer support would use (CUPS_SERVER, the client
// configuration or the local socket) for its default printer, on a worker thread, and waits at
// most `bound` for the answer. Meanwhile the windows are painted and the accessibility bus is
// served; the player's input waits until the call returns. A worker whose server never answers
// gives up on its own a little later.
PrintServerState AskPrintServer(std::chrono::milliseconds bound);

// How long the preview waits for the print server before it opens the dialog without it.
inline constexpr std::chrono::milliseconds kPrintServerBound { 3000 };

// While it lives, Qt's printer support on this thread reaches no print server: the print dialog
// offers printing into a PDF file only. Creating the printer and the dialog belongs inside it.
class WithoutPrintServer
{
public:
    WithoutPrintServer();
    ~WithoutPrintServer();
    WithoutPrintServer(const WithoutPrintServer&) = delete;
    WithoutPrintServer& operator=(const WithoutPrintServer&) = delete;

private:
    struct Folder;
    std::unique_ptr<Folder> m_folder;
};

// Right after Qt has sent a job to the print server from this thread (QPainter::end on a printer
// of the server returned): the reason, in German, when the server did not take the job (it
// refuses jobs, it went away, the printer is gone); nothing when it took it.
std::optional<QString> JobRefusal();

// The German words for the notice shown in the print dialog when the server does not answer.
QString SilentPrintServerNotice();

} // namespace vorlik::report
