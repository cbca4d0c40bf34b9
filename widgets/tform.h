#pragma once
// A window of the program: it owns its components (found by name and by index in creation
// order), docks and anchors the controls of its client area, previews every key before the
// focused control, resolves its menu's shortcuts, and lets Escape press its cancel button.

#include "widgets/keys.h"
#include "widgets/tcontrol.h"
#include "widgets/tnotifyevent.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorlik::widgets {

class TBitBtn;
class TMainMenu;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QMainWindow
{
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // --- Components owned by the window ------------------------------------------------
    void InsertComponent(QObject* component) { m_components.push_back(component); }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    QObject* Components(int index) const
    {
        return m_components.at(static_cast<std::size_t>(index));
    }
    // The first component whose name equals `name` exactly, or nullptr.
    QObject* FindComponent(const QString& name) const;

    // --- Look and placement ------------------------------------------------------------
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // The area below the menu bar that the window's controls live in.
    QWidget* ClientArea() const { return m_client; }
    void SetClientSize(int width, int height);
    std::int32_t HelpContext() const { return m_helpContext; }
    void SetHelpContext(std::int32_t context) { m_helpContext = context; }
    TMainMenu* Menu() const { return m_menu; }
    void SetMenu(TMainMenu* menu);

    // --- Keyboard ----------------------------------------------------------------------
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool on) { m_keyPreview = on; }
    TBitBtn* CancelControl() const { return m_cancelControl; }
    void SetCancelControl(TBitBtn* button) { m_cancelControl = button; }
    // The control that has the keyboard focus in this window, or nullptr. While the menu bar
    // holds the focus (driven from the keyboard: an access key, or a menu left with Escape), the
    // window's control is still the one that had the focus before; the menu bar hands it back
    // when it lets go.
    QWidget* ActiveControl() const;

    // --- Events ------------------------------------------------------------------------
    // Key down, before the focused control sees it; setting Key to 0 swallows the key.
    std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)> OnKeyDown;
    // The window is closing; the handler may change what happens to it.
    std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The widget of this window that has the keyboard focus, the menu bar included.
    QWidget* focusInWindow() const;
    bool handleKeyPress(QKeyEvent* event);
    bool handleKeyRelease(QKeyEvent* event);

    std::vector<QObject*> m_components;
    QWidget* m_client;
    TMainMenu* m_menu = nullptr;
    TBitBtn* m_cancelControl = nullptr;
    // The last control of this window that had the focus, the menu bar left out.
    QPointer<QWidget> m_lastControl;
    QMetaObject::Connection m_focusWatch;
    std::int32_t m_helpContext = 0;
    bool m_keyPreview = false;
    bool m_escapePressed = false;
};

} // namespace vorlik::widgets
