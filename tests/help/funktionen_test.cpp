// The shell helpers: what reaches the desktop's opener, and the hand pointer.

#include "help/u_funktionen.h"

#include "config/vorlik_config.h"
#include "help/realservices.h"
#include "help_test_support.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>

namespace vorlik::help {
namespace {

using FunktionenTest = testing::HelpFixture;

TEST_F(FunktionenTest, EMailOpensMailtoFollowedByTheAddressExactly)
{
    const QString addresses[] = {
        QString::fromUtf8(config::kEMailAddress),
        QStringLiteral("a.b+c_d@sub.example.de"),
        // A query is part of the text and passes with it; nothing is encoded by us.
        QStringLiteral("info@vorlik.example?subject=Sudoku"),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        m_opened.clear();
        TFunktionen(m_services.openUrl).OpenEMail(address);
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(m_opened[0].scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(m_opened[0].toString(QUrl::FullyEncoded), QStringLiteral("mailto:") + address);
    }
}

TEST_F(FunktionenTest, InternetPassesTheAddressAsWritten)
{
    struct Case
    {
        const char* text;
        const char* reaches; // in the encoded form the desktop receives
    };
    const Case cases[] = {
        { config::kWebAddress, config::kWebAddress },
        // No scheme is added.
        { "www.vorlik.example", "www.vorlik.example" },
        { "https://example.org/a%20b?x=1&y=2#top", "https://example.org/a%20b?x=1&y=2#top" },
        { "http://example.org/~user/seite.html", "http://example.org/~user/seite.html" },
        // Only what cannot stand in a URL is escaped.
        { "http://example.org/a b", "http://example.org/a%20b" },
        { "http://example.org/100%", "http://example.org/100%25" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_opened.clear();
        TFunktionen(m_services.openUrl).OpenInternet(QString::fromUtf8(c.text));
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(m_opened[0].toString(QUrl::FullyEncoded), QString::fromUtf8(c.reaches));
    }
    m_opened.clear();
    TFunktionen(m_services.openUrl).OpenInternet(QStringLiteral("www.vorlik.example"));
    EXPECT_TRUE(m_opened.at(0).scheme().isEmpty());
}

TEST_F(FunktionenTest, EmptyTextOpensNothing)
{
    TFunktionen funktionen(m_services.openUrl);
    funktionen.OpenDatei(QString());
    funktionen.OpenInternet(QString());
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(FunktionenTest, DocumentOpensOnlyFromTheWorkingDirectory)
{
    touch(QStringLiteral("handbuch.pdf"));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
    touch(QStringLiteral("tief.pdf"), QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("ordner.pdf")));

    TFunktionen funktionen(m_services.openUrl);
    funktionen.OpenDatei(QStringLiteral("handbuch.pdf"));
    funktionen.OpenDatei(QStringLiteral("sub/tief.pdf"));
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(QDir(m_dir.path()).filePath("handbuch.pdf")));
    EXPECT_EQ(m_opened[1], QUrl::fromLocalFile(QDir(m_dir.path()).filePath("sub/tief.pdf")));

    // A file in another folder, a missing file and a folder open nothing, and say nothing.
    m_opened.clear();
    funktionen.OpenDatei(QStringLiteral("tief.pdf"));
    funktionen.OpenDatei(QStringLiteral("fehlt.pdf"));
    funktionen.OpenDatei(QStringLiteral("ordner.pdf"));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_errors.isEmpty());
}

bool handShown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::PointingHandCursor;
}

TEST_F(FunktionenTest, HandPointerIsSetOnceAndTakenBackOnce)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    TFunktionen funktionen(m_services.openUrl);
    funktionen.CursorHandPoint();
    funktionen.CursorHandPoint();
    EXPECT_TRUE(handShown());
    funktionen.CursorDefault();
    // Setting the hand again did not stack a second one.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A pointer someone else set is not ours to take back.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    funktionen.CursorDefault();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
}

// Stands in for the desktop's browser: the desktop's opener hands it the address, and it notes
// the message handler installed at that moment (read by putting it back at once).
class OpenerProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void open(const QUrl& url)
    {
        urls << url;
        handlerWhileOpening = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(handlerWhileOpening);
    }
    QList<QUrl> urls;
    QtMessageHandler handlerWhileOpening = nullptr;
};

// A handler of this test's own that passes every message on, so the handler in place is told
// from every handler the program installs; the one before is back when the test ends.
QtMessageHandler handlerBefore = nullptr;
void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    handlerBefore(type, context, message);
}
struct PassOnHandler
{
    PassOnHandler() { handlerBefore = qInstallMessageHandler(passOn); }
    ~PassOnHandler() { qInstallMessageHandler(handlerBefore); }
    PassOnHandler(const PassOnHandler&) = delete;
    PassOnHandler& operator=(const PassOnHandler&) = delete;
};

// Qt's other threads (the accessibility bridge among them) may log at any moment, so the real
// opener must not install a handler of its own around the desktop's call: the handler is the
// same before, while and after the address is opened.
TEST_F(FunktionenTest, RealOpenerLeavesQtsMessageHandlerAsItIs)
{
    const widgets::Services real = RealServices();
    const PassOnHandler own;
    OpenerProbe probe;
    QDesktopServices::setUrlHandler(QStringLiteral("vorlik-probe"), &probe, "open");
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(before);

    TFunktionen(real.openUrl).OpenInternet(QStringLiteral("vorlik-probe://seite"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("vorlik-probe"));
    const QtMessageHandler after = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(after);

    ASSERT_EQ(probe.urls, QList<QUrl> { QUrl(QStringLiteral("vorlik-probe://seite")) });
    EXPECT_EQ(before, &passOn);
    EXPECT_EQ(probe.handlerWhileOpening, before);
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace vorlik::help

#include "funktionen_test.moc"
