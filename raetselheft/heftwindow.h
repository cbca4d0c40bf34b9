#pragma once
// The booklet window, "VORLIK Rätselheft": the teacher picks how many puzzles of each level,
// their order, the layouts, the solutions, the title, the paper and the seed (or a file of own
// puzzles), and "Vorschau" makes the booklet on a worker thread, with its progress shown and a
// button to stop it, and opens it in the report facility's preview, which prints it and saves
// it as a PDF. The choices are kept for the next start (QSettings).

#include "print/report/pdfexport.h"
#include "raetselheft/heftjob.h"
#include "widgets/services.h"

#include <QWidget>

#include <array>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace vorlik::heft {

class HeftWindow : public QWidget
{
public:
    // The preview runs in the services' loop and offers their export filters.
    explicit HeftWindow(const widgets::Services& services, QWidget* parent = nullptr);
    ~HeftWindow() override;

    Choices CurrentChoices() const;
    void SetChoices(const Choices& choices);
    bool Running() const { return m_worker.joinable(); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start();
    void cancel();
    void finished(
        std::shared_ptr<std::variant<report::ReportPages, Failure>> result, bool cancelled);
    void updateEnabled();
    void drawSeed();
    void browse();
    void showMessage(const QString& text);
    void joinWorker();
    void fitContents();

    std::array<QSpinBox*, kLevels> m_counts {};
    QComboBox* m_order = nullptr;
    QCheckBox* m_own = nullptr;
    QLineEdit* m_ownFile = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_layout = nullptr;
    QCheckBox* m_solutions = nullptr;
    QComboBox* m_solutionsLayout = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_paper = nullptr;
    QLineEdit* m_seed = nullptr;
    QPushButton* m_newSeed = nullptr;
    QLabel* m_total = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_close = nullptr;
    QTimer* m_poll = nullptr;

    widgets::Services m_services;
    report::PdfExport m_pdfExport; // offers PDF in the preview's save dialog
    RunState m_state;
    std::thread m_worker;
    std::vector<QWidget*> m_choiceWidgets;
};

} // namespace vorlik::heft
