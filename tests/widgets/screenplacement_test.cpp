// Keeping a window on the screen: designed position where it fits, else the least move.

#include "widgets/screenplacement.h"

#include <gtest/gtest.h>

namespace vorlik::widgets {
namespace {

struct PlacementCase
{
    const char* what;
    QRect frame;
    QRect available;
    QPoint expected;
};

class PlaceWithinTest : public ::testing::TestWithParam<PlacementCase>
{ };

TEST_P(PlaceWithinTest, KeepsTheDesignedCornerOrMovesTheLeast)
{
    const PlacementCase& c = GetParam();
    const QPoint corner = PlaceWithin(c.frame, c.available);
    EXPECT_EQ(corner, c.expected);
    // Wherever the frame fits, it ends up wholly inside the area.
    if (c.frame.width() <= c.available.width() && c.frame.height() <= c.available.height()) {
        EXPECT_TRUE(c.available.contains(QRect(corner, c.frame.size())));
    }
}

// The main window is 468 x 590 at its designed corner (400, 179); at a scale of 1.5 a
// 1920 x 1080 screen offers 1280 x 720 of room.
INSTANTIATE_TEST_SUITE_P(Screens, PlaceWithinTest,
    ::testing::Values(PlacementCase { "fits at scale 1", QRect(400, 179, 468, 590),
                          QRect(0, 0, 1920, 1080), QPoint(400, 179) },
        PlacementCase { "scale 1.5: bottom 49 px below the screen, moves up only",
            QRect(400, 179, 468, 590), QRect(0, 0, 1280, 720), QPoint(400, 130) },
        PlacementCase { "a panel at the top: stays below it", QRect(400, 10, 468, 590),
            QRect(0, 32, 1280, 688), QPoint(400, 32) },
        PlacementCase { "a dock on the left", QRect(20, 100, 468, 590), QRect(64, 0, 1216, 720),
            QPoint(64, 100) },
        PlacementCase { "off the right and bottom edges", QRect(1000, 600, 468, 590),
            QRect(0, 0, 1280, 1024), QPoint(812, 434) },
        PlacementCase { "second screen to the right", QRect(1900, 179, 468, 590),
            QRect(1920, 0, 1920, 1080), QPoint(1920, 179) },
        PlacementCase { "exactly as large as the area", QRect(5, 5, 1280, 720),
            QRect(0, 0, 1280, 720), QPoint(0, 0) },
        PlacementCase { "taller than the area: top edge shows (title bar reachable)",
            QRect(400, 179, 468, 590), QRect(0, 0, 960, 540), QPoint(400, 0) },
        PlacementCase { "wider than the area: left edge shows", QRect(300, 0, 1400, 500),
            QRect(0, 0, 1280, 720), QPoint(0, 0) }),
    [](const ::testing::TestParamInfo<PlacementCase>& param) {
        return std::to_string(param.index);
    });

} // namespace
} // namespace vorlik::widgets
