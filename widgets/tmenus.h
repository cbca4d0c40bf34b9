#pragma once
// The main menu: items bound to actions (caption, hint, picture, shortcut and help context come
// from the action), separators, and submenus. The window resolves its shortcuts by walking the
// items depth-first in menu order, so when two items carry the same shortcut the first wins.

#include "widgets/keys.h"
#include "widgets/tnotifyevent.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vorlik::widgets {

class TAction;
class TImageList;

class TMenuItem : public QObject
{
public:
    TMenuItem(QObject* owner, const QString& name);

    QString Name() const { return objectName(); }
    // "-" makes the item a separator.
    QString Caption() const;
    void SetCaption(const QString& caption) { m_caption = caption; }
    bool IsSeparator() const { return m_caption == QLatin1String("-") && !m_action; }
    TAction* Action() const { return m_action; }
    void SetAction(TAction* action) { m_action = action; }
    TShortCut ShortCut() const;
    std::int32_t HelpContext() const;
    void SetHelpContext(std::int32_t context) { m_helpContext = context; }

    void Add(TMenuItem* item) { m_items.push_back(item); }
    int Count() const { return static_cast<int>(m_items.size()); }
    TMenuItem* Items(int index) const { return m_items.at(static_cast<std::size_t>(index)); }

    // A handler of the item's own; when set it runs instead of the action.
    TNotifyEvent OnClick;
    // Choosing the item: its own handler if it has one, else its action, once.
    void Click();

    // The Qt action that shows this item in a menu (null until the menu bar is built).
    QAction* MenuAction() const { return m_menuAction; }

private:
    friend class TMainMenu;
    QString m_caption;
    TAction* m_action = nullptr;
    std::int32_t m_helpContext = 0;
    std::vector<TMenuItem*> m_items;
    QAction* m_menuAction = nullptr;
};

class TMainMenu : public QObject
{
public:
    TMainMenu(QObject* owner, const QString& name);

    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* images) { m_images = images; }
    void Add(TMenuItem* item) { m_items.push_back(item); }
    int Count() const { return static_cast<int>(m_items.size()); }
    TMenuItem* Items(int index) const { return m_items.at(static_cast<std::size_t>(index)); }

    // Builds the Qt menu bar that shows the items.
    QMenuBar* CreateMenuBar(QWidget* parent);
    // The first item, depth-first in menu order, whose shortcut is `shortCut`.
    TMenuItem* FindShortCut(TShortCut shortCut) const;

private:
    void fillMenu(QMenu* menu, TMenuItem* parentItem);

    TImageList* m_images = nullptr;
    std::vector<TMenuItem*> m_items;
};

} // namespace vorlik::widgets
