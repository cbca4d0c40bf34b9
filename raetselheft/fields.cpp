#include "raetselheft/fields.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace vorlik::heft {

namespace {

// Relative luminance and contrast of colours (WCAG 2).
double luminance(const QColor& colour)
{
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green())
        + 0.0722 * linear(colour.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    // The list form: minmax of two arguments hands back references to them.
    const auto [dark, light] = std::minmax({ luminance(a), luminance(b) });
    return (light + 0.05) / (dark + 0.05);
}

// The list's object on the accessibility bus: as Qt's own for a list that cannot be edited
// (its name and value are the current entry, its one child the drop-down view, its actions
// open and close the drop-down), and a read-only text that is the current entry.
class ChoiceBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ChoiceBoxAccessible(ChoiceBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return current();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    int childCount() const override { return box()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view())
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && box()->view() && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (box()->view() && box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    // The text: the current entry, read-only, without a caret or a selection.
    QString text(int startOffset, int endOffset) const override
    {
        return current().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(current().size()); }
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString current() const { return box()->currentText(); }
};

// A text field's object on the accessibility bus: as Qt's own for a line edit that shows its
// text (name from the label beside it, value the text, editable), with the text's attributes
// told as one run over the whole text.
class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit TextFieldAccessible(TextField* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = field()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    // The text.
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QRect characterRect(int offset) const override
    {
        const QRect local = field()->CharacterRect(offset);
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = field()->mapFromGlobal(point);
        return field()->rect().contains(local) ? field()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    // The editing.
    void deleteText(int startOffset, int endOffset) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
        field()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        field()->setCursorPosition(offset);
        field()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
        field()->insert(text);
    }

private:
    TextField* field() const { return static_cast<TextField*>(widget()); }
};

QAccessibleInterface* fieldFactory(const QString&, QObject* object)
{
    if (auto* box = dynamic_cast<ChoiceBox*>(object))
        return new ChoiceBoxAccessible(box);
    if (auto* field = dynamic_cast<TextField*>(object))
        return new TextFieldAccessible(field);
    return nullptr;
}

void installFieldFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&fieldFactory);
        return true;
    }();
    (void)installed;
}

} // namespace

ChoiceBox::ChoiceBox(QWidget* parent)
    : QComboBox(parent)
{
    installFieldFactory();
}

void ChoiceBox::showPopup()
{
    // The chosen entry of the open list is drawn in the palette's highlighted text on its
    // highlight, which in Fusion's own light palette reads at 3.7:1 (white on #308cc6), below
    // the 4.5:1 a text needs. Whatever palette the desktop sets, the list's highlight is
    // darkened (under light text) or lightened (under dark text) until its text reads at that;
    // every other colour of the list keeps following the desktop's palette.
    constexpr double kTextContrast = 4.6;
    const QPalette desktop = QApplication::palette(view());
    QPalette own;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor text = desktop.color(group, QPalette::HighlightedText);
        QColor highlight = desktop.color(group, QPalette::Highlight);
        const bool lightText = luminance(text) > 0.5;
        for (int step = 0; step < 30 && contrast(text, highlight) < kTextContrast; ++step)
            highlight = lightText ? highlight.darker(110) : highlight.lighter(110);
        own.setColor(group, QPalette::Highlight, highlight);
    }
    view()->setPalette(own);
    QComboBox::showPopup();
}

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    installFieldFactory();
}

QRect TextField::CharacterRect(int offset) const
{
    // The cursor's place at the offset, as wide as the character after it.
    const QString shown = text();
    const QRect cursor = cursorRect();
    const QFontMetrics metrics(font());
    const int x = cursor.center().x() + metrics.horizontalAdvance(shown.left(offset))
        - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width
        = offset >= 0 && offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return QRect(x, cursor.top(), width, cursor.height());
}

} // namespace vorlik::heft
