// The report template loader on the worst files it can be handed: each case is loaded through
// Report::LoadFromFile and, when it loads, its pages are built with the print command's
// variables, as a print does. Every case must end, loaded or refused, well under a second.
//   vorlik-bench-report-loader [Google Benchmark options]
// Prints the time per case, whether it loaded or what the message says, and at the end the
// peak memory of the whole run.

#include "print/report/report.h"
#include "print/report/reporterror.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace {

using vorlik::report::Report;
using vorlik::report::ReportError;

// Left open inside a page; kTail closes the page and the report, so objects placed between the two
// give a whole template.
const QByteArray kHead = "<?xml version=\"1.0\"?>\n<report version=\"1\">\n<page>\n";
const QByteArray kTail = "\n</page>\n</report>\n";
// 3,900,000 digits leave room for the wrapping markup below the 4 * 1024 * 1024 = 4,194,304 bytes
// that LargestTemplate works to.
const QByteArray kMegabytes(3900 * 1000, '7');

QByteArray Page(const QByteArray& objects)
{
    return kHead + objects + kTail;
}

QByteArray Repeated(const QByteArray& piece, int count)
{
    QByteArray result;
    result.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        result += piece;
    return result;
}

QByteArray Attributes(int count)
{
    QByteArray result = "<text x=\"0\" y=\"0\" width=\"9\" height=\"9\"";
    // The names a0, a1, a2 and so on are distinct because XML forbids a repeated attribute; a
    // duplicate could end the parse at the second one instead of testing the count.
    for (int i = 0; i < count; ++i)
        result += " a" + QByteArray::number(i) + "=\"1\"";
    return Page(result + ">a</text>");
}

// The largest template that loads: as many one-cell texts as fit under the size cap, 10000 to
// a page, each a variable the print command answers.
QByteArray LargestTemplate()
{
    const QByteArray text = "<text x=\"1\" y=\"1\" width=\"9\" height=\"9\">[p_5_5_0]</text>\n";
    QByteArray result = "<report version=\"1\">\n";
    // Each text is 56 bytes; the 2 added per text pay for the page tags and the 100 for the report
    // tags. That gives 4,194,204 / 58 = 72313 texts.
    const int fit = int((4 * 1024 * 1024 - 100) / (text.size() + 2));
    for (int done = 0; done < fit;) {
        // The last page takes the remainder: 72313 texts make seven full pages and one of 2313.
        const int onPage = std::min(10000, fit - done);
        result += "<page>\n" + Repeated(text, onPage) + "</page>\n";
        done += onPage;
    }
    return result + "</report>\n";
}

// The print command's answers, found the way it finds them: by walking the 81 cell names.
void Answer(const QString& name, QVariant& value)
{
    // Built on the first call only, so later lookups pay for the walk and not for making the
    // names.
    static const QStringList cells = [] {
        QStringList names;
        for (int b = 1; b <= 9; ++b) {
            for (int c = 1; c <= 9; ++c)
                names << QStringLiteral("p_%1_%2_0").arg(b).arg(c);
        }
        return names;
    }();
    if (name == QLatin1String("Ueberschrift"))
        value = QStringLiteral("VORLIK Sudoku");
    else if (name == QLatin1String("Schwierigkeitsgrad"))
        value = QStringLiteral("mittel");
    else if (name == QLatin1String("Fusszeile"))
        value = QStringLiteral("(c)");
    // The walk stops at the match, the 41st name for p_5_5_0. A name that is not a cell costs all
    // 81 comparisons and leaves value as it was.
    for (const auto& cell : cells) {
        if (cell == name) {
            value = QStringLiteral("5");
            break;
        }
    }
}

// Writes the template once, outside the timed loop, then loads and builds it with a fresh Report
// in each iteration.
void LoadAndBuild(benchmark::State& state, const std::function<QByteArray()>& make)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sudoku.lrf"));
    const QByteArray content = make();
    {
        // The inner scope closes the file, and so flushes it, before the loader opens the same
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            state.SkipWithError("cannot write the template");
            return;
        }
    }
    QString outcome;
    for (auto _ : state) {
        Report report;
        report.OnGetValue = Answer;
        // Caught inside the loop, so a refusal is timed as a result like a successful load.
        try {
            report.LoadFromFile(path);
            report.SetTitle(QStringLiteral("VORLIK Sudoku"));
            const bool built = report.PrepareReport();
            outcome = QStringLiteral("loaded, %1 pages built%2")
                          .arg(report.Prepared().pages.size())
                          .arg(built ? QString() : QStringLiteral(", ") + report.LastError());
        } catch (const ReportError& e) {
            // The temporary path differs from run to run and would use up the 110 characters the
            // label keeps.
            outcome = QString::fromUtf8(e.what())
                          .remove(QStringLiteral("Error while loading report: "))
                          .remove(path + QStringLiteral(", "));
        }
    }
    state.counters["MB"] = double(content.size()) / 1e6;
    state.SetLabel(outcome.left(110).toStdString());
}

struct Case
{
    const char* name;
    // Called by LoadAndBuild, so a case left out by a filter never builds its megabytes.
    std::function<QByteArray()> make;
};

const Case kCases[] = {
    { "shipped Sudoku.lrf",
        [] {
            QFile file(QStringLiteral(VORLIK_SUDOKU_TEMPLATE));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        } },
    { "largest template that loads", LargestTemplate },
    { "40000 attributes", [] { return Attributes(40000); } },
    { "100000 attributes (1 MB)", [] { return Attributes(100000); } },
    { "300000 attributes (3.2 MB)", [] { return Attributes(300000); } },
    { "3.9 MB number in size",
        [] {
            return Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\" size=\"" + kMegabytes
                + "\">a</text>");
        } },
    { "3.9 MB unterminated reference",
        [] {
            return Page(
                "<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">[" + kMegabytes + "</text>");
        } },
    { "3.9 MB element name", [] { return Page("<e" + kMegabytes + "/>"); } },
    { "3.9 MB of [[",
        [] {
            return Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">"
                + QByteArray(3900 * 1000, '[') + "</text>");
        } },
    { "570000 references in one text",
        [] {
            // 570000 references of 7 bytes are 3,990,000 bytes, still under the cap.
            return Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">"
                + Repeated("[PAGE#]", 570000) + "</text>");
        } },
    { "99000 references in one 4 MB text",
        [] {
            return Page("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">"
                + Repeated("[PAGE#]", 99000) + QByteArray(3300 * 1000, 'x') + "</text>");
        } },
    { "4 MB comment, then a bad byte",
        [] { return kHead + "<!--" + QByteArray(4000 * 1000, 'x') + "-->\xff" + kTail; } },
    { "UTF-16 file",
        [] {
            const QString text = QString::fromUtf8(
                Page(Repeated("<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>\n", 40000)));
            // The mark FF FE announces little-endian, which fits utf16() on a little-endian host.
            // size() counts 16-bit units, hence the doubling: about 1.64 MB of ASCII becomes 3.28
            // MB.
            return QByteArray("\xff\xfe")
                + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        } },
    { "NUL after 3.9 MB",
        [] {
            // The NUL is added as a char; as a string literal it would end at once and add
            // nothing.
            return Page(
                "<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">" + kMegabytes + '\0' + "</text>");
        } },
};

} // namespace

int main(int argc, char** argv)
{
    for (const auto& c : kCases) {
        // Wall-clock time decides the iteration count, while the CPU column covers all threads of
        // the process.
        benchmark::RegisterBenchmark(c.name, LoadAndBuild, c.make)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage {};
    // Read after the run because ru_maxrss is a high-water mark, which includes building the
    // templates. Linux reports it in kilobytes, hence the division by 1024.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory of the run: %ld MB\n", usage.ru_maxrss / 1024);
}
