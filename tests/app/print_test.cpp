// The print command from the running window: what the report is told about the board, and the
// PDF a player exports from the preview. This test runs beside the template, as the game does.

#include "support/window_fixture.h"

#include "config/vorlik_config.h"
#include "print/report/previewwindow.h"
#include "widgets/taction.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vorlik::testing {
namespace {

class PrintTest : public WindowTest
{
protected:
    void SetUp() override
    {
        recorder.onPreview = [this](report::PreviewWindow&) {
            w->frReport1.ExportPdf(m_dir.filePath(QStringLiteral("page.pdf")));
        };
        WindowTest::SetUp();
    }
    QVariant valueOf(const QString& name)
    {
        QVariant value;
        w->frReport1GetValue(name, value);
        return value;
    }
    // The exported page's text, its layout kept.
    QString pageText()
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
            { QStringLiteral("-layout"), m_dir.filePath(QStringLiteral("page.pdf")),
                QStringLiteral("-") });
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QStringList& previews = recorder.previews;
    QTemporaryDir m_dir;
};

TEST_F(PrintTest, VariablesAnswerTheBoardAsShown)
{
    w->cbo_Schwierigkeit->SetItemIndex(2);
    w->act_Spiel_Neu->Execute();
    w->cbo_Schwierigkeit->SetItemIndex(0); // not started: the page keeps "schwer"
    zahl(9, 9)->SetCaption(QStringLiteral("X"));
    w->act_Drucken->Execute();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    EXPECT_EQ(valueOf(QStringLiteral("Ueberschrift")), QVariant(QStringLiteral("VORLIK Sudoku")));
    EXPECT_EQ(valueOf(QStringLiteral("Schwierigkeitsgrad")), QVariant(QStringLiteral("schwer")));
    EXPECT_EQ(
        valueOf(QStringLiteral("Fusszeile")), QVariant(QString::fromUtf8(config::kCopyright)));
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const QVariant value = valueOf(zahl(I, J)->Name());
            ASSERT_TRUE(value.isValid()) << "an empty cell is answered too";
            EXPECT_EQ(value.toString(), zahl(I, J)->Caption());
        }
    }
    for (const char* unknown : { "p_1_1_1", "P_1_1_0", "ueberschrift", "p_Mitte" }) {
        EXPECT_FALSE(valueOf(QString::fromLatin1(unknown)).isValid()) << unknown;
    }
    QVariant untouched(42);
    w->frReport1GetValue(QStringLiteral("p_9_9_9"), untouched);
    EXPECT_EQ(untouched, QVariant(42));
}

TEST_F(PrintTest, PreviewShowsTheTitleAndTheExportedPageTheBoard)
{
    // Straight after start: the difficulty read when the window was created.
    const QString board = QStringLiteral(
        "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
    setBoard(board);
    w->act_Drucken->Execute();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(previews, QStringList { QStringLiteral("Vorschau - VORLIK Sudoku") });
    EXPECT_EQ(w->frReport1.Title(), QStringLiteral("VORLIK Sudoku"));

    const QString text = pageText();
    EXPECT_TRUE(text.contains(QStringLiteral("VORLIK Sudoku")));
    EXPECT_TRUE(text.contains(QStringLiteral("mittel")));
    EXPECT_TRUE(text.contains(QString::fromUtf8(config::kCopyright)));
    // Each row of the board is one line of digits on the page, in order.
    QStringList rows;
    for (const QString& line : text.split(u'\n')) {
        static const QRegularExpression digitsOnly(QStringLiteral("^[\\s1-9]+$"));
        if (digitsOnly.match(line).hasMatch() && !line.trimmed().isEmpty()) {
            rows << line.simplified().remove(u' ');
        }
    }
    QStringList expected;
    for (int I = 0; I < 9; ++I) {
        expected << board.mid(9 * I, 9).remove(u'.');
    }
    EXPECT_EQ(rows, expected);
}

} // namespace
} // namespace vorlik::testing
