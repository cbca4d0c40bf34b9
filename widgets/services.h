#pragma once
// What the program does to the world outside its own windows, in one set: the message boxes,
// the programs and addresses it hands to the desktop, where it reads its version, how the print
// preview runs and which export filters the preview offers.
//
// The program's entry makes the real set (help::RealServices) and hands it to its window; the
// window passes it on to what it creates. Tests hand in recorders instead. Nothing here is
// process-wide: each window carries the set it was given.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QObject;

namespace vorlik::help {
class TSharedVersionInfo;
}
namespace vorlik::report {
class ExportFilterRegistry;
class PreviewWindow;
} // namespace vorlik::report

namespace vorlik::widgets {

struct Services
{
    // The default error report: an error message box with the text.
    std::function<void(const QString& message)> reportError;
    // A message box with the text and one OK button.
    std::function<void(const QString& text)> showMessage;
    // Starts a program with its arguments (no shell in between) in a working directory and does
    // not wait for it. Returns 0 when it started, otherwise the system's error code.
    std::function<int(
        const QString& program, const QStringList& arguments, const QString& workingDirectory)>
        startProcess;
    // Hands a URL to the desktop. False when nothing could open it; no caller reports that.
    std::function<bool(const QUrl& url)> openUrl;
    // The run's version reader, read at its first use.
    std::shared_ptr<help::TSharedVersionInfo> versionInfo;
    // The modal loop of the print preview: gets the prepared, not yet shown window and returns
    // when it is closed.
    std::function<void(report::PreviewWindow& preview)> runPreview;
    // The export filters the preview's save dialog offers.
    std::shared_ptr<report::ExportFilterRegistry> exportFilters;
};

// Gives `owner` (a window) the services; every object below it in the object tree reaches them
// through ServicesFor. The owner keeps its own copy.
void ProvideServices(QObject* owner, Services services);

// The services of the nearest object from `object` up its parents that was given some. Where
// none was, the real message boxes and nothing else.
const Services& ServicesFor(const QObject* object);

} // namespace vorlik::widgets
