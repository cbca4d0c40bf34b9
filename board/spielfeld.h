#pragma once
// p_Mitte, the panel that holds the nine blocks, and the board's second way in: the keyboard.
//
// The board is one stop in the window's Tab order. While it has the focus, one cell carries a
// focus frame (the cursor, row 1 column 1 at first, afterwards the cell last visited); a click
// on a cell moves it there as well. Keys never change a panel themselves: they press the same
// handlers the mouse does, so a cell behaves exactly as if the player had clicked:
//
//   digit k (main row or keypad)   double-click on mark k, after opening a closed cell
//   Ctrl+digit k                   click on mark k, after opening a closed cell
//   Delete, Backspace              double-click on the digit of a closed cell
//   Space, Enter                   double-click on a closed cell (opens it); an open cell
//                                  closes again without a digit
//
// Givens (no double-click handler) and cells the solve command left at "X" take no input.
// Escape, F1 and the window's Ctrl+letter shortcuts are the window's: they never reach here.
//
// The board is also what a screen reader sees of the game: a table "Spielfeld" of 81 cells
// (see spielfeldaccessible.h). It tells the reader when the cursor moves and when the content
// or colour of a cell has changed, once per change and after the command that made it.

#include "board/brettindex.h"
#include "board/spielfarben.h"
#include "widgets/tpanel.h"

#include <QPointer>
#include <QString>

#include <array>
#include <bitset>

class QFocusFrame;

namespace vorlik {

using widgets::TPanel;

class TSpielfeld : public TPanel
{
public:
    TSpielfeld(QWidget* parent, const QString& name);
    // The blocks with their cells go first, while the board and its index still stand: no
    // panel ever reads through a board that is half gone.
    ~TSpielfeld() override;

    // Where each panel of the board stands; the board's builder fills it as it adds the
    // panels, and nothing else may change it.
    TBrettIndex& Index() { return m_index; }
    const TBrettIndex& Index() const { return m_index; }

    // Connects the cells of the finished panel tree: clicks move the cursor, changes are
    // announced. Runs once, after the index holds the nine blocks with their cells.
    void VerbindeZellen();

    // The cell under the cursor, row and column 1..9.
    int AktZeile() const { return m_row; }
    int AktSpalte() const { return m_column; }
    void SetzeCursor(int I, int J);

    // The cell panel (p_<b>_<c>) of row I, column J, and the cell a panel of this board
    // belongs to (0, 0 for the board, its blocks and anything else).
    QWidget* Zelle(int I, int J) const;
    std::pair<int, int> ZelleVon(const QObject* panel) const;

    // What a screen reader finds of a cell. Its name is what it shows ("5", "X", "leer"), so
    // a reader's review of the screen reads the digits row by row; its description is its
    // place and state ("Zeile 3, Spalte 7, vorgegeben", "Zeile 1, Spalte 2, Hilfszahlen 1 4
    // 7", "Zeile 9, Spalte 9, rot markiert").
    QString ZellenName(int I, int J) const;
    QString ZellenBeschreibung(int I, int J) const;
    // The cell's content and state as a reader hears a change of it: "5, vorgegeben",
    // "leer, Hilfszahlen 1 4 7", "3, rot markiert".
    QString ZellenZustand(int I, int J) const;
    bool IstVorgabe(int I, int J) const;

    // The shades the board paints in, for the desktop's current scheme.
    const TSpielfarben& Farben() const;

protected:
    QColor PaintColor(widgets::TColor color) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The handlers behind the keys.
    bool takesInput(TPanel* zahl) const;
    TPanel* mark(int I, int J, int k) const;
    void openIfClosed(TPanel* zahl);
    // The mark k of the focused cell, the cell opened first; nothing where the cell takes no input.
    TPanel* openedMark(int k);
    void writeDigit(int k);
    void toggleMark(int k);
    void eraseDigit();
    void openOrClose();

    void placeFrame();
    void announceFocus();
    void cellChanged(QObject* panel);
    void announceChanges();

    TBrettIndex m_index;
    int m_row = 1;
    int m_column = 1;
    QPointer<QFocusFrame> m_frame;
    // Cells whose content or colour changed since the last announcement, row-major, and
    // what was last said about each.
    std::bitset<81> m_changed;
    bool m_announcePending = false;
    bool m_known = false;
    // The changes since the last announcement came from a key on the board.
    bool m_byKey = false;
    std::array<QString, 81> m_said;
    // The shades, worked out again when the desktop's scheme changes.
    mutable TSpielfarben m_farben;
    mutable qint64 m_farbenFuer = -1;
};

} // namespace vorlik
