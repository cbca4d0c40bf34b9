// vorlik-raetselheft: the booklet window, see raetselheft/heftwindow.h.

#include "help/realservices.h"
#include "raetselheft/heftwindow.h"
#include "widgets/screenplacement.h"
#include "widgets/tapplication.h"

#include <QLayout>

int main(int argc, char** argv)
{
    vorlik::widgets::TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("VORLIK Rätselheft"));
    // The class part of the window's WM_CLASS, named by the desktop entry's StartupWMClass; the
    // desktop file name ties the window to its entry on Wayland.
    application.setApplicationName(QStringLiteral("vorlik-raetselheft"));
    application.setDesktopFileName(QStringLiteral("example.vorlik.Sudoku.Raetselheft"));
    vorlik::heft::HeftWindow window(vorlik::help::RealServices());
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    window.show();
    vorlik::widgets::KeepOnScreen(&window);
    return application.exec();
}
