// The rules window: its text and the rules the stored lines follow, a read-only but copyable
// text box, Escape and Enter, and a fresh window scrolled to the top at every opening.

#include "help/u_spielregel.h"

#include "help_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <set>

namespace vorlik::help {
namespace {

QStringList shownLines(const Tw_Spielregel& window)
{
    return window.mem_Spielregel->toPlainText().split(u'\n');
}

class SpielregelTest : public testing::HelpFixture
{
protected:
    void TearDown() override
    {
        // The window may already have been destroyed by a test; the QPointer is then null and
        // delete does nothing.
        delete m_window;
        HelpFixture::TearDown();
    }
    Tw_Spielregel* showWindow()
    {
        // Call this once in a test, since TearDown deletes only the window held last.
        m_window = new Tw_Spielregel;
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
        return m_window;
    }
    QPointer<Tw_Spielregel> m_window;
};

TEST_F(SpielregelTest, TextHasTheHeadingAndTheBoardGuideWordForWord)
{
    const QStringList lines = shownLines(*showWindow());
    // An assertion and not an expectation, because the accesses by index below need all the lines.
    ASSERT_EQ(lines.size(), 38);
    EXPECT_EQ(lines[0], QStringLiteral("Regeln und Begriffe"));
    // The blank at the end of a line belongs to the stored text. It separates the words where a
    // sentence runs on into the next line.
    const QStringList guide {
        QStringLiteral("Durch einen Doppelklick auf ein leeres oder ausgefülltes Feld "),
        QStringLiteral("erscheinen Hilfszahlen. Durch einfaches anklicken dieser Zahlen "),
        QStringLiteral("können sie aus- bzw. eingeblendet werden. So können Sie sich "),
        QStringLiteral("mögliche Kandidaten für ein Feld merken."),
        QStringLiteral("Durch einen Doppelklick auf eine Hilfszahl wird die ausgewählte Zahl in "),
        QStringLiteral("das Feld geschrieben."),
    };
    EXPECT_EQ(lines.mid(32), guide);
}

TEST_F(SpielregelTest, EveryLineFollowsTheLineRules)
{
    const QStringList lines = shownLines(*showWindow());
    ASSERT_EQ(lines.size(), 38);
    // The empty lines part the heading from the paragraphs 3 to 8, 10 to 12, 14 to 15, 17 to 19,
    // 21 to 31 and 33 to 38. A line inserted or removed shifts these numbers and those of the next
    // set.
    const std::set<int> empty { 2, 9, 13, 16, 20, 32 };
    const std::set<int> fullStop { 8, 12, 15, 19, 23, 26, 31, 36, 38 };
    for (int number = 1; number <= 38; ++number) {
        const QString& line = lines[number - 1];
        SCOPED_TRACE(number);
        SCOPED_TRACE(line.toStdString());
        EXPECT_LE(line.size(), 75);
        // Compared in both directions: a listed line must be empty, and an empty line must be
        // listed.
        EXPECT_EQ(line.isEmpty(), empty.count(number) == 1);
        EXPECT_EQ(line.endsWith(u'.'), fullStop.count(number) == 1);
        // An empty line has no full stop, so the last rule would wrongly demand a blank from it.
        if (line.isEmpty())
            continue;
        EXPECT_FALSE(line.startsWith(u' '));
        EXPECT_FALSE(line.endsWith(QStringLiteral("  ")));
        const bool blank = line.endsWith(u' ');
        // The heading ends without a blank, a sentence with its full stop, every other
        // line with one blank.
        EXPECT_EQ(blank, number != 1 && !line.endsWith(u'.'));
    }
}

TEST_F(SpielregelTest, TermsStandInTheirParagraphsInOrder)
{
    const QStringList lines = shownLines(*showWindow());
    ASSERT_EQ(lines.size(), 38);
    // first and last are the line numbers of the paragraph, counted from 1 and both included.
    struct Term
    {
        const char* quoted;
        int first;
        int last;
    };
    // The order matters, since each term must stand after the one before it. The last two share
    // the paragraph 21 to 31, so only their positions tell them apart.
    const Term terms[] = {
        { "\"Lösungszahlen\"", 3, 8 },
        { "\"Einheiten\"", 14, 15 },
        { "\"Kandidaten\"", 17, 19 },
        { "\"Sperren\"", 21, 31 },
        { "\"Lösungsmethoden/globale Paarsuche\"", 21, 31 },
    };
    const QString text = lines.join(u'\n');
    // Starts below 0 so that a term at the very beginning of the text would pass too.
    qsizetype previous = -1;
    for (const Term& term : terms) {
        const QString quoted = QString::fromUtf8(term.quoted);
        SCOPED_TRACE(term.quoted);
        // Turns the line numbers into a start from 0 and a length: 3 to 8 becomes mid(2, 6).
        const QString paragraph = lines.mid(term.first - 1, term.last - term.first + 1).join(u'\n');
        EXPECT_TRUE(paragraph.contains(quoted));
        // With a single occurrence in the whole text, the position found below must be the one in
        // this paragraph.
        EXPECT_EQ(text.count(quoted), 1);
        const qsizetype at = text.indexOf(quoted);
        EXPECT_GT(at, previous);
        previous = at;
    }
    // The grid paragraph names the numbers it is about.
    const QString grid = lines.mid(2, 6).join(u' ');
    for (const char* number : { "81", "22", "36", "1 bis 9" })
        EXPECT_TRUE(grid.contains(QString::fromUtf8(number))) << number;
}

TEST_F(SpielregelTest, WindowIsBuiltAsDesigned)
{
    Tw_Spielregel* window = showWindow();
    EXPECT_EQ(window->objectName(), QStringLiteral("w_Spielregel"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Spielregel"));
    EXPECT_EQ(window->size(), QSize(400, 240));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    QPlainTextEdit* memo = window->mem_Spielregel;
    EXPECT_EQ(memo->objectName(), QStringLiteral("mem_Spielregel"));
    // The text box takes the upper 190 pixels and p_Fuss the 50 below, which together make the
    // window's height of 240.
    EXPECT_EQ(memo->geometry(), QRect(0, 0, 400, 190));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // 38 lines do not fit 190 pixels: the scroll bar shows.
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    // This asks the window for its own focus widget, which is set even while the window is not
    // active.
    EXPECT_EQ(window->focusWidget(), memo);

    EXPECT_EQ(window->p_Fuss->objectName(), QStringLiteral("p_Fuss"));
    EXPECT_EQ(window->p_Fuss->geometry(), QRect(0, 190, 400, 50));
    EXPECT_EQ(window->btn_Schliessen->objectName(), QStringLiteral("btn_Schliessen"));
    // The button sits in the middle of p_Fuss: (400 - 100) / 2 = 150 across and (50 - 40) / 2 = 5
    // down.
    EXPECT_EQ(window->btn_Schliessen->geometry(), QRect(150, 5, 100, 40));
    EXPECT_EQ(window->btn_Schliessen->text(), QStringLiteral("Schließen"));
    EXPECT_FALSE(window->btn_Schliessen->icon().isNull());
    EXPECT_TRUE(window->btn_Schliessen->isDefault());
}

TEST_F(SpielregelTest, TextCanBeCopiedButNotChanged)
{
    Tw_Spielregel* window = showWindow();
    QPlainTextEdit* memo = window->mem_Spielregel;
    const QString before = memo->toPlainText();

    // Gives the paste below something to insert; with an empty clipboard it would change nothing
    // even in an editable box.
    QGuiApplication::clipboard()->setText(QStringLiteral("eingefügt"));
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), before);

    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    // Only the length is compared, because selectedText puts the Unicode paragraph separator where
    // toPlainText has a line feed. The clipboard holds ordinary line feeds and can be compared
    // whole.
    EXPECT_EQ(memo->textCursor().selectedText().size(), before.size());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), before);
}

// The text box's context menu is Qt's, in the German of Qt's catalogue.
TEST_F(SpielregelTest, ContextMenuIsGerman)
{
    Tw_Spielregel* window = showWindow();
    window->mem_Spielregel->selectAll();
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(window->mem_Spielregel->createStandardContextMenu());
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions()) {
        // Reduces an entry such as "&Kopieren", a tab and its shortcut to the bare word: the
        // mnemonic sign is removed and the text cut at the tab.
        if (!action->isSeparator() && action->isVisible())
            entries << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    EXPECT_TRUE(entries.contains(QStringLiteral("Kopieren"))) << entries.join(u'|').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Alles auswählen")))
        << entries.join(u'|').toStdString();
    // English words would show that Qt's German catalogue is not loaded, as Qt then falls back to
    // its source texts.
    for (const QString& entry : entries) {
        for (const char* english : { "Copy", "Select All", "Paste", "Undo" })
            EXPECT_FALSE(entry.contains(QLatin1String(english))) << entry.toStdString();
    }
}

// The close button is the default button, which Enter would press in an ordinary dialog, so the
// text box must keep the key from it. Return and Enter are separate keys in Qt, the latter on the
// number pad.
TEST_F(SpielregelTest, EscapeAndEnterInTheTextDoNotClose)
{
    Tw_Spielregel* window = showWindow();
    ASSERT_EQ(window->focusWidget(), window->mem_Spielregel);
    QTest::keyClick(window->mem_Spielregel, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window->mem_Spielregel, Qt::Key_Return);
    QTest::keyClick(window->mem_Spielregel, Qt::Key_Enter);
    EXPECT_TRUE(window->isVisible());

    // On the button, Enter presses it.
    window->btn_Schliessen->setFocus();
    QTest::keyClick(window->btn_Schliessen, Qt::Key_Return);
    // Closing may destroy the window. m_window is asked first, so the plain pointer is used only
    // while the window exists.
    EXPECT_TRUE(m_window.isNull() || !window->isVisible());
}

TEST_F(SpielregelTest, EveryOpeningIsAFreshModalWindowAtTheTop)
{
    QPointer<Tw_Spielregel> first;
    testing::WithModal<Tw_Spielregel>([] { return Tw_Spielregel::Execute(); },
        [&](Tw_Spielregel* window) {
            first = window;
            EXPECT_TRUE(window->isModal());
            EXPECT_EQ(QApplication::activeModalWidget(), window);
            QPlainTextEdit* memo = window->mem_Spielregel;
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            // Leave it scrolled down with a selection.
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
            // Confirms that the view and the cursor really moved; otherwise the second opening
            // would start at the top without proving anything.
            EXPECT_GT(memo->verticalScrollBar()->value(), 0);
            EXPECT_TRUE(memo->textCursor().hasSelection());
            QTest::mouseClick(window->btn_Schliessen, Qt::LeftButton);
        });
    // Execute destroys its window, so nothing of the scroll position or the selection can carry
    // over.
    EXPECT_TRUE(first.isNull());

    testing::WithModal<Tw_Spielregel>([] { return Tw_Spielregel::Execute(); },
        [&](Tw_Spielregel* window) {
            QPlainTextEdit* memo = window->mem_Spielregel;
            EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            EXPECT_FALSE(memo->textCursor().hasSelection());
            // The cursor must be at the start too, since a cursor left at the end would make the
            // view jump down at the next key.
            EXPECT_EQ(memo->textCursor().position(), 0);
            EXPECT_EQ(window->focusWidget(), memo);
            // The first opening ended with the button, this one ends with the close request of the
            // window itself.
            window->close();
        });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace vorlik::help
