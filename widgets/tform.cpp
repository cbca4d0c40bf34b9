#include "widgets/tform.h"

#include "widgets/tapplication.h"
#include "widgets/tmenus.h"
#include "widgets/tstdctrls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace vorlik::widgets {

namespace {
// The client area arranges its docked and anchored controls whenever it is resized.
class TClientArea : public QWidget, public TControl
{
public:
    explicit TClientArea(QWidget* parent)
        : QWidget(parent)
        , TControl(this)
    {
        setObjectName(QStringLiteral("ClientArea"));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        ArrangeControls(this, rect(), event->oldSize());
    }
};
} // namespace

TForm::TForm(QWidget* parent)
    : QMainWindow(parent)
    , m_client(new TClientArea(this))
{
    setCentralWidget(m_client);
    qApp->installEventFilter(this);
    m_focusWatch
        = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
              if (now && now != this && now->window() == this && now != menuWidget()) {
                  m_lastControl = now;
              }
          });
}

TForm::~TForm()
{
    // The window's children go after this body; the focus moves they cause are not ours.
    QObject::disconnect(m_focusWatch);
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

QObject* TForm::FindComponent(const QString& name) const
{
    for (QObject* component : m_components) {
        if (component->objectName() == name) {
            return component;
        }
    }
    return nullptr;
}

void TForm::SetClientSize(int width, int height)
{
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(width, height + menuHeight);
}

void TForm::SetMenu(TMainMenu* menu)
{
    m_menu = menu;
    setMenuBar(menu ? menu->CreateMenuBar(this) : nullptr);
}

QWidget* TForm::focusInWindow() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == this && focus != this ? focus : nullptr;
}

QWidget* TForm::ActiveControl() const
{
    QWidget* focus = focusInWindow();
    if (focus && focus == menuWidget()) {
        QWidget* control = m_lastControl.data();
        return control && control->window() == this && control->isVisible() && control->isEnabled()
            ? control
            : nullptr;
    }
    return focus;
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    // A key travels from the focused control up through its parents; the window looks at it
    // once, on its first delivery, and only while it is the window the key is meant for.
    QWidget* focus = focusInWindow();
    if (watched != (focus ? focus : static_cast<QObject*>(this))) {
        return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    return type == QEvent::KeyPress ? handleKeyPress(keyEvent) : handleKeyRelease(keyEvent);
}

bool TForm::handleKeyPress(QKeyEvent* event)
{
    if (m_keyPreview && OnKeyDown) {
        std::uint16_t key = VirtualKeyOf(event->key());
        const TShiftState shift = ShiftStateOf(event->modifiers());
        if (key != 0) {
            RunGuarded(this, [&] { OnKeyDown(this, key, shift); });
            if (key == 0) {
                return true;
            }
        }
    }
    if (m_menu) {
        if (TMenuItem* item = m_menu->FindShortCut(ShortCutOf(*event))) {
            item->Click();
            return true;
        }
    }
    // F10 opens the menu bar's first menu, as in most desktop programs (Alt does as well).
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        auto* bar = qobject_cast<QMenuBar*>(menuWidget());
        if (bar && !bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().first());
            return true;
        }
    }
    // While the menu bar holds the focus, Escape is the menu bar's: it leaves the menu bar and
    // hands the focus back, as a closed menu's title stays selected until a second Escape.
    // Only the next Escape reaches the cancel button and ends the game.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_cancelControl
        && m_cancelControl->isVisible() && m_cancelControl->isEnabled()
        && focusInWindow() != menuWidget()) {
        m_escapePressed = !event->isAutoRepeat() || m_escapePressed;
        return true;
    }
    m_escapePressed = false;
    return false;
}

bool TForm::handleKeyRelease(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->isAutoRepeat()) {
        return false;
    }
    const bool pressed = m_escapePressed;
    m_escapePressed = false;
    if (pressed && event->modifiers() == Qt::NoModifier && m_cancelControl
        && m_cancelControl->isVisible() && m_cancelControl->isEnabled()) {
        m_cancelControl->click();
        return true;
    }
    return false;
}

void TForm::closeEvent(QCloseEvent* event)
{
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        RunGuarded(this, [&] { OnClose(this, action); });
    }
    switch (action) {
    case TCloseAction::caNone:
        event->ignore();
        return;
    case TCloseAction::caFree:
        setAttribute(Qt::WA_DeleteOnClose, true);
        break;
    case TCloseAction::caMinimize:
        event->ignore();
        showMinimized();
        return;
    case TCloseAction::caHide:
        break;
    }
    event->accept();
}

} // namespace vorlik::widgets
