/*
 * Fills a Services object with the desktop-facing implementations, after putting the message
 * filter in place.
 */
#include "help/realservices.h"

#include "help/helplauncher.h"
#include "help/libbinres.h"
#include "help/u_funktionen.h"
#include "print/report/exportfilter.h"
#include "print/report/previewwindow.h"
#include "widgets/tapplication.h"

namespace vorlik::help {

widgets::Services RealServices()
{
    // Before any window exists, so no thread of Qt's logs while the filter goes in.
    InstallOpenerNoteFilter();
    widgets::Services services;
    services.reportError = widgets::ShowErrorBox;
    services.showMessage = widgets::ShowMessageBox;
    services.startProcess
        = [](const QString& program, const QStringList& arguments, const QString& folder) {
              // The environment is built anew at each start, so an xdg folder added while the
              // program runs counts for the next viewer.
              return StartDetachedProcess(program, arguments, folder, HelpViewerEnvironment());
          };
    services.openUrl = OpenUrlOnDesktop;
    // Nothing is read yet; the holder only stores the function. Copies of the services share this
    // holder and thus its one reader.
    services.versionInfo = std::make_shared<TSharedVersionInfo>(BuildFileVersion);
    services.runPreview = [](report::PreviewWindow& preview) { preview.exec(); };
    services.exportFilters = std::make_shared<report::ExportFilterRegistry>();
    return services;
}

} // namespace vorlik::help
