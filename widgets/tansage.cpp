#include "widgets/tansage.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

namespace vorlik::widgets {

namespace {

constexpr char kStatuszeile[] = "vorlikStatuszeile";
constexpr char kAnsage[] = "vorlikAnsage";
constexpr char kText[] = "vorlikAnsageText";

// Follows the desktop's accessibility switch from the first call on.
class LeserWache : public QAccessible::ActivationObserver
{
public:
    LeserWache() { QAccessible::installActivationObserver(this); }
    ~LeserWache() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { m_active = active; }
    bool Aktiv() const { return m_active; }

private:
    bool m_active = false;
};

LeserWache& leserWache()
{
    static LeserWache wache;
    return wache;
}

// The QPointer turns null when the label is destroyed, so an announcement after the window has
// gone finds no target instead of a dangling pointer.
QPointer<QLabel>& statuszeile()
{
    static QPointer<QLabel> label;
    return label;
}

QObject* ansageOf(const QLabel* label)
{
    return label ? label->findChild<QObject*>(QStringLiteral("Ansage"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

// The label: a status bar whose name is the text it shows, with the notification inside.
class StatuszeileAccessible : public QAccessibleWidget
{
public:
    explicit StatuszeileAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    { }

    // The name is read from the label at each query and so needs no update when the label's text
    // changes.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text()
                                      : QAccessibleWidget::text(t);
    }
    int childCount() const override { return ansage() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QObject* a = ansage();
        return index == 0 && a ? QAccessible::queryAccessibleInterface(a) : nullptr;
    }
    // The check for a null object keeps an interface without an object from matching a missing
    // notification, as two null pointers would compare equal.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() && child->object() == ansage() ? 0 : -1;
    }
    // The notification has an empty rectangle, so no point on the screen can hit it.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    QObject* ansage() const { return ansageOf(static_cast<QLabel*>(widget())); }
};

// The sentence last said: a notification that lies over the status line and shows nothing.
class AnsageAccessible : public QAccessibleObject
{
public:
    using QAccessibleObject::QAccessibleObject;

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property(kText).toString() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    // No place on the screen: a reader reading the status bar hears the label, not this again.
    QRect rect() const override { return QRect(); }
};

// The marks decide, not the class name passed in. Returning null leaves unmarked objects to Qt's
// other factories.
QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (!object) {
        return nullptr;
    }
    if (object->property(kStatuszeile).toBool()) {
        if (auto* label = qobject_cast<QLabel*>(object)) {
            return new StatuszeileAccessible(label);
        }
    }
    if (object->property(kAnsage).toBool()) {
        return new AnsageAccessible(object);
    }
    return nullptr;
}

} // namespace

void MacheStatuszeile(QLabel* label)
{
    leserWache();
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
    auto* ansage = new QObject(label);
    ansage->setObjectName(QStringLiteral("Ansage"));
    ansage->setProperty(kAnsage, true);
    label->setProperty(kStatuszeile, true);
    statuszeile() = label;
}

void Ansage(const QString& text)
{
    QObject* ansage = ansageOf(statuszeile().data());
    if (!ansage || text.isEmpty()) {
        return;
    }
    ansage->setProperty(kText, text);
    if (!LeserHoertZu()) {
        return;
    }
    // The sentence goes out after what is already waiting in the event loop, the board's news
    // of its changed cells among them: a reader flooded by the changes of a whole board drops
    // a notification that waits in its queue before them (Orca does so behind more than 50
    // events), while the one that comes last is heard.
    QMetaObject::invokeMethod(
        ansage,
        [ansage, text] {
            ansage->setProperty(kText, text);
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ansage)) {
                QAccessibleEvent shown(iface, QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&shown);
            }
        },
        Qt::QueuedConnection);
}

bool LeserHoertZu()
{
    return QAccessible::isActive() || leserWache().Aktiv();
}

// Empty when there is no status line or nothing has been said through the current one.
QString LetzteAnsage()
{
    QObject* ansage = ansageOf(statuszeile().data());
    return ansage ? ansage->property(kText).toString() : QString();
}

} // namespace vorlik::widgets
