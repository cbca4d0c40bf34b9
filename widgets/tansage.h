#pragma once
// The window's status line as a screen reader knows it, and the game's voice through it.
//
// MacheStatuszeile(label) turns a label into the window's status bar for readers (Orca's "read
// status bar" finds it); the label shows exactly what it showed before. Ansage(text) has the
// readers say a sentence at once: the verdict of a command, a new game, what changed on the
// focused cell. The sentence is a notification inside the status bar, which readers speak
// when it shows; the screen stays as it is.

#include <QString>

class QLabel;

namespace vorlik::widgets {

void MacheStatuszeile(QLabel* label);

// Says `text` through the status line; nothing where there is none or no reader listens.
void Ansage(const QString& text);

// The last sentence said, for tests.
QString LetzteAnsage();

// A screen reader listens: the desktop's accessibility is on, or was switched on since the
// program started (a reader that attaches later turns it on then).
bool LeserHoertZu();

} // namespace vorlik::widgets
