#include "help/helplauncher.h"

#include "help/u_funktionen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vorlik::help {

namespace {
// posix_spawn's attribute and file-action objects, released on every path.
struct SpawnSetup
{
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    int error = 0;

    SpawnSetup()
    {
        error = posix_spawnattr_init(&attr);
        if (error == 0 && (error = posix_spawn_file_actions_init(&actions)) != 0)
            posix_spawnattr_destroy(&attr);
    }
    ~SpawnSetup()
    {
        if (error == 0) {
            posix_spawn_file_actions_destroy(&actions);
            posix_spawnattr_destroy(&attr);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};
} // namespace

THelpLauncher::THelpLauncher(const widgets::Services& services)
    : m_services(services)
{ }

int StartDetachedProcess(const QString& program, const QStringList& arguments,
    const QString& workingDirectory, const QStringList& environment)
{
    if (program.isEmpty())
        return ENOENT;

    std::vector<QByteArray> encoded;
    encoded.reserve(static_cast<std::size_t>(arguments.size()) + 1);
    encoded.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& item : encoded)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (setup.error != 0)
        return setup.error;

    // The viewer gets a clean signal state: no mask inherited from a thread of ours and no
    // signal left ignored.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setsigdefault(&setup.attr, &all);
    posix_spawnattr_setflags(&setup.attr,
        static_cast<short>(POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

    const QByteArray folder = QFile::encodeName(workingDirectory);
    if (!workingDirectory.isEmpty()) {
        if (const int error
            = posix_spawn_file_actions_addchdir_np(&setup.actions, folder.constData()))
            return error;
    }

    std::vector<QByteArray> encodedEnvironment;
    std::vector<char*> envp;
    for (const QString& entry : environment)
        encodedEnvironment.push_back(entry.toLocal8Bit());
    for (QByteArray& entry : encodedEnvironment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    // glibc reports a failed exec (missing program, no permission) as the result, and then
    // has collected the failed child itself.
    if (const int error = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attr, argv.data(),
            environment.isEmpty() ? environ : envp.data()))
        return error;

    // Nobody waits for the viewer, but it must not stay a zombie once it ends. The viewer is
    // running either way: without a thread to spare it stays a zombie until the game ends.
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) == -1 && errno == EINTR) { }
        }).detach();
    } catch (const std::system_error&) { }
    return 0;
}

QStringList HelpViewerEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString own
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("xdg"));
    if (QFileInfo(QDir(own).filePath(QStringLiteral("applications"))).isDir()) {
        const QString dirs = environment.value(
            QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), own + u':' + dirs);
    }
    return environment.toStringList();
}

void THelpLauncher::LaunchCHMHelp(std::int32_t iHelpID)
{
    // A bare name is looked up in the working directory; beside the executable does not count.
    if (!QFileInfo(QDir::current(), FHilfeDatei).isFile()) {
        m_services.showMessage(QStringLiteral("Cannot Open Helpfile %1 Context %2")
                                   .arg(FHilfeDatei, QString::number(iHelpID)));
        return;
    }
    if (iHelpID < 1)
        iHelpID = 1;

    const QString program = QString::fromLatin1(kHelpViewer);
    const QStringList arguments {
        QStringLiteral("--contextid=%1").arg(iHelpID),
        FHilfeDatei,
    };
    // The viewer resolves the file name against its own working directory: the program's.
    const QString folder = QDir::currentPath();
    const int error = m_services.startProcess(program, arguments, folder);
    if (error != 0) {
        const QString commandLine = (QStringList { program } + arguments).join(u' ');
        throw ProcessStartError(QStringLiteral("Failed to execute %1 : %2")
                                    .arg(commandLine, QString::number(error))
                                    .toStdString());
    }
}

void THelpLauncher::Open_Hilfe()
{
    LaunchCHMHelp(1);
}

void THelpLauncher::Open_Handbuch()
{
    TFunktionen funktionen(m_services.openUrl);
    funktionen.OpenDatei(QString::fromLatin1(kHandbuch));
}

} // namespace vorlik::help
