// Printing on the player's printer: the paper and orientation set up in the print dialog, a page
// that cannot be started, the failures' words, and the question whether the print server
// answers at all.

#include "print/report/pagepainter.h"
#include "print/report/previewwindow.h"
#include "print/report/printserver.h"
#include "print/report/reporterror.h"
#include "print/report/writemessages.h"
#include "support.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorlik::report::test {
namespace {

const QString kBoard = QStringLiteral(
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");

Report SudokuReport()
{
    Report report;
    report.LoadFromFile(SudokuTemplate());
    report.SetTitle(QStringLiteral("VORLIK Sudoku"));
    report.OnGetValue
        = BoardHandler(report, QStringLiteral("schwer"), QStringLiteral("© 2026 Test"), kBoard);
    EXPECT_TRUE(report.PrepareReport()) << report.LastError().toStdString();
    return report;
}

// The page size in points and the box of the first word `word` (xMin, yMin, xMax, yMax) in
// points, from pdftotext -bbox.
struct WordBox
{
    QSizeF page;
    QRectF box;
};
WordBox FindWord(const QString& pdf, const QString& word)
{
    const QString html = PdfToText(pdf, { QStringLiteral("-bbox") });
    WordBox found;
    const auto page
        = QRegularExpression(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"))
              .match(html);
    EXPECT_TRUE(page.hasMatch()) << html.left(400).toStdString();
    found.page = QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
    const auto box = QRegularExpression(
        QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1</word>)re")
            .arg(QRegularExpression::escape(word)))
                         .match(html);
    EXPECT_TRUE(box.hasMatch()) << word.toStdString();
    found.box = QRectF(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
        QPointF(box.captured(3).toDouble(), box.captured(4).toDouble()));
    return found;
}

// Whatever paper and orientation the print dialog set up, the printed sheet has it, and the A4
// page is scaled to fit it and centred: a word's place and size follow from the A4 print.
TEST(Printing, ThePaperAndOrientationSetUpAreThePrintedSheet)
{
    const Report report = SudokuReport();
    QTemporaryDir dir;
    const auto print = [&](const QString& name, QPageSize::PageSizeId size,
                           QPageLayout::Orientation orientation) {
        const QString path = dir.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(size));
        printer.setPageOrientation(orientation);
        PreviewWindow(report.Prepared(), report.Title()).PrintTo(printer);
        return FindWord(path, QStringLiteral("Schwierigkeitsgrad:"));
    };
    const WordBox a4 = print(QStringLiteral("a4.pdf"), QPageSize::A4, QPageLayout::Portrait);
    EXPECT_NEAR(a4.page.width(), 595.3, 1);
    EXPECT_NEAR(a4.page.height(), 841.9, 1);

    const struct
    {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        QSizeF pagePt;
    } cases[] = {
        { "a5.pdf", QPageSize::A5, QPageLayout::Portrait, { 419.5, 595.3 } },
        { "a4-landscape.pdf", QPageSize::A4, QPageLayout::Landscape, { 841.9, 595.3 } },
        { "letter.pdf", QPageSize::Letter, QPageLayout::Portrait, { 612, 792 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WordBox got = print(QString::fromLatin1(c.name), c.size, c.orientation);
        EXPECT_NEAR(got.page.width(), c.pagePt.width(), 1);
        EXPECT_NEAR(got.page.height(), c.pagePt.height(), 1);
        const double scale
            = std::min(c.pagePt.width() / a4.page.width(), c.pagePt.height() / a4.page.height());
        const QPointF offset((c.pagePt.width() - a4.page.width() * scale) / 2,
            (c.pagePt.height() - a4.page.height() * scale) / 2);
        EXPECT_NEAR(got.box.left(), offset.x() + a4.box.left() * scale, 1.5);
        EXPECT_NEAR(got.box.top(), offset.y() + a4.box.top() * scale, 1.5);
        EXPECT_NEAR(got.box.width(), a4.box.width() * scale, 1.5);
        EXPECT_NEAR(got.box.height(), a4.box.height() * scale, 1.5);
    }
}

// A writer that cannot start a second sheet.
class NoSecondSheet : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return false; }
};

TEST(Printing, ASheetThatCannotBeStartedIsAnError)
{
    Report report = SudokuReport();
    std::vector<Page> pages = report.Prepared().pages;
    pages.push_back(pages.front());
    QTemporaryDir dir;
    NoSecondSheet writer(dir.filePath(QStringLiteral("two.pdf")));
    try {
        PaintPages(writer, pages, 0, 1);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        ASSERT_TRUE(e.Write());
        EXPECT_EQ(e.Write()->problem, WriteProblem::CannotStartPage);
        EXPECT_EQ(GermanText(*e.Write()),
            QStringLiteral("Fehler beim Drucken: Eine neue Seite lässt sich nicht beginnen"));
    }
}

TEST(Printing, AFailureOnAPrinterOfTheServerNamesThePrinter)
{
    const WriteFailure refused { WriteStep::PrintOn, WriteProblem::JobRefused,
        QStringLiteral("Der Drucker nimmt keine Aufträge an"), QStringLiteral("PDF") };
    EXPECT_EQ(GermanText(refused),
        QStringLiteral("Fehler beim Drucken auf „PDF“: Der Drucker nimmt keine Aufträge an"));
    const WriteFailure page { WriteStep::PrintOn, WriteProblem::CannotStartPage, {},
        QStringLiteral("Büro") };
    EXPECT_EQ(GermanText(page),
        QStringLiteral(
            "Fehler beim Drucken auf „Büro“: Eine neue Seite lässt sich nicht beginnen"));
    EXPECT_EQ(EnglishText(page),
        QStringLiteral("Error while printing on 'Büro': Cannot start a new page"));
}

// CUPS_SERVER for the calls in one test; the tests' own setting (a socket where nothing
// listens) comes back afterwards.
class ServerSetting
{
public:
    explicit ServerSetting(const QByteArray& server)
        : m_old(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", server);
    }
    ~ServerSetting() { qputenv("CUPS_SERVER", m_old); }

private:
    QByteArray m_old;
};

TEST(PrintServer, NothingListeningIsNoServerAndIsToldAtOnce)
{
    QTemporaryDir dir;
    const ServerSetting setting(dir.filePath(QStringLiteral("none.sock")).toLocal8Bit());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(AskPrintServer(std::chrono::milliseconds(2000)), PrintServerState::Absent);
    EXPECT_LT(timer.elapsed(), 1000);
}

// A server that takes the connection and never answers (like a stopped cupsd, whose socket
// still queues connections) is silent once the bound has passed, not later.
TEST(PrintServer, AServerThatNeverAnswersIsSilentAfterTheBound)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("silent.sock")).toLocal8Bit();
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listening, 8), 0);
    const ServerSetting setting(path);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(AskPrintServer(std::chrono::milliseconds(300)), PrintServerState::Silent);
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_LT(timer.elapsed(), 1500);
    ::close(listening);
}

} // namespace
} // namespace vorlik::report::test
