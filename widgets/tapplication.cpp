#include "widgets/tapplication.h"

#include "widgets/services.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>

namespace vorlik::widgets {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The windows are laid out in fixed pixels; a narrow sans-serif keeps every caption
    // inside its button.
    QFont font = QApplication::font();
    font.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
        QStringLiteral("Sans Serif") });
    font.setPixelSize(12);
    setFont(font);

    // The game speaks German whatever the desktop's language, so Qt's own dialogs (print, file,
    // questions, context menus) and its key names ("Strg+N") do too. Without the catalogue
    // (Debian's qt6-translations-l10n) they stay English and the game still runs.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_qtCatalogueLoaded = m_qtCatalogue.load(QLocale(QLocale::German), QStringLiteral("qtbase"),
        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_qtCatalogueLoaded) {
        installTranslator(&m_qtCatalogue);
    }
}

QString TApplication::QtCatalogue::translate(
    const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    for (const char* english : { "QXmlStream", "QIODevice", "QFileDevice", "QFile", "QSaveFile" }) {
        if (qstrcmp(context, english) == 0) {
            return QString();
        }
    }
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(receiver, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(receiver, QStringLiteral("Unknown error"));
    }
    return true;
}

TApplication* Application()
{
    return dynamic_cast<TApplication*>(QCoreApplication::instance());
}

void ShowErrorBox(const QString& message)
{
    const auto* app = Application();
    QMessageBox::critical(QApplication::activeWindow(), app ? app->Title() : QString(), message);
}

void ShowMessageBox(const QString& text)
{
    const auto* app = Application();
    QMessageBox::information(QApplication::activeWindow(), app ? app->Title() : QString(), text);
}

void ShowException(const QObject* context, const QString& message)
{
    const Services& services = ServicesFor(context);
    if (services.reportError)
        services.reportError(message);
}

} // namespace vorlik::widgets
