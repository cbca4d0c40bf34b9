#pragma once
// The pages of a report, as a template holds them and as a prepared report holds them.
//
// All lengths are millimetres. Object positions are measured from the top-left corner of the
// printable area, that is the paper less its margins, with x to the right and y downwards; font
// sizes are points. A template page and a prepared page have the same shape: in a template the
// text objects still carry their [Variable] references (parts), in a prepared page `text` holds
// the final text and `parts` is empty.

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace vorlik::report {

struct PageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins { 10, 10, 10, 10 };

    // The paper as it lies (landscape swaps the sides).
    QSizeF PaperSizeMm() const;
    // The printable area inside the margins; object positions are relative to its corner.
    QSizeF ContentSizeMm() const;
    // The layout a paint device gets: the paper with no margins of its own, because the
    // painting routine places everything itself.
    QPageLayout DeviceLayout() const;
};

// One piece of a template text: literal text, or the name of a variable written [Name].
struct TextPart
{
    QString text;
    bool isVariable = false;
};

struct TextObject
{
    QRectF rect;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 10; // pt
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    QString text;
    std::vector<TextPart> parts;
};

struct LineObject
{
    QPointF from;
    QPointF to;
    double width = 0.3;
    QColor color = Qt::black;
};

struct RectObject
{
    QRectF rect;
    double border = 0.3; // 0: no border
    QColor color = Qt::black;
    std::optional<QColor> fill;
};

using PageObject = std::variant<TextObject, LineObject, RectObject>;

struct Page
{
    PageSetup setup;
    std::vector<PageObject> objects;
};

// A template (pages still holding variables) or a prepared report (resolved pages).
struct ReportPages
{
    QString title;
    std::vector<Page> pages;
    // The program a PDF of these pages names as its creator; empty = "VORLIK Sudoku".
    QString creator = {};
};

} // namespace vorlik::report
