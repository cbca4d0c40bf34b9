/*
 * Flattens the board's tree of blocks, cells, value panels and marks into one table object with 81
 * cell children for a screen reader. Qt asks boardFactory for a widget's interface, and the
 * factory chooses the class by the widget's dynamic type. A reader gets down to a cell through
 * cellAt and SpielfeldZelleAccessible, and back up through the cell's parent, which skips the
 * block. No game state is kept here: names, descriptions and the cursor are read from TSpielfeld
 * at each call. Qt counts rows and columns from 0, the board from 1.
 */
#include "board/spielfeldaccessible.h"

#include "board/feldpanel.h"
#include "board/spielfeld.h"

#include <QAccessibleWidget>

namespace vorlik {

namespace {

class TSpielfeldAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TSpielfeldAccessible(TSpielfeld* feld)
        : QAccessibleWidget(feld, QAccessible::Table)
    { }

    // The table's rows and columns stay with the board and its cells, but readers are not
    // offered the table interface: with it, Orca reads all nine cells of a row whenever the
    // cursor enters another row, where a player wants to hear the one cell they arrived on.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Null hides the table although the class implements it. The table methods still work from
        // inside: child and focusChild both go through cellAt.
        return type == QAccessible::TableInterface ? nullptr
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("Spielfeld") : QAccessibleWidget::text(t);
    }

    int childCount() const override { return 81; }
    QAccessibleInterface* child(int index) const override
    {
        // Row-major: index 24 gives row 24 / 9 = 2 and column 24 % 9 = 6, which is row 3, column 7
        // on the board.
        return index >= 0 && index < 81 ? cellAt(index / 9, index % 9) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The widget test has to come before the static_cast below, since an interface may stand
        // for an object that is no widget, or for none.
        if (!child || !child->object() || !child->object()->isWidgetType()) {
            return -1;
        }
        const auto* cell = static_cast<const QWidget*>(child->object());
        const auto [I, J] = feld()->ZelleVon(cell);
        // ZelleVon also answers for a mark or value panel inside a cell, so the panel must be
        // compared with the cell panel itself. Row 3, column 7 gives 9 * 2 + 6 = 24, the inverse
        // of child.
        return I != 0 && feld()->Zelle(I, J) == cell ? 9 * (I - 1) + (J - 1) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Neighbouring cells overlap by a few pixels at their borders (see CreateBoard). A point
        // in such a strip lies in two rectangles, and the lower index wins.
        for (int index = 0; index < 81; ++index) {
            QAccessibleInterface* cell = child(index);
            if (cell && cell->rect().contains(x, y)) {
                return cell;
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // Keyboard focus belongs to the board widget, not to a cell panel, so the focused child is
        // worked out from the cursor, and only while the board has the focus.
        return feld()->hasFocus() ? cellAt(feld()->AktZeile() - 1, feld()->AktSpalte() - 1)
                                  : nullptr;
    }

    // --- The table, rows and columns 0-based --------------------------------------------
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // The bounds are checked 0-based, before the step to the board's 1..9.
        if (row < 0 || row > 8 || column < 0 || column > 8) {
            return nullptr;
        }
        return SpielfeldZelleAccessible(feld(), row + 1, column + 1);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        return QStringLiteral("Spalte %1").arg(column + 1);
    }
    QString rowDescription(int row) const override
    {
        return QStringLiteral("Zeile %1").arg(row + 1);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 9; }
    int rowCount() const override { return 9; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    const TSpielfeld* feld() const { return static_cast<const TSpielfeld*>(widget()); }
};

// A cell panel p_<b>_<c>; its value panel and marks are what the description tells.
class TZelleAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface
{
public:
    // The widget must be a TFeldPanel, because feld() casts to that type unchecked; boardFactory
    // passes nothing else.
    explicit TZelleAccessible(QWidget* cell)
        : QAccessibleWidget(cell, QAccessible::Cell)
    { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface) {
            // The cast picks the table cell base before the pointer becomes void*. With two base
            // classes that part has an address of its own, so returning plain `this` would give Qt
            // a wrong pointer.
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* parent() const override
    {
        // The widget's real parent is the block. Naming the board instead keeps parent in step
        // with the board's child and indexOfChild, which know only cells.
        return QAccessible::queryAccessibleInterface(const_cast<TSpielfeld*>(feld()));
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const auto [I, J] = ort();
        switch (t) {
        case QAccessible::Name:
            return feld() ? feld()->ZellenName(I, J) : QString();
        case QAccessible::Description:
            return feld() ? feld()->ZellenBeschreibung(I, J) : QString();
        default:
            // Other kinds of text stay empty instead of going to the base class, which would take
            // them from the widget.
            return QString();
        }
    }

    QAccessible::State state() const override
    {
        const QAccessible::State widgetState = QAccessibleWidget::state();
        // Starts from an empty state and takes over just the two visibility flags, so other widget
        // flags, such as disabled, do not reach the reader.
        QAccessible::State s;
        s.invisible = widgetState.invisible;
        s.offscreen = widgetState.offscreen;
        s.focusable = true;
        const auto [I, J] = ort();
        const TSpielfeld* f = feld();
        // True for at most one cell: the one under the cursor, while the board has the focus. It
        // matches what the board's focusChild returns.
        s.focused = f && f->hasFocus() && f->AktZeile() == I && f->AktSpalte() == J;
        s.readOnly = f && f->IstVorgabe(I, J);
        return s;
    }

    // --- Its place in the table, 0-based -------------------------------------------------
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // ort() is 1-based, so column 7 is reported as 6; the board's "no cell" answer (0, 0) would
    // become -1.
    int columnIndex() const override { return ort().second - 1; }
    int rowIndex() const override { return ort().first - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    const TSpielfeld* feld() const { return &static_cast<const TFeldPanel*>(widget())->Feld(); }
    std::pair<int, int> ort() const
    {
        const TSpielfeld* f = feld();
        return f ? f->ZelleVon(widget()) : std::pair<int, int> { 0, 0 };
    }
};

// The blocks, value panels and marks: present for Qt, which reports their showing and
// hiding, but invisible and childless for a reader.
class TVerborgenAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Set after the base class has filled in the rest, so a panel that is showing on screen
        // still counts as invisible here.
        s.invisible = true;
        s.focusable = false;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// Null means "not mine" and lets Qt go on to its other factories, so ordinary widgets keep their
// usual interfaces. Interfaces created here pass to Qt's cache, which owns them and removes them
// with their object.
QAccessibleInterface* boardFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (auto* feld = dynamic_cast<TSpielfeld*>(widget)) {
        return new TSpielfeldAccessible(feld);
    }
    if (auto* panel = dynamic_cast<TFeldPanel*>(widget)) {
        // Only the cell level becomes an object for the reader; a block, value panel or mark gets
        // the hidden kind.
        if (panel->Art() == TFeldArt::Zelle) {
            return new TZelleAccessible(panel);
        }
        return new TVerborgenAccessible(panel);
    }
    return nullptr;
}

} // namespace

void InstallSpielfeldAccessibility()
{
    // Should run before anything asks for an interface of the board: Qt caches the interface per
    // object, so one created earlier by another factory would stay in use.
    static const bool installed = [] {
        QAccessible::installFactory(&boardFactory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* SpielfeldZelleAccessible(const TSpielfeld* feld, int I, int J)
{
    // A null board or a place without a cell gives null. Otherwise the interface comes from Qt's
    // cache, so asking again for the same cell does not create a second one; the caller must not
    // delete it.
    QWidget* cell = feld ? feld->Zelle(I, J) : nullptr;
    return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
}

} // namespace vorlik
