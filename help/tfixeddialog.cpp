#include "help/tfixeddialog.h"

#include <QKeyEvent>

namespace vorlik::help {

TFixedDialog::TFixedDialog(
    QWidget* parent, const QString& name, const QString& caption, QSize clientSize, QPoint position)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
    setModal(true);
    // exec() deletes a dialog with this attribute when it returns; a dialog shown without
    // exec() is deleted when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    move(position);
}

int TFixedDialog::ShowModal()
{
    return exec();
}

void TFixedDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape; these windows have no cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vorlik::help
