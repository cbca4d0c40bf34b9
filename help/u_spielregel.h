#pragma once
// The rules window: the rules and terms of Sudoku and a short guide to the board's candidate
// marks, as read-only text that can be selected and copied.
//
// The main window's Open_Spielregeln runs Tw_Spielregel::Execute(this): a new window each
// time, shown modally, destroyed when it closes, so every opening shows the text from the top.

#include "help/tfixeddialog.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace vorlik::help {

class Tw_Spielregel : public TFixedDialog
{
    Q_OBJECT
public:
    explicit Tw_Spielregel(QWidget* parent = nullptr);

    // Creates a window, shows it modally and destroys it after closing; returns the modal
    // result.
    static int Execute(QWidget* parent = nullptr);

    // The text of mem_Spielregel, one entry per stored line.
    static QStringList SpielregelText();

    // The text never changes, so there is nothing to do.
    void mem_SpielregelChange(QObject* Sender);

    QPlainTextEdit* mem_Spielregel;
    QFrame* p_Fuss;
    QPushButton* btn_Schliessen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vorlik::help
