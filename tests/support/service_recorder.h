#pragma once
// Services for a test: every message box, started program, opened address and shown preview is
// recorded here instead of reaching the screen or the desktop. Each set of services made by
// Make() is a run of its own: its version is read at most once.

#include "help/libbinres.h"
#include "print/report/exportfilter.h"
#include "print/report/previewwindow.h"
#include "widgets/services.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace vorlik::testing {

struct StartedProcess
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

struct ServiceRecorder
{
    QStringList errors;
    QStringList messages;
    std::vector<StartedProcess> started;
    // What the next start answers: 0, or the system's error code.
    int startError = 0;
    std::vector<QUrl> opened;
    // Where the version is read, and how often it was.
    help::VersionSource versionSource = help::BuildFileVersion;
    int versionReads = 0;
    // The captions of the previews shown, and what a shown preview does before it closes.
    QStringList previews;
    std::function<void(report::PreviewWindow&)> onPreview;

    widgets::Services Make()
    {
        widgets::Services services;
        services.reportError = [this](const QString& text) { errors << text; };
        services.showMessage = [this](const QString& text) { messages << text; };
        services.startProcess
            = [this](const QString& program, const QStringList& arguments, const QString& folder) {
                  started.push_back({ program, arguments, folder });
                  return startError;
              };
        services.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        services.versionInfo = std::make_shared<help::TSharedVersionInfo>([this] {
            ++versionReads;
            return versionSource();
        });
        services.runPreview = [this](report::PreviewWindow& preview) {
            previews << preview.windowTitle();
            if (onPreview)
                onPreview(preview);
        };
        services.exportFilters = std::make_shared<report::ExportFilterRegistry>();
        return services;
    }
};

} // namespace vorlik::testing
