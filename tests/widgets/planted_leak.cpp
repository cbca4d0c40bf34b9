// Built only under AddressSanitizer, run by a test that expects LeakSanitizer to report it: a
// command that leaks, started as the player starts one (a click on its button, delivered from
// Qt's event loop). The suppressions may hide Qt's own leaks, never one of ours that was
// allocated under Qt's frames.

#include "widgets/taction.h"
#include "widgets/tapplication.h"
#include "widgets/tstdctrls.h"

#include <QTimer>
#include <QWidget>

namespace {

int* volatile g_lastBlock = nullptr;

// The command's handler loses the only pointer to a block.
[[gnu::noinline]] void PlantedLeakInACommand()
{
    g_lastBlock = new int[64] {};
    g_lastBlock = nullptr;
}

struct Commands
{
    void act_LeckExecute(vorlik::widgets::TObject*) { PlantedLeakInACommand(); }
};

} // namespace

int main(int argc, char** argv)
{
    vorlik::widgets::TApplication app(argc, argv);
    QWidget window;
    vorlik::widgets::TAction command(&window, QStringLiteral("act_Leck"));
    command.SetCaption(QStringLiteral("Leck"));
    Commands commands;
    command.OnExecute = vorlik::widgets::TNotifyEvent::Bind<&Commands::act_LeckExecute>(&commands);
    auto* button = new vorlik::widgets::TBitBtn(&window, QStringLiteral("btn_Leck"));
    button->SetAction(&command);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        button->click();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
