// Sudoku: the program entry. Sets the title, creates the main window and runs the event loop
// until it closes.

#include "app/u_sudoku.h"
#include "widgets/tapplication.h"

int main(int argc, char** argv)
{
    vorlik::widgets::TApplication Application(argc, argv);
    Application.SetTitle(QStringLiteral("VORLIK Sudoku"));
    Application.setApplicationName(QStringLiteral("vorlik-sudoku"));
    auto* w_Sudoku = new vorlik::Tw_Sudoku();
    w_Sudoku->show();
    return Application.exec();
}
