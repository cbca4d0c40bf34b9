#pragma once
// Labels, the drop-down list and the bitmap button.

#include "widgets/tcolor.h"
#include "widgets/tcontrol.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <optional>

namespace vorlik::widgets {

class TAction;

class TLabel : public QLabel, public TControl
{
public:
    TLabel(QWidget* parent, const QString& name);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // The caption's colour; a colour of the desktop's scheme follows a change of the scheme.
    void SetFontColor(TColor color);

protected:
    bool event(QEvent* event) override;

private:
    std::optional<TColor> m_fontColor;
};

// A drop-down list the user can only choose from.
class TComboBox : public QComboBox, public TControl
{
public:
    TComboBox(QWidget* parent, const QString& name);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    void SetItems(const QStringList& items);

    // The font the box shows its current text in: its own font, made smaller only as far as
    // needed for the whole text to fit beside the arrow. The box keeps its size (86 x 23 for
    // the difficulty), where the theme's font may be too wide for "sehr schwer".
    QFont LabelFont() const;
    // The room the style leaves for the text, left of the arrow.
    QRect LabelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button with a picture that takes caption, hint, enabled state and picture from its
// action and executes the action when clicked.
class TBitBtn : public QPushButton, public TControl
{
public:
    TBitBtn(QWidget* parent, const QString& name);

    TAction* Action() const { return m_action; }
    void SetAction(TAction* action);
    // The caption's colour; a colour of the desktop's scheme follows a change of the scheme.
    void SetFontColor(TColor color);

    // The font the caption is drawn in: the button's own font, made smaller only as far as
    // needed for picture and caption to fit side by side in the button. The buttons keep
    // their designed 100 x 40, where a desktop's font may be too wide for "Neues Spiel".
    QFont CaptionFont() const;
    // Whether picture and caption fit into the button in `font`.
    bool CaptionFits(const QFont& font) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateFromAction();

    TAction* m_action = nullptr;
    std::optional<TColor> m_fontColor;
};

} // namespace vorlik::widgets
