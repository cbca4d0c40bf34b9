#include "help/u_funktionen.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace vorlik::help {

namespace {
UrlOpener& urlOpener()
{
    static UrlOpener opener;
    return opener;
}

void openUrl(const QUrl& url)
{
    // The outcome is the desktop's business: no caller reports it.
    if (urlOpener())
        (void)urlOpener()(url);
    else
        (void)QDesktopServices::openUrl(url);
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
