#include "help/u_spielregel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace vorlik::help {

namespace {
// The lines as stored: broken at 75 characters at most; every non-empty line but the
// heading ends with a blank unless it ends a sentence with a full stop.
constexpr const char* kSpielregel[] = {
    "Regeln und Begriffe",
    "",
    "Das Spielfeld eines Sudoku ist ein Quadrat aus 3 × 3 Blöcken, und ",
    "jeder Block ist seinerseits in 3 × 3 Felder geteilt. So entstehen ",
    "81 Felder, die in 9 Zeilen und 9 Spalten angeordnet sind. In ",
    "einigen Feldern steht schon zu Beginn eine Ziffer von 1 bis 9; ",
    "diese vorgegebenen Zahlen heißen \"Lösungszahlen\". Meist sind ",
    "zwischen 22 und 36 der 81 Felder auf diese Weise vorgegeben.",
    "",
    "Ziel ist es, die leeren Felder so auszufüllen, dass jede der neun ",
    "Zeilen, jede der neun Spalten und jeder der neun Blöcke die ",
    "Ziffern von 1 bis 9 genau einmal enthält.",
    "",
    "Zeile, Spalte und Block werden unter dem gemeinsamen Begriff ",
    "\"Einheiten\" zusammengefasst.",
    "",
    "Solange das Rätsel noch nicht gelöst ist, lässt eine Einheit für ",
    "ein Feld oft mehrere Ziffern zu. Die Möglichkeiten, die man sich ",
    "für ein Feld notiert, nennt man \"Kandidaten\".",
    "",
    "Jede vorgegebene Ziffer gehört zu drei Einheiten. Da sie in jeder ",
    "nur einmal vorkommen darf, erzeugt sie drei \"Sperren\": In keinem ",
    "anderen Feld dieser Einheiten darf sie noch stehen.",
    "Solche Ausschlüsse entstehen aber auch durch bestimmte ",
    "Anordnungen von Kandidaten; mehr dazu steht im Abschnitt ",
    "\"Lösungsmethoden/globale Paarsuche\".",
    "Mit Rechnen hat Sudoku übrigens nichts zu tun: Statt der Ziffern ",
    "könnte man genauso gut neun andere Zeichen verwenden, etwa ",
    "Buchstaben oder Farben. Die Ziffern haben aber den Vorteil, dass ",
    "jeder ihre Reihenfolge kennt. Dadurch erkennt man leichter, ",
    "welche Zahl in einer Einheit noch fehlt.",
    "",
    "Durch einen Doppelklick auf ein leeres oder ausgefülltes Feld ",
    "erscheinen Hilfszahlen. Durch einfaches anklicken dieser Zahlen ",
    "können sie aus- bzw. eingeblendet werden. So können Sie sich ",
    "mögliche Kandidaten für ein Feld merken.",
    "Durch einen Doppelklick auf eine Hilfszahl wird die ausgewählte Zahl in ",
    "das Feld geschrieben.",
};

// Smallest font size the box goes down to before it lets lines wrap.
constexpr int kSmallestPixels = 10;

// The stored lines each fit one line of the box in a font near the platform's own size.
// The largest such font, and a slightly condensed cut before a smaller size, keeps the
// lines as stored; a stored line that the box had to wrap would leave a stub of a word
// or two on a line of its own.
QFont fittingFont(const QPlainTextEdit& box, const QStringList& lines)
{
    const QFont base = box.font();
    const qreal room = box.width() - 2 * box.frameWidth()
        - box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box)
        - 2 * box.document()->documentMargin() - 2;
    for (int pixels = QFontInfo(base).pixelSize(); pixels >= kSmallestPixels; --pixels) {
        for (const int stretch : { int(QFont::Unstretched), int(QFont::SemiCondensed) }) {
            QFont font = base;
            font.setPixelSize(pixels);
            font.setStretch(stretch);
            const QFontMetricsF metrics(font);
            const bool fits = std::all_of(lines.begin(), lines.end(), [&](QString line) {
                // A blank at the end of a line never makes it wrap.
                while (line.endsWith(u' '))
                    line.chop(1);
                return metrics.horizontalAdvance(line) <= room;
            });
            if (fits)
                return font;
        }
    }
    return base;
}
} // namespace

Tw_Spielregel::Tw_Spielregel(QWidget* parent)
    : TFixedDialog(parent, QStringLiteral("w_Spielregel"), QStringLiteral("Spielregel"),
        QSize(400, 240), QPoint(374, 159))
{
    mem_Spielregel = new QPlainTextEdit(this);
    mem_Spielregel->setObjectName(QStringLiteral("mem_Spielregel"));
    mem_Spielregel->setGeometry(0, 0, 400, 190);
    const QStringList text = SpielregelText();
    mem_Spielregel->setFont(fittingFont(*mem_Spielregel, text));
    mem_Spielregel->setPlainText(text.join(u'\n'));
    mem_Spielregel->setReadOnly(true);
    // Read-only, but the keyboard may still select and copy.
    mem_Spielregel->setTextInteractionFlags(
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mem_Spielregel->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mem_Spielregel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mem_Spielregel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mem_Spielregel->setTabChangesFocus(true);
    // A selection stays as visible as it was when the box loses the focus.
    QPalette palette = mem_Spielregel->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
        palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
        palette.color(QPalette::Active, QPalette::HighlightedText));
    mem_Spielregel->setPalette(palette);
    mem_Spielregel->installEventFilter(this);
    connect(mem_Spielregel, &QPlainTextEdit::textChanged, this,
        [this] { mem_SpielregelChange(mem_Spielregel); });

    p_Fuss = new QFrame(this);
    p_Fuss->setObjectName(QStringLiteral("p_Fuss"));
    p_Fuss->setGeometry(0, 190, 400, 50);

    btn_Schliessen = new QPushButton(
        style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Schließen"), p_Fuss);
    btn_Schliessen->setObjectName(QStringLiteral("btn_Schliessen"));
    btn_Schliessen->setGeometry(150, 5, 100, 40);
    btn_Schliessen->setDefault(true);
    connect(btn_Schliessen, &QPushButton::clicked, this, &QWidget::close);

    // Open at the top with the text box focused.
    mem_Spielregel->moveCursor(QTextCursor::Start);
    mem_Spielregel->verticalScrollBar()->setValue(0);
    setFocusProxy(mem_Spielregel);
    mem_Spielregel->setFocus();
}

int Tw_Spielregel::Execute(QWidget* parent)
{
    auto* window = new Tw_Spielregel(parent);
    return window->ShowModal();
}

QStringList Tw_Spielregel::SpielregelText()
{
    QStringList lines;
    for (const char* line : kSpielregel)
        lines << QString::fromUtf8(line);
    return lines;
}

void Tw_Spielregel::mem_SpielregelChange(QObject* /*Sender*/) { }

bool Tw_Spielregel::eventFilter(QObject* watched, QEvent* event)
{
    // The text box keeps Enter to itself: a read-only box would pass it on to the window,
    // which would press the default button.
    if (watched == mem_Spielregel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TFixedDialog::eventFilter(watched, event);
}

} // namespace vorlik::help
