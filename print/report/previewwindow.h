#pragma once
// The print preview: a modal window showing the prepared pages, with seven tool buttons
// (zoom, open, save, print, find, help, close). Its texts are German, like the game's; the
// messages of the template and page file reader stay English. The operations behind the buttons are
// public as well, so that they can be driven without the file and print dialogs.

#include "print/report/page.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace vorlik::report {

class ExportFilterRegistry;
class PageView;

class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    enum class ZoomMode { FitWidth, WholePage, Percent };

    // caption: the report's title; the window is captioned "Vorschau - " + caption. The save
    // dialog offers the own format and the filters of `exportFilters` (none when there is no
    // registry).
    PreviewWindow(ReportPages pages, const QString& caption, QWidget* parent = nullptr,
        std::shared_ptr<const ExportFilterRegistry> exportFilters = {});
    ~PreviewWindow() override;

    const ReportPages& Pages() const { return m_pages; }

    // The seven buttons, in toolbar order: zoom, open, save, print, find, help, close.
    QList<QToolButton*> ToolButtons() const;

    void SetZoom(ZoomMode mode, int percent = 100);
    ZoomMode Zoom() const { return m_zoomMode; }
    // The scale on screen: 100 = the paper's real size.
    int ZoomPercent() const;

    // Searches the page texts, case-insensitively, for the next place after the current one
    // (wrapping round), marks it and scrolls to it. Returns false when the text is nowhere.
    bool FindNext(const QString& text);
    // The marked place: page and object index.
    std::optional<std::pair<std::size_t, std::size_t>> CurrentMatch() const { return m_match; }

    // Replaces the shown pages by a prepared report saved earlier. Throws ReportError; on
    // failure the shown pages stay.
    void OpenPrepared(const QString& path);
    // The save dialog's list of file types: the own format, then every export filter.
    QStringList SaveFilterList() const;
    // Saves the pages and returns the name of the file written. A name whose extension is
    // that of a file type of SaveFilterList() is saved as that type; any other name as the
    // type of `filter` (an entry of SaveFilterList(), told by its mask, so blanks in its
    // description may differ), with that type's extension added when the name has none.
    // Throws ReportError.
    QString SaveAs(const QString& path, const QString& filter) const;
    // Prints the pages on a printer that is already set up, on the paper and in the orientation
    // set up there (each page scaled to fit). Throws ReportError when printing fails or the
    // print server does not take the job.
    void PrintTo(QPrinter& printer) const;

    static QString HelpText();
    // Where the open and save dialogs start: the player's documents folder where it exists
    // and can be written, else the home folder.
    static QString StartFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openClicked();
    void saveClicked();
    void printClicked();
    void findClicked();
    void helpClicked();
    // Runs a step the user started; a failure shows in a warning box and the preview goes on.
    void runReportingErrors(const std::function<void()>& step);
    void relayout();
    void updateStatus();

    ReportPages m_pages;
    std::shared_ptr<const ExportFilterRegistry> m_exportFilters;
    ZoomMode m_zoomMode = ZoomMode::WholePage;
    int m_percent = 100;
    std::optional<std::pair<std::size_t, std::size_t>> m_match;

    QList<QToolButton*> m_buttons;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_status = nullptr;
    bool m_printing = false; // the print button's work is under way
};

} // namespace vorlik::report
