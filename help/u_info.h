#pragma once
// The info window: the maker's logo, the program's title with its version, the copyright line,
// a remark on the game and two links, the maker's web address and mail address.
//
// The main window's Open_Info runs Tw_Info::Execute with its services: a new window each time,
// shown modally, destroyed when it closes. The version comes from the services' shared reader,
// so it is read once per run however often the window opens. The captions of the two link labels
// are at the same time what the window shows and what a click opens; the plain captions before them
// ("VORLIK im Internet:", "E-Mail:") open the same.

#include "help/tfixeddialog.h"
#include "help/u_funktionen.h"
#include "widgets/services.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

class QFrame;

namespace vorlik::help {

class Tw_Info : public TFixedDialog
{
    Q_OBJECT
public:
    // The close button's modal result.
    static constexpr int mrClose = 11;

    explicit Tw_Info(const widgets::Services& services, QWidget* parent = nullptr);
    ~Tw_Info() override;

    // Creates a window, shows it modally and destroys it after closing; returns the modal
    // result (mrClose after the close button).
    static int Execute(const widgets::Services& services, QWidget* parent = nullptr);

    // The maker's logo as it is stored with the window, before it is stretched into its box.
    static QPixmap MakerLogo(qreal scale = 1.0);
    // The close button's picture: a grey door with a red arrow leading out.
    static QIcon ExitIcon();

    // Handlers, each bound to the events its name says.
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void lbl_InternetLinkClick(QObject* Sender);
    void lbl_EMailLinkClick(QObject* Sender);
    void lbl_InternetMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* lbl_Version;
    QLabel* lbl_Copyright;
    QLabel* lbl_Kommentar;
    QLabel* lbl_Internet;
    QLabel* lbl_InternetLink;
    QLabel* lbl_EMail;
    QLabel* lbl_EMailLink;
    QFrame* Panel2;
    QPushButton* btn_Schliessen;

    std::unique_ptr<TFunktionen> FFunktionen;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    widgets::Services m_services;
    void SetFileVersion();
    void placeLabels();
    bool isLinkLabel(const QObject* object) const;
};

} // namespace vorlik::help
