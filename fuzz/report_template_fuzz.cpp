// Any bytes as the report template "Sudoku.lrf", through the entry the print command uses:
// Report::LoadFromFile, then the pages built with the game's variables. The same bytes are
// also opened as a prepared report, as the preview's Open button does. Every input must load
// or be refused with a one-line ReportError of bounded length; a crash, a sanitizer report,
// a hang or a message that breaks these rules is a finding.

#include "print/report/pagexml.h"
#include "print/report/report.h"
#include "print/report/reporterror.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using vorlik::report::ReportError;

const QString& templatePath()
{
    // In memory where there is a RAM disk: the file is written once for every input.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/vorlik-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/vorlik-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("Sudoku.lrf"));
    return path;
}

void writeFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

// A message the player can read: one line, the path and at most a few excerpts besides.
void checkMessage(const ReportError& error)
{
    const QString message = QString::fromUtf8(error.what());
    const bool readable = message.startsWith(QLatin1String("Error while loading report: "))
        && message.size() < templatePath().size() + 400
        && std::none_of(message.begin(), message.end(), [](QChar c) { return c.unicode() < 0x20; });
    if (!readable) {
        const QByteArray shown = message.toUtf8().toPercentEncoding(" :()/,'<>");
        std::fprintf(stderr, "unreadable message: %s\n", shown.constData());
        std::abort();
    }
}

// The print command's answers: title, difficulty, footer and the 81 cells.
void answer(const QString& name, QVariant& value)
{
    if (name == QLatin1String("Ueberschrift"))
        value = QStringLiteral("VORLIK Sudoku");
    else if (name == QLatin1String("Schwierigkeitsgrad"))
        value = QStringLiteral("mittel");
    else if (name == QLatin1String("Fusszeile"))
        value = QStringLiteral("(c)");
    else if (name.size() == 7 && name.startsWith(QLatin1String("p_"))
        && name.endsWith(QLatin1String("_0")))
        value = QStringLiteral("5");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString& path = templatePath();
    writeFile(path, data, size);

    vorlik::report::Report report;
    report.OnGetValue = answer;
    try {
        report.LoadFromFile(path);
        report.SetTitle(QStringLiteral("VORLIK Sudoku"));
        if (report.PrepareReport()
            && report.Prepared().pages.size() != report.Template().pages.size())
            std::abort();
    } catch (const ReportError& error) {
        checkMessage(error);
    }

    try {
        vorlik::report::ReadPageFile(path, vorlik::report::PageFileKind::Prepared);
    } catch (const ReportError& error) {
        checkMessage(error);
    }
    return 0;
}
