#include "widgets/tstdctrls.h"

#include "widgets/taction.h"
#include "widgets/timagelist.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace vorlik::widgets {

namespace {

// Gives a control's text role the screen colour of `color` in every colour group; the other
// roles stay the application's. The colour is looked up again at every change of the palette,
// so a colour of the desktop's scheme follows a switch between light and dark (the palette
// would otherwise keep the scheme's colour of the moment it was set).
void applyFontColor(QWidget& control, QPalette::ColorRole role, TColor color)
{
    const QColor wanted = ColorToQColor(color);
    QPalette palette = control.palette();
    const auto groups = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };
    if (std::all_of(groups.begin(), groups.end(),
            [&](QPalette::ColorGroup group) { return palette.color(group, role) == wanted; }))
        return;
    palette.setColor(role, wanted);
    control.setPalette(palette);
}

bool isPaletteChange(const QEvent* event)
{
    return event->type() == QEvent::PaletteChange
        || event->type() == QEvent::ApplicationPaletteChange;
}

} // namespace

TLabel::TLabel(QWidget* parent, const QString& name)
    : QLabel(parent)
    , TControl(this)
{
    setObjectName(name);
    // Without this QLabel would guess the format, and a caption that looks like markup would be
    // rendered as rich text.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetFontColor(TColor color)
{
    m_fontColor = color;
    applyFontColor(*this, QPalette::WindowText, color);
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (m_fontColor && isPaletteChange(event))
        applyFontColor(*this, QPalette::WindowText, *m_fontColor);
    return handled;
}

TComboBox::TComboBox(QWidget* parent, const QString& name)
    : QComboBox(parent)
    , TControl(this)
{
    setObjectName(name);
    setEditable(false);
}

void TComboBox::SetItems(const QStringList& items)
{
    // Clearing also drops the current selection, so SetItemIndex belongs after this call.
    clear();
    addItems(items);
}

QRect TComboBox::LabelRect() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The common style draws the label one pixel inside the edit field on either side.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

QFont TComboBox::LabelFont() const
{
    constexpr qreal kSmallestPointSize = 6.0;
    const int room = LabelRect().width();
    const QString text = currentText();
    QFont label = font();
    // Goes down in half points, or in whole pixels when the font was set in pixels, since
    // pointSizeF() is then -1. A 7 pt font is tried at 7, 6.5 and 6 and stops there, because 5.5
    // is below the limit. At the smallest size the text is returned as it is, even if it is still
    // too wide.
    while (QFontMetrics(label).horizontalAdvance(text) > room) {
        if (label.pointSizeF() > 0) {
            if (label.pointSizeF() - 0.5 < kSmallestPointSize) {
                break;
            }
            label.setPointSizeF(label.pointSizeF() - 0.5);
        } else {
            if (label.pixelSize() <= 8) {
                break;
            }
            label.setPixelSize(label.pixelSize() - 1);
        }
    }
    return label;
}

void TComboBox::paintEvent(QPaintEvent*)
{
    // QComboBox's own painting, with the label in the fitted font.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Set only after the frame is drawn, because the label takes its font from the painter.
    painter.setFont(LabelFont());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

TBitBtn::TBitBtn(QWidget* parent, const QString& name)
    : QPushButton(parent)
    , TControl(this)
{
    setObjectName(name);
    // In a dialog, Qt would otherwise let the Enter key press this button when it has the focus.
    setAutoDefault(false);
    // The action is looked up at click time, so this one connection serves whatever action
    // SetAction puts in later.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action) {
            m_action->Execute();
        }
    });
}

void TBitBtn::SetAction(TAction* action)
{
    // Without this the old action would go on refreshing the button, and setting the same action
    // twice would refresh it twice per change.
    if (m_action) {
        disconnect(m_action, nullptr, this, nullptr);
    }
    m_action = action;
    if (m_action) {
        connect(m_action, &TAction::Changed, this, [this] { updateFromAction(); });
    }
    updateFromAction();
}

void TBitBtn::SetFontColor(TColor color)
{
    m_fontColor = color;
    applyFontColor(*this, QPalette::ButtonText, color);
}

bool TBitBtn::event(QEvent* event)
{
    const bool handled = QPushButton::event(event);
    if (m_fontColor && isPaletteChange(event))
        applyFontColor(*this, QPalette::ButtonText, *m_fontColor);
    return handled;
}

// TextShowMnemonic keeps the ampersand of a shortcut letter out of the measured width. With a 32
// pixel picture and 90 pixels of room, the caption may be 56 wide: 32 + 4 + 56 = 92, which is 90
// plus the 2 allowed. In height, the taller of picture and caption counts.
bool TBitBtn::CaptionFits(const QFont& font) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QFontMetrics metrics(font);
    const QRect caption
        = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    // The common style puts four pixels between the picture and the caption. A caption may run
    // a pixel into the padding on either side: that is not cut yet, and a font hinted a little
    // wider (another desktop's settings) does not make the caption shrink at once.
    const int pictureWidth = icon().isNull() ? 0 : iconSize().width() + 4;
    constexpr int kIntoPadding = 2;
    return pictureWidth + caption.width() <= room.width() + kIntoPadding
        && std::max(caption.height(), icon().isNull() ? 0 : iconSize().height()) <= room.height();
}

QFont TBitBtn::CaptionFont() const
{
    constexpr int kSmallestPixelSize = 7;
    QFont caption = font();
    // QFontInfo gives the pixel size actually in use, which also works for fonts set in points.
    // Starting from 10, sizes 10, 9 and 8 are tested, and 7 is returned whether it fits or not. A
    // caption that fits at once keeps its font unchanged.
    int pixels = QFontInfo(caption).pixelSize();
    while (!CaptionFits(caption) && pixels > kSmallestPixelSize) {
        caption.setPixelSize(--pixels);
    }
    return caption;
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    // QPushButton's own painting, with the caption in the fitted font.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFont caption = CaptionFont();
    painter.setFont(caption);
    // The option still carries the metrics of the button's own font; they must match the smaller
    // font the painter now uses.
    option.fontMetrics = QFontMetrics(caption);
    painter.drawControl(QStyle::CE_PushButton, option);
}

void TBitBtn::updateFromAction()
{
    // With no action the button keeps the caption, hint and state it last had.
    if (!m_action) {
        return;
    }
    setText(m_action->Caption());
    setToolTip(m_action->Hint());
    setEnabled(m_action->Enabled());
    setVisible(m_action->Visible());
    // The pictures belong to the action list that is the action's parent. If the parent is
    // something else, or the list has no images, the icon is left as it is.
    const auto* list = dynamic_cast<TActionList*>(m_action->parent());
    TImageList* images = list ? list->Images() : nullptr;
    if (images) {
        setIcon(images->Icon(m_action->ImageIndex()));
        setIconSize(QSize(images->Width(), images->Height()));
    }
}

} // namespace vorlik::widgets
