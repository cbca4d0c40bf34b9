#include "widgets/tmenus.h"

#include "widgets/taction.h"
#include "widgets/tapplication.h"
#include "widgets/timagelist.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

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

// Marks the Qt actions of our menu items, so the accessibility factory knows them.
constexpr char kItemProperty[] = "vorlikMenuItem";

// The caption as shown: "&" marks the access key and is dropped, "&&" is a plain "&".
QString withoutAccessMark(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        shown += caption[i];
    }
    return shown;
}

// How a screen reader sees one of our menu items: its name is the caption alone, and the
// shortcut the menu shows beside it is its accelerator ("Strg+N"), in the desktop's words.
// Qt's own menu item would read the whole menu text as the name and name the key in Qt's
// portable English ("Ctrl+N"), because the menu shows the shortcut as text only.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuItemAccessible(QAction* action, QMenu* menu)
        : m_action(action)
        , m_menu(menu)
    { }

    bool isValid() const override { return m_action && m_menu; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_menu.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        if (!m_action) {
            return QString();
        }
        const QString shown = m_action->text();
        const qsizetype tab = shown.indexOf(u'\t');
        switch (kind) {
        case QAccessible::Name:
            return withoutAccessMark(tab < 0 ? shown : shown.left(tab));
        case QAccessible::Accelerator:
            return tab < 0 ? QString() : shown.mid(tab + 1);
        case QAccessible::Description:
            return m_action->statusTip();
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid()) {
            return QRect();
        }
        return m_menu->actionGeometry(m_action).translated(m_menu->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_menu->isVisible() || !m_action->isVisible();
        state.focusable = true;
        state.focused = m_menu->activeAction() == m_action;
        state.disabled = !m_action->isEnabled();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && m_action && m_action->isEnabled()) {
            m_action->trigger();
        }
    }
    // Readers take a key binding as "mnemonic;key sequence;shortcut" (AT-SPI's form) and speak
    // its third part with the item.
    QStringList keyBindingsForAction(const QString&) const override
    {
        const QString accelerator = text(QAccessible::Accelerator);
        return accelerator.isEmpty() ? QStringList()
                                     : QStringList { QStringLiteral(";;") + accelerator };
    }

private:
    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
};

// Moving from one open menu to the next (Left, Right), Qt opens the next menu with its first item
// active, then closes the menu left behind, which hands the focus back to the window's control:
// a reader ends on that control. Once the move is done, the next menu is where F10 leaves the
// player: its title has the focus ("Hilfe") and Down reaches its first item.
void focusMenuTitle(QMenuBar* bar, QMenu* menu)
{
    if (!menu->isVisible() || !QAccessible::isActive()) {
        return;
    }
    const int index = static_cast<int>(bar->actions().indexOf(menu->menuAction()));
    if (index < 0 || bar->activeAction() != menu->menuAction()) {
        return;
    }
    menu->setActiveAction(nullptr);
    QAccessibleEvent focus(bar, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

// A menu opened and another closed within one key: the player moved from one menu to the next.
// What opened and closed is noted on the menu bar until the key is done.
constexpr char kShown[] = "vorlikMenuShown";
constexpr char kClosed[] = "vorlikMenuClosed";

void noteMenuMove(QMenuBar* bar, QMenu* menu, bool shown)
{
    const bool pending = bar->property(kShown).isValid() || bar->property(kClosed).isValid();
    if (shown) {
        bar->setProperty(kShown, QVariant::fromValue(static_cast<QObject*>(menu)));
    } else {
        bar->setProperty(kClosed, true);
    }
    if (pending) {
        return;
    }
    QMetaObject::invokeMethod(
        bar,
        [bar] {
            auto* opened = qobject_cast<QMenu*>(bar->property(kShown).value<QObject*>());
            const bool closed = bar->property(kClosed).toBool();
            bar->setProperty(kShown, QVariant());
            bar->setProperty(kClosed, QVariant());
            if (opened && closed) {
                focusMenuTitle(bar, opened);
            }
        },
        Qt::QueuedConnection);
}

QAccessibleInterface* menuItemAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("QAction") || !object->property(kItemProperty).toBool()) {
        return nullptr;
    }
    auto* action = static_cast<QAction*>(object);
    auto* menu = qobject_cast<QMenu*>(action->parent());
    return menu ? new MenuItemAccessible(action, menu) : nullptr;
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
        RunGuarded(this, [this] { OnClick(this); });
    } else if (m_action) {
        m_action->Execute();
    }
}

TMainMenu::TMainMenu(QObject* owner, const QString& name)
    : QObject(owner)
{
    setObjectName(name);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(menuItemAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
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
        connect(menu, &QMenu::aboutToShow, bar, [bar, menu] { noteMenuMove(bar, menu, true); });
        connect(menu, &QMenu::aboutToHide, bar, [bar, menu] { noteMenuMove(bar, menu, false); });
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
        qaction->setProperty(kItemProperty, true);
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
