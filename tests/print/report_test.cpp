// The report component: loading templates, building pages with variables, and the calculation
// error that stops building.

#include "print/report/exportfilter.h"
#include "print/report/previewwindow.h"
#include "print/report/report.h"
#include "print/report/reporterror.h"
#include "support.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace vorlik::report::test {
namespace {

// Text objects of a prepared page, in page order.
QStringList Texts(const Page& page)
{
    QStringList texts;
    for (const auto& object : page.objects) {
        // Objects of other kinds are skipped, so an index into the result counts text objects
        // only, not all objects of the page.
        if (const auto* text = std::get_if<TextObject>(&object))
            texts << text->text;
    }
    return texts;
}

// Services whose preview loop is `run`, with no export filter.
widgets::Services PreviewRunBy(std::function<void(PreviewWindow&)> run)
{
    widgets::Services services;
    services.runPreview = std::move(run);
    services.exportFilters = std::make_shared<ExportFilterRegistry>();
    return services;
}

// Follows the title through three places: the report after loading, the text on the prepared page
// and the caption of the preview window. The preview callback only notes the caption and returns,
// so no window waits for a user.
TEST(SudokuTemplate, StoredTitleShowsAfterLoadingAndGivesWayToTheTitleSetAfterwards)
{
    QString caption;
    Report report(
        PreviewRunBy([&caption](PreviewWindow& preview) { caption = preview.windowTitle(); }));
    report.SetTitle(QStringLiteral("before loading"));
    report.LoadFromFile(SudokuTemplate());
    // The stored title is read from the report instead of being written out here, so the template
    // can change it freely. It must not be empty, since every string contains the empty string and
    // the search through the page texts below would then fail for each text.
    const QString stored = report.Title();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, QStringLiteral("before loading"));
    // If the stored title equalled the new one, the page could not show which of the two was used.
    EXPECT_NE(stored, QStringLiteral("VORLIK Sudoku"));

    report.SetPreview(nullptr);
    report.SetTitle(QStringLiteral("VORLIK Sudoku"));
    report.OnGetValue
        = BoardHandler(report, QStringLiteral("mittel"), QStringLiteral("(c)"), QString(81, u'5'));
    ASSERT_TRUE(report.PrepareReport()) << report.LastError().toStdString();
    ASSERT_EQ(report.Prepared().pages.size(), 1u);
    const QStringList texts = Texts(report.Prepared().pages[0]);
    EXPECT_TRUE(texts.contains(QStringLiteral("VORLIK Sudoku")));
    for (const auto& text : texts)
        EXPECT_FALSE(text.contains(stored)) << text.toStdString();

    // The preview callback runs inside this call, so the caption is already filled in on the next
    // line.
    report.ShowPreparedReport();
    EXPECT_EQ(caption, QStringLiteral("Vorschau - VORLIK Sudoku"));
}

// Works on the loaded template, not on prepared pages, because only there do the text objects
// still carry their variable names. The cells are collected by name first and then compared with
// the place that the name stands for.
TEST(SudokuTemplate, PlacesEveryCellVariableOnceInItsRowAndColumnOfACentredGrid)
{
    Report report;
    report.LoadFromFile(SudokuTemplate());
    ASSERT_EQ(report.Template().pages.size(), 1u);
    const Page& page = report.Template().pages[0];
    EXPECT_EQ(page.setup.size, QPageSize::A4);

    // Keyed by variable name, so a failed insertion reveals a cell that the template places twice.
    std::map<QString, QRectF> cells;
    for (const auto& object : page.objects) {
        const auto* text = std::get_if<TextObject>(&object);
        // Only a text made of a single reference counts as a cell. A cell with a stray space
        // beside its reference has two parts, is skipped here and leaves the total below 81.
        if (!text || text->parts.size() != 1 || !text->parts[0].isVariable
            || !text->parts[0].text.startsWith(QStringLiteral("p_")))
            continue;
        EXPECT_TRUE(cells.emplace(text->parts[0].text, text->rect).second)
            << "twice: " << text->parts[0].text.toStdString();
        EXPECT_EQ(text->alignment, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // Together with the lookup of all 81 expected names below, this total also rules out an
    // additional variable that starts with p_.
    ASSERT_EQ(cells.size(), 81u);

    // Block b and cell c, both counted left to right, then top to bottom.
    const QRectF first = cells.at(CellName(1, 1));
    // The first cell sets the measure for all others; comparing heights with its width as well
    // makes every cell a square.
    const double size = first.width();
    for (int b = 1; b <= 9; ++b) {
        for (int c = 1; c <= 9; ++c) {
            // Integer division picks the band of three blocks, the remainder the block within it.
            // For p_6_8_0 the row is 3 * 1 + 2 + 1 = 6 and the column 3 * 2 + 1 + 1 = 8, so the
            // cell must start 7 widths right of the first cell and 5 below it.
            const int row = 3 * ((b - 1) / 3) + (c - 1) / 3 + 1;
            const int column = 3 * ((b - 1) % 3) + (c - 1) % 3 + 1;
            const QString name = QStringLiteral("p_%1_%2_0").arg(b).arg(c);
            SCOPED_TRACE(name.toStdString());
            ASSERT_EQ(cells.count(name), 1u);
            const QRectF rect = cells.at(name);
            EXPECT_NEAR(rect.width(), size, 1e-9);
            EXPECT_NEAR(rect.height(), size, 1e-9);
            EXPECT_NEAR(rect.x(), first.x() + (column - 1) * size, 1e-9);
            EXPECT_NEAR(rect.y(), first.y() + (row - 1) * size, 1e-9);
        }
    }
    // The middle of nine cells lies 4.5 widths from the left edge of the first. Object positions
    // count from the margin, so the left margin is added before comparing with the middle of the
    // paper, 105 mm on A4.
    const double gridMiddle = page.setup.margins.left() + first.x() + 4.5 * size;
    EXPECT_NEAR(gridMiddle, page.setup.PaperSizeMm().width() / 2, 0.5);
}

// Checks both directions: a name that neither the handler nor the report knows would make
// preparing fail, and a name that the handler offers but the template never uses would be absent
// from the recorded set.
TEST(SudokuTemplate, NeedsNoVariablesBeyondTheProgramsAndTheFacilitysOwn)
{
    Report report;
    report.LoadFromFile(SudokuTemplate());
    // A set, because a template may refer to the same variable several times; only whether a name
    // was asked for matters here.
    std::set<QString> asked;
    const auto answer
        = BoardHandler(report, QStringLiteral("leicht"), QStringLiteral("(c)"), QString(81, u'.'));
    // Records the name and then passes the call on, so the answers are those of the ordinary board
    // handler.
    report.OnGetValue = [&](const QString& name, QVariant& value) {
        asked.insert(name);
        answer(name, value);
    };
    EXPECT_TRUE(report.PrepareReport()) << report.LastError().toStdString();
    EXPECT_TRUE(report.LastError().isEmpty());
    for (const char* name : { "Ueberschrift", "Schwierigkeitsgrad", "Fusszeile" })
        EXPECT_EQ(asked.count(QLatin1String(name)), 1u) << name;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column)
            EXPECT_EQ(asked.count(CellName(row, column)), 1u);
    }
}

// The handler is asked for every reference in page order, each time with an unassigned
// value, and gets the name exactly as the template writes it.
TEST(PrepareReport, AsksTheHandlerForEveryReferenceWithAnUnassignedValue)
{
    QTemporaryDir dir;
    // The first page mixes adjoining references, doubled brackets for literal ones, a name with a
    // space inside, and a name with spaces at both ends that must not be trimmed to x. The second
    // page repeats x to show that it is asked for again there.
    const QString path = WriteFile(dir, QStringLiteral("t.lrf"),
        TemplateXml({ TextXml(QStringLiteral("A[x] [y][x] [[lit]] [Mixed Case][empty]|"))
                + TextXml(QStringLiteral("[PAGE#] [ x ]"), 30),
            TextXml(QStringLiteral("[x]")) }));
    Report report;
    report.LoadFromFile(path);
    QStringList calls;
    bool allUnassigned = true;
    report.OnGetValue = [&](const QString& name, QVariant& value) {
        calls << name;
        // Gathered over all calls, since an answer left over from the previous reference would
        // only show up at a later one.
        allUnassigned = allUnassigned && !value.isValid();
        // A null QString still makes a valid QVariant, so "empty" and " x " count as answered and
        // print as nothing. PAGE# gets no answer here and falls back to the report's own value.
        if (name == QLatin1String("x"))
            value = QStringLiteral("1");
        else if (name == QLatin1String("y"))
            value = 42;
        else if (name == QLatin1String("Mixed Case"))
            value = QStringLiteral("MC");
        else if (name == QLatin1String("empty") || name == QLatin1String(" x "))
            value = QString();
    };
    ASSERT_TRUE(report.PrepareReport()) << report.LastError().toStdString();
    EXPECT_TRUE(allUnassigned);
    // x appears three times because answers are not remembered between references. The literal
    // [[lit]] is missing because it is no reference.
    EXPECT_EQ(calls, QStringList({ "x", "y", "x", "Mixed Case", "empty", "PAGE#", " x ", "x" }));
    ASSERT_EQ(report.Prepared().pages.size(), 2u);
    // The first text joins up as A, 1, a space, 42, 1, the literal [lit], MC, nothing and the bar.
    // In the second, PAGE# gives 1, the space stays and the last reference adds nothing.
    EXPECT_EQ(Texts(report.Prepared().pages[0]), QStringList({ "A1 421 [lit] MC|", "1 " }));
    EXPECT_EQ(Texts(report.Prepared().pages[1]), QStringList({ "1" }));
}

TEST(PrepareReport, PassesNamesUnchangedSoLetterCaseIsTheHandlersBusiness)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("t.lrf"),
        TemplateXml({ TextXml(QStringLiteral("[Ueberschrift]")),
            TextXml(QStringLiteral("[ueberschrift]")) }));
    Report report;
    report.LoadFromFile(path);
    QStringList calls;
    report.OnGetValue = [&calls](const QString& name, QVariant& value) {
        calls << name;
        // Only the capitalised spelling is answered; the other one stays unassigned and becomes
        // the undefined symbol.
        if (name == QLatin1String("Ueberschrift"))
            value = QStringLiteral("T");
    };
    EXPECT_FALSE(report.PrepareReport());
    // Two calls and no third: after the lower-case name fails, no other spelling is tried.
    EXPECT_EQ(calls, QStringList({ "Ueberschrift", "ueberschrift" }));
    EXPECT_EQ(report.LastError(), QStringLiteral("Undefined symbol: ueberschrift"));
    // The page with the answered name was finished before the failure, so it is kept.
    EXPECT_EQ(report.Prepared().pages.size(), 1u);
}

TEST(PrepareReport, ResolvesItsOwnVariablesWhenTheHandlerLeavesThemAlone)
{
    QTemporaryDir dir;
    const QString page = TextXml(QStringLiteral("[PAGE#]/[TOTALPAGES]"))
        + TextXml(QStringLiteral("[DATE] [TIME]"), 30);
    const QString path = WriteFile(dir, QStringLiteral("t.lrf"), TemplateXml({ page, page, page }));
    Report report;
    report.LoadFromFile(path);
    // The day is read before and after building, so a run across midnight passes with either date.
    // The time is only checked for its form, as the minute may change at any moment.
    const QDate before = QDate::currentDate();
    ASSERT_TRUE(report.PrepareReport()) << report.LastError().toStdString(); // no handler
    const QDate after = QDate::currentDate();
    ASSERT_EQ(report.Prepared().pages.size(), 3u);
    const QRegularExpression dateTime(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d) \\d\\d:\\d\\d$"));
    for (std::size_t i = 0; i < 3; ++i) {
        const QStringList texts = Texts(report.Prepared().pages[i]);
        // The total is already right on the first page, 1/3, so it counts the pages of the whole
        // run and not those built so far.
        EXPECT_EQ(texts[0], QStringLiteral("%1/3").arg(i + 1));
        const auto match = dateTime.match(texts[1]);
        ASSERT_TRUE(match.hasMatch()) << texts[1].toStdString();
        const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
        EXPECT_TRUE(date == before || date == after) << texts[1].toStdString();
    }

    // The handler comes first, even for the facility's own names.
    report.OnGetValue = [](const QString& name, QVariant& value) {
        if (name == QLatin1String("PAGE#"))
            value = QStringLiteral("x");
    };
    // Building again needs no second loading; the report keeps its template.
    ASSERT_TRUE(report.PrepareReport());
    // The handler's x replaces the page number, while TOTALPAGES, which it leaves unassigned,
    // still comes from the report.
    EXPECT_EQ(Texts(report.Prepared().pages[2])[0], QStringLiteral("x/3"));
}

// One template as a list of page bodies, with the number of pages that must survive. That number
// equals the pages in front of the faulty one, as building stops there and later pages are not
// tried.
struct UndefinedCase
{
    const char* label;
    QStringList pages;
    std::size_t pagesKept;
};

TEST(PrepareReport, UndefinedSymbolStopsBuildingAndKeepsTheFinishedPages)
{
    const QString good = TextXml(QStringLiteral("[PAGE#] fine"));
    // The text in front of the undefined reference is fine by itself, so the case shows that a
    // half-built page is dropped whole instead of being kept with its first text.
    const QString bad = TextXml(QStringLiteral("before")) + TextXml(QStringLiteral("[Nope]"), 30);
    const UndefinedCase cases[] = {
        { "on the second page", { good, bad }, 1 },
        { "on the first page", { bad, good }, 0 },
        { "on the third of three", { good, good, bad }, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        // Counted rather than flagged, so a preview that opened twice would be noticed too.
        int previews = 0;
        Report report(PreviewRunBy([&previews](PreviewWindow&) { ++previews; }));
        report.LoadFromFile(WriteFile(dir, QStringLiteral("t.lrf"), TemplateXml(c.pages)));
        // A handler that assigns nothing must have the same effect as no handler: PAGE# is still
        // resolved and Nope is still undefined.
        report.OnGetValue = [](const QString&, QVariant&) {};
        EXPECT_FALSE(report.PrepareReport());
        EXPECT_EQ(report.LastError(), QStringLiteral("Undefined symbol: Nope"));
        ASSERT_EQ(report.Prepared().pages.size(), c.pagesKept);
        // The page number in the text proves that the kept pages are the leading ones in their
        // order: with two kept they read "1 fine" and "2 fine".
        for (std::size_t i = 0; i < c.pagesKept; ++i)
            EXPECT_EQ(Texts(report.Prepared().pages[i]),
                QStringList({ QStringLiteral("%1 fine").arg(i + 1) }));

        // After a failure the preview still opens on the finished pages, but not when there are
        // none.
        report.ShowPreparedReport();
        EXPECT_EQ(previews, c.pagesKept > 0 ? 1 : 0);
    }
}

TEST(PrepareReport, ASuccessfulRunClearsTheLastErrorAndReplacesThePages)
{
    QTemporaryDir dir;
    Report report;
    report.LoadFromFile(WriteFile(dir, QStringLiteral("t.lrf"),
        TemplateXml({ TextXml(QStringLiteral("a")), TextXml(QStringLiteral("[Nope]")) })));
    EXPECT_FALSE(report.PrepareReport());
    // Answers every name, so the reference that failed before now resolves and both pages can be
    // built from the template already loaded.
    report.OnGetValue = [](const QString&, QVariant& value) { value = QStringLiteral("ok"); };
    EXPECT_TRUE(report.PrepareReport());
    EXPECT_TRUE(report.LastError().isEmpty());
    // The failed run had left one page. Exactly two now means that the new pages took its place;
    // appending would have given three.
    ASSERT_EQ(report.Prepared().pages.size(), 2u);
    EXPECT_EQ(Texts(report.Prepared().pages[1]), QStringList({ "ok" }));
}

// With nothing built, the preview in its own modal loop must not open: a modal window would
// block here, so a timer closes anything that opens and the test sees it.
TEST(ShowPreparedReport, ShowsNothingAndReturnsAtOnceWithoutPages)
{
    QTemporaryDir dir;
    const widgets::Services services = PreviewRunBy([](PreviewWindow& preview) { preview.exec(); });
    Report report(services);
    report.LoadFromFile(WriteFile(
        dir, QStringLiteral("t.lrf"), TemplateXml({ TextXml(QStringLiteral("[Nope]")) })));
    // The only page fails, so the report has a template but no finished page.
    EXPECT_FALSE(report.PrepareReport());
    bool opened = false;
    QTimer::singleShot(1000, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    report.ShowPreparedReport();
    EXPECT_FALSE(opened);

    // Preparing without a template succeeds with zero pages, so whether a preview opens must
    // depend on the pages and not on the result of preparing.
    Report empty(services); // no template at all
    EXPECT_TRUE(empty.PrepareReport());
    empty.ShowPreparedReport();
    EXPECT_TRUE(empty.Prepared().pages.empty());
}

TEST(LoadFromFile, MissingFileNamesTheFullPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sudoku.lrf"));
    Report report;
    try {
        report.LoadFromFile(path);
        // Caught by its standard base class, so callers that do not know ReportError still get the
        // full message.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
            QStringLiteral("Error while loading report: File not found (%1)").arg(path));
    }

    // A relative name is named with the folder it was looked up in.
    const QString previous = QDir::currentPath();
    // The working directory belongs to the whole process and other tests would see the change. The
    // failure inside the try block therefore uses ADD_FAILURE, which carries on to the line that
    // restores it, where FAIL would leave the test at once.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    try {
        report.LoadFromFile(QStringLiteral("Sudoku.lrf"));
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
            QStringLiteral("Error while loading report: File not found (%1)").arg(path));
    }
    QDir::setCurrent(previous);
}

// A template that does not load leaves the report as it was.
struct BadTemplate
{
    const char* label;
    QByteArray content;
    const char* expected; // a piece of the message
    qint64 line; // 0: the error names no line
};

// Every string ends in a line break, the last one too, so the n-th argument is line n of the file
// and expected line numbers can be read off the list.
QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray result;
    for (const char* line : lines)
        result += QByteArray(line) + '\n';
    return result;
}

std::vector<BadTemplate> BadTemplates()
{
    const QByteArray head = "<?xml version=\"1.0\"?>\n<report version=\"1\">\n<page>\n";
    const QByteArray tail = "</page>\n</report>\n";
    const auto object = [&](const char* xml) { return head + xml + "\n" + tail; };
    const QByteArray good = TemplateXml({ TextXml(QStringLiteral("a")), TextXml("b", 20) });
    // Cut at two thirds, inside the document, so closing tags are missing. The parser only notices
    // at the end of the data, hence the expected line is the number of line breaks left plus one.
    const QByteArray truncated = good.left(good.size() * 2 / 3);
    std::vector<BadTemplate> cases = {
        { "empty", "", "File is empty", 0 },
        { "blank", " \n\n ", "File is empty", 0 },
        { "not XML", "hello", "", 1 },
        { "truncated", truncated, "", truncated.count('\n') + 1 },
        { "tags mismatch",
            Lines({ "<report version=\"1\">", "<page>",
                "<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">a</page>", "</report>" }),
            "", 3 },
        { "no root", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", "Missing root element <report>",
            3 },
        { "wrong root", "<?xml version=\"1.0\"?>\n<html version=\"1\"/>\n",
            "root element must be <report>", 2 },
        { "prepared report as template", "<prepared-report version=\"1\"/>",
            "root element must be <report>", 1 },
        { "no version", "<report>\n</report>", "Missing attribute 'version'", 1 },
        { "future version", "<report\n version=\"2\">\n</report>", "Unsupported format version '2'",
            2 },
        { "unknown element", object("<circle x=\"1\"/>"), "Unknown element <circle>", 4 },
        { "unknown attribute",
            object("<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" colour=\"#000000\"/>"),
            "Unknown attribute 'colour' on <rect>", 4 },
        { "bad number", object("<rect x=\"abc\" y=\"1\" width=\"5\" height=\"5\"/>"),
            "Attribute 'x' on <rect> is not a number: 'abc'", 4 },
        { "comma as point", object("<rect x=\"1,5\" y=\"1\" width=\"5\" height=\"5\"/>"),
            "is not a number", 4 },
        { "infinite number", object("<rect x=\"1e999\" y=\"1\" width=\"5\" height=\"5\"/>"),
            "is out of range", 4 },
        { "negative number", object("<rect x=\"-1\" y=\"1\" width=\"5\" height=\"5\"/>"),
            "must lie between", 4 },
        { "missing attribute", object("<line x1=\"1\" y1=\"1\" x2=\"5\"/>"),
            "Missing attribute 'y2' on <line>", 4 },
        { "zero font size",
            object("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\" size=\"0\">a</text>"),
            "Attribute 'size' on <text>", 4 },
        { "bad colour", object("<line x1=\"1\" y1=\"1\" x2=\"5\" y2=\"5\" color=\"red\"/>"),
            "must be a colour #rrggbb", 4 },
        { "bad flag",
            object("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\" bold=\"yes\">a</text>"),
            "must be true or false", 4 },
        { "bad alignment",
            object("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\" align=\"centre\">a</text>"),
            "must be one of left, center, right, justify", 4 },
        { "unknown paper", "<report version=\"1\">\n<page size=\"A9\">\n</page>\n</report>",
            "Unknown page size 'A9'", 2 },
        { "margins eat the page",
            "<report version=\"1\">\n<page margin-left=\"150\" "
            "margin-right=\"60\">\n</page>\n</report>",
            "margins leave no room", 2 },
        { "outside the printable area",
            object("<rect x=\"100\" y=\"1\" width=\"100\" height=\"5\"/>"),
            "outside the printable area", 4 },
        { "unterminated reference",
            object("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">Seite [PAGE#</text>"),
            "Unterminated variable reference", 4 },
        { "empty reference", object("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">a[]b</text>"),
            "Empty variable reference", 4 },
        { "element in a text",
            object("<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">a<b/></text>"), "", 4 },
        { "element in a line", object("<line x1=\"1\" y1=\"1\" x2=\"5\" y2=\"5\"><text/></line>"),
            "Unexpected element <text>", 4 },
        { "stray text", object("hello"), "Unexpected text inside <page>", 4 },
        { "entity declarations",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE report [<!ENTITY a \"aaaaaaaa\">]>\n<report "
            "version=\"1\"/>",
            "Document type declarations are not allowed", 2 },
        { "broken UTF-8",
            head + "<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">\xff\xfe</text>\n" + tail,
            "not valid UTF-8", 4 },
        { "UTF-8 surrogate",
            head + "\n<text x=\"0\" y=\"0\" width=\"9\" height=\"9\">\xed\xa0\x80</text>\n" + tail,
            "not valid UTF-8", 5 },
    };
    // A file just over the cap is refused before anything is parsed.
    QByteArray huge = head;
    // The filler is a well-formed comment, so size is the only reason to refuse the file. The 4
    // MiB of x alone would just fit; the markup around it takes the file over the cap.
    huge += "<!--" + QByteArray(4 * 1024 * 1024, 'x') + "-->" + tail;
    cases.push_back({ "huge", huge, "larger than 4 MiB", 0 });
    return cases;
}

// One report lives through all cases, and after each the good template must still be in force.
// Checking inside the loop ties any damage to the case that caused it.
TEST(LoadFromFile, BadTemplatesGiveAClearErrorAndLeaveTheReportAsItWas)
{
    QTemporaryDir dir;
    Report report;
    report.LoadFromFile(WriteFile(dir, QStringLiteral("good.lrf"),
        TemplateXml({ TextXml(QStringLiteral("still [here]")) }, QStringLiteral("Good"))));
    // Answers each reference with its own name, so "still [here]" prints as "still here" and the
    // page text shows that the first template is the one being built.
    report.OnGetValue = [](const QString& name, QVariant& value) { value = name; };

    for (const auto& c : BadTemplates()) {
        SCOPED_TRACE(c.label);
        const QString path = WriteFile(dir, QStringLiteral("bad.lrf"), c.content);
        try {
            report.LoadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const ReportError& e) {
            const QString message = QString::fromUtf8(e.what());
            // Adds the actual message to every failure below, next to the label of the case.
            SCOPED_TRACE(message.toStdString());
            EXPECT_TRUE(message.startsWith(QStringLiteral("Error while loading report: ")));
            EXPECT_TRUE(message.contains(path));
            EXPECT_TRUE(message.contains(QLatin1String(c.expected)));
            EXPECT_EQ(e.Line(), c.line);
            // Errors found before parsing, such as an empty or oversized file, have no position,
            // so only the others must name line and column in the message.
            if (c.line > 0) {
                EXPECT_TRUE(message.contains(QStringLiteral(", line %1, column ").arg(c.line)));
            }
        }
        // Title, page count and text are checked together, since a load that fails halfway could
        // have replaced just one of them.
        EXPECT_EQ(report.Title(), QStringLiteral("Good"));
        ASSERT_TRUE(report.PrepareReport());
        ASSERT_EQ(report.Prepared().pages.size(), 1u);
        EXPECT_EQ(Texts(report.Prepared().pages[0]), QStringList({ "still here" }));
    }
}

TEST(LoadFromFile, AFolderIsNoTemplate)
{
    QTemporaryDir dir;
    Report report;
    // A folder exists, so it must be told apart from a missing file and must not be reported as an
    // empty one.
    try {
        report.LoadFromFile(dir.path());
        ADD_FAILURE() << "loaded";
    } catch (const ReportError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
            QStringLiteral("Error while loading report: Not a regular file (%1)").arg(dir.path()));
    }
}

TEST(LoadFromFile, AnEmptyStoredTitleKeepsTheTitle)
{
    QTemporaryDir dir;
    Report report;
    report.SetTitle(QStringLiteral("Mine"));
    // No title is given to the template here, so loading has nothing to put in place of the
    // caller's. A stored title that is not empty does replace it, as the Sudoku template shows at
    // the top.
    report.LoadFromFile(
        WriteFile(dir, QStringLiteral("t.lrf"), TemplateXml({ TextXml(QStringLiteral("a")) })));
    EXPECT_EQ(report.Title(), QStringLiteral("Mine"));
}

} // namespace
} // namespace vorlik::report::test
