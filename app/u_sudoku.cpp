/*
 * Builds the Sudoku main window and turns its menu items, buttons and keys into game commands. The
 * constructor creates the picture lists, then the actions, the menu, the header and footer, and
 * the board, and ends with FormCreate, which seeds the random numbers and prepares an empty board.
 * An action carries caption, picture, shortcut and handler, and menu items and buttons take these
 * from it. The action handlers call the game routines the window inherits and then, for commands
 * that alter or judge the board, announce the result to a screen reader.
 */
#include "app/u_sudoku.h"

#include "app/pictures.h"
#include "data/icons/vorlik_icon.h"
#include "widgets/taction.h"
#include "widgets/tansage.h"
#include "widgets/tapplication.h"
#include "widgets/timagelist.h"
#include "widgets/tmenus.h"
#include "widgets/tpanel.h"
#include "widgets/tstdctrls.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>

#include <chrono>

namespace vorlik {

using widgets::akBottom;
using widgets::akLeft;
using widgets::akRight;
using widgets::akTop;
using widgets::TAlign;
using widgets::TNotifyEvent;

namespace {
// Wraps a member function that takes only the sender as a TNotifyEvent bound to this window. The
// method is a template argument, so a wrong name or signature fails at compile time. The event
// keeps the window's pointer, so it must not be run after the window is gone.
template <auto Method> TNotifyEvent handler(Tw_Sudoku* self)
{
    return TNotifyEvent::Bind<Method>(self);
}

// Keeps a label's text whole whatever font the desktop hands the window (qt6ct replaces the
// program's font by its own): the label grows with its text up to `room` pixels, and where the
// text is wider than that, its font shrinks.
class LabelFit : public QObject
{
public:
    // The label must already have its text and its parent, because fit() runs at once and reads
    // both. Only font changes are watched, so a text set later is not fitted until the next one.
    // As a QObject child of the label, the filter is deleted with it, so the caller need not keep
    // the pointer.
    LabelFit(TLabel* label, int room)
        : QObject(label)
        , m_label(label)
        , m_room(room)
    {
        label->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // fit() itself calls setFont, which sends another FontChange; without the flag the filter
        // would call itself again.
        if (event->type() == QEvent::FontChange && !m_fitting) {
            fit();
        }
        // The event is passed on, so the label still handles the font change itself.
        return false;
    }

private:
    // Starts each time from the parent's font, not from the label's already shrunken one, so the
    // text can grow back when a smaller font arrives. It then tries one pixel less at a time until
    // the text fits or the smallest size is reached.
    void fit()
    {
        constexpr int kSmallestPixelSize = 7;
        m_fitting = true;
        const QFont wanted = m_label->parentWidget()->font();
        QFont trial = wanted;
        // QFontInfo gives the size really used, also for a font set in points, where
        // QFont::pixelSize() would return -1.
        int pixels = QFontInfo(trial).pixelSize();
        // With room for 120 pixels and a text 150 wide at size 15, shrinking in proportion, the
        // widths run 140, 130, 120, and the loop stops at size 12, since 120 is not more than 120.
        // At size 7 it ends even if the text is still too wide.
        while (QFontMetrics(trial).horizontalAdvance(m_label->text()) > m_room
            && pixels > kSmallestPixelSize) {
            trial.setPixelSize(--pixels);
        }
        // Only the size is the label's own; family and style keep following the window.
        QFont own;
        // If nothing was shrunk, the font stays without a size of its own, and setting it also
        // removes a size left from an earlier fit.
        if (pixels != QFontInfo(wanted).pixelSize()) {
            own.setPixelSize(pixels);
        }
        m_label->setFont(own);
        // Measured here: the filter runs before the label has dropped its old size hint.
        m_label->resize(QFontMetrics(m_label->font()).size(Qt::TextSingleLine, m_label->text()));
        m_fitting = false;
    }

    TLabel* m_label;
    int m_room;
    // True while fit() runs; marks the font changes it causes itself.
    bool m_fitting = false;
};
} // namespace

// The order of the base classes in the header matters: the form and the engine are constructed
// before the board and the printing part, which are handed the form and the engine's level here.
// The lambda lets printing fetch the captions when it needs them, so it is not tied to the board
// as it is now.
Tw_Sudoku::Tw_Sudoku(const widgets::Services& services, QWidget* parent)
    : TForm(parent)
    , TSudokuBoard(static_cast<widgets::TForm&>(*this))
    , TSudokuDruck(
          services, [this] { return BoardCaptions(); }, TSudokuEngine::Schwierigkeitsgrad())
    , THelpLauncher(services)
{
    // Done before any child exists. Open_Info later gets the services back through
    // ServicesFor(this).
    widgets::ProvideServices(this, services);
    setObjectName(QStringLiteral("w_Sudoku"));
    SetCaption(QStringLiteral("VORLIK Sudoku"));
    SetHelpContext(1);
    SetKeyPreview(true);
    QIcon programIcon;
    for (const int size : { 16, 32, 48 }) {
        programIcon.addPixmap(QPixmap::fromImage(icon::render(size)));
    }
    setWindowIcon(programIcon);

    // The order is needed: the actions use ImageList_24, the menu uses ImageList_16 and the
    // actions, and the header and footer buttons use the actions. Moved up, a call would pass on
    // pointers that are still null.
    createPictures();
    createActions();
    createMenu();
    createHeader();
    createFooter();
    TSpielfeld* board = CreateBoard(ClientArea());
    board->SetAlign(TAlign::alClient);

    // The keyboard focus runs through the header, the board (one stop) and the footer.
    setTabOrder(btn_Neu, btn_Wiederholen);
    setTabOrder(btn_Wiederholen, btn_Loesung);
    setTabOrder(btn_Loesung, cbo_Schwierigkeit);
    // The board lies between header and footer in the chain, so both panels and the board must
    // have been created by now.
    setTabOrder(cbo_Schwierigkeit, board);
    setTabOrder(board, btn_Pruefen);
    setTabOrder(btn_Pruefen, btn_Beenden);

    // Of the 570 rows the header takes 50 and the footer, from 520, another 50, which leaves 470
    // for the board.
    SetClientSize(468, 570);
    move(400, 179);

    // This event and OnClose have parameters besides the sender, so they need lambdas; handler()
    // only fits the plain form.
    OnKeyDown = [this](TObject* Sender, std::uint16_t& Key, widgets::TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    OnClose = [this](TObject* Sender, widgets::TCloseAction& CloseAction) {
        FormClose(Sender, CloseAction);
    };
    // Called directly and last, because it reads the difficulty box, clears the status label and
    // sets up the board's cells.
    FormCreate(this);
}

Tw_Sudoku::~Tw_Sudoku() = default;

// Both lists are filled in the same order, because one image index of an action must mean the same
// picture in the 24 pixel list of the actions and the 16 pixel list of the menu.
void Tw_Sudoku::createPictures()
{
    ImageList_24 = new TImageList(this, QStringLiteral("ImageList_24"), 24, 24);
    ImageList_16 = new TImageList(this, QStringLiteral("ImageList_16"), 16, 16);
    for (int index = 0; index < kPictureCount; ++index) {
        ImageList_24->Add(PaintPicture(index, 24), PictureIcon(index));
        ImageList_16->Add(PaintPicture(index, 16), PictureIcon(index));
    }
    InsertComponent(ImageList_24);
    InsertComponent(ImageList_16);
}

// Creates an action, adds it to ActionList1 and registers it with the window. The image index
// counts as in pictures.h, so 9 is the arrow curving back. The letter becomes the Ctrl shortcut:
// 'N' gives Ctrl+N. ActionList1 must exist already.
TAction* Tw_Sudoku::createAction(const QString& name, const QString& caption, const QString& hint,
    int imageIndex, char shortCutLetter, std::int32_t helpContext, TNotifyEvent onExecute)
{
    auto* action = new TAction(ActionList1, name);
    action->SetCategory(QStringLiteral("Menue"));
    action->SetCaption(caption);
    action->SetHint(hint);
    action->SetImageIndex(imageIndex);
    action->SetShortCut(widgets::CtrlShortCut(shortCutLetter));
    action->SetHelpContext(helpContext);
    action->OnExecute = onExecute;
    ActionList1->Add(action);
    InsertComponent(action);
    return action;
}

// In each caption the letter after the ampersand is also the shortcut letter, as in "Be&enden"
// with 'E'; change the two together.
void Tw_Sudoku::createActions()
{
    ActionList1 = new TActionList(this, QStringLiteral("ActionList1"));
    ActionList1->SetImages(ImageList_24);
    InsertComponent(ActionList1);

    act_Beenden = createAction(QStringLiteral("act_Beenden"), QStringLiteral("Be&enden"),
        QStringLiteral("Beendet das Programm."), 0, 'E', 25,
        handler<&Tw_Sudoku::act_BeendenExecute>(this));
    act_Pruefen = createAction(QStringLiteral("act_Pruefen"), QStringLiteral("&Prüfen"),
        QStringLiteral("Prüft die eingetragenen Zahlen auf Richtigkeit."), 7, 'P', 25,
        handler<&Tw_Sudoku::act_PruefenExecute>(this));
    act_Aufloesen = createAction(QStringLiteral("act_Aufloesen"), QStringLiteral("&Aufloesen"),
        QStringLiteral("Zeigt die richtige Lösung an."), 1, 'A', 25,
        handler<&Tw_Sudoku::act_AufloesenExecute>(this));
    act_Spiel_Wiederholen = createAction(QStringLiteral("act_Spiel_Wiederholen"),
        QStringLiteral("&Wiederholen"), QStringLiteral("Startet das gerade gespielte Spiel neu."),
        9, 'W', 25, handler<&Tw_Sudoku::act_Spiel_WiederholenExecute>(this));
    act_Spiel_Neu = createAction(QStringLiteral("act_Spiel_Neu"), QStringLiteral("&Neues Spiel"),
        QStringLiteral("Generiert ein neues Spiel."), 8, 'N', 25,
        handler<&Tw_Sudoku::act_Spiel_NeuExecute>(this));
    act_Felder_Leeren
        = createAction(QStringLiteral("act_Felder_Leeren"), QStringLiteral("&Felder leeren"),
            QStringLiteral("Eingabefelder leeren um selber Zahlen einzugeben."), 6, 'F', 27,
            handler<&Tw_Sudoku::act_Felder_LeerenExecute>(this));
    act_Drucken = createAction(QStringLiteral("act_Drucken"), QStringLiteral("&Drucken"),
        QStringLiteral("Generiert einen Report um das angezeigte Sudoku auszudrucken."), 2, 'D', 27,
        handler<&Tw_Sudoku::act_DruckenExecute>(this));
    act_Info = createAction(QStringLiteral("act_Info"), QStringLiteral("&Info"),
        QStringLiteral("Informationen zur Programmversion."), 5, 'I', 27,
        handler<&Tw_Sudoku::act_InfoExecute>(this));
    act_Hilfe = createAction(QStringLiteral("act_Hilfe"), QStringLiteral("&Hilfe"),
        QStringLiteral("Öffnet die Hilfe-Anwendung."), 4, 'H', 27,
        handler<&Tw_Sudoku::act_HilfeExecute>(this));
    act_Handbuch = createAction(QStringLiteral("act_Handbuch"), QStringLiteral("Hand&buch"),
        QStringLiteral("Startet die Dokumentation zum Programm."), 3, 'B', 27,
        handler<&Tw_Sudoku::act_HandbuchExecute>(this));
    // Ctrl+W belongs to this action as well; the menu's first match, the repeat command,
    // always wins, so the rules window opens only from its menu item.
    act_Wie_Geht_Sudoku
        = createAction(QStringLiteral("act_Wie_Geht_Sudoku"), QStringLiteral("&Wie geht Sudoku"),
            QStringLiteral("Zeigt ein Fenster mit den Regel eines Sudoku."), 4, 'W', 27,
            handler<&Tw_Sudoku::act_Wie_Geht_SudokuExecute>(this));
}

// Adds an item at the end of the given menu, so the order of the calls is the order on screen. A
// null action makes a separator, whose caption is "-", as for N1. mnu_Main must have been created
// before.
TMenuItem* Tw_Sudoku::createMenuItem(TMenuItem* parent, const QString& name, TAction* action)
{
    auto* item = new TMenuItem(mnu_Main, name);
    if (action) {
        item->SetAction(action);
    } else {
        item->SetCaption(QStringLiteral("-"));
    }
    parent->Add(item);
    InsertComponent(item);
    return item;
}

void Tw_Sudoku::createMenu()
{
    mnu_Main = new TMainMenu(this, QStringLiteral("mnu_Main"));
    mnu_Main->SetImages(ImageList_16);
    InsertComponent(mnu_Main);

    mnu_Main_Sudoku = new TMenuItem(mnu_Main, QStringLiteral("mnu_Main_Sudoku"));
    mnu_Main_Sudoku->SetCaption(QStringLiteral("&Sudoku"));
    mnu_Main_Sudoku->SetHelpContext(27);
    mnu_Main->Add(mnu_Main_Sudoku);
    InsertComponent(mnu_Main_Sudoku);
    mnu_Sudoku_Neu
        = createMenuItem(mnu_Main_Sudoku, QStringLiteral("mnu_Sudoku_Neu"), act_Spiel_Neu);
    // Set after createMenuItem has attached the action, so this item has its own click handler
    // while btn_Neu works through the action.
    mnu_Sudoku_Neu->OnClick = handler<&Tw_Sudoku::mnu_Sudoku_NeuClick>(this);
    mnu_Sudoku_SpielWiederholen = createMenuItem(
        mnu_Main_Sudoku, QStringLiteral("mnu_Sudoku_SpielWiederholen"), act_Spiel_Wiederholen);
    mnu_Sudoku_Loesen
        = createMenuItem(mnu_Main_Sudoku, QStringLiteral("mnu_Sudoku_Loesen"), act_Aufloesen);
    mnu_Sudoku_Pruefen
        = createMenuItem(mnu_Main_Sudoku, QStringLiteral("mnu_Sudoku_Pruefen"), act_Pruefen);
    mnu_Sudoku_FelderLeeren = createMenuItem(
        mnu_Main_Sudoku, QStringLiteral("mnu_Sudoku_FelderLeeren"), act_Felder_Leeren);
    mnu_Sudoku_FelderLeeren->OnClick = handler<&Tw_Sudoku::mnu_Sudoku_FelderLeerenClick>(this);
    N1 = createMenuItem(mnu_Main_Sudoku, QStringLiteral("N1"), nullptr);
    mnu_Sudoku_Drucken
        = createMenuItem(mnu_Main_Sudoku, QStringLiteral("mnu_Sudoku_Drucken"), act_Drucken);
    N2 = createMenuItem(mnu_Main_Sudoku, QStringLiteral("N2"), nullptr);
    mnu_Sudoku_Beenden
        = createMenuItem(mnu_Main_Sudoku, QStringLiteral("mnu_Sudoku_Beenden"), act_Beenden);

    mnu_Main_Hilfe = new TMenuItem(mnu_Main, QStringLiteral("mnu_Main_Hilfe"));
    mnu_Main_Hilfe->SetCaption(QStringLiteral("&Hilfe"));
    mnu_Main_Hilfe->SetHelpContext(27);
    mnu_Main->Add(mnu_Main_Hilfe);
    InsertComponent(mnu_Main_Hilfe);
    mnu_Hilfe_WieGehtSudoku = createMenuItem(
        mnu_Main_Hilfe, QStringLiteral("mnu_Hilfe_WieGehtSudoku"), act_Wie_Geht_Sudoku);
    mnu_Hilfe_Handbuch
        = createMenuItem(mnu_Main_Hilfe, QStringLiteral("mnu_Hilfe_Handbuch"), act_Handbuch);
    mnu_Hilfe_Hilfe = createMenuItem(mnu_Main_Hilfe, QStringLiteral("mnu_Hilfe_Hilfe"), act_Hilfe);
    N3 = createMenuItem(mnu_Main_Hilfe, QStringLiteral("N3"), nullptr);
    mnu_Hilfe_Info = createMenuItem(mnu_Main_Hilfe, QStringLiteral("mnu_Hilfe_Info"), act_Info);

    SetMenu(mnu_Main);
}

// The position is relative to the panel: 5 from the top and 40 high leaves 5 below in a panel of
// 50. In the header, 135 plus 100 ends at 235, 5 pixels before the next button at 240. The action
// must exist before the call.
TBitBtn* Tw_Sudoku::createButton(QWidget* parent, const QString& name, int left, TAction* action)
{
    auto* button = new TBitBtn(parent, name);
    button->SetBounds(left, 5, 100, 40);
    button->SetAction(action);
    InsertComponent(button);
    return button;
}

void Tw_Sudoku::createHeader()
{
    p_Kopf = new TPanel(ClientArea(), QStringLiteral("p_Kopf"));
    p_Kopf->SetBounds(0, 0, 468, 50);
    p_Kopf->SetHelpContext(25);
    p_Kopf->SetAlign(TAlign::alTop);
    InsertComponent(p_Kopf);

    lbl_Schwierigkeit = new TLabel(p_Kopf, QStringLiteral("lbl_Schwierigkeit"));
    lbl_Schwierigkeit->SetCaption(QStringLiteral("Schwierigkeitsgrad:"));
    lbl_Schwierigkeit->move(10, 5);
    // Up to 5 pixels before btn_Neu.
    new LabelFit(lbl_Schwierigkeit, 135 - 5 - 10);
    InsertComponent(lbl_Schwierigkeit);

    cbo_Schwierigkeit = new TComboBox(p_Kopf, QStringLiteral("cbo_Schwierigkeit"));
    cbo_Schwierigkeit->SetBounds(10, 21, 86, 23);
    QStringList levels;
    // An entry's position is the level number that NeuesSpiel hands to GeneratePuzzle, so the
    // names must stay in the order of kLevelNames, unsorted.
    for (const char* name : kLevelNames) {
        levels << QString::fromUtf8(name);
    }
    cbo_Schwierigkeit->SetItems(levels);
    // Selects the second level at the start; the items must be in the box first.
    cbo_Schwierigkeit->SetItemIndex(1);
    cbo_Schwierigkeit->SetHelpContext(26);
    cbo_Schwierigkeit->SetAnchors(akRight | akBottom);
    InsertComponent(cbo_Schwierigkeit);

    btn_Neu = createButton(p_Kopf, QStringLiteral("btn_Neu"), 135, act_Spiel_Neu);
    btn_Wiederholen
        = createButton(p_Kopf, QStringLiteral("btn_Wiederholen"), 240, act_Spiel_Wiederholen);
    // Starts from the button's present font, so weight and style stay; only family and size are
    // replaced. Qt takes the first family in the list that is installed.
    QFont tahoma = btn_Wiederholen->font();
    tahoma.setFamilies(
        { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif") });
    tahoma.setPixelSize(11);
    btn_Wiederholen->setFont(tahoma);
    btn_Wiederholen->SetFontColor(widgets::clWindowText);
    btn_Loesung = createButton(p_Kopf, QStringLiteral("btn_Loesung"), 355, act_Aufloesen);
}

void Tw_Sudoku::createFooter()
{
    p_Fuss = new TPanel(ClientArea(), QStringLiteral("p_Fuss"));
    p_Fuss->SetBounds(0, 520, 468, 50);
    p_Fuss->SetHelpContext(25);
    p_Fuss->SetAlign(TAlign::alBottom);
    p_Fuss->OnClick = handler<&Tw_Sudoku::p_FussClick>(this);
    InsertComponent(p_Fuss);

    btn_Pruefen = createButton(p_Fuss, QStringLiteral("btn_Pruefen"), 10, act_Pruefen);

    lbl_Pruefergebnis = new TLabel(p_Fuss, QStringLiteral("lbl_Pruefergebnis"));
    lbl_Pruefergebnis->SetBounds(112, 16, 244, 16);
    lbl_Pruefergebnis->setAlignment(Qt::AlignCenter);
    QFont statusFont = lbl_Pruefergebnis->font();
    statusFont.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
        QStringLiteral("Sans Serif") });
    statusFont.setPixelSize(13);
    lbl_Pruefergebnis->setFont(statusFont);
    lbl_Pruefergebnis->SetFontColor(widgets::clWindowText);
    lbl_Pruefergebnis->SetAnchors(akLeft | akTop | akRight);
    InsertComponent(lbl_Pruefergebnis);
    // Readers find it as the window's status bar, and hear the verdicts through it.
    widgets::MacheStatuszeile(lbl_Pruefergebnis);

    btn_Beenden = createButton(p_Fuss, QStringLiteral("btn_Beenden"), 355, act_Beenden);
    btn_Beenden->SetAnchors(akTop | akRight);
    SetCancelControl(btn_Beenden);
}

// ---------------------------------------------------------------------------------------

void Tw_Sudoku::FormCreate(TObject*)
{
    FHilfeDatei = QStringLiteral("sudoku.chm");
    if (auto* app = widgets::Application()) {
        // The path is built from the program's own folder, so the help file is found whatever the
        // working directory is.
        app->SetHelpFile(QDir(QCoreApplication::applicationDirPath()).filePath(FHilfeDatei));
    }
    // The cast keeps the low 32 bits of the clock count, the part that changes fastest, so two
    // starts hardly share a seed. For repeatable games call Randomize again after construction, as
    // the screenshot tool does with 2026.
    Randomize(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    Init();
    GetSchwierigkeitsgrad(cbo_Schwierigkeit->ItemIndex());
    lbl_Pruefergebnis->SetCaption(QString());
    InitFelder();
    InitHilfszahlen();
}

// Asks for the window to be freed on closing. This suits main.cpp, which creates it with new and
// never deletes it; a window on the stack, as in the screenshot tool, must not be closed this way.
void Tw_Sudoku::FormClose(TObject*, widgets::TCloseAction& CloseAction)
{
    CloseAction = widgets::TCloseAction::caFree;
}

// Answers F1 only and leaves other keys untouched. Without a focused control there is no topic to
// choose, so nothing opens.
void Tw_Sudoku::FormKeyDown(TObject*, std::uint16_t& Key, widgets::TShiftState)
{
    if (Key != widgets::VK_F1) {
        return;
    }
    QWidget* focused = ActiveControl();
    if (!focused) {
        return;
    }
    // A focused button always opens topic 25, the one of header and footer; for other controls the
    // topic is looked up from the control.
    const std::int32_t HelpID
        = dynamic_cast<TBitBtn*>(focused) ? 25 : widgets::HelpContextOf(focused);
    LaunchCHMHelp(HelpID);
}

void Tw_Sudoku::p_FussClick(TObject*) { }

void Tw_Sudoku::act_BeendenExecute(TObject*)
{
    close();
}
void Tw_Sudoku::act_PruefenExecute(TObject*)
{
    PruefeSudoku();
    sayVerdict();
}
// The order counts: Aufloesen writes its verdict, solved or no solution, to the status label, and
// sayVerdict reads it from there.
void Tw_Sudoku::act_AufloesenExecute(TObject*)
{
    Aufloesen();
    sayVerdict();
}
// SpielWiederholen empties the status label, so there is no verdict to read out and a fixed text
// is spoken instead.
void Tw_Sudoku::act_Spiel_WiederholenExecute(TObject*)
{
    SpielWiederholen();
    widgets::Ansage(QStringLiteral("Spiel wiederholt"));
}
void Tw_Sudoku::act_Spiel_NeuExecute(TObject*)
{
    NeuesSpiel();
    sayNewGame();
}
void Tw_Sudoku::act_Felder_LeerenExecute(TObject*)
{
    InitFelder();
    widgets::Ansage(QStringLiteral("Felder geleert"));
}
void Tw_Sudoku::act_DruckenExecute(TObject*)
{
    Drucken();
}
void Tw_Sudoku::act_InfoExecute(TObject*)
{
    Open_Info();
}
void Tw_Sudoku::act_HilfeExecute(TObject*)
{
    Open_Hilfe();
}
void Tw_Sudoku::act_HandbuchExecute(TObject*)
{
    Open_Handbuch();
}
void Tw_Sudoku::act_Wie_Geht_SudokuExecute(TObject*)
{
    Open_Spielregeln();
}
void Tw_Sudoku::mnu_Sudoku_NeuClick(TObject*)
{
    NeuesSpiel();
    sayNewGame();
}

void Tw_Sudoku::sayVerdict()
{
    // The label shows the verdict; a reader hears it at once, also when it is the same again.
    widgets::Ansage(lbl_Pruefergebnis->Caption());
}

// Speaks the level from the box's current text, which is the level just played only when called
// right after NeuesSpiel. With "leicht" chosen it says "Neues Spiel, leicht".
void Tw_Sudoku::sayNewGame()
{
    widgets::Ansage(QStringLiteral("Neues Spiel, ") + cbo_Schwierigkeit->currentText());
}
// Makes the same two calls as act_Felder_LeerenExecute, which the shortcut uses; a change to one
// belongs in the other too. The same holds for mnu_Sudoku_NeuClick and act_Spiel_NeuExecute.
void Tw_Sudoku::mnu_Sudoku_FelderLeerenClick(TObject*)
{
    InitFelder();
    widgets::Ansage(QStringLiteral("Felder geleert"));
}

void Tw_Sudoku::btn_NeuClick(TObject*)
{
    NeuesSpiel();
}
void Tw_Sudoku::btn_WiederholenClick(TObject*)
{
    SpielWiederholen();
}
void Tw_Sudoku::btn_LoesungClick(TObject*)
{
    Aufloesen();
}
void Tw_Sudoku::btn_PruefenClick(TObject*)
{
    PruefeSudoku();
}
void Tw_Sudoku::btn_BeendenClick(TObject*)
{
    close();
}
void Tw_Sudoku::mnu_Sudoku_SpielWiederholenClick(TObject*)
{
    SpielWiederholen();
}
void Tw_Sudoku::mnu_Sudoku_LoesenClick(TObject*)
{
    Aufloesen();
}
void Tw_Sudoku::mnu_Sudoku_PruefenClick(TObject*)
{
    PruefeSudoku();
}
void Tw_Sudoku::mnu_Sudoku_DruckenClick(TObject*)
{
    Drucken();
}
void Tw_Sudoku::mnu_Sudoku_BeendenClick(TObject*)
{
    close();
}
void Tw_Sudoku::mnu_Hilfe_HandbuchClick(TObject*)
{
    Open_Handbuch();
}
void Tw_Sudoku::mnu_Hilfe_HilfeClick(TObject*)
{
    Open_Hilfe();
}
void Tw_Sudoku::mnu_Hilfe_InfoClick(TObject*)
{
    Open_Info();
}
void Tw_Sudoku::mnu_Hilfe_WieGehtSudokuClick(TObject*) { }

} // namespace vorlik
