// main() of the widget tests. The application object lives in a GoogleTest environment: test
// discovery may run the binary without a display, and listing the tests must not need one.

#include "widgets/tapplication.h"

#include <gtest/gtest.h>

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

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
