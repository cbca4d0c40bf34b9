#include "help/u_funktionen.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtGlobal>

#include <atomic>
#include <thread>

namespace vorlik::help {

namespace {
// The handler that was installed before the filter; set once, before the filter can be called
// on any thread, and never again.
std::atomic<QtMessageHandler> outerHandler { nullptr };

// Qt writes its own note to the error stream when the desktop has no opener ("Unable to detect
// a launcher for ..."). What the openers make of an address is the desktop's business and the
// game ignores it, so that note is dropped; every other message goes on as before.
void dropOpenerNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Unable to detect a ")))
        return;
    QtMessageHandler outer = outerHandler.load(std::memory_order_acquire);
    // Only between the filter's installation and the store of the handler it replaced.
    while (!outer) {
        std::this_thread::yield();
        outer = outerHandler.load(std::memory_order_acquire);
    }
    outer(type, context, message);
}

bool handIsSet()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::PointingHandCursor;
}
} // namespace

void InstallOpenerNoteFilter()
{
    // Once per process; Qt answers the installation with the handler it replaces (its default
    // handler when none was installed).
    static const bool installed = [] {
        outerHandler.store(qInstallMessageHandler(dropOpenerNotes), std::memory_order_release);
        return true;
    }();
    (void)installed;
}

bool OpenUrlOnDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

TFunktionen::TFunktionen(UrlOpener opener)
    : m_opener(std::move(opener))
{ }

void TFunktionen::openUrl(const QUrl& url) const
{
    // The outcome is the desktop's business: no caller reports it.
    (void)m_opener(url);
}

QUrl AddressUrl(const QString& text)
{
    return QUrl(text, QUrl::TolerantMode);
}

void TFunktionen::CursorHandPoint()
{
    // Override cursors stack; pushing the hand on every mouse move would need as many pops.
    if (!handIsSet())
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
}

void TFunktionen::CursorDefault()
{
    if (handIsSet())
        QGuiApplication::restoreOverrideCursor();
}

void TFunktionen::OpenDatei(const QString& pFileName)
{
    if (pFileName.isEmpty())
        return;
    // The desktop would resolve a relative name against its own idea of a folder; the
    // program's working directory is where the document is expected.
    const QFileInfo file(QDir::current(), pFileName);
    if (!file.isFile())
        return;
    openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void TFunktionen::OpenInternet(const QString& aURL)
{
    if (aURL.isEmpty())
        return;
    openUrl(AddressUrl(aURL));
}

void TFunktionen::OpenEMail(const QString& Addr)
{
    openUrl(AddressUrl(QStringLiteral("mailto:") + Addr));
}

} // namespace vorlik::help
