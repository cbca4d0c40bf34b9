/*
 * Each setter here stores its value and then emits Changed, which carries no data, so a listener
 * reads the getters again.
 */
#include "widgets/taction.h"

#include "widgets/tapplication.h"

namespace vorlik::widgets {

TAction::TAction(QObject* owner, const QString& name)
    : QObject(owner)
{
    setObjectName(name);
}

void TAction::SetCaption(const QString& caption)
{
    m_caption = caption;
    // Emitted even when the caption is the same as before.
    Q_EMIT Changed();
}

void TAction::SetHint(const QString& hint)
{
    m_hint = hint;
    Q_EMIT Changed();
}

void TAction::SetImageIndex(int index)
{
    m_imageIndex = index;
    Q_EMIT Changed();
}

void TAction::SetShortCut(TShortCut shortCut)
{
    m_shortCut = shortCut;
    Q_EMIT Changed();
}

void TAction::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    Q_EMIT Changed();
}

void TAction::SetVisible(bool visible)
{
    m_visible = visible;
    Q_EMIT Changed();
}

bool TAction::Execute()
{
    // Visibility plays no part: a hidden but enabled action still runs.
    if (!m_enabled || !OnExecute) {
        return false;
    }
    RunGuarded(this, [this] { OnExecute(this); });
    // True even when the handler threw, because RunGuarded catches the exception and reports it.
    return true;
}

TActionList::TActionList(QObject* owner, const QString& name)
    : QObject(owner)
{
    setObjectName(name);
}

} // namespace vorlik::widgets
