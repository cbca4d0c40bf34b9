#pragma once
// An event handler held as a value: an object and one of its methods. Handlers are assigned
// and removed like any other property, and two handlers compare equal when they call the same
// method on the same object, so "this panel has no double-click handler" is a plain fact.

#include <QObject>

namespace vorlik::widgets {

using TObject = QObject;

class TNotifyEvent
{
public:
    TNotifyEvent() = default;

    template <auto Method, typename Class> static TNotifyEvent Bind(Class* self)
    {
        TNotifyEvent event;
        event.m_self = self;
        event.m_call = &call<Method, Class>;
        return event;
    }

    explicit operator bool() const { return m_call != nullptr; }
    void operator()(TObject* Sender) const { m_call(m_self, Sender); }
    friend bool operator==(const TNotifyEvent&, const TNotifyEvent&) = default;

private:
    template <auto Method, typename Class> static void call(void* self, TObject* Sender)
    {
        (static_cast<Class*>(self)->*Method)(Sender);
    }

    void* m_self = nullptr;
    void (*m_call)(void*, TObject*) = nullptr;
};

} // namespace vorlik::widgets
