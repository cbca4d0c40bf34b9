#include "board/spielfeld.h"

#include "board/spielfeldaccessible.h"
#include "widgets/tansage.h"
#include "widgets/tcolor.h"

#include <QAccessible>
#include <QFocusFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStringList>

namespace vorlik {

namespace {
// The cursor's frame. It lies above the board, over the frame of the cell under the cursor,
// and lets the mouse through. Being a focus frame, it is no part of what screen readers see.
class TFokusRahmen : public QFocusFrame
{
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A thick ring in the selection colour with a thin line of the text colour inside it,
        // visible on the light and on the grey blocks, on red cells and in dark schemes alike.
        QPainter painter(this);
        const QRect r = rect();
        const QColor ring = palette().color(QPalette::Active, QPalette::Highlight);
        const QColor line = palette().color(QPalette::Active, QPalette::Text);
        constexpr int kRing = 3;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), kRing), ring);
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - kRing, r.width(), kRing), ring);
        painter.fillRect(QRect(r.left(), r.top(), kRing, r.height()), ring);
        painter.fillRect(QRect(r.right() + 1 - kRing, r.top(), kRing, r.height()), ring);
        painter.setPen(line);
        painter.drawRect(r.adjusted(kRing, kRing, -kRing - 1, -kRing - 1));
    }
};

int cellIndex(int I, int J)
{
    return 9 * (I - 1) + (J - 1);
}

// The marks a cell's description lists ("leer, Hilfszahlen 1 4 7"); none when it is closed.
QStringList marksOf(const QString& description)
{
    static const QString kMarks = QStringLiteral("Hilfszahlen ");
    for (const QString& part : description.split(QStringLiteral(", "))) {
        if (part.startsWith(kMarks)) {
            return part.mid(kMarks.size()).split(u' ');
        }
    }
    return {};
}

// A cell's state as ZellenZustand says it ("5, vorgegeben, rot markiert") in the two parts a
// reader is given: what the cell shows, its name ("5"), and the states after it ("vorgegeben,
// rot markiert"), which its description tells after its place.
QString shownPart(const QString& state)
{
    return state.section(QStringLiteral(", "), 0, 0);
}

QString statesPart(const QString& state)
{
    return state.section(QStringLiteral(", "), 1);
}

bool isOpen(const QString& description)
{
    return description.contains(QStringLiteral("Hilfszahlen"));
}

// What a reader hears when the focused cell changes from `before` to `after`: a mark struck
// or brought back by itself, else the cell as it is now ("9", "leer", its marks when opened).
QString changeOnFocusedCell(const QString& before, const QString& after)
{
    if (isOpen(before) && isOpen(after) && shownPart(before) == shownPart(after)) {
        const QStringList was = marksOf(before);
        const QStringList now = marksOf(after);
        QStringList said;
        for (const QString& k : was) {
            if (!now.contains(k)) {
                said << QStringLiteral("Hilfszahl %1 gestrichen").arg(k);
            }
        }
        for (const QString& k : now) {
            if (!was.contains(k)) {
                said << QStringLiteral("Hilfszahl %1 wieder da").arg(k);
            }
        }
        if (!said.isEmpty()) {
            return said.join(QStringLiteral(", "));
        }
    }
    return after;
}

// The digit a key stands for, 1..9, or 0; the keypad's digits count as well.
int digitOfKey(int key)
{
    return key >= Qt::Key_1 && key <= Qt::Key_9 ? key - Qt::Key_0 : 0;
}
} // namespace

TSpielfeld::TSpielfeld(QWidget* parent, const QString& name)
    : TPanel(parent, name)
{
    // One stop in the Tab order; a click on a cell gives the board the focus as well.
    setFocusPolicy(Qt::StrongFocus);
    InstallSpielfeldAccessibility();
}

TSpielfeld::~TSpielfeld()
{
    // The frame lives beside the board, in the board's parent.
    delete m_frame.data();
    std::array<TPanel*, 9> waben {};
    for (int b = 1; b <= 9; ++b) {
        waben.at(static_cast<std::size_t>(b - 1)) = m_index.Wabe(b);
    }
    m_index.Leeren();
    for (TPanel* wabe : waben) {
        delete wabe;
    }
}

void TSpielfeld::VerbindeZellen()
{
    const widgets::TNotifyEvent onChange
        = widgets::TNotifyEvent::Bind<&TSpielfeld::cellChanged>(this);
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            m_index.Zelle(I, J)->installEventFilter(this);
            std::array<TPanel*, 10> panels { m_index.Zahl(I, J) };
            for (int k = 1; k <= 9; ++k) {
                panels.at(static_cast<std::size_t>(k)) = m_index.Hilfszahl(I, J, k);
            }
            for (TPanel* panel : panels) {
                panel->installEventFilter(this);
                panel->OnChange = onChange;
            }
        }
    }
}

QWidget* TSpielfeld::Zelle(int I, int J) const
{
    return m_index.Zelle(I, J);
}

std::pair<int, int> TSpielfeld::ZelleVon(const QObject* panel) const
{
    const TFeldOrt ort = m_index.Ort(panel);
    return { ort.I, ort.J };
}

QString TSpielfeld::ZellenName(int I, int J) const
{
    return shownPart(ZellenZustand(I, J));
}

QString TSpielfeld::ZellenBeschreibung(int I, int J) const
{
    if (!m_index.Zahl(I, J)) {
        return QString();
    }
    const QString place = QStringLiteral("Zeile %1, Spalte %2").arg(I).arg(J);
    const QString states = statesPart(ZellenZustand(I, J));
    return states.isEmpty() ? place : place + QStringLiteral(", ") + states;
}

bool TSpielfeld::IstVorgabe(int I, int J) const
{
    const TPanel* zahl = m_index.Zahl(I, J);
    return zahl && !zahl->OnDblClick;
}

QString TSpielfeld::ZellenZustand(int I, int J) const
{
    TPanel* zahl = m_index.Zahl(I, J);
    if (!zahl) {
        return QString();
    }
    QStringList parts;
    const bool open = !zahl->Visible();
    parts << (zahl->Caption().isEmpty() ? QStringLiteral("leer") : zahl->Caption());
    if (IstVorgabe(I, J)) {
        parts << QStringLiteral("vorgegeben");
    }
    if (open) {
        QStringList marks;
        for (int k = 1; k <= 9; ++k) {
            const TPanel* m = mark(I, J, k);
            if (m && !m->Caption().isEmpty()) {
                marks << QString::number(k);
            }
        }
        parts << (marks.isEmpty() ? QStringLiteral("keine Hilfszahlen")
                                  : QStringLiteral("Hilfszahlen ") + marks.join(u' '));
    } else if (zahl->Color() == widgets::clRed) {
        // An open cell shows its marks in the block colour: the red is out of sight.
        parts << QStringLiteral("rot markiert");
    }
    return parts.join(QStringLiteral(", "));
}

const TSpielfarben& TSpielfeld::Farben() const
{
    const QPalette palette = QGuiApplication::palette();
    if (palette.cacheKey() != m_farbenFuer) {
        m_farben = SpielfarbenFuer(palette);
        m_farbenFuer = palette.cacheKey();
    }
    return m_farben;
}

QColor TSpielfeld::PaintColor(widgets::TColor color) const
{
    return Farben().Farbe(color);
}

void TSpielfeld::SetzeCursor(int I, int J)
{
    I = std::clamp(I, 1, 9);
    J = std::clamp(J, 1, 9);
    if (I == m_row && J == m_column) {
        return;
    }
    m_row = I;
    m_column = J;
    placeFrame();
    if (hasFocus()) {
        announceFocus();
    }
}

// ---------------------------------------------------------------------------------------
// Keys

bool TSpielfeld::takesInput(TPanel* zahl) const
{
    // A given has no double-click handler; an "X" is the solve command's verdict, not the
    // player's entry.
    return zahl && zahl->OnDblClick && !(zahl->Visible() && zahl->Caption() == QLatin1String("X"));
}

TPanel* TSpielfeld::mark(int I, int J, int k) const
{
    return m_index.Hilfszahl(I, J, k);
}

void TSpielfeld::openIfClosed(TPanel* zahl)
{
    if (zahl->Visible()) {
        zahl->DblClick();
    }
}

TPanel* TSpielfeld::openedMark(int k)
{
    TPanel* zahl = m_index.Zahl(m_row, m_column);
    if (!takesInput(zahl)) {
        return nullptr;
    }
    openIfClosed(zahl);
    return mark(m_row, m_column, k);
}

void TSpielfeld::writeDigit(int k)
{
    if (TPanel* m = openedMark(k)) {
        // The mouse's double-click: its first press is a click.
        m->Click();
        m->DblClick();
    }
}

void TSpielfeld::toggleMark(int k)
{
    if (TPanel* m = openedMark(k)) {
        m->Click();
    }
}

void TSpielfeld::eraseDigit()
{
    TPanel* zahl = m_index.Zahl(m_row, m_column);
    if (takesInput(zahl) && zahl->Visible() && !zahl->Caption().isEmpty()) {
        zahl->DblClick();
    }
}

void TSpielfeld::openOrClose()
{
    TPanel* zahl = m_index.Zahl(m_row, m_column);
    if (!takesInput(zahl)) {
        return;
    }
    if (zahl->Visible()) {
        zahl->DblClick();
    } else {
        // Closing without a digit: the value panel comes back with the empty caption the
        // opening left; the marks stay as they are beneath it.
        zahl->SetVisible(true);
    }
}

void TSpielfeld::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const int digit = digitOfKey(key);
    // What a key does to the focused cell is said to a reader; what a command does to the
    // board (the check's red cells) is not, the command's verdict is. The changes are said
    // after the handler, so the mark is taken away after that.
    m_byKey = true;
    const auto keyDone = qScopeGuard([this] {
        QMetaObject::invokeMethod(
            this, [this] { m_byKey = false; }, Qt::QueuedConnection);
    });
    if (mods == Qt::NoModifier) {
        if (digit != 0) {
            writeDigit(digit);
            return;
        }
        switch (key) {
        case Qt::Key_Left:
            SetzeCursor(m_row, m_column - 1);
            return;
        case Qt::Key_Right:
            SetzeCursor(m_row, m_column + 1);
            return;
        case Qt::Key_Up:
            SetzeCursor(m_row - 1, m_column);
            return;
        case Qt::Key_Down:
            SetzeCursor(m_row + 1, m_column);
            return;
        case Qt::Key_Home:
            SetzeCursor(m_row, 1);
            return;
        case Qt::Key_End:
            SetzeCursor(m_row, 9);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            eraseDigit();
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openOrClose();
            return;
        default:
            break;
        }
    } else if (mods == Qt::ControlModifier && digit != 0) {
        toggleMark(digit);
        return;
    }
    TPanel::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Focus frame

void TSpielfeld::placeFrame()
{
    QWidget* cell = Zelle(m_row, m_column);
    if (!m_frame || !cell) {
        return;
    }
    m_frame->setGeometry(QRect(cell->mapTo(parentWidget(), QPoint(0, 0)), cell->size()));
    m_frame->raise();
}

void TSpielfeld::focusInEvent(QFocusEvent* event)
{
    TPanel::focusInEvent(event);
    if (!m_frame && parentWidget()) {
        m_frame = new TFokusRahmen(parentWidget());
        m_frame->setObjectName(QStringLiteral("Fokusrahmen"));
    }
    placeFrame();
    if (m_frame) {
        m_frame->show();
    }
    // Qt tells readers that the board (the table) has the focus after this handler; the cell
    // follows once that is done, so the reader ends up on the cell.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) {
                announceFocus();
            }
        },
        Qt::QueuedConnection);
}

void TSpielfeld::focusOutEvent(QFocusEvent* event)
{
    TPanel::focusOutEvent(event);
    if (m_frame) {
        m_frame->hide();
    }
}

void TSpielfeld::moveEvent(QMoveEvent* event)
{
    TPanel::moveEvent(event);
    placeFrame();
}

void TSpielfeld::resizeEvent(QResizeEvent* event)
{
    TPanel::resizeEvent(event);
    placeFrame();
}

bool TSpielfeld::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // Qt gives the board the focus on the press; the cursor follows the click.
        const auto [I, J] = ZelleVon(watched);
        if (I != 0) {
            SetzeCursor(I, J);
        }
    }
    return TPanel::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// What a screen reader hears

void TSpielfeld::announceFocus()
{
    if (!widgets::LeserHoertZu()) {
        return;
    }
    if (QAccessibleInterface* cell = SpielfeldZelleAccessible(this, m_row, m_column)) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TSpielfeld::cellChanged(QObject* panel)
{
    // The board keeps track of what it shows also while no reader listens, so a reader that
    // attaches later hears the next change as news.
    const auto [I, J] = ZelleVon(static_cast<QWidget*>(panel));
    if (I == 0) {
        return;
    }
    m_changed.set(static_cast<std::size_t>(cellIndex(I, J)));
    if (!m_announcePending) {
        // A command changes many panels of a cell, and many cells; the reader hears each
        // cell once, when the command is done.
        m_announcePending = true;
        QMetaObject::invokeMethod(
            this, [this] { announceChanges(); }, Qt::QueuedConnection);
    }
}

void TSpielfeld::announceChanges()
{
    m_announcePending = false;
    // What the board shows after its first set-up is what a reader finds; only later
    // changes are news.
    const bool news = m_known;
    m_known = true;
    const bool heard = widgets::LeserHoertZu();
    for (int I = 1; I <= 9; ++I) {
        for (int J = 1; J <= 9; ++J) {
            const auto index = static_cast<std::size_t>(cellIndex(I, J));
            if (news && !m_changed.test(index)) {
                continue;
            }
            QString text = ZellenZustand(I, J);
            if (text == m_said[index]) {
                continue;
            }
            if (heard && news && m_byKey && hasFocus() && I == m_row && J == m_column) {
                // The reader hears what the player did to the focused cell at once.
                widgets::Ansage(changeOnFocusedCell(m_said[index], text));
            }
            const bool renamed = shownPart(text) != shownPart(m_said[index]);
            const bool redescribed = statesPart(text) != statesPart(m_said[index]);
            m_said[index] = std::move(text);
            if (!news || !heard) {
                continue;
            }
            // Readers keep what they were told of a cell until they hear it changed; only
            // what changed is sent, as a whole board's worth of news floods a reader.
            if (QAccessibleInterface* cell = SpielfeldZelleAccessible(this, I, J)) {
                if (renamed) {
                    QAccessibleEvent named(cell, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&named);
                }
                if (redescribed) {
                    QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&changed);
                }
            }
        }
    }
    m_changed.reset();
}

} // namespace vorlik
