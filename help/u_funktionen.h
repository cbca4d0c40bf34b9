#pragma once
// The program's few calls into the desktop: open a document with its associated program, a
// web address in the browser, a mail to an address, and the hand pointer over links.
//
// None of the openers tells its caller whether anything opened: a missing file, a desktop
// without a browser or an address the desktop refuses simply open nothing. Everything passes
// through the one URL opener the helpers are made with (the services' openUrl), so a test sees
// exactly what would be opened.

#include <QString>
#include <QUrl>

#include <functional>

namespace vorlik::help {

// Hands a URL to the desktop; the result is the desktop's answer, which nobody looks at.
using UrlOpener = std::function<bool(const QUrl&)>;

// The real opener: QDesktopServices::openUrl. The note Qt writes to the error stream when the
// desktop has no opener ("Unable to detect a ...") is dropped by a message filter installed
// once, at the first call of InstallOpenerNoteFilter (the real services do it at start); the
// opener itself leaves Qt's message handler alone, so a message another thread logs meanwhile
// meets the same handler as at any other time.
bool OpenUrlOnDesktop(const QUrl& url);
void InstallOpenerNoteFilter();

// The URL for a web or mail address typed as text. Qt's tolerant parsing keeps the text as it
// is wherever the text is a valid URL; it only lowercases scheme and host, decodes
// percent-escapes of plain letters and digits, and escapes what may not stand in a URL
// (a blank becomes %20, a lone % becomes %25). No scheme is added.
QUrl AddressUrl(const QString& text);

class TFunktionen
{
public:
    explicit TFunktionen(UrlOpener opener);
    virtual ~TFunktionen() = default;

    // The hand pointer for the whole application while the mouse is over a link; setting it
    // again while it is the hand changes nothing.
    void CursorHandPoint();
    // Back to the normal pointer, if CursorHandPoint set the hand. The info window calls it
    // when the mouse leaves a link and when it closes, so the hand never outlives the link.
    void CursorDefault();

    // Opens a document with its associated program; a relative name is looked up in the
    // current working directory, and nothing opens unless the file is there.
    void OpenDatei(const QString& pFileName);
    // Opens a web address as it is written; no scheme is added, nothing is validated.
    void OpenInternet(const QString& aURL);
    // Opens "mailto:" followed by the bare address, nothing encoded or added.
    void OpenEMail(const QString& Addr);

private:
    void openUrl(const QUrl& url) const;
    UrlOpener m_opener;
};

} // namespace vorlik::help
