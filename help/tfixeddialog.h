#pragma once
// The frame the info and the rules window share: a dialog with a fixed client area, only a
// close box in the title bar, placed where the windows were designed to appear, destroyed
// after it closes. Escape does not close it: neither window has a cancel button, so it is
// closed by its close button, the close box or the system menu.

#include <QDialog>
#include <QPoint>
#include <QSize>

namespace vorlik::help {

class TFixedDialog : public QDialog
{
    Q_OBJECT
public:
    TFixedDialog(QWidget* parent, const QString& name, const QString& caption, QSize clientSize,
        QPoint position);

    // Shows the window modally and returns its modal result; the window no longer exists
    // when this returns.
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vorlik::help
