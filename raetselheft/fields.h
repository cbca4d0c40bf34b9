#pragma once
// The booklet window's lists and text fields, with screen-reader objects that tell their whole
// value. A screen reader that finds a label beside a control (its buddy) speaks the label
// instead of the control's name and takes the value from the control's text:
// - Qt's object for a drop-down list has no text, so Orca would say "Papier: Kombinationsfeld"
//   without "A4"; a ChoiceBox's object tells its current entry as its text.
// - Qt's object for a line edit tells every character's text attributes as an empty run, and
//   Orca, which speaks a line run by run, then leaves out its last character ("Klasse 4" for
//   "Klasse 4b"); a TextField's object tells one run over the whole text.
// A ChoiceBox's open list also marks the chosen entry in a highlight its text reads on.

#include <QComboBox>
#include <QLineEdit>

namespace vorlik::heft {

class ChoiceBox : public QComboBox
{
public:
    explicit ChoiceBox(QWidget* parent = nullptr);
    void showPopup() override;
};

class TextField : public QLineEdit
{
public:
    explicit TextField(QWidget* parent = nullptr);
    // The place of the character at `offset` in the field (for the screen reader).
    QRect CharacterRect(int offset) const;
};

} // namespace vorlik::heft
