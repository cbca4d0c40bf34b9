#pragma once
// The application object and the default error report.
//
// A command that fails throws; the exception never crosses Qt's event loop. Every handler the
// program binds to a widget runs through RunGuarded, and notify() is the last net for anything
// else: the message goes to the default error report (a message box), the command ends and the
// window goes on. Tests replace the message boxes by hooks, so nothing modal blocks them.

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <functional>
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

// The default error report: an error message box with the text.
void ShowException(const QString& message);
// A message box with the text and one OK button.
void ShowMessage(const QString& text);

// Tests route both message boxes to hooks; an empty hook restores the real boxes.
using MessageHook = std::function<void(const QString&)>;
void SetErrorReportHook(MessageHook hook);
void SetShowMessageHook(MessageHook hook);

// Runs one command; an exception that escapes it ends the command and is reported.
template <typename F> void RunGuarded(F&& command) noexcept
{
    try {
        std::forward<F>(command)();
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

} // namespace vorlik::widgets
