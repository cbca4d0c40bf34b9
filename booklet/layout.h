#pragma once
// How the booklet puts puzzles on paper. The page template draws one puzzle on one page: a
// heading above the grid, the grid of the 81 cell variables, a footer below it. The booklet
// takes the template page apart into these three and composes its own pages from them: the
// heading and the footer once per sheet, scaled to the paper, and one grid per place of a
// layout of columns x rows, each grid scaled to its place under a caption that numbers it
// ("Nr. 7", "Lösung 7") and names its level.

#include "print/report/page.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlik::booklet {

struct Layout
{
    int columns = 1;
    int rows = 1;
    int PerPage() const { return columns * rows; }
    bool operator==(const Layout&) const = default;
};

// The layouts offered: up to three columns and four rows.
inline constexpr int kMaxLayoutColumns = 3;
inline constexpr int kMaxLayoutRows = 4;

// "CxR" (also "C×R" with a capital or small x): columns by rows within the limits above.
std::optional<Layout> ParseLayout(std::string_view text);

enum class Paper { A4, A5, Letter };

// "a4", "a5" or "letter", in any letter case.
std::optional<Paper> ParsePaper(std::string_view text);

// The smallest size in points a heading shrinks to before a title counts as too long.
inline constexpr double kMinTitlePoints = 9.0;

// One place on a sheet: its prepared template page (the variables answered for its puzzle) and
// the caption over its grid.
struct Place
{
    const report::Page* prepared = nullptr;
    QString number; // "Nr. 7", "Lösung 7"; empty = no caption
    QString level; // empty = none
};

class PageComposer
{
public:
    // Takes `templatePage` apart. Throws std::runtime_error with a one-line reason when the
    // page holds no grid of the 81 cell variables p_<b>_<c>_0.
    PageComposer(const report::Page& templatePage, Paper paper, Layout layout);

    Layout GetLayout() const { return m_layout; }

    // The size in points the heading's text object(s) with `title` get on this paper: the
    // template's size, scaled with the paper, shrunk further so that the title fits on one line
    // of the heading's width. Returns nothing when it would have to shrink below
    // kMinTitlePoints.
    std::optional<double> TitleSize(const QString& title) const;

    // One sheet: heading and footer of the first place's prepared page, the grid of each place.
    // `titleSize` as TitleSize gave it; `showLevelLine` false drops the heading's
    // level line ("Schwierigkeitsgrad: ...") when there is no level to show.
    report::Page Compose(
        const std::vector<Place>& places, double titleSize, bool showLevelLine) const;

private:
    enum class Role { Heading, Grid, Footer };

    report::PageSetup m_setup;
    Layout m_layout;
    std::vector<Role> m_roles;
    std::vector<bool> m_isTitle;
    std::vector<bool> m_isLevel;
    std::vector<bool> m_isText;
    bool m_gridGraphicsFirst = true; // the grid's lines and boxes all come before its texts
    QRectF m_gridBox; // the grid's objects with their strokes, template millimetres
    double m_scale = 1; // of heading and footer
    double m_offsetX = 0; // of heading and footer
    double m_footerShift = 0; // added to the footer's y after scaling
    QRectF m_region; // where the grids go, output millimetres
    double m_titleTemplateSize = 0;
    double m_titleBoxWidth = 0; // output millimetres
    std::optional<report::TextObject> m_titleObject;
};

} // namespace vorlik::booklet
