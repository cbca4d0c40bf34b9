#include "widgets/services.h"

#include "widgets/tapplication.h"

#include <QObject>
#include <QVariant>

namespace vorlik::widgets {

namespace {
// The property that points a window at its copy of the services.
constexpr const char* kServicesProperty = "vorlikServices";

// The copy a window keeps, deleted with the window.
class ServicesHolder : public QObject
{
public:
    ServicesHolder(QObject* owner, Services services)
        : QObject(owner)
        , m_services(std::move(services))
    { }
    const Services& Get() const { return m_services; }

private:
    Services m_services;
};
} // namespace

void ProvideServices(QObject* owner, Services services)
{
    auto* holder = new ServicesHolder(owner, std::move(services));
    owner->setProperty(kServicesProperty, QVariant::fromValue(static_cast<QObject*>(holder)));
}

const Services& ServicesFor(const QObject* object)
{
    for (; object; object = object->parent()) {
        const QVariant value = object->property(kServicesProperty);
        if (const auto* holder = dynamic_cast<const ServicesHolder*>(value.value<QObject*>()))
            return holder->Get();
    }
    static const Services boxesOnly { ShowErrorBox, ShowMessageBox, {}, {}, {}, {}, {} };
    return boxesOnly;
}

} // namespace vorlik::widgets
