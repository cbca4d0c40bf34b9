// Takes the pictures of the real window that the manual shows, offscreen, so they never go
// stale:
//
//     vorlik-screenshot-tool <folder>
//
// writes fenster.png (after start), spiel.png (a new game at "leicht"), offen.png (a cell open
// with marks struck out), pruefen.png (after a check with red marks) and geloest.png (after
// the solve command). A fixed seed makes the pictures the same at every build.

#include "app/u_sudoku.h"
#include "help/realservices.h"
#include "widgets/taction.h"
#include "widgets/tapplication.h"
#include "widgets/tpanel.h"
#include "widgets/tstdctrls.h"

#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

bool save(vorlik::Tw_Sudoku& window, const QDir& folder, const char* name)
{
    QCoreApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The first cell of the board that is not a given, by row and column.
std::pair<int, int> firstOpenCell(const vorlik::Tw_Sudoku& window, int skip = 0)
{
    for (int p = 0; p < 81; ++p) {
        const int I = p / 9 + 1;
        const int J = p % 9 + 1;
        if (window.HorzPanel[I][J]->OnDblClick && skip-- == 0) {
            return { I, J };
        }
    }
    return { 1, 1 };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorlik-screenshot-tool <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vorlik::widgets::TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("VORLIK Sudoku"));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    vorlik::Tw_Sudoku window(vorlik::help::RealServices());
    window.show();
    bool ok = save(window, folder, "fenster.png");

    window.Randomize(2026);
    window.cbo_Schwierigkeit->SetItemIndex(0);
    window.act_Spiel_Neu->Execute();
    ok = save(window, folder, "spiel.png") && ok;

    // One cell open, three of its marks struck out.
    const auto [I, J] = firstOpenCell(window);
    vorlik::TPanel* zahl = window.HorzPanel[I][J];
    window.p_1_1_0DblClick(zahl);
    for (const int k : { 1, 4, 8 }) {
        window.SetHilfszahl(window.p_Mitte->Index().Hilfszahl(I, J, k));
    }
    ok = save(window, folder, "offen.png") && ok;

    // Two entries, the second a clash with the first, then the check.
    window.act_Spiel_Wiederholen->Execute();
    const auto [I2, J2] = firstOpenCell(window, 0);
    const auto [I3, J3] = firstOpenCell(window, 1);
    window.HorzPanel[I2][J2]->SetCaption(QStringLiteral("7"));
    window.HorzPanel[I3][J3]->SetCaption(QStringLiteral("7"));
    window.act_Pruefen->Execute();
    ok = save(window, folder, "pruefen.png") && ok;

    window.act_Spiel_Wiederholen->Execute();
    window.act_Aufloesen->Execute();
    ok = save(window, folder, "geloest.png") && ok;
    return ok ? 0 : 1;
}
