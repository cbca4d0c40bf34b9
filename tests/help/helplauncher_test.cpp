// The help and manual launcher: which viewer starts with which arguments, the message for a
// missing help file, and a viewer that cannot be started.

#include "help/helplauncher.h"
#include "help/realservices.h"

#include "help_test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <ostream>

namespace vorlik::help {
namespace {

using testing::StartedProcess;

// Runs the launcher against recording services, so what would start a viewer, open a document or
// show a message lands in m_started, m_opened, m_messages and m_errors. Each fixture test begins
// in an empty temporary working directory, so the help file or manual exists there only once the
// test has created it. RealStarterTest swaps in the real process starter, the StartDetachedProcess
// tests call it without a launcher, and the last test looks at the environment built for the
// viewer.
class HelpLauncherTest : public testing::HelpFixture
{
protected:
    // Built before SetUp changes the working directory, so the tests rely on the help file being
    // looked up at the time of each call.
    THelpLauncher launcher { m_services };
};

// Expects the topic as the viewer should receive it: nothing is raised to 1 here, so -7 would give
// "--contextid=-7". The order counts, because whole lists are compared.
QStringList viewerArguments(std::int32_t topic)
{
    return { QStringLiteral("--contextid=") + QString::number(topic),
        QStringLiteral("sudoku.chm") };
}

TEST_F(HelpLauncherTest, HelpFileNameDefaultsToSudokuChm)
{
    EXPECT_EQ(launcher.FHilfeDatei, QStringLiteral("sudoku.chm"));
}

struct TopicCase
{
    std::int32_t passed;
    std::int32_t shown;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case as "-7 -> 1"
// instead of raw bytes.
void PrintTo(const TopicCase& c, std::ostream* out)
{
    *out << c.passed << " -> " << c.shown;
}

// HelpLauncherTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HelpTopicTest : public HelpLauncherTest, public ::testing::WithParamInterface<TopicCase>
{ };

TEST_P(HelpTopicTest, StartsTheViewerAtTheTopicInTheWorkingDirectory)
{
    touch(QStringLiteral("sudoku.chm"));
    launcher.LaunchCHMHelp(GetParam().passed);
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].program, QStringLiteral("xchm"));
    EXPECT_EQ(m_started[0].arguments, viewerArguments(GetParam().shown));
    // Canonical paths are compared because a temporary directory reached through a symbolic link
    // can be spelled in two ways.
    EXPECT_EQ(QFileInfo(m_started[0].workingDirectory).canonicalFilePath(),
        QFileInfo(m_dir.path()).canonicalFilePath());
    EXPECT_TRUE(m_messages.isEmpty());
}

// Topics below 1 become 1.
INSTANTIATE_TEST_SUITE_P(Topics, HelpTopicTest,
    ::testing::Values(TopicCase { 1, 1 }, TopicCase { 25, 25 }, TopicCase { 26, 26 },
        TopicCase { 0, 1 }, TopicCase { -7, 1 },
        TopicCase { std::numeric_limits<std::int32_t>::min(), 1 },
        TopicCase {
            std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max() }));

TEST_F(HelpLauncherTest, MissingHelpFileIsReportedWithTheTopicAsPassed)
{
    // The message keeps the caller's number, so -3 is reported as "Context -3", although a viewer
    // would have been started with topic 1.
    for (const std::int32_t topic : { 26, 25, 1, 0, -3 }) {
        SCOPED_TRACE(topic);
        m_messages.clear();
        launcher.LaunchCHMHelp(topic);
        EXPECT_EQ(m_messages,
            QStringList { QStringLiteral("Cannot Open Helpfile sudoku.chm Context ")
                + QString::number(topic) });
    }
    EXPECT_TRUE(m_started.empty());
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(HelpLauncherTest, FolderNamedLikeTheHelpFileCountsAsMissing)
{
    // The name exists but is a directory, so a bare existence check would not be enough to pass.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sudoku.chm")));
    launcher.Open_Hilfe();
    EXPECT_EQ(
        m_messages, QStringList { QStringLiteral("Cannot Open Helpfile sudoku.chm Context 1") });
    EXPECT_TRUE(m_started.empty());
}

TEST_F(HelpLauncherTest, HelpFileBesideTheExecutableCountsAsMissing)
{
    const QString besideProgram = QCoreApplication::applicationDirPath();
    // If both directories were the same, the file created below would be a valid help file and the
    // test would prove nothing.
    ASSERT_NE(QFileInfo(besideProgram).canonicalFilePath(),
        QFileInfo(QDir::currentPath()).canonicalFilePath());
    const QString file = QDir(besideProgram).filePath(QStringLiteral("sudoku.chm"));
    // A file that was already there is neither overwritten nor removed.
    const bool ours = !QFileInfo::exists(file);
    if (ours)
        touch(QStringLiteral("sudoku.chm"), besideProgram);

    launcher.LaunchCHMHelp(26);
    if (ours)
        QFile::remove(file);
    EXPECT_EQ(
        m_messages, QStringList { QStringLiteral("Cannot Open Helpfile sudoku.chm Context 26") });
    EXPECT_TRUE(m_started.empty());
}

TEST_F(HelpLauncherTest, HelpCommandOpensTopicOneAndEveryCallStartsAViewer)
{
    touch(QStringLiteral("sudoku.chm"));
    launcher.Open_Hilfe();
    launcher.Open_Hilfe();
    ASSERT_EQ(m_started.size(), 2u);
    for (const StartedProcess& started : m_started)
        EXPECT_EQ(started.arguments, viewerArguments(1));
}

TEST_F(HelpLauncherTest, ViewerThatCannotStartIsReportedAndTheNextCallWorks)
{
    touch(QStringLiteral("sudoku.chm"));
    // m_startError refers into the recorder, so it also affects the launcher built earlier. ENOENT
    // is 2, the number that ends the expected texts.
    m_startError = ENOENT;
    try {
        launcher.LaunchCHMHelp(25);
        ADD_FAILURE() << "no exception";
    } catch (const ProcessStartError& e) {
        EXPECT_STREQ(e.what(), "Failed to execute xchm --contextid=25 sudoku.chm : 2");
    }

    // The window runs its commands guarded: the error reaches the default error report.
    widgets::RunGuarded(&m_context, [this] { launcher.LaunchCHMHelp(0); });
    // Topic 0 appears as 1 here: the error quotes the command line as started, unlike the message
    // for a missing help file.
    EXPECT_EQ(m_errors,
        QStringList { QStringLiteral("Failed to execute xchm --contextid=1 sudoku.chm : 2") });
    EXPECT_TRUE(m_messages.isEmpty());

    m_startError = 0;
    widgets::RunGuarded(&m_context, [this] { launcher.LaunchCHMHelp(26); });
    EXPECT_EQ(m_errors.size(), 1);
    // Failed attempts are recorded too: topics 25, 0 and 26 make three.
    ASSERT_EQ(m_started.size(), 3u);
    EXPECT_EQ(m_started.back().arguments, viewerArguments(26));
}

// The program's real process starter, with a PATH that holds no usable viewer.
class RealStarterTest : public HelpLauncherTest
{
protected:
    // The base part is complete by now, so m_services can be copied and the launcher replaced
    // before SetUp runs.
    RealStarterTest() { launcher = THelpLauncher(withRealStarter()); }
    widgets::Services withRealStarter() const
    {
        widgets::Services services = m_services;
        // Only the starter is replaced in the copy; messages and errors still go to the recorder.
        services.startProcess = RealServices().startProcess;
        return services;
    }
    void SetUp() override
    {
        // Must come first, since "bin" and the help file are created relative to the directory it
        // enters.
        HelpLauncherTest::SetUp();
        m_oldPath = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("bin")));
        // PATH holds only this folder, so an installed xchm cannot be found.
        qputenv("PATH", QFile::encodeName(QDir::current().filePath(QStringLiteral("bin"))));
        touch(QStringLiteral("sudoku.chm"));
    }
    void TearDown() override
    {
        // PATH belongs to the whole process, and later tests need it to find "sh".
        qputenv("PATH", m_oldPath);
        HelpLauncherTest::TearDown();
    }
    QByteArray m_oldPath;
};

TEST_F(RealStarterTest, MissingViewerGivesTheSystemsErrorCode)
{
    widgets::RunGuarded(&m_context, [this] { launcher.LaunchCHMHelp(25); });
    EXPECT_EQ(m_errors,
        QStringList { QStringLiteral("Failed to execute xchm --contextid=25 sudoku.chm : 2") });
}

TEST_F(RealStarterTest, ViewerWithoutExecutePermissionGivesTheSystemsErrorCode)
{
    // The new file has no execute bit, so the lookup finds it but running it fails with EACCES
    // instead of ENOENT.
    touch(QStringLiteral("xchm"), QStringLiteral("bin"));
    widgets::RunGuarded(&m_context, [this] { launcher.LaunchCHMHelp(1); });
    EXPECT_EQ(m_errors,
        QStringList {
            QStringLiteral("Failed to execute xchm --contextid=1 sudoku.chm : %1").arg(EACCES) });
}

TEST(StartDetachedProcessTest, PassesTheArgumentsUntouchedAndStartsInTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The arguments reach the program one by one, without a shell that would split or
    // expand them.
    const QStringList arguments { QStringLiteral("-c"),
        QStringLiteral("{ pwd; printf '%s\\n' \"$@\"; } > out.tmp && mv out.tmp out.txt"),
        QStringLiteral("sh"), QStringLiteral("zwei Wörter"), QStringLiteral("$(rm -rf x)"),
        QStringLiteral("--contextid=25") };
    // For "sh -c", the argument after the script becomes $0 and the remaining three become "$@".
    // The script writes to out.tmp and renames it, so out.txt never appears half written.
    ASSERT_EQ(StartDetachedProcess(QStringLiteral("sh"), arguments, dir.path()), 0);

    QFile out(QDir(dir.path()).filePath(QStringLiteral("out.txt")));
    QDeadlineTimer deadline(20000);
    // The process is detached and cannot be waited for, so the file is polled; after 20 seconds
    // the open below fails the test.
    while (!out.exists() && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One line from pwd and three printed arguments; mid(3) skips "-c", the script and $0.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(QFileInfo(lines[0]).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(lines.mid(1), arguments.mid(3));
}

TEST(StartDetachedProcessTest, MissingProgramGivesENOENT)
{
    EXPECT_EQ(
        StartDetachedProcess(QStringLiteral("/nonexistent/vorlik-viewer"), {}, QString()), ENOENT);
    EXPECT_EQ(StartDetachedProcess(QString(), {}, QString()), ENOENT);
}

TEST_F(HelpLauncherTest, ManualOpensFromTheWorkingDirectoryOrSilentlyNot)
{
    // Without the manual nothing is reported, in contrast to a missing help file.
    launcher.Open_Handbuch();
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(m_errors.isEmpty());

    touch(QStringLiteral("handbuch.pdf"));
    launcher.Open_Handbuch();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(QDir(m_dir.path()).filePath("handbuch.pdf")));
    EXPECT_TRUE(m_started.empty());
}

} // namespace
} // namespace vorlik::help

TEST(HelpViewerEnvironmentTest, PutsTheProgramsOwnDesktopEntriesFirst)
{
    const QString own
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("xdg"));
    const QString entries = QDir(own).filePath(QStringLiteral("applications"));
    // The folder exists while the environment is built, and is removed again only if it was
    // created here.
    const bool created = !QFileInfo::exists(entries) && QDir().mkpath(entries);
    const QStringList environment = vorlik::help::HelpViewerEnvironment();
    if (created) {
        QDir(own).removeRecursively();
    }
    const QStringList dirs
        = environment.filter(QRegularExpression(QStringLiteral("^XDG_DATA_DIRS=")));
    // Exactly one entry may remain, so an inherited XDG_DATA_DIRS must not stand beside the new
    // one.
    ASSERT_EQ(dirs.size(), 1);
    // The closing colon shows that further directories follow the program's own.
    EXPECT_TRUE(dirs[0].startsWith(QStringLiteral("XDG_DATA_DIRS=") + own + u':'))
        << dirs[0].toStdString();
    EXPECT_TRUE(environment.contains(QStringLiteral("PATH=") + qEnvironmentVariable("PATH")));
}
