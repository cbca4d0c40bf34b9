#pragma once
// The help and the manual. The main window inherits THelpLauncher: F1 calls LaunchCHMHelp with
// the topic of the focused control, the help command calls Open_Hilfe, the manual command
// Open_Handbuch.
//
// The help file "sudoku.chm" is shown by xchm, started as a program of its own at the topic's
// context id. Both the help file and the manual are looked up in the current working directory,
// never beside the executable, so a program started from another folder reports the missing
// help file even when it lies beside the program.

#include "widgets/services.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

namespace vorlik::help {

// A viewer that could not be started: "Failed to execute <command line> : <error code>".
class ProcessStartError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The real starter: the program in a session of its own, so it outlives the game and a Ctrl+C
// in the game's terminal does not reach it; a watcher thread collects it when it ends. An empty
// environment ("NAME=value" entries) means the program's own.
int StartDetachedProcess(const QString& program, const QStringList& arguments,
    const QString& workingDirectory, const QStringList& environment = {});

// The environment the help viewer runs in: the program's own, with the folder "xdg" beside the
// executable put first in XDG_DATA_DIRS when it exists. xchm takes the type of a page from the
// desktop's MIME database, where *.htm is text/html and application/xhtml+xml alike; with no
// program registered for text/html it picks the second and shows the page's source. The
// folder holds an entry that registers the viewer for text/html, seen only by the viewers the
// game starts.
QStringList HelpViewerEnvironment();

class THelpLauncher
{
public:
    // The launcher starts the viewer, opens the manual and says that the help file is missing
    // through these services.
    explicit THelpLauncher(const widgets::Services& services);
    // The viewer of the compiled HTML help.
    static constexpr const char* kHelpViewer = "xchm";
    // The manual, opened with the desktop's PDF program.
    static constexpr const char* kHandbuch = "handbuch.pdf";

    virtual ~THelpLauncher() = default;

    // Shows the help file at a topic, or says that the file is missing. Throws
    // ProcessStartError when the viewer cannot be started.
    void LaunchCHMHelp(std::int32_t iHelpID);
    // The help command: the help file's first topic.
    void Open_Hilfe();
    // The manual command; nothing is reported when the manual or a PDF program is missing.
    void Open_Handbuch();

    // The help file's bare name; the main window sets it when it is created.
    QString FHilfeDatei = QStringLiteral("sudoku.chm");

private:
    widgets::Services m_services;
};

} // namespace vorlik::help
