/*
 * Splits a template page into heading, grid and footer objects and builds booklet sheets from
 * those parts. The PageComposer constructor gives each template object a role by its index, and
 * works out the paper, the scale and the region left for the grids. Compose then walks prepared
 * pages by the same indices, so a prepared page must keep its objects in the template's order.
 * TitleSize measures a title against the template's title box, and its result is what Compose
 * expects as titleSize. Template coordinates are millimetres from the content origin; scaling and
 * an offset turn them into output millimetres.
 */
#include "booklet/layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace vorlik::booklet {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so 10 points are about 3.53 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
// The painter lays text out in hundredths of a millimetre; titles are measured the same way.
constexpr double kUnitsPerMm = 100.0;
// Room between the places of a layout and around the region of the grids, in millimetres of
// the template (scaled with the paper).
constexpr double kGapX = 8.0;
constexpr double kGapY = 5.0;
constexpr double kRegionMargin = 3.0;

// The area an object covers on paper, half of its stroke included. Without the widening a
// horizontal or vertical line would have no height or width, and QRectF::contains refuses such a
// rectangle, so grid lines would fall out of the grid. Normalizing first keeps the widening
// outward for lines drawn right to left or upwards.
QRectF boundsOf(const report::PageObject& object)
{
    if (const auto* text = std::get_if<report::TextObject>(&object))
        return text->rect;
    if (const auto* rect = std::get_if<report::RectObject>(&object)) {
        const double half = rect->border / 2;
        return rect->rect.normalized().adjusted(-half, -half, half, half);
    }
    const auto& line = std::get<report::LineObject>(object);
    const double half = line.width / 2;
    return QRectF(line.from, line.to).normalized().adjusted(-half, -half, half, half);
}

// Looks only at variable parts: literal text that happens to spell the name does not count. Lines
// and boxes give false, so a true result also means that the object is a TextObject.
bool hasVariable(const report::PageObject& object, QLatin1String name)
{
    const auto* text = std::get_if<report::TextObject>(&object);
    if (text == nullptr)
        return false;
    return std::any_of(text->parts.begin(), text->parts.end(),
        [&](const report::TextPart& part) { return part.isVariable && part.text == name; });
}

// The cell index 0..80 of a text object that shows a cell variable p_<b>_<c>_0, or -1.
int cellOf(const report::PageObject& object)
{
    const auto* text = std::get_if<report::TextObject>(&object);
    if (text == nullptr)
        return -1;
    static const QRegularExpression cell(QStringLiteral("^p_([1-9])_([1-9])_0$"));
    for (const report::TextPart& part : text->parts) {
        if (!part.isVariable)
            continue;
        // p_2_3_0 gives (2 - 1) * 9 + 3 - 1 = 11, and p_9_9_0 gives 80. The first matching part
        // decides.
        const auto match = cell.match(part.text);
        if (match.hasMatch())
            return (match.captured(1).toInt() - 1) * 9 + match.captured(2).toInt() - 1;
    }
    return -1;
}

// An object moved into place: scaled by `scale` about the template's origin, then moved by
// `offset` (millimetres of the output page).
report::PageObject placed(const report::PageObject& object, double scale, const QPointF& offset)
{
    // Only the corner takes the offset; the size is just scaled. Font sizes, borders and line
    // widths below get the same factor, so a shrunken grid keeps its proportions.
    const auto rect
        = [&](const QRectF& r) { return QRectF(r.topLeft() * scale + offset, r.size() * scale); };
    if (const auto* text = std::get_if<report::TextObject>(&object)) {
        report::TextObject result = *text;
        result.rect = rect(text->rect);
        result.fontSize = text->fontSize * scale;
        return result;
    }
    if (const auto* box = std::get_if<report::RectObject>(&object)) {
        report::RectObject result = *box;
        result.rect = rect(box->rect);
        result.border = box->border * scale;
        return result;
    }
    report::LineObject result = std::get<report::LineObject>(object);
    result.from = result.from * scale + offset;
    result.to = result.to * scale + offset;
    result.width *= scale;
    return result;
}

QFont fontOf(const report::TextObject& text, double points)
{
    QFont font(text.fontFamily);
    // One pixel stands for 0.01 mm here: 20 points become 20 * 25.4 / 72 * 100 = 705.6, rounded to
    // 706. The lower bound of 1 is needed because Qt refuses a pixel size of zero.
    font.setPixelSize(std::max(1, qRound(points * kMmPerPoint * kUnitsPerMm)));
    font.setBold(text.bold);
    font.setItalic(text.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

report::TextObject caption(const QRectF& box, const QString& text, Qt::Alignment align)
{
    report::TextObject object;
    object.rect = box;
    object.fontFamily = QStringLiteral("DejaVu Sans");
    // The letters take 60 % of the box's height: a box 6 mm high gives 3.6 mm, about 10.2 points.
    object.fontSize = box.height() * 0.6 / kMmPerPoint;
    // Number and level share one box, the number at its left and the level at its right; only the
    // left one is bold.
    object.bold = align.testFlag(Qt::AlignLeft);
    object.alignment = align | Qt::AlignBottom;
    object.color = QColor(0x33, 0x33, 0x33);
    object.text = text;
    return object;
}

} // namespace

std::optional<Layout> ParseLayout(std::string_view text)
{
    std::size_t cut = text.find_first_of("xX");
    std::size_t after = cut + 1;
    if (cut == text.npos) {
        // The multiplication sign is looked for only when there is no x. It takes two bytes in
        // UTF-8, so in "2×3" the cut is at 1 and the rows start at 3.
        cut = text.find("\u00d7");
        after = cut + 2;
    }
    if (cut == text.npos || cut == 0 || after >= text.size() + 1)
        return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const char* end = digits.data() + digits.size();
        const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
        // The whole piece must be a number: "2a", an empty piece and a value too large for int are
        // all refused. from_chars takes no leading blank or plus sign, but it does take a minus,
        // which the range check below turns away.
        if (digits.empty() || ec != std::errc {} || ptr != end)
            return std::nullopt;
        return value;
    };
    const auto columns = number(text.substr(0, cut));
    const auto rows = number(text.substr(after));
    if (!columns || !rows || *columns < 1 || *rows < 1 || *columns > kMaxLayoutColumns
        || *rows > kMaxLayoutRows)
        return std::nullopt;
    return Layout { *columns, *rows };
}

std::optional<Paper> ParsePaper(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char matters: tolower is undefined for the negative values that bytes
    // beyond ASCII have where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower == "a4")
        return Paper::A4;
    if (lower == "a5")
        return Paper::A5;
    if (lower == "letter")
        return Paper::Letter;
    return std::nullopt;
}

// The role and flag vectors run parallel to the template's objects, one entry each, and Compose
// relies on that. Everything is measured in template millimetres first; the scale can only follow
// once the output paper and its margins are set.
PageComposer::PageComposer(const report::Page& templatePage, Paper paper, Layout layout)
    : m_layout(layout)
{
    const auto& objects = templatePage.objects;
    // One flag per cell, so that a missing cell is noticed even when another is shown twice.
    std::array<bool, 81> seen {};
    QRectF cells;
    for (const auto& object : objects) {
        const int cell = cellOf(object);
        if (cell < 0)
            continue;
        seen[static_cast<std::size_t>(cell)] = true;
        cells = cells.isNull() ? boundsOf(object) : cells.united(boundsOf(object));
    }
    if (!std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) {
        throw std::runtime_error(
            "the template's first page does not show all 81 cells p_1_1_0 .. p_9_9_0");
    }
    // Lines framing the cells reach a little beyond them, hence 2 mm of tolerance. An object must
    // lie wholly inside to belong to the grid; anything else is heading or footer, depending on
    // which side of the cells' middle its own centre lies.
    const QRectF near = cells.adjusted(-2, -2, 2, 2);
    bool gridTextSeen = false;
    for (const auto& object : objects) {
        const QRectF bounds = boundsOf(object);
        Role role = Role::Footer;
        if (near.contains(bounds)) {
            role = Role::Grid;
            m_gridBox = m_gridBox.isNull() ? bounds : m_gridBox.united(bounds);
        } else if (bounds.center().y() < cells.center().y()) {
            role = Role::Heading;
        }
        m_roles.push_back(role);
        const bool text = std::holds_alternative<report::TextObject>(object);
        m_isText.push_back(text);
        if (role == Role::Grid) {
            // A line or box that follows a grid text would be painted over it in the template.
            // Drawing graphics first would reverse that, so one such object is enough to switch it
            // off.
            if (text)
                gridTextSeen = true;
            else if (gridTextSeen)
                m_gridGraphicsFirst = false;
        }
        const bool title
            = role == Role::Heading && hasVariable(object, QLatin1String("Ueberschrift"));
        m_isTitle.push_back(title);
        m_isLevel.push_back(hasVariable(object, QLatin1String("Schwierigkeitsgrad")));
        // Several heading objects may show the title; the first is the one TitleSize measures.
        if (title && !m_titleObject)
            m_titleObject = std::get<report::TextObject>(object);
    }

    // The paper: the template's margins, narrowed with a smaller paper.
    const report::PageSetup& from = templatePage.setup;
    m_setup.orientation = QPageLayout::Portrait;
    m_setup.size = paper == Paper::A5 ? QPageSize::A5
        : paper == Paper::Letter      ? QPageSize::Letter
                                      : QPageSize::A4;
    // Margins shrink with the paper's width but never grow: from an A4 template, A5 gives 148 /
    // 210 = 0.70, while the wider Letter stays at 1.
    const double paperScale = std::min(1.0,
        QPageSize(m_setup.size).size(QPageSize::Millimeter).width() / from.PaperSizeMm().width());
    const QMarginsF& m = from.margins;
    m_setup.margins = QMarginsF(m.left() * paperScale, m.top() * paperScale, m.right() * paperScale,
        m.bottom() * paperScale);

    const QSizeF in = from.ContentSizeMm();
    const QSizeF out = m_setup.ContentSizeMm();
    // The tighter direction decides, and nothing is enlarged. Content of 190 x 277 mm going into
    // 130 x 200 mm gets min(0.684, 0.722) = 0.684.
    m_scale = std::min({ 1.0, out.width() / in.width(), out.height() / in.height() });
    m_offsetX = (out.width() - in.width() * m_scale) / 2;
    // The height left over after scaling goes above the footer, which thus stays at the bottom of
    // the sheet. In the example above that is 200 - 189.5 = 10.5 mm.
    m_footerShift = out.height() - in.height() * m_scale;

    double headingBottom = 0;
    double footerTop = in.height();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const QRectF bounds = boundsOf(objects[i]);
        if (m_roles[i] == Role::Heading)
            headingBottom = std::max(headingBottom, bounds.bottom());
        else if (m_roles[i] == Role::Footer)
            footerTop = std::min(footerTop, bounds.top());
    }
    // Without a heading the region starts from the content's top, without a footer it ends at the
    // content's bottom, less the margin in both cases. The footer's shift is added after scaling,
    // as Compose does when it places the footer.
    const double top = (headingBottom + kRegionMargin) * m_scale;
    const double bottom = (footerTop - kRegionMargin) * m_scale + m_footerShift;
    m_region = QRectF(0, top, out.width(), std::max(1.0, bottom - top));

    if (m_titleObject) {
        m_titleTemplateSize = m_titleObject->fontSize;
        m_titleBoxWidth = m_titleObject->rect.width() * m_scale;
    }
}

std::optional<double> PageComposer::TitleSize(const QString& title) const
{
    // With no title in the heading there is nothing to fit, so no title is too long.
    if (!m_titleObject)
        return kMinTitlePoints;
    double size = m_titleTemplateSize * m_scale;
    // A little room for the difference between measuring here and the PDF's own metrics.
    const double room = m_titleBoxWidth * kUnitsPerMm * 0.97;
    const double height = m_titleObject->rect.height() * m_scale * kUnitsPerMm;
    // One shrink may not be enough, since pixel sizes are rounded and text width need not follow
    // the size exactly. The new size is therefore measured again, up to four rounds. A factor of 1
    // or more ends the loop, so the size never grows.
    for (int round = 0; round < 4; ++round) {
        const QFontMetricsF metrics(fontOf(*m_titleObject, size));
        const double width = metrics.horizontalAdvance(title);
        const double factor = std::min(room / std::max(width, 1.0), height / metrics.height());
        if (factor >= 1)
            break;
        size *= factor;
    }
    if (size < kMinTitlePoints)
        return std::nullopt;
    return size;
}

report::Page PageComposer::Compose(
    const std::vector<Place>& places, double titleSize, bool showLevelLine) const
{
    report::Page page;
    page.setup = m_setup;
    if (places.empty())
        return page;
    page.objects.reserve(m_roles.size() * (places.size() + 1) + 2 * places.size());
    const auto& first = places.front().prepared->objects;
    const QPointF headingOffset(m_offsetX, 0);
    const QPointF footerOffset(m_offsetX, m_footerShift);
    // Heading and footer come from the first place alone, so variables in them show that puzzle's
    // answers.
    for (std::size_t i = 0; i < first.size() && i < m_roles.size(); ++i) {
        if (m_roles[i] == Role::Grid || (m_isLevel[i] && !showLevelLine))
            continue;
        page.objects.push_back(
            placed(first[i], m_scale, m_roles[i] == Role::Heading ? headingOffset : footerOffset));
        // The flag is set for text objects only, so this get holds as long as the prepared page
        // has the same kind of object at this index.
        if (m_isTitle[i])
            std::get<report::TextObject>(page.objects.back()).fontSize = titleSize;
    }

    const double gridWidth = m_gridBox.width();
    const double gridHeight = m_gridBox.height();
    const int columns = m_layout.columns;
    const int rows = m_layout.rows;
    // Where each place's grid goes: its scale, the offset of its objects and its caption's box.
    struct Slot
    {
        double scale = 1;
        QPointF offset;
        QRectF captionBox;
    };
    // Places beyond what the layout holds are not drawn; a last sheet with fewer places leaves its
    // remaining slots blank.
    const std::size_t count = std::min(places.size(), std::size_t(m_layout.PerPage()));
    std::vector<Slot> slots;
    slots.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        double scale = m_scale;
        QPointF corner; // of the grid box on the output page
        double captionHeight = 0;
        if (m_layout.PerPage() == 1) {
            // One puzzle a sheet: the grid stays where the template has it.
            corner = m_gridBox.topLeft() * m_scale + headingOffset;
            captionHeight = 6 * m_scale;
        } else {
            const double gapX = kGapX * m_scale;
            const double gapY = kGapY * m_scale;
            const double slotWidth = (m_region.width() - (columns - 1) * gapX) / columns;
            const double slotHeight = (m_region.height() - (rows - 1) * gapY) / rows;
            captionHeight = std::clamp(slotHeight * 0.07, 3.5, 6.0);
            // Example for 2 x 3 in a region of 190 x 230 mm at scale 1: a slot is 91 x 73.3 mm and
            // its caption 5.1 mm. A grid of 150 x 150 mm then gets min(1, 0.607, 0.448) = 0.448,
            // so the height decides.
            scale = std::min(
                { m_scale, slotWidth / gridWidth, (slotHeight - captionHeight - 1) / gridHeight });
            // Places fill row by row: with two columns, k = 4 lands in column 0 of row 2.
            const int column = int(k) % columns;
            const int row = int(k) / columns;
            const double slotX = m_region.left() + column * (slotWidth + gapX);
            const double slotY = m_region.top() + row * (slotHeight + gapY);
            // Caption, 1 mm of air and grid are centred in the slot as one block.
            const double blockHeight = captionHeight + 1 + gridHeight * scale;
            corner = QPointF(slotX + (slotWidth - gridWidth * scale) / 2,
                slotY + (slotHeight - blockHeight) / 2 + captionHeight + 1);
        }
        // The offset makes up for placed() scaling about the template's origin: it brings the grid
        // box's scaled corner exactly onto `corner`.
        slots.push_back({ scale, corner - m_gridBox.topLeft() * scale,
            QRectF(corner.x(), corner.y() - captionHeight - 0.5 * m_scale, gridWidth * scale,
                captionHeight) });
    }

    // The lines and boxes of the grids come first, each of the template's in every place before
    // the next: the lines of one pen of all grids are then one path, and the PDF engine changes
    // pens a few times a sheet instead of five times a grid. Places never overlap, so which
    // place draws first changes nothing on paper, and each place's objects keep their order as
    // long as the template draws its grid's lines and boxes before its texts; otherwise each
    // place is drawn whole, one after the other.
    const bool graphicsFirst = m_gridGraphicsFirst && count > 1;
    if (graphicsFirst) {
        for (std::size_t i = 0; i < m_roles.size(); ++i) {
            if (m_roles[i] != Role::Grid || m_isText[i])
                continue;
            for (std::size_t k = 0; k < count; ++k) {
                const auto& objects = places[k].prepared->objects;
                if (i < objects.size())
                    page.objects.push_back(placed(objects[i], slots[k].scale, slots[k].offset));
            }
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Place& place = places[k];
        const Slot& slot = slots[k];
        const auto& objects = place.prepared->objects;
        for (std::size_t i = 0; i < objects.size() && i < m_roles.size(); ++i) {
            // After a graphics-first pass only the texts are left to draw here; otherwise the
            // place's whole grid is drawn in template order.
            if (m_roles[i] == Role::Grid && !(graphicsFirst && !m_isText[i]))
                page.objects.push_back(placed(objects[i], slot.scale, slot.offset));
        }
        if (!place.number.isEmpty())
            page.objects.push_back(caption(slot.captionBox, place.number, Qt::AlignLeft));
        if (!place.level.isEmpty())
            page.objects.push_back(caption(slot.captionBox, place.level, Qt::AlignRight));
    }
    return page;
}

} // namespace vorlik::booklet
