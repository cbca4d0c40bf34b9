#pragma once
// A main window for one test, shown offscreen, with its services recording (see
// service_recorder.h): nothing is shown, started or opened outside the window.

#include "app/u_sudoku.h"
#include "support/service_recorder.h"
#include "widgets/tapplication.h"
#include "widgets/tpanel.h"
#include "widgets/tstdctrls.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vorlik::testing {

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = std::make_unique<Tw_Sudoku>(recorder.Make());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override { w.reset(); }

    TPanel* panel(const QString& name) const
    {
        return dynamic_cast<TPanel*>(w->FindComponent(name));
    }
    // The ZahlPanel of row I, column J.
    TPanel* zahl(int I, int J) const { return w->HorzPanel[I][J]; }
    // Candidate k of the cell at row I, column J.
    TPanel* mark(int I, int J, int k) const
    {
        return panel(QStringLiteral("p_%1_%2_%3").arg(blockOf(I, J)).arg(cellOf(I, J)).arg(k));
    }

    // Real mouse input through the window system, at the centre of the widget.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static void doubleClick(QWidget* widget) { QTest::mouseDClick(widget, Qt::LeftButton); }

    // The board's captions as an 81-character line ('.' for an empty caption).
    QString boardLine() const
    {
        QString line;
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                const QString caption = zahl(I, J)->Caption();
                line += caption.isEmpty() ? QStringLiteral(".") : caption;
            }
        }
        return line;
    }
    // Writes an 81-character line into the captions, as if the player had entered it.
    void setBoard(const QString& line) const
    {
        for (int I = 1; I <= 9; ++I) {
            for (int J = 1; J <= 9; ++J) {
                const QChar ch = line.at(9 * (I - 1) + (J - 1));
                zahl(I, J)->SetCaption(ch == QLatin1Char('.') ? QString() : QString(ch));
            }
        }
    }

    ServiceRecorder recorder;
    // The window's error reports and message boxes.
    QStringList& errors = recorder.errors;
    QStringList& messages = recorder.messages;
    std::unique_ptr<Tw_Sudoku> w;
};

} // namespace vorlik::testing
