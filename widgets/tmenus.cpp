#include "widgets/tmenus.h"

#include "widgets/taction.h"
#include "widgets/tapplication.h"
#include "widgets/timagelist.h"

#include <QMenu>
#include <QMenuBar>

namespace vorlik::widgets {

namespace {
TMenuItem* findIn(const TMenuItem* item, TShortCut shortCut)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (child->ShortCut() == shortCut) {
            return child;
        }
        if (TMenuItem* found = findIn(child, shortCut)) {
            return found;
        }
    }
    return nullptr;
}

// Menu text: the caption, and the shortcut right-aligned after a tab.
QString menuText(const TMenuItem* item)
{
    const QString shortCut = ShortCutToText(item->ShortCut());
    return shortCut.isEmpty() ? item->Caption() : item->Caption() + QLatin1Char('\t') + shortCut;
}
} // namespace

TMenuItem::TMenuItem(QObject* owner, const QString& name)
    : QObject(owner)
{
    setObjectName(name);
}

QString TMenuItem::Caption() const
{
    return m_action ? m_action->Caption() : m_caption;
}

TShortCut TMenuItem::ShortCut() const
{
    return m_action ? m_action->ShortCut() : 0;
}

std::int32_t TMenuItem::HelpContext() const
{
    return m_action ? m_action->HelpContext() : m_helpContext;
}

void TMenuItem::Click()
{
    if (OnClick) {
        RunGuarded([this] { OnClick(this); });
    } else if (m_action) {
        m_action->Execute();
    }
}

TMainMenu::TMainMenu(QObject* owner, const QString& name)
    : QObject(owner)
{
    setObjectName(name);
}

QMenuBar* TMainMenu::CreateMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(objectName());
    for (TMenuItem* item : m_items) {
        QMenu* menu = bar->addMenu(item->Caption());
        menu->setObjectName(item->Name());
        menu->setToolTipsVisible(true);
        item->m_menuAction = menu->menuAction();
        fillMenu(menu, item);
    }
    return bar;
}

void TMainMenu::fillMenu(QMenu* menu, TMenuItem* parentItem)
{
    for (int i = 0; i < parentItem->Count(); ++i) {
        TMenuItem* item = parentItem->Items(i);
        if (item->IsSeparator()) {
            item->m_menuAction = menu->addSeparator();
            continue;
        }
        QAction* qaction = menu->addAction(menuText(item));
        item->m_menuAction = qaction;
        if (TAction* action = item->Action()) {
            // The item shows what its action carries, now and whenever the action changes.
            const auto showAction = [qaction, item, action, this] {
                qaction->setText(menuText(item));
                qaction->setToolTip(action->Hint());
                qaction->setStatusTip(action->Hint());
                qaction->setEnabled(action->Enabled());
                qaction->setVisible(action->Visible());
                if (m_images) {
                    qaction->setIcon(m_images->Icon(action->ImageIndex()));
                }
            };
            showAction();
            connect(action, &TAction::Changed, qaction, showAction);
        }
        // The menu shows the shortcut as text only: the window resolves shortcuts itself, so
        // two items with the same shortcut do not cancel each other out.
        connect(qaction, &QAction::triggered, item, [item] { item->Click(); });
    }
}

TMenuItem* TMainMenu::FindShortCut(TShortCut shortCut) const
{
    if (shortCut == 0) {
        return nullptr;
    }
    for (TMenuItem* item : m_items) {
        if (item->ShortCut() == shortCut) {
            return item;
        }
        if (TMenuItem* found = findIn(item, shortCut)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace vorlik::widgets
