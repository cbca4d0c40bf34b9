/*
 * Builds the booklet form, keeps its controls in step with one another and runs the making of a
 * booklet on a worker thread. The controls themselves hold the choices: CurrentChoices reads them
 * out, SetChoices writes them in, and the stored settings are read at construction and written on
 * each start and on close. start gives the worker its own copy of the choices, and the two threads
 * then share m_state. The worker's last act is to queue finished on the window's thread, which
 * joins it and opens the preview. A run counts as on until that join, so updateEnabled has to come
 * after it.
 */
#include "raetselheft/heftwindow.h"

#include "booklet/booklet.h"
#include "print/report/previewwindow.h"
#include "raetselheft/fields.h"
#include "widgets/screenplacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlik::heft {

namespace {

// Indexed by level, 0 to 3. The ampersand marks the Alt letter; keep it unique among all labels,
// check boxes and buttons of the window, because Qt only moves the focus around between controls
// that share one.
const char* const kLevelLabels[kLevels] = { "&Leicht:", "&Mittel:", "&Schwer:", "Seh&r schwer:" };

QString layoutCaption(const booklet::Layout& layout)
{
    return QStringLiteral("%1 × %2 (%3 je Seite)")
        .arg(layout.columns)
        .arg(layout.rows)
        .arg(layout.PerPage());
}

// Every layout the printer offers, fewest puzzles a page first.
std::vector<booklet::Layout> allLayouts()
{
    std::vector<booklet::Layout> layouts;
    for (int rows = 1; rows <= booklet::kMaxLayoutRows; ++rows)
        for (int columns = 1; columns <= booklet::kMaxLayoutColumns; ++columns)
            layouts.push_back({ columns, rows });
    // Stable, so layouts with the same count keep the order of the loops above, fewer rows first:
    // 3 × 2 stays ahead of 2 × 3.
    std::stable_sort(
        layouts.begin(), layouts.end(), [](const booklet::Layout& a, const booklet::Layout& b) {
            return a.PerPage() < b.PerPage();
        });
    return layouts;
}

// Each entry carries a key such as "2x3", two columns by three rows, beside its caption.
// selectLayout searches for this key and layoutOf parses it, so all three must keep the same
// spelling.
QComboBox* layoutBox(QWidget* parent)
{
    auto* box = new ChoiceBox(parent);
    for (const booklet::Layout& layout : allLayouts())
        box->addItem(
            layoutCaption(layout), QStringLiteral("%1x%2").arg(layout.columns).arg(layout.rows));
    return box;
}

void selectLayout(QComboBox* box, const booklet::Layout& layout)
{
    const int index = box->findData(QStringLiteral("%1x%2").arg(layout.columns).arg(layout.rows));
    // findData gives -1 for a layout that is not in the list; the box then keeps its present
    // entry.
    if (index >= 0)
        box->setCurrentIndex(index);
}

// A box without a current entry has empty data; when ParseLayout makes nothing of the key, the
// result is a default-constructed Layout.
booklet::Layout layoutOf(const QComboBox* box)
{
    return booklet::ParseLayout(box->currentData().toString().toStdString())
        .value_or(booklet::Layout {});
}

// $XDG_CONFIG_HOME/vorlik-sudoku/raetselheft.conf
QSettings settings()
{
    // A QSettings cannot be copied; the caller's variable is built in place by this return. Its
    // destructor writes out pending changes, so a caller only has to let it go out of scope.
    return QSettings(QStringLiteral("vorlik-sudoku"), QStringLiteral("raetselheft"));
}

} // namespace

// services.exportFilters must not be null, as it is dereferenced here. The signals are connected
// while the form is still being built, and updateEnabled uses controls created near the end, so
// nothing before SetChoices may change the value of a connected control.
HeftWindow::HeftWindow(const widgets::Services& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_pdfExport(*services.exportFilters)
{
    widgets::ProvideServices(this, services);
    setWindowTitle(QStringLiteral("VORLIK Rätselheft"));

    auto* puzzles = new QGroupBox(QStringLiteral("Rätsel"), this);
    auto* puzzleForm = new QFormLayout(puzzles);
    // A field or a list takes its name from the label beside it (its buddy), so a screen reader
    // says the label once and then the value; only the buttons have names of their own.
    for (int level = 0; level < kLevels; ++level) {
        auto* spin = new QSpinBox(puzzles);
        // The limit holds for one level alone; four levels could together ask for four times as
        // many, so updateEnabled checks the sum as well.
        spin->setRange(0, static_cast<int>(booklet::kMaxBoards));
        auto* label = new QLabel(QString::fromUtf8(kLevelLabels[level]), puzzles);
        label->setBuddy(spin);
        puzzleForm->addRow(label, spin);
        m_counts[static_cast<std::size_t>(level)] = spin;
        connect(spin, &QSpinBox::valueChanged, this, [this] { updateEnabled(); });
    }
    m_total = new QLabel(puzzles);
    m_total->setObjectName(QStringLiteral("total"));
    puzzleForm->addRow(QStringLiteral("Zusammen:"), m_total);
    m_order = new ChoiceBox(puzzles);
    // CurrentChoices and SetChoices go by position: entry 1 is the mixed order.
    m_order->addItems({ QStringLiteral("nach Schwierigkeitsgrad"), QStringLiteral("gemischt") });
    auto* orderLabel = new QLabel(QStringLiteral("Rei&henfolge:"), puzzles);
    orderLabel->setBuddy(m_order);
    puzzleForm->addRow(orderLabel, m_order);

    m_own = new QCheckBox(QStringLiteral("&Eigene Rätsel aus einer Datei"), puzzles);
    puzzleForm->addRow(m_own);
    m_ownFile = new TextField(puzzles);
    auto* ownLabel = new QLabel(QStringLiteral("Rätsel&datei:"), puzzles);
    ownLabel->setBuddy(m_ownFile);
    m_browse = new QPushButton(QStringLiteral("D&urchsuchen …"), puzzles);
    m_browse->setAccessibleName(QStringLiteral("Rätseldatei suchen"));
    auto* ownRow = new QHBoxLayout;
    ownRow->addWidget(m_ownFile, 1);
    ownRow->addWidget(m_browse);
    puzzleForm->addRow(ownLabel, ownRow);
    connect(m_own, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    connect(m_ownFile, &QLineEdit::textChanged, this, [this] { updateEnabled(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });

    auto* pages = new QGroupBox(QStringLiteral("Seiten"), this);
    auto* pageForm = new QFormLayout(pages);
    m_title = new TextField(pages);
    auto* titleLabel = new QLabel(QStringLiteral("&Titel:"), pages);
    titleLabel->setBuddy(m_title);
    pageForm->addRow(titleLabel, m_title);
    m_layout = layoutBox(pages);
    auto* layoutLabel = new QLabel(QStringLiteral("Rätsel &je Seite:"), pages);
    layoutLabel->setBuddy(m_layout);
    pageForm->addRow(layoutLabel, m_layout);
    m_solutions = new QCheckBox(QStringLiteral("Lösun&gen anhängen"), pages);
    pageForm->addRow(m_solutions);
    m_solutionsLayout = layoutBox(pages);
    auto* solutionsLabel = new QLabel(QStringLiteral("Lösungen je Se&ite:"), pages);
    solutionsLabel->setBuddy(m_solutionsLayout);
    pageForm->addRow(solutionsLabel, m_solutionsLayout);
    connect(m_solutions, &QCheckBox::toggled, this, [this] { updateEnabled(); });
    m_paper = new ChoiceBox(pages);
    // The data is what ParsePaper reads in CurrentChoices, while SetChoices selects by position; a
    // new paper needs its place in both.
    m_paper->addItem(QStringLiteral("A4"), QStringLiteral("a4"));
    m_paper->addItem(QStringLiteral("A5"), QStringLiteral("a5"));
    m_paper->addItem(QStringLiteral("Letter"), QStringLiteral("letter"));
    auto* paperLabel = new QLabel(QStringLiteral("&Papier:"), pages);
    paperLabel->setBuddy(m_paper);
    pageForm->addRow(paperLabel, m_paper);

    m_seed = new TextField(this);
    m_seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,10}")), m_seed));
    m_seed->setAccessibleDescription(
        QStringLiteral("Derselbe Startwert ergibt mit denselben Einstellungen dasselbe Heft"));
    auto* seedLabel = new QLabel(QStringLiteral("Start&wert:"), this);
    seedLabel->setBuddy(m_seed);
    m_newSeed = new QPushButton(QStringLiteral("&Neu würfeln"), this);
    m_newSeed->setAccessibleName(QStringLiteral("Neuen Startwert würfeln"));
    connect(m_newSeed, &QPushButton::clicked, this, [this] { drawSeed(); });
    connect(m_seed, &QLineEdit::textChanged, this, [this] { updateEnabled(); });
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seedLabel);
    seedRow->addWidget(m_seed, 1);
    seedRow->addWidget(m_newSeed);

    m_progress = new QProgressBar(this);
    // Thousandths, the unit of m_state.permille, so the timer can copy the number over unscaled.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Fortschritt"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    m_preview = new QPushButton(QStringLiteral("&Vorschau …"), this);
    // Only a QDialog presses its default button on Return. In this plain widget the flag affects
    // the look, and keyPressEvent does the work.
    m_preview->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_close = new QPushButton(QStringLiteral("S&chließen"), this);
    connect(m_preview, &QPushButton::clicked, this, [this] { start(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_preview);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);

    // The two groups side by side: the window stays low enough for a scale of 2 on a screen
    // 1024 pixels high.
    auto* pagesColumn = new QVBoxLayout;
    pagesColumn->addWidget(pages);
    pagesColumn->addLayout(seedRow);
    pagesColumn->addStretch(1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(puzzles, 1);
    groups->addLayout(pagesColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(m_progress);
    layout->addWidget(m_message);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // What updateEnabled locks during a run. m_cancel is left out because it works the other way
    // round, and m_close because the window may be closed at any time.
    m_choiceWidgets = { m_order, m_own, m_ownFile, m_browse, m_title, m_layout, m_solutions,
        m_solutionsLayout, m_paper, m_seed, m_newSeed, m_preview };
    for (QSpinBox* spin : m_counts)
        m_choiceWidgets.push_back(spin);

    m_poll = new QTimer(this);
    m_poll->setInterval(50);
    // Relaxed order is enough: the number is only shown, and no other data is read on the strength
    // of it. The timer ticks between start and finished.
    connect(m_poll, &QTimer::timeout, this,
        [this] { m_progress->setValue(m_state.permille.load(std::memory_order_relaxed)); });

    auto stored = settings();
    SetChoices(LoadChoices(stored));
    // Must follow SetChoices, which also writes a seed into the field.
    drawSeed();
}

HeftWindow::~HeftWindow()
{
    // The flag goes first so that the join does not wait for the whole booklet. The join is needed
    // because the worker uses m_state, and because destroying a std::thread that is still joinable
    // ends the program.
    m_state.cancel = true;
    joinWorker();
}

void HeftWindow::joinWorker()
{
    // A thread that has returned stays joinable until it is joined, so this join is what turns
    // Running() false.
    if (m_worker.joinable())
        m_worker.join();
}

Choices HeftWindow::CurrentChoices() const
{
    Choices choices;
    for (int level = 0; level < kLevels; ++level)
        choices.counts[static_cast<std::size_t>(level)]
            = m_counts[static_cast<std::size_t>(level)]->value();
    choices.mixed = m_order->currentIndex() == 1;
    choices.layout = layoutOf(m_layout);
    choices.solutions = m_solutions->isChecked();
    choices.solutionsLayout = layoutOf(m_solutionsLayout);
    choices.title = m_title->text();
    choices.paper = booklet::ParsePaper(m_paper->currentData().toString().toStdString())
                        .value_or(booklet::Paper::A4);
    bool ok = false;
    const qulonglong seed = m_seed->text().toULongLong(&ok);
    // The largest seed kept is 4294967295. An empty field, or a number above that such as
    // 4294967296, gives 0.
    choices.seed = ok && seed <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(seed) : 0;
    choices.ownPuzzles = m_own->isChecked();
    choices.ownFile = m_ownFile->text();
    return choices;
}

void HeftWindow::SetChoices(const Choices& choices)
{
    for (int level = 0; level < kLevels; ++level)
        m_counts[static_cast<std::size_t>(level)]->setValue(
            choices.counts[static_cast<std::size_t>(level)]);
    m_order->setCurrentIndex(choices.mixed ? 1 : 0);
    selectLayout(m_layout, choices.layout);
    m_solutions->setChecked(choices.solutions);
    selectLayout(m_solutionsLayout, choices.solutionsLayout);
    m_title->setText(choices.title);
    // Positions in the order in which the constructor added the papers; any other value selects
    // A4.
    const int paper = choices.paper == booklet::Paper::A5 ? 1
        : choices.paper == booklet::Paper::Letter         ? 2
                                                          : 0;
    m_paper->setCurrentIndex(paper);
    m_seed->setText(QString::number(choices.seed));
    m_own->setChecked(choices.ownPuzzles);
    m_ownFile->setText(choices.ownFile);
    // The setters above trigger this only where a value really changes. With all counts already 0,
    // for example, no signal comes, so the state is brought up to date here once more.
    updateEnabled();
}

void HeftWindow::drawSeed()
{
    // generate() gives 32 random bits, so the text has at most ten digits and fits CurrentChoices'
    // range.
    m_seed->setText(QString::number(QRandomGenerator::global()->generate()));
}

void HeftWindow::browse()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Rätseldatei öffnen"),
        m_ownFile->text().isEmpty() ? report::PreviewWindow::StartFolder() : m_ownFile->text(),
        QStringLiteral("Rätsel (*.txt);;Alle Dateien (*)"));
    if (!path.isEmpty()) {
        m_ownFile->setText(path);
        // The button also works while the box is unticked, so choosing a file switches the source
        // too. A dismissed dialog gives an empty path and changes nothing.
        m_own->setChecked(true);
    }
}

void HeftWindow::updateEnabled()
{
    const bool running = Running();
    // Outside a run this enables everything, and the lines below then lock what the choices rule
    // out. They must therefore stay after this loop.
    for (QWidget* widget : m_choiceWidgets)
        widget->setEnabled(!running);
    m_cancel->setEnabled(running);
    if (running)
        return;
    const bool own = m_own->isChecked();
    for (QSpinBox* spin : m_counts)
        spin->setEnabled(!own);
    m_order->setEnabled(!own);
    m_ownFile->setEnabled(own);
    m_solutionsLayout->setEnabled(m_solutions->isChecked());
    const Choices choices = CurrentChoices();
    m_total->setText(QStringLiteral("%1 Rätsel").arg(choices.Total()));
    bool seedOk = false;
    m_seed->text().toULongLong(&seedOk);
    m_seed->setEnabled(!own);
    m_newSeed->setEnabled(!own);
    // Own puzzles need only a file name. Drawn ones need a seed and a total from 1 to kMaxBoards:
    // the default counts 4, 8, 0, 0 make 12, while all zeros keep the button off.
    m_preview->setEnabled(own ? !m_ownFile->text().isEmpty()
                              : choices.Total() > 0 && seedOk
                && choices.Total() <= static_cast<int>(booklet::kMaxBoards));
}

void HeftWindow::showMessage(const QString& text)
{
    m_message->setText(text);
    // A stop of the Tab key while it says something, so a screen reader reads it out again.
    m_message->setFocusPolicy(text.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

void HeftWindow::start()
{
    // Return calls this without going through the button, so its state is checked here. Assigning
    // to m_worker while it is still joinable would end the program.
    if (Running() || !m_preview->isEnabled())
        return;
    const Choices choices = CurrentChoices();
    {
        auto stored = settings();
        SaveChoices(stored, choices);
    }
    const QString templatePath
        = QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("Sudoku.lrf");
    // A stop of the last run leaves the flag set and would end the new run at once, so both values
    // are reset before the thread exists.
    m_state.cancel = false;
    m_state.permille = 0;
    m_progress->setValue(0);
    showMessage(QStringLiteral("Das Heft wird gesetzt …"));
    const QDateTime started = booklet::BookletMoment();
    // Everything the worker needs from the controls is captured by value, since widgets may be
    // used on the window's thread only.
    m_worker = std::thread([this, choices, templatePath, started] {
        auto result = std::make_shared<std::variant<report::ReportPages, Failure>>();
        bool cancelled = false;
        try {
            *result = MakeBooklet(choices, templatePath, started, m_state);
        } catch (const Cancelled&) {
            // Cancelled is not a std::exception, so it needs its own clause; an exception that
            // leaves the thread's function would end the program. *result stays
            // default-constructed here.
            cancelled = true;
        } catch (const std::exception& e) {
            *result
                = Failure { QStringLiteral("Das Heft kann nicht gesetzt werden."), { e.what() } };
        }
        // Queued, so finished runs on the window's thread, where it may touch widgets. Nothing
        // follows in the worker, so the join there is short.
        QMetaObject::invokeMethod(
            this, [this, result, cancelled] { finished(result, cancelled); }, Qt::QueuedConnection);
    });
    m_poll->start();
    // Only after m_worker is set, as Running() reads it, and before setFocus, since a disabled
    // button takes no focus. Even a worker that is done at once cannot overtake these lines:
    // finished waits for the event loop.
    updateEnabled();
    m_cancel->setFocus();
}

void HeftWindow::cancel()
{
    if (!Running())
        return;
    // This only asks for the stop. The controls stay locked until the worker has ended and
    // finished has run.
    m_state.cancel = true;
    showMessage(QStringLiteral("Wird abgebrochen …"));
}

void HeftWindow::finished(
    std::shared_ptr<std::variant<report::ReportPages, Failure>> result, bool cancelled)
{
    // Before updateEnabled, which would otherwise still see a run and leave the choices locked;
    // Vorschau can take the focus only once it is enabled again.
    joinWorker();
    m_poll->stop();
    updateEnabled();
    m_preview->setFocus();
    // Asked before the result is looked at: after a stop it holds empty pages, not a Failure.
    if (cancelled) {
        m_progress->setValue(0);
        showMessage(QStringLiteral("Abgebrochen; es wurde nichts gedruckt."));
        return;
    }
    if (const auto* failure = std::get_if<Failure>(result.get())) {
        m_progress->setValue(0);
        QString text = failure->message;
        for (const std::string& detail : failure->details)
            text += QLatin1Char('\n') + QString::fromStdString(detail);
        showMessage(text);
        m_message->setFocus();
        return;
    }
    m_progress->setValue(1000);
    auto& pages = std::get<report::ReportPages>(*result);
    showMessage(QStringLiteral("Das Heft hat %1 Seiten.").arg(pages.pages.size()));
    // Copied first, because the pages, title included, are moved away in the next statement.
    const QString caption = pages.title;
    report::PreviewWindow preview(std::move(pages), caption, this, m_services.exportFilters);
    // The preview lives in this function, so runPreview must not return before it is done with it.
    m_services.runPreview(preview);
}

void HeftWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A desktop's own font (qt6ct sets it once the window is up): the lists and fields have
    // grown, and the window grows with them, so that none of them is cut.
    if (event->type() == QEvent::FontChange)
        QTimer::singleShot(0, this, [this] { fitContents(); });
}

void HeftWindow::fitContents()
{
    // Brings the layout up to date first, so that sizeHint does not answer with the sizes of the
    // old font.
    if (QLayout* layout = this->layout())
        layout->activate();
    // Grows only: a window of 700 × 500 with a hint of 650 × 560 becomes 700 × 560.
    const QSize wanted = size().expandedTo(sizeHint());
    if (wanted == size())
        return;
    resize(wanted);
    widgets::KeepOnScreen(this);
}

void HeftWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a run stops it and waits here until the worker notices. Without a run the
    // flag does no harm, as start clears it.
    m_state.cancel = true;
    joinWorker();
    auto stored = settings();
    SaveChoices(stored, CurrentChoices());
    event->accept();
}

void HeftWindow::keyPressEvent(QKeyEvent* event)
{
    // As in a dialog: Return in any field opens the preview (the fields pass it on), Escape
    // stops a run or closes the window.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        // start itself returns when Vorschau is disabled, so the key is then used up without
        // effect.
        start();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (Running())
            cancel();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlik::heft
