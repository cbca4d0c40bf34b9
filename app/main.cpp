// Sudoku: the program entry. Sets the title, creates the main window and runs the event loop
// until it closes.

#include "app/u_sudoku.h"
#include "help/realservices.h"
#include "widgets/screenplacement.h"
#include "widgets/tapplication.h"

#include <QLayout>

int main(int argc, char** argv)
{
    vorlik::widgets::TApplication Application(argc, argv);
    Application.SetTitle(QStringLiteral("VORLIK Sudoku"));
    // The application name is the class part of the window's WM_CLASS, which the desktop
    // entry names as its StartupWMClass; the desktop file name ties the window to that entry
    // where the window system asks for it directly (Wayland's app id).
    Application.setApplicationName(QStringLiteral("vorlik-sudoku"));
    Application.setDesktopFileName(QStringLiteral("example.vorlik.Sudoku"));
    auto* w_Sudoku = new vorlik::Tw_Sudoku(vorlik::help::RealServices());
    // The designed position, unless the window would not lie wholly on the screen there
    // (a high scale factor on a small screen).
    // Laid out first: the menu bar's height at the screen's scale is part of the window.
    w_Sudoku->ensurePolished();
    if (QLayout* layout = w_Sudoku->layout()) {
        layout->activate();
    }
    vorlik::widgets::KeepOnScreen(w_Sudoku);
    w_Sudoku->show();
    vorlik::widgets::KeepOnScreen(w_Sudoku);
    return Application.exec();
}
