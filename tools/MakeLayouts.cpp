// Writes the scoreboard layouts and replay bars that are derived from the two masters
// (QOR1920x1080 and Replay1920x1080) as C++ files of layout data, one per window:
//   make_layouts FOLDER           writes the files into FOLDER (screens/layouts)
//   make_layouts --check FOLDER   exits 1 when a file in FOLDER differs from what it would write
//
// Every layout's window is its screen less the master's frame (the same margins), and the master
// is scaled to it. Three arrangements place some controls anew before scaling:
//   - the 4:3 layouts (640x480, 800x600, 1024x768) stand the three command buttons side by side in
//     a row under the clock, with the weapon button below them, and give the bottom band more room;
//   - the tablet layouts give the buttons, boxes and options larger touch targets;
//   - the others are the master scaled.
// Where a layout's periods frame is too narrow for the three options side by side in the master's
// proportions, they share its whole width. In every layout a frame's controls stay below its
// caption and top border, and the mute box shows no caption.
#include "screens/layouts/Derive.h"

#include <QFile>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace qor::layouts {
extern const LayoutDef kQOR1920x1080;
extern const LayoutDef kReplay1920x1080;
}  // namespace qor::layouts

namespace {

using namespace qor::layouts;
using qor::ui::Kind;

// The master's frame: its screen less its window.
const int kFrameWidth = kQOR1920x1080.screenWidth - kQOR1920x1080.width;
const int kFrameHeight = kQOR1920x1080.screenHeight - kQOR1920x1080.height;

// The 4:3 layouts, in the master's units. A square on a 4:3 screen is about 0.78 times as high
// as it is wide here.
constexpr Place kRowPlaces[] = {
    // Shorter lights, blocking bars and flick row.
    {.name = "imgTouchLeft", .x = 8, .y = 8, .w = 940, .h = 322},
    {.name = "imgTouchRight", .x = 963, .y = 8, .w = 940, .h = 322},
    {.name = "imgTchLtSm", .x = 8, .y = 8, .w = 468, .h = 322},
    {.name = "imgOffTgtLtSm", .x = 480, .y = 8, .w = 468, .h = 322},
    {.name = "imgOffTgtRtSm", .x = 963, .y = 8, .w = 468, .h = 322},
    {.name = "imgTchRtSm", .x = 1435, .y = 8, .w = 468, .h = 322},
    {.name = "shpLeft_Blocking", .x = 8, .y = 338, .w = 940, .h = 12},
    {.name = "shpRight_Blocking", .x = 963, .y = 338, .w = 940, .h = 12},
    {.name = "imgFlickLeftValid", .x = 8, .y = 356, .w = 468, .h = 60},
    {.name = "imgFlickLeftOT", .x = 480, .y = 356, .w = 468, .h = 60},
    {.name = "imgFlickRightOT", .x = 963, .y = 356, .w = 468, .h = 60},
    {.name = "imgFlickRightValid", .x = 1435, .y = 356, .w = 468, .h = 60},
    {.name = "lblFlickLtOn", .x = 8, .y = 356, .w = 468, .h = 60},
    {.name = "lblFlickLtOff", .x = 480, .y = 356, .w = 468, .h = 60},
    {.name = "lblFlickRtOff", .x = 963, .y = 356, .w = 468, .h = 60},
    {.name = "lblFlickRtOn", .x = 1435, .y = 356, .w = 468, .h = 60},
    {.name = "lblScoringDisarmed", .x = 8, .y = 110, .w = 1895, .h = 120},
    // Scores and their buttons at the sides.
    {.name = "shpCard_Left", .x = 8, .y = 424, .w = 400, .h = 280},
    {.name = "lblScore_Left", .x = 16, .y = 432, .w = 384, .h = 264},
    {.name = "cmdScore_Left_Up", .x = 416, .y = 424, .w = 80, .h = 62},
    {.name = "cmdScore_Left_Dn", .x = 416, .y = 490, .w = 80, .h = 62},
    {.name = "cmdCard_Left", .x = 416, .y = 556, .w = 80, .h = 62},
    {.name = "shpLtStrip", .x = 504, .y = 430, .w = 40, .h = 32},
    {.name = "shpLtBell", .x = 504, .y = 480, .w = 40, .h = 32},
    {.name = "lblPriority_Left", .x = 410, .y = 640, .w = 150, .h = 50},
    {.name = "shpRtStrip", .x = 1367, .y = 430, .w = 40, .h = 32},
    {.name = "shpRtBell", .x = 1367, .y = 480, .w = 40, .h = 32},
    {.name = "cmdScore_Right_Up", .x = 1415, .y = 424, .w = 80, .h = 62},
    {.name = "cmdScore_Right_Dn", .x = 1415, .y = 490, .w = 80, .h = 62},
    {.name = "cmdCard_Right", .x = 1415, .y = 556, .w = 80, .h = 62},
    {.name = "lblPriority_Right", .x = 1351, .y = 640, .w = 150, .h = 50},
    {.name = "shpCard_Right", .x = 1503, .y = 424, .w = 400, .h = 280},
    {.name = "lblScore_Right", .x = 1511, .y = 432, .w = 384, .h = 264},
    // The clock, then the bar and the command buttons in a row under it, the weapon below them.
    {.name = "lblMins", .x = 565, .y = 424, .w = 325, .h = 200},
    {.name = "lblColon", .x = 890, .y = 424, .w = 130, .h = 200},
    {.name = "lblSecs", .x = 1020, .y = 424, .w = 325, .h = 200},
    {.name = "lbl10sec", .x = 1020, .y = 424, .w = 162, .h = 200},
    {.name = "lbl1sec", .x = 1182, .y = 424, .w = 163, .h = 200},
    {.name = "shpNonCombat", .x = 565, .y = 630, .w = 780, .h = 10},
    {.name = "cmdStart_Clock", .x = 565, .y = 646, .w = 256, .h = 56},
    {.name = "cmdReset_All", .x = 827, .y = 646, .w = 256, .h = 56},
    {.name = "cmdReset_Time", .x = 1089, .y = 646, .w = 256, .h = 56},
    {.name = "cmdWeapon_Select", .x = 705, .y = 708, .w = 500, .h = 92},
    {.name = "imgFoil", .x = 705, .y = 708, .w = 500, .h = 92},
    {.name = "imgEpee", .x = 705, .y = 708, .w = 500, .h = 92},
    {.name = "imgSaber", .x = 705, .y = 708, .w = 500, .h = 92},
    // The bottom band, wider frames now that the command buttons left it.
    {.name = "frmNum_of_Periods", .x = 8, .y = 808, .w = 260, .h = 202},
    {.name = "lblRound", .x = 8, .y = 830, .w = 260, .h = 180},
    {.name = "frmAuto_Options", .x = 276, .y = 808, .w = 360, .h = 202},
    {.name = "frmControl_Panel", .x = 644, .y = 808, .w = 520, .h = 202},
    {.name = "frmSounds", .x = 1172, .y = 808, .w = 440, .h = 202},
    {.name = "cmdNonCombat", .x = 1620, .y = 808, .w = 283, .h = 64},
    {.name = "cmdAbout", .x = 1620, .y = 877, .w = 283, .h = 64},
    {.name = "cmdNothing", .x = 1630, .y = 955, .w = 12, .h = 12},
    {.name = "Quit", .x = 1620, .y = 946, .w = 283, .h = 64},
};

// The tablet layouts, in the master's units: larger buttons, boxes and options.
constexpr Place kTabletPlaces[] = {
    {.name = "imgTouchLeft", .x = 8, .y = 8, .w = 940, .h = 392},
    {.name = "imgTouchRight", .x = 963, .y = 8, .w = 940, .h = 392},
    {.name = "imgTchLtSm", .x = 8, .y = 8, .w = 468, .h = 392},
    {.name = "imgOffTgtLtSm", .x = 480, .y = 8, .w = 468, .h = 392},
    {.name = "imgOffTgtRtSm", .x = 963, .y = 8, .w = 468, .h = 392},
    {.name = "imgTchRtSm", .x = 1435, .y = 8, .w = 468, .h = 392},
    {.name = "shpLeft_Blocking", .x = 8, .y = 408, .w = 940, .h = 15},
    {.name = "shpRight_Blocking", .x = 963, .y = 408, .w = 940, .h = 15},
    {.name = "imgFlickLeftValid", .x = 8, .y = 430, .w = 468, .h = 70},
    {.name = "imgFlickLeftOT", .x = 480, .y = 430, .w = 468, .h = 70},
    {.name = "imgFlickRightOT", .x = 963, .y = 430, .w = 468, .h = 70},
    {.name = "imgFlickRightValid", .x = 1435, .y = 430, .w = 468, .h = 70},
    {.name = "lblFlickLtOn", .x = 8, .y = 430, .w = 468, .h = 70},
    {.name = "lblFlickLtOff", .x = 480, .y = 430, .w = 468, .h = 70},
    {.name = "lblFlickRtOff", .x = 963, .y = 430, .w = 468, .h = 70},
    {.name = "lblFlickRtOn", .x = 1435, .y = 430, .w = 468, .h = 70},
    {.name = "lblScoringDisarmed", .x = 8, .y = 140, .w = 1895, .h = 120},
    // Scores with a column of large buttons each.
    {.name = "shpCard_Left", .x = 8, .y = 508, .w = 345, .h = 284},
    {.name = "lblScore_Left", .x = 16, .y = 516, .w = 329, .h = 268},
    {.name = "cmdScore_Left_Up", .x = 361, .y = 508, .w = 96, .h = 90},
    {.name = "cmdScore_Left_Dn", .x = 361, .y = 605, .w = 96, .h = 90},
    {.name = "cmdCard_Left", .x = 361, .y = 702, .w = 96, .h = 90},
    {.name = "shpLtStrip", .x = 467, .y = 516, .w = 44, .h = 44},
    {.name = "shpLtBell", .x = 467, .y = 570, .w = 44, .h = 44},
    {.name = "lblPriority_Left", .x = 465, .y = 742, .w = 300, .h = 50},
    {.name = "shpRtStrip", .x = 1400, .y = 516, .w = 44, .h = 44},
    {.name = "shpRtBell", .x = 1400, .y = 570, .w = 44, .h = 44},
    {.name = "cmdScore_Right_Up", .x = 1454, .y = 508, .w = 96, .h = 90},
    {.name = "cmdScore_Right_Dn", .x = 1454, .y = 605, .w = 96, .h = 90},
    {.name = "cmdCard_Right", .x = 1454, .y = 702, .w = 96, .h = 90},
    {.name = "lblPriority_Right", .x = 1146, .y = 742, .w = 300, .h = 50},
    {.name = "shpCard_Right", .x = 1558, .y = 508, .w = 345, .h = 284},
    {.name = "lblScore_Right", .x = 1566, .y = 516, .w = 329, .h = 268},
    {.name = "lblMins", .x = 535, .y = 506, .w = 360, .h = 232},
    {.name = "lblColon", .x = 895, .y = 506, .w = 120, .h = 232},
    {.name = "lblSecs", .x = 1015, .y = 506, .w = 360, .h = 232},
    {.name = "lbl10sec", .x = 1015, .y = 506, .w = 160, .h = 232},
    {.name = "lbl1sec", .x = 1175, .y = 506, .w = 160, .h = 232},
    // The bottom band, taller, with larger buttons and rows.
    {.name = "shpNonCombat", .x = 402, .y = 798, .w = 808, .h = 10},
    {.name = "frmNum_of_Periods", .x = 8, .y = 812, .w = 150, .h = 198},
    {.name = "lblRound", .x = 8, .y = 834, .w = 150, .h = 176},
    {.name = "frmAuto_Options", .x = 165, .y = 812, .w = 230, .h = 198},
    {.name = "cmdStart_Clock", .x = 402, .y = 812, .w = 300, .h = 64},
    {.name = "cmdReset_All", .x = 402, .y = 879, .w = 300, .h = 64},
    {.name = "cmdReset_Time", .x = 402, .y = 946, .w = 300, .h = 64},
    {.name = "cmdWeapon_Select", .x = 709, .y = 818, .w = 501, .h = 186},
    {.name = "imgFoil", .x = 709, .y = 818, .w = 501, .h = 186},
    {.name = "imgEpee", .x = 709, .y = 818, .w = 501, .h = 186},
    {.name = "imgSaber", .x = 709, .y = 818, .w = 501, .h = 186},
    {.name = "frmControl_Panel", .x = 1218, .y = 812, .w = 300, .h = 198},
    {.name = "frmSounds", .x = 1525, .y = 812, .w = 250, .h = 198},
    {.name = "cmdNonCombat", .x = 1782, .y = 812, .w = 121, .h = 64},
    {.name = "cmdAbout", .x = 1782, .y = 879, .w = 121, .h = 64},
    {.name = "cmdNothing", .x = 1790, .y = 958, .w = 12, .h = 12},
    {.name = "Quit", .x = 1782, .y = 946, .w = 121, .h = 64},
};

// The three period options across the whole periods frame, in the master frame's units: an
// option's indicator keeps its size in pixels however small the layout, and beside it each needs
// room for its digit.
constexpr Place kNarrowPeriodsPlaces[] = {
    {.name = "optPeriods1", .x = 4, .y = 56, .w = 47, .h = 28},
    {.name = "optPeriods2", .x = 51, .y = 56, .w = 47, .h = 28},
    {.name = "optPeriods3", .x = 98, .y = 56, .w = 47, .h = 28},
};

// The style draws a frame's top border 17 pixels below its top beside a caption of any size, two
// pixels thick: a frame's controls begin no higher than this.
constexpr int kCaptionBand = 19;

// The mute box is its indicator alone: as wide as the style's indicator and a few pixels, so that a
// design caption ("Check1" in the smallest layouts) never shows beside it.
constexpr int kMuteBoxWidth = 18;

enum class Arrangement { Scaled, Rows, Tablet };

struct Target {
    const char* name;
    const char* replayBar;
    int screenWidth, screenHeight;
    Arrangement arrangement;
    bool narrowPeriods = false;
};

// The layouts derived from the master (the master itself is written by hand).
constexpr Target kTargets[] = {
    {"QOR640x480", "Replay640x480", 640, 480, Arrangement::Rows, true},
    {"QOR800x600", "Replay800x600", 800, 600, Arrangement::Rows},
    {"QOR1024x600", "Replay1024x600", 1024, 600, Arrangement::Scaled, true},
    {"QOR1024x768", "Replay1024x768", 1024, 768, Arrangement::Rows},
    {"QOR1280x768", "Replay1280x768", 1280, 768, Arrangement::Scaled},
    {"QOR1360x768", "Replay1360x768", 1360, 768, Arrangement::Scaled},
    {"QOR1280x1024", "Replay1280x1024", 1280, 1024, Arrangement::Scaled},
    {"QOR1440x900", "Replay1440x900", 1440, 900, Arrangement::Scaled},
    {"QOR1600x900", "Replay1600x900", 1600, 900, Arrangement::Scaled},
    {"QOR1680x1050", "Replay1680x1050", 1680, 1050, Arrangement::Scaled},
    {"QOR1280x800T", "Replay1280x800", 1280, 800, Arrangement::Tablet},
    {"QOR1360x768T", "Replay1360x768", 1360, 768, Arrangement::Tablet},
    {"QOR1600x900T", "Replay1600x900", 1600, 900, Arrangement::Tablet},
    {"QOR1920x1080T", "Replay1920x1080", 1920, 1080, Arrangement::Tablet},
};

// The replay bars derived from the master bar: one per screen size.
struct BarTarget {
    int screenWidth, screenHeight;
};
constexpr BarTarget kBarTargets[] = {{640, 480},  {800, 600},   {1024, 600},  {1024, 768},  {1280, 768}, {1280, 800},
                                     {1360, 768}, {1280, 1024}, {1440, 900}, {1600, 900}, {1680, 1050}};

// Design captions that differ from the master's, by layout.
struct CaptionRule {
    const char* control;
    const char* caption;
    std::vector<std::string> layouts;
};
const std::vector<CaptionRule> kCaptionRules = {
    {"lblPriority_Left", "Priority Left", {"QOR640x480", "QOR800x600", "QOR1024x768", "QOR1280x1024"}},
    {"lblPriority_Right", "Priority Right", {"QOR640x480", "QOR800x600", "QOR1024x768", "QOR1280x1024"}},
    {"lblMins", "10", {"QOR1280x1024", "QOR1680x1050"}},
    {"lblRound", "1", {"QOR1600x900T"}},
    {"cmdWeapon_Select", "", {"QOR640x480", "QOR800x600", "QOR1024x600", "QOR1024x768"}},
    {"chkMute", "Check1", {"QOR640x480", "QOR800x600", "QOR1024x600", "QOR1024x768"}},
};

bool among(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

// ---- writing C++ ------------------------------------------------------------------------------

std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* p = text; *p; ++p) {
        if (*p == '"' || *p == '\\') out += '\\';
        out += *p;
    }
    return out + "\"";
}

std::string colour(int bgr) {
    if (bgr == qor::ui::kButtonFace) return "ui::kButtonFace";
    if (bgr == qor::ui::kButtonShadow) return "ui::kButtonShadow";
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", unsigned(bgr));
    return buf;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

const char* kindName(Kind k) {
    switch (k) {
    case Kind::None: return "Kind::None";
    case Kind::Label: return "Kind::Label";
    case Kind::Button: return "Kind::Button";
    case Kind::CheckBox: return "Kind::CheckBox";
    case Kind::Option: return "Kind::Option";
    case Kind::Frame: return "Kind::Frame";
    case Kind::Shape: return "Kind::Shape";
    case Kind::Image: return "Kind::Image";
    case Kind::Slider: return "Kind::Slider";
    case Kind::Combo: return "Kind::Combo";
    case Kind::List: return "Kind::List";
    case Kind::TextBox: return "Kind::TextBox";
    case Kind::Timer: return "Kind::Timer";
    case Kind::Socket: return "Kind::Socket";
    }
    return "Kind::None";
}

std::string flagNames(unsigned flags) {
    static const std::pair<unsigned, const char*> kNames[] = {
        {Hidden, "Hidden"},       {Round, "Round"},         {Outline, "Outline"},     {Stretch, "Stretch"},
        {Checked, "Checked"},     {Opaque, "Opaque"},       {AlignLeft, "AlignLeft"}, {AlignRight, "AlignRight"},
        {Disabled, "Disabled"},   {Editable, "Editable"},
    };
    std::string out;
    for (const auto& [bit, name] : kNames)
        if (flags & bit) out += (out.empty() ? "" : " | ") + std::string(name);
    return out;
}

std::string row(const ControlDef& c) {
    std::vector<std::string> f;
    f.push_back(".name = " + quoted(c.name));
    f.push_back(std::string(".kind = ") + kindName(c.kind));
    if (c.container) f.push_back(".container = " + quoted(c.container));
    if (c.w || c.h || c.x || c.y) {
        f.push_back(".x = " + std::to_string(c.x));
        f.push_back(".y = " + std::to_string(c.y));
        f.push_back(".w = " + std::to_string(c.w));
        f.push_back(".h = " + std::to_string(c.h));
    }
    if (c.caption) f.push_back(".caption = " + quoted(c.caption));
    if (c.fore != kNoColour) f.push_back(".fore = " + colour(c.fore));
    if (c.back != kNoColour) f.push_back(".back = " + colour(c.back));
    if (c.font.family || c.font.points > 0) {
        std::string font = "{";
        if (c.font.family) font += ".family = " + quoted(c.font.family);
        if (c.font.points > 0) font += std::string(font.size() > 1 ? ", " : "") + ".points = " + number(c.font.points);
        if (c.font.bold) font += ", .bold = true";
        if (c.font.italic) font += ", .italic = true";
        f.push_back(".font = " + font + "}");
    }
    if (c.flags) f.push_back(".flags = " + flagNames(c.flags));
    if (c.tip) f.push_back(".tip = " + quoted(c.tip));
    if (c.value) f.push_back(".value = " + std::to_string(c.value));
    std::string out = "    {";
    for (size_t i = 0; i < f.size(); ++i) out += (i ? ", " : "") + f[i];
    return out + "},\n";
}

std::string source(const OwnedLayout& layout, const char* master) {
    const LayoutDef& d = layout.def();
    std::string s;
    s += "// Generated by tools/MakeLayouts from " + std::string(master) + ": do not edit. Change the master or\n";
    s += "// the generator and run `cmake --build build --target layouts`.\n";
    s += "#include \"screens/layouts/Layout.h\"\n\n";
    s += "namespace qor::layouts {\n\nnamespace {\n\nusing ui::Kind;\n\n";
    s += "constexpr ControlDef kControls[] = {\n";
    for (const ControlDef& c : d.controls) s += row(c);
    s += "};\n\n}  // namespace\n\n";
    s += "extern const LayoutDef k" + layout.name + "{";
    std::vector<std::string> f;
    f.push_back(".name = " + quoted(d.name));
    if (d.replayBar) f.push_back(".replayBar = " + quoted(d.replayBar));
    f.push_back(".width = " + std::to_string(d.width));
    f.push_back(".height = " + std::to_string(d.height));
    f.push_back(".screenWidth = " + std::to_string(d.screenWidth));
    f.push_back(".screenHeight = " + std::to_string(d.screenHeight));
    f.push_back(".controls = kControls");
    if (d.tablet) f.push_back(".tablet = true");
    if (d.back) f.push_back(".back = " + colour(d.back));
    if (d.keyPreview) f.push_back(".keyPreview = true");
    if (d.haltOptionsPark) f.push_back(".haltOptionsPark = true");
    const std::string indent(std::string("extern const LayoutDef k" + layout.name + "{").size(), ' ');
    for (size_t i = 0; i < f.size(); ++i) s += (i ? ",\n" + indent : "") + f[i];
    s += "};\n\n}  // namespace qor::layouts\n";
    return s;
}

// ---- the layouts ------------------------------------------------------------------------------

OwnedLayout makeLayout(const Target& t) {
    std::vector<Place> places;
    if (t.arrangement == Arrangement::Rows) places.assign(std::begin(kRowPlaces), std::end(kRowPlaces));
    if (t.arrangement == Arrangement::Tablet) places.assign(std::begin(kTabletPlaces), std::end(kTabletPlaces));
    if (t.narrowPeriods) places.insert(places.end(), std::begin(kNarrowPeriodsPlaces), std::end(kNarrowPeriodsPlaces));
    OwnedLayout l = derive(kQOR1920x1080, places, t.screenWidth - kFrameWidth, t.screenHeight - kFrameHeight, kCaptionBand);
    l.name = t.name;
    l.replayBar = t.replayBar;
    l.settings.screenWidth = t.screenWidth;
    l.settings.screenHeight = t.screenHeight;
    l.settings.tablet = t.arrangement == Arrangement::Tablet;
    for (ControlDef& c : l.controls) {
        for (const CaptionRule& rule : kCaptionRules)
            if (std::strcmp(c.name, rule.control) == 0 && among(rule.layouts, t.name)) c.caption = rule.caption;
        if (std::strcmp(c.name, "chkMute") == 0 && c.caption && *c.caption) c.w = kMuteBoxWidth;
    }
    l.seal();
    return l;
}

OwnedLayout makeBar(const BarTarget& t) {
    const LayoutDef& master = kReplay1920x1080;
    const int width = t.screenWidth - kFrameWidth;
    // The bar keeps its share of the scoreboard's height.
    const int height = int(std::lround(double(master.height) * (t.screenHeight - kFrameHeight) / kQOR1920x1080.height));
    OwnedLayout l = derive(master, {}, width, height);
    const std::string size = std::to_string(t.screenWidth) + "x" + std::to_string(t.screenHeight);
    l.name = "Replay" + size;
    l.settings.screenWidth = t.screenWidth;
    l.settings.screenHeight = t.screenHeight;
    const bool fourSmallest = among({"640x480", "800x600", "1024x600", "1024x768"}, size);
    const bool twoSmallest = among({"640x480", "800x600"}, size);
    l.settings.keyPreview = among({"1280x768", "1280x800", "1360x768"}, size);
    l.settings.haltOptionsPark = fourSmallest || among({"1680x1050", "1920x1080"}, size);
    std::vector<ControlDef> kept;
    for (ControlDef c : l.controls) {
        if (twoSmallest && std::strcmp(c.name, "Line1") == 0) continue;  // no decorative line
        if (fourSmallest && std::strcmp(c.name, "cmdGotoMark") == 0) c.caption = "GoTo";
        kept.push_back(c);
    }
    l.controls = kept;
    l.seal();
    return l;
}

struct Output {
    std::string file;
    std::string text;
};

std::vector<Output> everything() {
    std::vector<Output> out;
    for (const Target& t : kTargets) {
        const OwnedLayout l = makeLayout(t);
        out.push_back({l.name + ".cpp", source(l, "the master layout QOR1920x1080")});
    }
    for (const BarTarget& t : kBarTargets) {
        const OwnedLayout l = makeBar(t);
        out.push_back({l.name + ".cpp", source(l, "the master replay bar Replay1920x1080")});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    int problems = 0;
    for (const Output& o : everything()) {
        const QString path = folder + QLatin1Char('/') + QString::fromStdString(o.file);
        QFile file(path);
        if (check) {
            if (!file.open(QIODevice::ReadOnly) || file.readAll().toStdString() != o.text) {
                std::fprintf(stderr, "%s is not what the generator writes\n", qPrintable(path));
                ++problems;
            }
            continue;
        }
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(o.text.data(), qint64(o.text.size())) != qint64(o.text.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++problems;
        }
    }
    if (check && problems) std::fprintf(stderr, "run `cmake --build build --target layouts` and commit the files\n");
    return problems ? 1 : 0;
}
