#pragma once
// Shared pieces of the help tests: a working directory of the test's own, services that record
// (URL opener, process starter, message boxes, version) and a way to look into a modal window.

#include "help/helplauncher.h"
#include "help/u_funktionen.h"
#include "support/service_recorder.h"
#include "widgets/services.h"
#include "widgets/tapplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vorlik::help::testing {

using vorlik::testing::StartedProcess;

// Every test starts in an empty working directory of its own, with services that record and
// nothing real opened, started or shown. m_context carries the services, for commands run
// through RunGuarded.
class HelpFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        widgets::ProvideServices(&m_context, m_services);
    }

    void TearDown() override { QDir::setCurrent(m_oldDir); }

    // Creates a file in the working directory (or in `folder`).
    static void touch(const QString& name, const QString& folder = QDir::currentPath())
    {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_oldDir;
    vorlik::testing::ServiceRecorder m_recorder;
    widgets::Services m_services = m_recorder.Make();
    QObject m_context;
    std::vector<QUrl>& m_opened = m_recorder.opened;
    std::vector<StartedProcess>& m_started = m_recorder.started;
    int& m_startError = m_recorder.startError;
    QStringList& m_messages = m_recorder.messages;
    QStringList& m_errors = m_recorder.errors;
};

// Runs `open`, which shows a modal window and returns once it has closed, and calls `inside`
// with that window while it is shown. A window that `inside` leaves open is closed afterwards;
// a window that never shows up fails the test instead of hanging it.
template <typename Window, typename Open>
auto WithModal(Open open, const std::function<void(Window*)>& inside)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = qobject_cast<Window*>(modal);
        if (!window) {
            ADD_FAILURE() << "no modal window of the expected kind";
            if (modal)
                modal->close();
            return;
        }
        seen = true;
        QPointer<Window> guard(window);
        inside(window);
        if (guard && guard->isVisible())
            guard->close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "a modal window stayed open";
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    watchdog.start(20000);
    auto result = open();
    EXPECT_TRUE(seen);
    return result;
}

} // namespace vorlik::help::testing
