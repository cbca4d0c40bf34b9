#pragma once
// Actions: one command each, with the caption, hint, picture, shortcut and help context that
// every menu item and button bound to it shows. Executing an action runs its handler through
// the default error report.

#include "widgets/keys.h"
#include "widgets/tnotifyevent.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorlik::widgets {

class TImageList;

class TAction : public QObject
{
    Q_OBJECT
public:
    TAction(QObject* owner, const QString& name);

    QString Name() const { return objectName(); }
    QString Caption() const { return m_caption; }
    QString Hint() const { return m_hint; }
    int ImageIndex() const { return m_imageIndex; }
    TShortCut ShortCut() const { return m_shortCut; }
    std::int32_t HelpContext() const { return m_helpContext; }
    QString Category() const { return m_category; }
    bool Enabled() const { return m_enabled; }
    bool Visible() const { return m_visible; }

    void SetCaption(const QString& caption);
    void SetHint(const QString& hint);
    void SetImageIndex(int index);
    void SetShortCut(TShortCut shortCut);
    void SetHelpContext(std::int32_t context) { m_helpContext = context; }
    void SetCategory(const QString& category) { m_category = category; }
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);

    TNotifyEvent OnExecute;
    // Runs the handler once; false when the action is disabled or has no handler.
    bool Execute();

Q_SIGNALS:
    void Changed();

private:
    QString m_caption;
    QString m_hint;
    int m_imageIndex = -1;
    TShortCut m_shortCut = 0;
    std::int32_t m_helpContext = 0;
    QString m_category;
    bool m_enabled = true;
    bool m_visible = true;
};

class TActionList : public QObject
{
public:
    TActionList(QObject* owner, const QString& name);

    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* images) { m_images = images; }
    void Add(TAction* action) { m_actions.push_back(action); }
    int ActionCount() const { return static_cast<int>(m_actions.size()); }
    TAction* Actions(int index) const { return m_actions.at(static_cast<std::size_t>(index)); }

private:
    TImageList* m_images = nullptr;
    std::vector<TAction*> m_actions;
};

} // namespace vorlik::widgets
