// How long the booklet window takes from "Vorschau" to the preview on screen for 100 puzzles
// (25 of each level) with their solutions, six puzzles and twelve solutions a sheet: drawing
// the puzzles, checking them, building the sheets on the window's worker, then the preview
// window built, shown and painted once. The goal is under a second on the development machine.
//   vorlik-bench-heft-preview [RUNS]   (offscreen unless QT_QPA_PLATFORM names a platform)

#include "print/report/previewwindow.h"
#include "raetselheft/heftjob.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString templatePath
        = QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("Sudoku.lrf");

    vorlik::heft::Choices choices;
    choices.counts = { 25, 25, 25, 25 };
    choices.layout = { 2, 3 };
    choices.solutions = true;
    choices.solutionsLayout = { 3, 4 };
    std::vector<double> seconds;
    std::size_t sheets = 0;
    for (int run = 0; run < runs; ++run) {
        choices.seed = static_cast<std::uint32_t>(1000 + run);
        QElapsedTimer timer;
        timer.start();
        vorlik::heft::RunState state;
        auto made
            = vorlik::heft::MakeBooklet(choices, templatePath, QDateTime::currentDateTime(), state);
        if (!std::holds_alternative<vorlik::report::ReportPages>(made)) {
            std::fprintf(stderr, "vorlik-bench-heft-preview: %s\n",
                qPrintable(std::get<vorlik::heft::Failure>(made).message));
            return 1;
        }
        auto& pages = std::get<vorlik::report::ReportPages>(made);
        sheets = pages.pages.size();
        const QString caption = pages.title;
        vorlik::report::PreviewWindow preview(std::move(pages), caption);
        preview.show();
        QCoreApplication::processEvents();
        (void)preview.grab(); // painted once, as the screen shows it
        seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("preview of 100 puzzles + solutions (%zu sheets), %d runs: best %.3f s, median "
                "%.3f s (goal: under 1 s)\n",
        sheets, runs, seconds.front(), seconds[seconds.size() / 2]);
    return 0;
}
