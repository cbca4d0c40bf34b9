#pragma once
// The application object and the default error report.
//
// A command that fails throws; the exception never crosses Qt's event loop. Every handler the
// program binds to a widget runs through RunGuarded, and notify() is the last net for anything
// else: the message goes to the default error report of the window the command belongs to (its
// services, see widgets/services.h), the command ends and the window goes on.

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <stdexcept>

namespace vorlik::widgets {

class TApplication : public QApplication
{
public:
    TApplication(int& argc, char** argv);

    // The title every window of the program may show ("VORLIK Sudoku").
    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    // The application-wide help file setting.
    QString HelpFile() const { return m_helpFile; }
    void SetHelpFile(const QString& file) { m_helpFile = file; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Whether Qt's German catalogue was found and installed at start.
    bool QtCatalogueLoaded() const { return m_qtCatalogueLoaded; }

private:
    bool m_qtCatalogueLoaded = false;
    QString m_title;
    QString m_helpFile;
    // Qt's German catalogue, except for the file and XML readers' messages: the report
    // facility's file errors stay English, like the rest of its error texts.
    class QtCatalogue : public QTranslator
    {
    public:
        QString translate(const char* context, const char* sourceText,
            const char* disambiguation = nullptr, int n = -1) const override;
    };
    QtCatalogue m_qtCatalogue;
};

// The running application object, or nullptr when the QApplication is not ours.
TApplication* Application();

// The real message boxes over the active window, captioned with the application's title: an
// error box, and an information box with one OK button.
void ShowErrorBox(const QString& message);
void ShowMessageBox(const QString& text);

// The default error report of the window `context` belongs to.
void ShowException(const QObject* context, const QString& message);

// Runs one command of `context` (the component it is bound to); an exception that escapes it
// ends the command and goes to that window's default error report.
template <typename F> void RunGuarded(const QObject* context, F&& command) noexcept
{
    try {
        std::forward<F>(command)();
    } catch (const std::exception& e) {
        ShowException(context, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(context, QStringLiteral("Unknown error"));
    }
}

} // namespace vorlik::widgets
