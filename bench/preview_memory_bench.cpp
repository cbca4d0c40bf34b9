// Memory over many openings of the print preview, as the player opens it from the game: the
// print command builds the pages and opens the modal preview, which is painted and closed again.
// Prints the process's resident memory and the heap in use every tenth of the way; opening and
// closing the preview should leave both flat. Runs offscreen.
//
//     vorlik-bench-preview-memory [openings]

#include "app/u_sudoku.h"
#include "help/realservices.h"
#include "print/report/previewwindow.h"
#include "widgets/taction.h"
#include "widgets/tapplication.h"

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QTimer>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Resident memory in KiB, from the kernel's account of the process.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Bytes the allocator has handed out and not got back, in KiB.
long heapKb()
{
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

void printRow(int openings)
{
    std::printf("%9d %10ld %10ld\n", openings, residentKb(), heapKb());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int openings = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2500;
    vorlik::widgets::TApplication app(argc, argv);
    vorlik::Tw_Sudoku window(vorlik::help::RealServices());
    window.show();
    window.act_Spiel_Neu->Execute();
    QCoreApplication::processEvents();

    // Closes the preview as soon as the window system shows it, after painting all of it once.
    // A window that is not shown yet paints nothing, not even on repaint(): closed before, the
    // preview would never draw its pages and pictures, and the figures would say nothing.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&closer] {
        auto* preview
            = qobject_cast<vorlik::report::PreviewWindow*>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible() || !preview->windowHandle()
            || !preview->windowHandle()->isExposed())
            return;
        preview->repaint();
        closer.stop();
        preview->accept();
    });

    std::printf("%9s %10s %10s\n", "openings", "RSS KiB", "heap KiB");
    printRow(0);
    for (int i = 1; i <= openings; ++i) {
        closer.start();
        window.act_Drucken->Execute();
        QCoreApplication::processEvents();
        if (i % (openings / 10) == 0)
            printRow(i);
    }
    QPixmapCache::clear();
    std::printf("after emptying Qt's pixmap cache:\n");
    printRow(openings);
    return 0;
}
