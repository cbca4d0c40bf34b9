#include "help/u_info.h"

#include "config/vorlik_config.h"
#include "help/libbinres.h"
#include "widgets/tapplication.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace vorlik::help {

namespace {
// The window's fixed layout in pixels: fonts are given in pixels too, so that the texts
// fit the boxes they were placed in.
constexpr int kFontPixels = 11;
constexpr int kLinkFontPixels = 11;
constexpr Qt::GlobalColor kLinkColor = Qt::blue;

// A label whose text may be longer than the room it has: it then shows the text shortened
// in the middle and the whole text as a tool tip. text() is always the whole caption.
class TLinkLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        const QFontMetrics metrics(font());
        if (metrics.horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(text(), Qt::ElideMiddle, room.width()));
    }
};

QLabel* makeLabel(QWidget* parent, const char* name, bool link = false)
{
    QLabel* label = link ? new TLinkLabel(parent) : new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label that grows with its text from its designed top-left corner, but not beyond
// `right`.
void autoSize(QLabel* label, int x, int y, int right)
{
    const QSize hint = label->sizeHint();
    const int width = std::min(hint.width(), right - x);
    label->setGeometry(x, y, width, hint.height());
    label->setToolTip(width < hint.width() ? label->text() : QString());
}
} // namespace

Tw_Info::Tw_Info(const widgets::Services& services, QWidget* parent)
    : TFixedDialog(
        parent, QStringLiteral("w_Info"), QStringLiteral("Info"), QSize(290, 290), QPoint(394, 147))
    , m_services(services)
{
    widgets::ProvideServices(this, services);
    QFont windowFont = font();
    windowFont.setPixelSize(kFontPixels);
    setFont(windowFont);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(5, 5, 280, 225);
    // A lowered outer and a raised inner bevel: an etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(2, 2, 276, 87);
    ProgramIcon->setPixmap(MakerLogo(std::max<qreal>(2.0, qGuiApp->devicePixelRatio())));
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName(QStringLiteral("VORLIK Logo"));

    lbl_Version = makeLabel(Panel1, "lbl_Version");
    lbl_Copyright = makeLabel(Panel1, "lbl_Copyright");
    lbl_Kommentar = makeLabel(Panel1, "lbl_Kommentar");
    lbl_Kommentar->setWordWrap(true);
    lbl_Kommentar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_Internet = makeLabel(Panel1, "lbl_Internet");
    lbl_Internet->setText(QStringLiteral("VORLIK im Internet:"));
    lbl_InternetLink = makeLabel(Panel1, "lbl_InternetLink", true);
    lbl_InternetLink->setText(QString::fromUtf8(config::kWebAddress));
    lbl_EMail = makeLabel(Panel1, "lbl_EMail");
    lbl_EMail->setText(QStringLiteral("E-Mail:"));
    lbl_EMailLink = makeLabel(Panel1, "lbl_EMailLink", true);
    lbl_EMailLink->setText(QString::fromUtf8(config::kEMailAddress));

    // The links are set in the window's sans-serif face, 11 pixels high.
    QFont linkFont = windowFont;
    linkFont.setStyleHint(QFont::SansSerif);
    linkFont.setPixelSize(kLinkFontPixels);
    for (QLabel* link : { lbl_InternetLink, lbl_EMailLink }) {
        link->setFont(linkFont);
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, kLinkColor);
        link->setPalette(palette);
    }
    for (QLabel* label : { lbl_Internet, lbl_InternetLink, lbl_EMail, lbl_EMailLink }) {
        // Mouse moves must arrive without a button held, for the hand pointer.
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    // The links are reachable with Tab and open with Enter or Space, like the click.
    lbl_InternetLink->setAccessibleName(
        QStringLiteral("VORLIK im Internet: ") + lbl_InternetLink->text());
    lbl_EMailLink->setAccessibleName(QStringLiteral("E-Mail: ") + lbl_EMailLink->text());
    for (QLabel* link : { lbl_InternetLink, lbl_EMailLink }) {
        link->setFocusPolicy(Qt::TabFocus);
        link->setAccessibleDescription(QStringLiteral("Link"));
    }

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 240, 290, 50);

    btn_Schliessen = new QPushButton(ExitIcon(), QStringLiteral("&Schließen"), Panel2);
    btn_Schliessen->setObjectName(QStringLiteral("btn_Schliessen"));
    btn_Schliessen->setGeometry(104, 0, 100, 40);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { done(mrClose); });
    // The window opens with the focus on its button, so Enter closes it; Tab goes on to the
    // links.
    setTabOrder(btn_Schliessen, lbl_InternetLink);
    setTabOrder(lbl_InternetLink, lbl_EMailLink);
    btn_Schliessen->setFocus();

    FormCreate(this);
    placeLabels();
}

Tw_Info::~Tw_Info()
{
    // A window destroyed without closing still must not leave the hand pointer behind.
    if (FFunktionen)
        FFunktionen->CursorDefault();
}

int Tw_Info::Execute(const widgets::Services& services, QWidget* parent)
{
    auto* window = new Tw_Info(services, parent);
    return window->ShowModal();
}

void Tw_Info::FormCreate(QObject* /*Sender*/)
{
    FFunktionen = std::make_unique<TFunktionen>(m_services.openUrl);
    // Without a version the window still opens, without its three texts; the error goes to
    // the default error report.
    widgets::RunGuarded(this, [this] { SetFileVersion(); });
}

void Tw_Info::placeLabels()
{
    const int right = Panel1->width() - 2;
    autoSize(lbl_Version, 8, 104, right);
    autoSize(lbl_Copyright, 8, 120, right);
    // A font wider than the designed one needs a third line for the remark; there is room
    // for it above the links.
    lbl_Kommentar->setGeometry(
        8, 144, 265, std::clamp(lbl_Kommentar->heightForWidth(265), 33, 184 - 144));
    autoSize(lbl_Internet, 8, 184, right);
    autoSize(lbl_InternetLink, 120, 184, right);
    autoSize(lbl_EMail, 8, 200, right);
    autoSize(lbl_EMailLink, 120, 200, right);
}

void Tw_Info::SetFileVersion()
{
    const TAppVersionInfo& version = m_services.versionInfo->AppVersionInfo();
    const widgets::TApplication* app = widgets::Application();
    const QString title = app ? app->Title() : QString::fromUtf8(config::kApplicationTitle);
    lbl_Version->setText(
        title + u' ' + QString::number(version.Major()) + u'.' + QString::number(version.Minor()));
    lbl_Copyright->setText(QString::fromUtf8(config::kCopyright));
    lbl_Kommentar->setText(QStringLiteral("Sudoku ist ein Rätsel, das von einem Amerikaner "
                                          "erfunden wurde und in Japan sehr populär ist."));
}

void Tw_Info::FormClose(QObject* /*Sender*/)
{
    if (FFunktionen)
        FFunktionen->CursorDefault();
    FFunktionen.reset();
}

void Tw_Info::done(int result)
{
    // Every way of closing ends here: the close button, the close box, the system menu.
    FormClose(this);
    TFixedDialog::done(result);
}

void Tw_Info::lbl_InternetLinkClick(QObject* /*Sender*/)
{
    if (FFunktionen)
        FFunktionen->OpenInternet(lbl_InternetLink->text());
}

void Tw_Info::lbl_EMailLinkClick(QObject* /*Sender*/)
{
    if (FFunktionen)
        FFunktionen->OpenEMail(lbl_EMailLink->text());
}

void Tw_Info::lbl_InternetMouseMove(
    QObject* /*Sender*/, Qt::KeyboardModifiers /*Shift*/, int /*X*/, int /*Y*/)
{
    if (FFunktionen)
        FFunktionen->CursorHandPoint();
}

bool Tw_Info::isLinkLabel(const QObject* object) const
{
    return object == lbl_Internet || object == lbl_InternetLink || object == lbl_EMail
        || object == lbl_EMailLink;
}

bool Tw_Info::eventFilter(QObject* watched, QEvent* event)
{
    if (!isLinkLabel(watched))
        return TFixedDialog::eventFilter(watched, event);
    auto* label = static_cast<QLabel*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        widgets::RunGuarded(
            this, [&] { lbl_InternetMouseMove(label, mouse->modifiers(), at.x(), at.y()); });
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A link with the keyboard focus is underlined.
        QFont font = label->font();
        font.setUnderline(event->type() == QEvent::FocusIn);
        label->setFont(font);
        return false;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        if (label == lbl_InternetLink)
            widgets::RunGuarded(this, [&] { lbl_InternetLinkClick(label); });
        else if (label == lbl_EMailLink)
            widgets::RunGuarded(this, [&] { lbl_EMailLinkClick(label); });
        else
            return false;
        return true;
    }
    case QEvent::Leave:
        // The hand belongs to the links only.
        if (FFunktionen)
            FFunktionen->CursorDefault();
        return false;
    case QEvent::MouseButtonPress:
        // Taking the press makes the label receive the release: a click is a press and a
        // release on the same label.
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton
            || !label->rect().contains(mouse->position().toPoint()))
            return false;
        if (label == lbl_Internet || label == lbl_InternetLink)
            widgets::RunGuarded(this, [&] { lbl_InternetLinkClick(label); });
        else
            widgets::RunGuarded(this, [&] { lbl_EMailLinkClick(label); });
        return true;
    }
    default:
        return false;
    }
}

QPixmap Tw_Info::MakerLogo(qreal scale)
{
    // Drawn with `scale` device pixels to each of its 397 x 105 pixels, so the box shrinks it
    // even on a screen of scale 2 and it stays as sharp as the text beside it.
    QPixmap logo(qRound(397 * scale), qRound(105 * scale));
    logo.setDevicePixelRatio(scale);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, 105);
    background.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    background.setColorAt(1, QColor(0xE4, 0xEC, 0xF6));
    painter.fillRect(QRect(0, 0, 397, 105), background);

    const QColor ink(0x1D, 0x3A, 0x6B);
    const QColor accent(0xC8, 0x2A, 0x2A);

    // A Sudoku block: nine cells, four of them holding a digit.
    const QRectF block(18, 14, 77, 77);
    const qreal cell = block.width() / 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter.drawRect(block);
    painter.setBrush(QColor(0xD6, 0xE2, 0xF2));
    painter.drawRect(QRectF(block.left() + cell, block.top() + cell, cell, cell));
    painter.setPen(QPen(ink, 1.2));
    for (int i = 1; i < 3; ++i) {
        painter.drawLine(QPointF(block.left() + i * cell, block.top()),
            QPointF(block.left() + i * cell, block.bottom()));
        painter.drawLine(QPointF(block.left(), block.top() + i * cell),
            QPointF(block.right(), block.top() + i * cell));
    }
    painter.setPen(QPen(ink, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(block);

    QFont digits(QStringLiteral("Sans Serif"));
    digits.setStyleHint(QFont::SansSerif);
    digits.setPixelSize(17);
    digits.setBold(true);
    painter.setFont(digits);
    const auto digitAt = [&](int row, int column, const char* digit, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(QRectF(block.left() + column * cell, block.top() + row * cell, cell, cell),
            Qt::AlignCenter, QString::fromLatin1(digit));
    };
    digitAt(0, 0, "4", ink);
    digitAt(0, 2, "9", ink);
    digitAt(1, 1, "1", accent);
    digitAt(2, 0, "7", ink);

    // The wordmark, as large as its box allows in the font at hand.
    const QRectF word(118, 10, 262, 70);
    const QString name = QStringLiteral("VORLIK");
    QFont mark(QStringLiteral("Sans Serif"));
    mark.setStyleHint(QFont::SansSerif);
    mark.setBold(true);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    for (int pixels = 64; pixels > 20; pixels -= 2) {
        mark.setPixelSize(pixels);
        if (QFontMetricsF(mark).horizontalAdvance(name) <= word.width())
            break;
    }
    painter.setFont(mark);
    painter.setPen(ink);
    painter.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, name);

    // A thin rule in the accent colour under the wordmark.
    painter.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(122, 86), QPointF(378, 86));
    return logo;
}

namespace {
QPixmap exitPicture(int scale)
{
    QPixmap picture(16 * scale, 16 * scale);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(scale);
    QPainter painter(&picture);

    // The door: a grey leaf in a darker frame, with a knob.
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.setBrush(QColor(0xA8, 0xA8, 0xA8));
    painter.drawRect(1, 1, 8, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC8, 0xC8, 0xC8));
    painter.drawRect(2, 2, 3, 11);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    painter.drawRect(7, 8, 1, 1);

    // The red arrow leading out of it.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xD0, 0x10, 0x10));
    painter.setPen(QPen(QColor(0x80, 0x00, 0x00), 0.8));
    QPainterPath arrow;
    arrow.moveTo(6, 6.5);
    arrow.lineTo(11, 6.5);
    arrow.lineTo(11, 3.5);
    arrow.lineTo(15.5, 8);
    arrow.lineTo(11, 12.5);
    arrow.lineTo(11, 9.5);
    arrow.lineTo(6, 9.5);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.end();
    return picture;
}
} // namespace

QIcon Tw_Info::ExitIcon()
{
    // The same drawing at one, two and three device pixels to the pixel.
    QIcon icon;
    for (const int scale : { 1, 2, 3 }) {
        icon.addPixmap(exitPicture(scale));
    }
    return icon;
}

} // namespace vorlik::help
