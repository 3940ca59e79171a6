/*
 * Chooses the scoreboard layout for a screen size and keeps the manual choice between runs. Sizes
 * map to layouts through two tables: the band table, which covers every width and height, and the
 * tablet table, which only some sizes hit. A stored choice text is parsed into width, height and
 * tablet flag and written into ChooserState, which pickLayout then reads. It also gives the
 * twips-per-pixel conversion, the scaling factors for screens larger than every layout, and the
 * size buttons of the manual dialog.
 */
#include "screens/LayoutChoice.h"

#include "platform/Settings.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qor::choice {

namespace {

// The band table: the column of a height, the row of a width, and the size in each cell.
int heightColumn(int h) {
    // Upper bounds are exclusive: a height of 768 falls in column 2, since 768 is below 870.
    if (h < 570) return 0;
    if (h < 738) return 1;
    if (h < 870) return 2;
    if (h < 994) return 3;
    if (h < 1020) return 4;
    if (h < 1050) return 5;
    return 6;
}

int widthRow(int w) {
    if (w < 800) return 0;
    if (w < 1024) return 1;
    if (w < 1280) return 2;
    if (w < 1360) return 3;
    if (w < 1440) return 4;
    if (w < 1600) return 5;
    if (w < 1920) return 6;
    return 7;
}

// Indexed [widthRow][heightColumn]. For 1366 x 768: row 4 (1366 < 1440), column 2 (768 < 870),
// giving "1360x768", looked up as "QOR1360x768".
constexpr const char* kBands[8][7] = {
    {"640x480", "640x480", "640x480", "640x480", "640x480", "640x480", "640x480"},
    {"640x480", "800x600", "800x600", "800x600", "800x600", "800x600", "800x600"},
    {"640x480", "1024x600", "1024x768", "1024x768", "1024x768", "1024x768", "1024x768"},
    {"640x480", "1024x600", "1280x768", "1280x768", "1280x1024", "1280x1024", "1280x1024"},
    {"640x480", "1024x600", "1360x768", "1360x768", "1280x1024", "1280x1024", "1280x1024"},
    {"640x480", "1024x600", "1360x768", "1440x900", "1440x900", "1440x900", "1440x900"},
    {"640x480", "1024x600", "1280x768", "1600x900", "1600x900", "1680x1050", "1680x1050"},
    {"640x480", "1024x600", "1280x768", "1600x900", "1600x900", "1680x1050", "1920x1080"},
};

struct TabletRow {
    int minWidth, maxWidth, minHeight, maxHeight;  // inclusive; -1: no upper bound
    const char* layout;
};

// Rows are checked in order and the first match wins. For example, 1280 x 800 matches the first
// row and gives "QOR1280x800T".
constexpr TabletRow kTablets[] = {
    {1280, 1359, 738, 993, "QOR1280x800T"},
    {1360, 1439, 738, 993, "QOR1360x768T"},
    {1600, 1919, 870, 1019, "QOR1600x900T"},
    {1920, -1, 1050, -1, "QOR1920x1080T"},
};

bool within(int v, int lo, int hi) {
    return v >= lo && (hi < 0 || v <= hi);
}

// A decimal number of one to five digits, above 0.
std::optional<int> sizePart(const QString& text) {
    // The five-digit cap keeps v at most 99999, so the int cannot overflow. A value of 0 or "000"
    // is rejected by the check after the loop.
    if (text.isEmpty() || text.size() > 5) return std::nullopt;
    int v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    if (v <= 0) return std::nullopt;
    return v;
}

}  // namespace

const layouts::LayoutDef& bandLayout(int width, int height) {
    const QString name = QStringLiteral("QOR") + QLatin1String(kBands[widthRow(width)][heightColumn(height)]);
    return *layouts::findLayout(name.toStdString());
}

const layouts::LayoutDef* tabletLayout(int width, int height) {
    for (const TabletRow& r : kTablets)
        if (within(width, r.minWidth, r.maxWidth) && within(height, r.minHeight, r.maxHeight))
            return layouts::findLayout(r.layout);
    return nullptr;
}

std::optional<ChoiceText> parseChoiceText(const QString& text) {
    QString rest = text;
    ChoiceText c;
    if (rest.startsWith(QLatin1Char('T'))) {
        c.tablet = true;
        rest.remove(0, 1);
    }
    // Only the first "x" splits the text, so "10x20x30" fails because "20x30" is not numeric.
    // "T1600x900" gives a tablet choice of 1600 x 900.
    const qsizetype x = rest.indexOf(QLatin1Char('x'));
    if (x < 0) return std::nullopt;
    const auto w = sizePart(rest.left(x));
    const auto h = sizePart(rest.mid(x + 1));
    if (!w || !h) return std::nullopt;
    c.width = *w;
    c.height = *h;
    return c;
}

QString readStoredChoice(const QString& path) {
    settings::Reader in = settings::Reader::fromFile(path);
    QString text;
    if (in.ok()) in.readText(text);
    return text;
}

bool writeStoredChoice(const QString& path, const QString& text) {
    settings::Writer out;
    out.line({text});
    return out.save(path);
}

void deleteStoredChoice(const QString& path) {
    QFile::remove(path);
}

bool applyStoredChoice(ChooserState& state, const QString& text) {
    if (text.isEmpty()) return false;
    const auto c = parseChoiceText(text);
    if (!c) return false;
    // A tablet choice with no row in the tablet table is refused before any field changes. A
    // normal or wide size of any value is accepted, because the band table maps every size.
    if (c->tablet && !tabletLayout(c->width, c->height)) return false;
    state.ManualChoiceMade = true;
    // A non-tablet choice leaves TabletLayout as it was; it does not clear it.
    if (c->tablet) state.TabletLayout = true;
    state.LayoutWidth = c->width;
    state.LayoutHeight = c->height;
    return true;
}

const layouts::LayoutDef& pickLayout(const ChooserState& s) {
    // The tablet flag only counts after a manual choice. An unmatched tablet size falls through to
    // the band table.
    if (s.ManualChoiceMade && s.TabletLayout)
        if (const layouts::LayoutDef* t = tabletLayout(s.LayoutWidth, s.LayoutHeight)) return *t;
    return bandLayout(s.LayoutWidth, s.LayoutHeight);
}

int twipsPerPixel(double dotsPerInch) {
    // This also catches zero, negative and NaN values. At 96 dpi: 1440/96 = 15; at 144 dpi: 10.
    // Very high dpi values are held at 1.
    if (!(dotsPerInch > 0)) return 15;
    return std::max(1, int(std::nearbyint(1440.0 / dotsPerInch)));
}

namespace {

// The largest screen width and height that a layout is made for.
std::pair<int, int> largestScreen() {
    int largestWidth = 0, largestHeight = 0;
    for (const layouts::LayoutDef* l : layouts::allLayouts()) {
        largestWidth = std::max(largestWidth, l->screenWidth);
        largestHeight = std::max(largestHeight, l->screenHeight);
    }
    return {largestWidth, largestHeight};
}

}  // namespace

double largeScreenFactor(int screenWidth, int screenHeight) {
    // Only a screen beyond the largest layout in both directions is filled by scaling up.
    const auto [largestWidth, largestHeight] = largestScreen();
    // A screen larger in only one direction gets 1. With a largest layout of 1920 x 1080, a 3840 x
    // 2160 screen gives min(2, 2) = 2.
    if (screenWidth <= largestWidth || screenHeight <= largestHeight) return 1.0;
    return std::min(double(screenWidth) / largestWidth, double(screenHeight) / largestHeight);
}

double fillFactor(const layouts::LayoutDef& layout, int screenWidth, int screenHeight) {
    if (largeScreenFactor(screenWidth, screenHeight) == 1.0) return 1.0;
    const double f = std::min(double(screenWidth) / layout.screenWidth, double(screenHeight) / layout.screenHeight);
    // The result is never below 1, so a layout is never shrunk. For a 1280 x 1024 layout on 3840 x
    // 2160: min(3, 2.11) = 2.11.
    return std::max(1.0, f);
}

namespace {

constexpr ManualButton kManualButtons[] = {
    {"Command1n", "640x480", 0, 0, 640, 480},    {"Command2n", "800x600", 0, 1, 800, 600},
    {"Command3n", "1024x768", 0, 2, 1024, 768},  {"Command4n", "1280x1024", 0, 3, 1280, 1024},
    {"Command1w", "1024x600", 1, 0, 1024, 600},  {"Command2w", "1280x768", 1, 1, 1280, 768},
    {"Command3w", "1440x900", 1, 2, 1440, 900},  {"Command4w", "1680x1050", 1, 3, 1680, 1050},
    {"Command5w", "1360x768", 1, 4, 1360, 768},  {"Command6w", "1920x1080", 1, 5, 1920, 1080},
    {"Command7w", "1600x900", 1, 6, 1600, 900},  {"Command1T", "1280x800", 2, 0, 1280, 800},
    {"Command2T", "1360x768", 2, 1, 1360, 768},  {"Command3T", "1600x900", 2, 2, 1600, 900},
    {"Command4T", "1920x1080", 2, 3, 1920, 1080},
};
// Counts the leading entries of column 0 and column 1. It must be updated if buttons are added
// before the tablet ones.
constexpr size_t kNormalAndWide = 11;

}  // namespace

std::span<const ManualButton> manualButtons() { return kManualButtons; }
std::span<const ManualButton> normalAndWideButtons() { return std::span<const ManualButton>(kManualButtons).first(kNormalAndWide); }

}  // namespace qor::choice
