// main() of the widget tests. The application object lives in a GoogleTest environment: test
// discovery may run the binary without a display, and listing the tests must not need one.

#include "widgets/tapplication.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class QtEnvironment : public ::testing::Environment
{
public:
    QtEnvironment(int& argc, char** argv)
        : m_argc(argc)
        , m_argv(argv)
    { }
    void SetUp() override
    {
        m_app = std::make_unique<vorlik::widgets::TApplication>(m_argc, m_argv);
        m_app->SetTitle(QStringLiteral("VORLIK Sudoku"));
    }
    void TearDown() override { m_app.reset(); }

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<vorlik::widgets::TApplication> m_app;
};

// No widget test sees or reaches the machine's print system: the print server is a socket where
// nothing listens, the client configuration (client.conf, lpoptions) an empty folder, the system
// bus that network printers are found on is not there, and no default printer comes from the
// environment. Set before Qt or the print server's library read any of it. A test that wants a
// server of its own sets CUPS_SERVER itself.
void WithoutPrintSystem(const QTemporaryDir& folder)
{
    const QByteArray path = QDir(folder.path()).absolutePath().toLocal8Bit();
    setenv("CUPS_SERVER", (path + "/cups.sock").constData(), 1);
    setenv("CUPS_SERVERROOT", path.constData(), 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + path + "/system_bus_socket").constData(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir printSystem;
    WithoutPrintSystem(printSystem);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
