// The master scoreboard layout, for 1920 x 1080 screens: its window is the screen less the frame.
// Every other layout is derived from this one by tools/MakeLayouts; after a change here, run it
// (`cmake --build build --target layouts`) and commit the files it writes.
#include "screens/layouts/Layout.h"

namespace qor::layouts {

namespace {

using ui::Kind;

// Colours are blue-green-red, so the low byte is red: kRed 0xFF is pure red, kGreen 0xFF00 is pure
// green, and kYellow 0xFFFF is the two added together. kOff 0x404040 is a dark grey used for what
// starts switched off: the priority labels, the card outlines, the strip and bell shapes, and the
// two unselected period options. These names sit in an unnamed namespace, like kControls, so the
// replay bar file can define its own constants with the same names.
constexpr int kWhite = 0xFFFFFF, kRed = 0xFF, kGreen = 0xFF00, kYellow = 0xFFFF, kOff = 0x404040;
// kBlack is the back of the score labels and the frames, and the text colour of the flick labels.
// kBlockingOff 0x4040 is red 0x40 plus green 0x40, a dim yellow, and it fills the two blocking
// strips at load.
constexpr int kBlack = 0, kBlockingOff = 0x4040;

// Used only by the two score labels. Each label is 329 x 237 and sits inside its card outline with
// an 8-pixel inset on every side: 16 − 8 = 8 on the left, and (8 + 345) − (16 + 329) = 8 on the
// right. That inset equals the outline's border width, held in value.
constexpr ui::FontSpec kScoreFont{.family = "Courier New", .points = 180, .bold = true};
// Shared by lblMins, lblColon and lblSecs, which sit side by side from x 535: 535 + 360 = 895 for
// the colon, and 895 + 120 = 1015 for the seconds. lblMins is right-aligned and lblSecs
// left-aligned, so their digits close up on the colon. lbl10sec and lbl1sec lie over the two
// halves of the seconds (at 1015 and 1175, 160 wide each) with no font and an empty caption.
constexpr ui::FontSpec kClockFont{.family = "Courier New", .points = 200.25, .bold = true};
// Used by the four score up and down buttons and by the Start, Reset All, Reset Time and weapon
// buttons. The three 300 x 50 buttons stack from y 858 with one pixel between them: 858 + 50 =
// 908, so the next starts at 909, then 960, ending at 1010.
constexpr ui::FontSpec kCommandFont{.family = "Arial", .points = 24, .bold = true};
// Used by the captions of all four frames and by every check box and option. Controls with a
// container are placed relative to it, so optPeriods3 at x 100 lies at 8 + 100 = 108 on the
// window. Only optPeriods1 starts checked and white; the other two options start in kOff.
constexpr ui::FontSpec kPanelFont{.family = "Arial", .points = 12, .bold = true};
// Used by the two Card buttons, the six control panel buttons, cmdNonCombat, cmdAbout and Quit.
// The control panel buttons and cmdAbout and Quit carry no caption, only a tip. The panel buttons
// form a 3 x 2 grid that steps by 96 across (90 wide plus 6) and by 62 down (58 plus 4).
constexpr ui::FontSpec kSmallFont{.family = "Arial", .points = 10, .bold = true};
// Used only by the four flick labels. Each lies exactly over one flick image, with the same place
// and size, and covers it because it comes later in kControls. Their captions start empty.
constexpr ui::FontSpec kFlickFont{.family = "Arial", .points = 20, .bold = true};
// A separate constant with the same values as kFlickFont, so either one can change alone. It is
// used only by lblPriority_Left at x 350 and lblPriority_Right at x 1411, both at y 800 and both
// starting in kOff.
constexpr ui::FontSpec kPriorityFont{.family = "Arial", .points = 20, .bold = true};
// Used only by lblScoringDisarmed, which is hidden at load. It spans 8 to 1903, the width of the
// touch images, and lies across them at y 170; coming later in kControls, it covers them when
// shown.
constexpr ui::FontSpec kDisarmedFont{.family = "Arial", .points = 72, .bold = true};
// A separate constant with the same values as kDisarmedFont, used only by lblRound, which is
// hidden at load. It has the same x and width as frmNum_of_Periods but starts at y 880, below the
// frame's top at 858, and ends at the frame's bottom, 1010. Because it comes after the frame in
// the list, it is drawn over that area when shown.
constexpr ui::FontSpec kRoundFont{.family = "Arial", .points = 72, .bold = true};

// Controls are created in this order; a later control covers an earlier one.
constexpr ControlDef kControls[] = {
    // Touch lights and indicators.
    {.name = "imgTouchLeft", .kind = Kind::Image, .x = 8, .y = 8, .w = 940, .h = 445, .flags = Stretch},
    {.name = "imgTouchRight", .kind = Kind::Image, .x = 963, .y = 8, .w = 940, .h = 445, .flags = Stretch},
    {.name = "imgTchLtSm", .kind = Kind::Image, .x = 8, .y = 8, .w = 468, .h = 445, .flags = Stretch | Hidden},
    {.name = "imgOffTgtLtSm", .kind = Kind::Image, .x = 480, .y = 8, .w = 468, .h = 445, .flags = Stretch | Hidden},
    {.name = "imgOffTgtRtSm", .kind = Kind::Image, .x = 963, .y = 8, .w = 468, .h = 445, .flags = Stretch | Hidden},
    {.name = "imgTchRtSm", .kind = Kind::Image, .x = 1435, .y = 8, .w = 468, .h = 445, .flags = Stretch | Hidden},
    {.name = "shpLeft_Blocking", .kind = Kind::Shape, .x = 8, .y = 470, .w = 940, .h = 17, .back = kBlockingOff},
    {.name = "shpRight_Blocking", .kind = Kind::Shape, .x = 963, .y = 470, .w = 940, .h = 17, .back = kBlockingOff},
    {.name = "imgFlickLeftValid", .kind = Kind::Image, .x = 8, .y = 496, .w = 468, .h = 94, .flags = Stretch},
    {.name = "imgFlickLeftOT", .kind = Kind::Image, .x = 480, .y = 496, .w = 468, .h = 94, .flags = Stretch},
    {.name = "imgFlickRightOT", .kind = Kind::Image, .x = 963, .y = 496, .w = 468, .h = 94, .flags = Stretch},
    {.name = "imgFlickRightValid", .kind = Kind::Image, .x = 1435, .y = 496, .w = 468, .h = 94, .flags = Stretch},
    {.name = "lblFlickLtOn", .kind = Kind::Label, .x = 8, .y = 496, .w = 468, .h = 94, .caption = "", .fore = kBlack, .font = kFlickFont},
    {.name = "lblFlickLtOff", .kind = Kind::Label, .x = 480, .y = 496, .w = 468, .h = 94, .caption = "", .fore = kBlack, .font = kFlickFont},
    {.name = "lblFlickRtOff", .kind = Kind::Label, .x = 963, .y = 496, .w = 468, .h = 94, .caption = "", .fore = kBlack, .font = kFlickFont},
    {.name = "lblFlickRtOn", .kind = Kind::Label, .x = 1435, .y = 496, .w = 468, .h = 94, .caption = "", .fore = kBlack, .font = kFlickFont},
    {.name = "lblScoringDisarmed", .kind = Kind::Label, .x = 8, .y = 170, .w = 1895, .h = 120, .caption = "Scoring Disarmed", .fore = kYellow, .font = kDisarmedFont, .flags = Hidden},

    // Scores, cards, clock and priority. Each priority label lies under the score frame it touches,
    // so that the frame's border shows whole whatever colour the label takes.
    {.name = "lblPriority_Left", .kind = Kind::Label, .x = 350, .y = 800, .w = 150, .h = 45, .caption = "Priority", .fore = kOff, .font = kPriorityFont},
    {.name = "shpCard_Left", .kind = Kind::Shape, .x = 8, .y = 598, .w = 345, .h = 253, .fore = kOff, .flags = Outline, .value = 8},
    {.name = "lblScore_Left", .kind = Kind::Label, .x = 16, .y = 606, .w = 329, .h = 237, .caption = "0", .fore = kRed, .back = kBlack, .font = kScoreFont, .flags = Opaque},
    {.name = "cmdScore_Left_Up", .kind = Kind::Button, .x = 362, .y = 598, .w = 61, .h = 61, .caption = "+", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "cmdScore_Left_Dn", .kind = Kind::Button, .x = 362, .y = 664, .w = 61, .h = 61, .caption = "-", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "cmdCard_Left", .kind = Kind::Button, .x = 362, .y = 730, .w = 61, .h = 61, .caption = "Card", .back = ui::kButtonFace, .font = kSmallFont},
    {.name = "shpLtStrip", .kind = Kind::Shape, .x = 430, .y = 606, .w = 40, .h = 40, .back = kOff},
    {.name = "shpLtBell", .kind = Kind::Shape, .x = 430, .y = 672, .w = 40, .h = 40, .back = kOff, .flags = Round},
    {.name = "lblMins", .kind = Kind::Label, .x = 535, .y = 596, .w = 360, .h = 250, .caption = "0", .fore = kWhite, .font = kClockFont, .flags = AlignRight},
    {.name = "lblColon", .kind = Kind::Label, .x = 895, .y = 596, .w = 120, .h = 250, .caption = ":", .fore = kWhite, .font = kClockFont},
    {.name = "lblSecs", .kind = Kind::Label, .x = 1015, .y = 596, .w = 360, .h = 250, .caption = "00", .fore = kWhite, .font = kClockFont, .flags = AlignLeft},
    {.name = "lbl10sec", .kind = Kind::Label, .x = 1015, .y = 596, .w = 160, .h = 250, .caption = ""},
    {.name = "lbl1sec", .kind = Kind::Label, .x = 1175, .y = 596, .w = 160, .h = 250, .caption = ""},
    {.name = "shpRtStrip", .kind = Kind::Shape, .x = 1441, .y = 606, .w = 40, .h = 40, .back = kOff},
    {.name = "shpRtBell", .kind = Kind::Shape, .x = 1441, .y = 672, .w = 40, .h = 40, .back = kOff, .flags = Round},
    {.name = "cmdScore_Right_Up", .kind = Kind::Button, .x = 1488, .y = 598, .w = 61, .h = 61, .caption = "+", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "cmdScore_Right_Dn", .kind = Kind::Button, .x = 1488, .y = 664, .w = 61, .h = 61, .caption = "-", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "cmdCard_Right", .kind = Kind::Button, .x = 1488, .y = 730, .w = 61, .h = 61, .caption = "Card", .back = ui::kButtonFace, .font = kSmallFont},
    {.name = "lblPriority_Right", .kind = Kind::Label, .x = 1411, .y = 800, .w = 150, .h = 45, .caption = "Priority", .fore = kOff, .font = kPriorityFont},
    {.name = "shpCard_Right", .kind = Kind::Shape, .x = 1558, .y = 598, .w = 345, .h = 253, .fore = kOff, .flags = Outline, .value = 8},
    {.name = "lblScore_Right", .kind = Kind::Label, .x = 1566, .y = 606, .w = 329, .h = 237, .caption = "0", .fore = kGreen, .back = kBlack, .font = kScoreFont, .flags = Opaque},

    // Bottom band, from left to right.
    {.name = "frmNum_of_Periods", .kind = Kind::Frame, .x = 8, .y = 858, .w = 150, .h = 152, .caption = "# of Periods", .fore = kWhite, .back = kBlack, .font = kPanelFont},
    {.name = "chkNoPeriods", .kind = Kind::CheckBox, .container = "frmNum_of_Periods", .x = 10, .y = 24, .w = 130, .h = 28, .caption = "Team", .fore = kWhite, .font = kPanelFont},
    {.name = "optPeriods1", .kind = Kind::Option, .container = "frmNum_of_Periods", .x = 10, .y = 56, .w = 40, .h = 28, .caption = "1", .fore = kWhite, .font = kPanelFont, .flags = Checked},
    {.name = "optPeriods2", .kind = Kind::Option, .container = "frmNum_of_Periods", .x = 55, .y = 56, .w = 40, .h = 28, .caption = "2", .fore = kOff, .font = kPanelFont},
    {.name = "optPeriods3", .kind = Kind::Option, .container = "frmNum_of_Periods", .x = 100, .y = 56, .w = 40, .h = 28, .caption = "3", .fore = kOff, .font = kPanelFont},
    {.name = "lblRound", .kind = Kind::Label, .x = 8, .y = 880, .w = 150, .h = 130, .caption = "", .fore = kWhite, .font = kRoundFont, .flags = Hidden},
    {.name = "frmAuto_Options", .kind = Kind::Frame, .x = 165, .y = 858, .w = 230, .h = 152, .caption = "Auto Options", .fore = kWhite, .back = kBlack, .font = kPanelFont},
    {.name = "chkSelf_Start", .kind = Kind::CheckBox, .container = "frmAuto_Options", .x = 10, .y = 24, .w = 210, .h = 28, .caption = "Self-Start", .fore = kWhite, .font = kPanelFont},
    {.name = "chkAuto_Weapon", .kind = Kind::CheckBox, .container = "frmAuto_Options", .x = 10, .y = 54, .w = 210, .h = 28, .caption = "Auto Weapon", .fore = kWhite, .font = kPanelFont, .flags = Checked},
    {.name = "chkAuto_Score_Epee", .kind = Kind::CheckBox, .container = "frmAuto_Options", .x = 10, .y = 84, .w = 210, .h = 28, .caption = "Auto Score Epee", .fore = kWhite, .font = kPanelFont, .flags = Checked},
    {.name = "chkBreakAt", .kind = Kind::CheckBox, .container = "frmAuto_Options", .x = 10, .y = 114, .w = 210, .h = 28, .caption = "Break Halfway", .fore = kWhite, .font = kPanelFont},
    {.name = "shpNonCombat", .kind = Kind::Shape, .x = 402, .y = 840, .w = 808, .h = 12, .back = kYellow},
    {.name = "cmdStart_Clock", .kind = Kind::Button, .x = 402, .y = 858, .w = 300, .h = 50, .caption = "Start", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "cmdReset_All", .kind = Kind::Button, .x = 402, .y = 909, .w = 300, .h = 50, .caption = "Reset All", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "cmdReset_Time", .kind = Kind::Button, .x = 402, .y = 960, .w = 300, .h = 50, .caption = "Reset Time", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "cmdWeapon_Select", .kind = Kind::Button, .x = 709, .y = 864, .w = 501, .h = 141, .caption = "&Weapon", .back = ui::kButtonFace, .font = kCommandFont},
    {.name = "imgFoil", .kind = Kind::Image, .x = 709, .y = 864, .w = 501, .h = 141, .flags = Hidden | Stretch},
    {.name = "imgEpee", .kind = Kind::Image, .x = 709, .y = 864, .w = 501, .h = 141, .flags = Hidden | Stretch},
    {.name = "imgSaber", .kind = Kind::Image, .x = 709, .y = 864, .w = 501, .h = 141, .flags = Hidden | Stretch},
    {.name = "frmControl_Panel", .kind = Kind::Frame, .x = 1218, .y = 858, .w = 300, .h = 152, .caption = "Control Panel", .fore = kWhite, .back = kBlack, .font = kPanelFont},
    {.name = "cmdBig_Lights", .kind = Kind::Button, .container = "frmControl_Panel", .x = 8, .y = 24, .w = 90, .h = 58, .back = ui::kButtonFace, .font = kSmallFont, .tip = "Big/Small Light Toggle"},
    {.name = "cmdInfo_Display", .kind = Kind::Button, .container = "frmControl_Panel", .x = 104, .y = 24, .w = 90, .h = 58, .back = ui::kButtonFace, .font = kSmallFont, .tip = "Enhanced Information Display"},
    {.name = "cmdReplay", .kind = Kind::Button, .container = "frmControl_Panel", .x = 200, .y = 24, .w = 90, .h = 58, .back = ui::kButtonFace, .font = kSmallFont, .tip = "Replay Mode"},
    {.name = "cmdSound_Config", .kind = Kind::Button, .container = "frmControl_Panel", .x = 8, .y = 86, .w = 90, .h = 58, .back = ui::kButtonFace, .font = kSmallFont, .tip = "Sound Configuration"},
    {.name = "cmdTiming_Config", .kind = Kind::Button, .container = "frmControl_Panel", .x = 104, .y = 86, .w = 90, .h = 58, .back = ui::kButtonFace, .font = kSmallFont, .tip = "Weapon Parameters and Defaults"},
    {.name = "cmdHelp", .kind = Kind::Button, .container = "frmControl_Panel", .x = 200, .y = 86, .w = 90, .h = 58, .back = ui::kButtonFace, .font = kSmallFont, .tip = "Help"},
    {.name = "frmSounds", .kind = Kind::Frame, .x = 1525, .y = 858, .w = 250, .h = 152, .caption = "", .fore = kWhite, .back = kBlack, .font = kPanelFont},
    {.name = "imgSpeaker", .kind = Kind::Image, .container = "frmSounds", .x = 10, .y = 14, .w = 80, .h = 98, .flags = Stretch},
    {.name = "chkMute", .kind = Kind::CheckBox, .container = "frmSounds", .x = 100, .y = 40, .w = 30, .h = 30, .caption = "", .fore = kWhite, .font = kPanelFont, .flags = Checked, .tip = "Mute Hits"},
    {.name = "sldSound_Volume", .kind = Kind::Slider, .container = "frmSounds", .x = 10, .y = 114, .w = 230, .h = 32, .tip = "Sound Volume", .value = 10},
    {.name = "cmdNonCombat", .kind = Kind::Button, .x = 1782, .y = 858, .w = 121, .h = 48, .caption = "No Combat", .back = ui::kButtonFace, .font = kSmallFont},
    {.name = "cmdAbout", .kind = Kind::Button, .x = 1782, .y = 910, .w = 121, .h = 48, .back = ui::kButtonFace, .font = kSmallFont, .tip = "About QOR"},
    {.name = "cmdNothing", .kind = Kind::Button, .x = 1790, .y = 970, .w = 12, .h = 12, .caption = "", .back = ui::kButtonFace},
    {.name = "Quit", .kind = Kind::Button, .x = 1782, .y = 962, .w = 121, .h = 48, .back = ui::kButtonFace, .font = kSmallFont, .tip = "Quit QOR"},

    // Timers and sockets.
    {.name = "TimerAckTch", .kind = Kind::Timer, .flags = Disabled, .value = 250},
    {.name = "tmrBroadcastIP", .kind = Kind::Timer, .value = 5000},
    {.name = "wskBroadcast", .kind = Kind::Socket},
    {.name = "wskTCPConx(0)", .kind = Kind::Socket},
};

}  // namespace

// Defined extern const because a const object at namespace scope otherwise has internal linkage,
// and the tables in Layouts.cpp take its address from another file. The window is 1911 x 1018,
// which is 9 and 62 pixels less than the screen. The controls leave an 8-pixel margin on every
// side: 8 to 1903 across and 8 to 1010 down. replayBarFor resolves the replayBar name through the
// replay-bar table. tablet, back and scale keep their defaults: not a tablet, a black window (0),
// and designed size.
extern const LayoutDef kQOR1920x1080{.name = "QOR1920x1080",
                                     .replayBar = "Replay1920x1080",
                                     .width = 1911,
                                     .height = 1018,
                                     .screenWidth = 1920,
                                     .screenHeight = 1080,
                                     .controls = kControls};

}  // namespace qor::layouts

