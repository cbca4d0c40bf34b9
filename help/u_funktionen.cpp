#include "help/u_funktionen.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtGlobal>

namespace vorlik::help {

namespace {
UrlOpener& urlOpener()
{
    static UrlOpener opener;
    return opener;
}

QtMessageHandler& outerHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Qt writes its own note to the error stream when the desktop has no opener ("Unable to detect
// a launcher for ..."). What the openers make of an address is the desktop's business and the
// game ignores it, so that note is dropped too; every other message goes on as before.
void dropOpenerNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Unable to detect a ")))
        return;
    if (outerHandler())
        outerHandler()(type, context, message);
}

void openUrl(const QUrl& url)
{
    // The outcome is the desktop's business: no caller reports it.
    if (urlOpener()) {
        (void)urlOpener()(url);
        return;
    }
    outerHandler() = qInstallMessageHandler(dropOpenerNotes);
    (void)QDesktopServices::openUrl(url);
    qInstallMessageHandler(outerHandler());
}

bool handIsSet()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::PointingHandCursor;
}
} // namespace

void SetUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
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
