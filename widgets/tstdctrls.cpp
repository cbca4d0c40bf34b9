#include "widgets/tstdctrls.h"

#include "widgets/taction.h"
#include "widgets/timagelist.h"

namespace vorlik::widgets {

TLabel::TLabel(QWidget* parent, const QString& name)
    : QLabel(parent)
    , TControl(this)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
}

void TLabel::SetFontColor(TColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ColorToQColor(color));
    setPalette(pal);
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
    clear();
    addItems(items);
}

TBitBtn::TBitBtn(QWidget* parent, const QString& name)
    : QPushButton(parent)
    , TControl(this)
{
    setObjectName(name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action) {
            m_action->Execute();
        }
    });
}

void TBitBtn::SetAction(TAction* action)
{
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
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, ColorToQColor(color));
    setPalette(pal);
}

void TBitBtn::updateFromAction()
{
    if (!m_action) {
        return;
    }
    setText(m_action->Caption());
    setToolTip(m_action->Hint());
    setEnabled(m_action->Enabled());
    setVisible(m_action->Visible());
    const auto* list = dynamic_cast<TActionList*>(m_action->parent());
    TImageList* images = list ? list->Images() : nullptr;
    if (images) {
        setIcon(images->Icon(m_action->ImageIndex()));
        setIconSize(QSize(images->Width(), images->Height()));
    }
}

} // namespace vorlik::widgets
