// The master replay bar, for 1920 x 1080 screens: it lies over the bottom band of the scoreboard.
// Every other replay bar is derived from this one by tools/MakeLayouts; after a change here, run
// it (`cmake --build build --target layouts`) and commit the files it writes.
#include "screens/layouts/Layout.h"

namespace qor::layouts {

namespace {

using ui::Kind;

// Colours are blue-green-red. kBar 0x404040 is a dark grey and is the back of the window and of
// both frames. kLine 0xC0C0C0 is a light grey and fills Line1, the 2-pixel rule that runs from 14
// to 1554, short of the halt frame at 1570. kWhite is the text of every caption, and kBlack is the
// back of cmdNothing. All of these sit in an unnamed namespace, so they do not clash with the
// scoreboard file's constants of the same names.
constexpr int kWhite = 0xFFFFFF, kBar = 0x404040, kLine = 0xC0C0C0, kBlack = 0;

// Used by the captions of fraRelay and of fraHaltOption, which sits inside it. fraRelay spans 4 to
// 1907 across and 2 to 160 down, which leaves 4 pixels at each side and below within the 1911 x
// 164 window. fraHaltOption sits at the frame's right, ending at 1570 + 320 = 1890 of its 1903
// width.
constexpr ui::FontSpec kFrameFont{.family = "Arial", .points = 12, .bold = true};
// Used by the eight read-out labels. The event counter is three labels in a row: lblQOREvent
// right-aligned, the "/" label, then lblQOREvents left-aligned, so both numbers sit against the
// slash. The halt and mark times follow the same pattern, each with a right-aligned caption before
// a left-aligned value.
constexpr ui::FontSpec kReadoutFont{.family = "Arial", .points = 14, .bold = true};
// A separate constant with the same values as kReadoutFont, so either one can change alone. It is
// used by every button except cmdNothing and by the three halt options, of which only optHaltRT
// starts checked. The speed buttons step by 92 (86 wide plus a 6-pixel gap), from 14 to 658. The
// bottom row steps by 116 (110 wide plus 6).
constexpr ui::FontSpec kButtonFont{.family = "Arial", .points = 14, .bold = true};

// Controls are created in this order; a later control covers an earlier one.
constexpr ControlDef kControls[] = {
    {.name = "fraRelay", .kind = Kind::Frame, .x = 4, .y = 2, .w = 1903, .h = 158, .caption = "Replay Mode", .fore = kWhite, .back = kBar, .font = kFrameFont},

    // Read-outs.
    {.name = "Label1", .kind = Kind::Label, .container = "fraRelay", .x = 14, .y = 24, .w = 180, .h = 28, .caption = "Event Number:", .fore = kWhite, .font = kReadoutFont, .flags = AlignRight},
    {.name = "lblQOREvent", .kind = Kind::Label, .container = "fraRelay", .x = 196, .y = 24, .w = 100, .h = 28, .caption = "", .fore = kWhite, .font = kReadoutFont, .flags = AlignRight},
    {.name = "Label3", .kind = Kind::Label, .container = "fraRelay", .x = 298, .y = 24, .w = 20, .h = 28, .caption = "/", .fore = kWhite, .font = kReadoutFont},
    {.name = "lblQOREvents", .kind = Kind::Label, .container = "fraRelay", .x = 320, .y = 24, .w = 100, .h = 28, .caption = "", .fore = kWhite, .font = kReadoutFont, .flags = AlignLeft},
    {.name = "Label4", .kind = Kind::Label, .container = "fraRelay", .x = 450, .y = 24, .w = 150, .h = 28, .caption = "Since Halt:", .fore = kWhite, .font = kReadoutFont, .flags = AlignRight},
    {.name = "lblHaltTime", .kind = Kind::Label, .container = "fraRelay", .x = 604, .y = 24, .w = 120, .h = 28, .caption = "", .fore = kWhite, .font = kReadoutFont, .flags = AlignLeft},
    {.name = "Label2", .kind = Kind::Label, .container = "fraRelay", .x = 750, .y = 24, .w = 150, .h = 28, .caption = "Since Mark:", .fore = kWhite, .font = kReadoutFont, .flags = AlignRight},
    {.name = "lblMarkTime", .kind = Kind::Label, .container = "fraRelay", .x = 904, .y = 24, .w = 120, .h = 28, .caption = "", .fore = kWhite, .font = kReadoutFont, .flags = AlignLeft},
    {.name = "Line1", .kind = Kind::Shape, .container = "fraRelay", .x = 14, .y = 59, .w = 1540, .h = 2, .back = kLine},

    // Speeds, then play, speed, pause and exit.
    {.name = "cmdSixteenth", .kind = Kind::Button, .container = "fraRelay", .x = 14, .y = 68, .w = 86, .h = 40, .caption = "1/16", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdEigth", .kind = Kind::Button, .container = "fraRelay", .x = 106, .y = 68, .w = 86, .h = 40, .caption = "1/8", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdQuarter", .kind = Kind::Button, .container = "fraRelay", .x = 198, .y = 68, .w = 86, .h = 40, .caption = "1/4", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdHalf", .kind = Kind::Button, .container = "fraRelay", .x = 290, .y = 68, .w = 86, .h = 40, .caption = "1/2", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmd2X", .kind = Kind::Button, .container = "fraRelay", .x = 382, .y = 68, .w = 86, .h = 40, .caption = "2X", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmd4X", .kind = Kind::Button, .container = "fraRelay", .x = 474, .y = 68, .w = 86, .h = 40, .caption = "4X", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmd8X", .kind = Kind::Button, .container = "fraRelay", .x = 566, .y = 68, .w = 86, .h = 40, .caption = "8X", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmd16X", .kind = Kind::Button, .container = "fraRelay", .x = 658, .y = 68, .w = 86, .h = 40, .caption = "16X", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdPlay", .kind = Kind::Button, .container = "fraRelay", .x = 776, .y = 68, .w = 120, .h = 40, .caption = "Play", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdSpeed", .kind = Kind::Button, .container = "fraRelay", .x = 902, .y = 68, .w = 120, .h = 40, .caption = "1/2", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdPause", .kind = Kind::Button, .container = "fraRelay", .x = 1028, .y = 68, .w = 120, .h = 40, .caption = "Pause", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdExit", .kind = Kind::Button, .container = "fraRelay", .x = 1154, .y = 68, .w = 120, .h = 40, .caption = "Exit", .back = ui::kButtonFace, .font = kButtonFont},

    // Positions, marks and help.
    {.name = "cmdBegin", .kind = Kind::Button, .container = "fraRelay", .x = 14, .y = 114, .w = 110, .h = 40, .caption = "|<<", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdPrev", .kind = Kind::Button, .container = "fraRelay", .x = 130, .y = 114, .w = 110, .h = 40, .caption = "<<", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdFrameRev", .kind = Kind::Button, .container = "fraRelay", .x = 246, .y = 114, .w = 110, .h = 40, .caption = "F.Rev", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdFrameAdv", .kind = Kind::Button, .container = "fraRelay", .x = 362, .y = 114, .w = 110, .h = 40, .caption = "F.Adv", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdNext", .kind = Kind::Button, .container = "fraRelay", .x = 478, .y = 114, .w = 110, .h = 40, .caption = ">>", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdLast", .kind = Kind::Button, .container = "fraRelay", .x = 594, .y = 114, .w = 110, .h = 40, .caption = ">>|", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdMark", .kind = Kind::Button, .container = "fraRelay", .x = 710, .y = 114, .w = 110, .h = 40, .caption = "Mark", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdGotoMark", .kind = Kind::Button, .container = "fraRelay", .x = 826, .y = 114, .w = 110, .h = 40, .caption = "Go To", .back = ui::kButtonFace, .font = kButtonFont},
    {.name = "cmdHelp", .kind = Kind::Button, .container = "fraRelay", .x = 1154, .y = 114, .w = 120, .h = 40, .caption = "?", .back = ui::kButtonFace, .font = kButtonFont},

    // What a halt does while playing.
    {.name = "fraHaltOption", .kind = Kind::Frame, .container = "fraRelay", .x = 1570, .y = 8, .w = 320, .h = 144, .caption = "at Halt", .fore = kWhite, .back = kBar, .font = kFrameFont},
    {.name = "optHaltAdv", .kind = Kind::Option, .container = "fraHaltOption", .x = 16, .y = 28, .w = 290, .h = 32, .caption = "Advance", .fore = kWhite, .font = kButtonFont},
    {.name = "optHaltStop", .kind = Kind::Option, .container = "fraHaltOption", .x = 16, .y = 64, .w = 290, .h = 32, .caption = "Stop Replay", .fore = kWhite, .font = kButtonFont},
    {.name = "optHaltRT", .kind = Kind::Option, .container = "fraHaltOption", .x = 16, .y = 100, .w = 290, .h = 32, .caption = "Real Time", .fore = kWhite, .font = kButtonFont, .flags = Checked},

    // The focus rests here after every action.
    {.name = "cmdNothing", .kind = Kind::Button, .container = "fraRelay", .x = 1290, .y = 128, .w = 12, .h = 12, .caption = "", .back = kBlack},
};

}  // namespace

// Defined extern const so that the table in Layouts.cpp can take its address from another file. It
// has the scoreboard's width of 1911 and is 164 high. replayBar stays null, so replayBarFor given
// this bar returns nullptr. haltOptionsPark is set, so a click on optHaltAdv or optHaltStop parks
// the focus. keyPreview, tablet and scale keep their defaults: false, false and 1.0.
extern const LayoutDef kReplay1920x1080{.name = "Replay1920x1080",
                                        .width = 1911,
                                        .height = 164,
                                        .screenWidth = 1920,
                                        .screenHeight = 1080,
                                        .controls = kControls,
                                        .back = kBar,
                                        .haltOptionsPark = true};

}  // namespace qor::layouts
