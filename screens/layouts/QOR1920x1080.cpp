// The master scoreboard layout, for 1920 x 1080 screens. The other layouts follow its outline.
#include "screens/layouts/Layout.h"

namespace qor::layouts {

namespace {

using ui::Kind;

constexpr int kWhite = 0xFFFFFF, kRed = 0xFF, kGreen = 0xFF00, kYellow = 0xFFFF, kOff = 0x404040;
constexpr int kBlack = 0, kBlockingOff = 0x4040;

constexpr ui::FontSpec kScoreFont{"Courier New", 180, true};
constexpr ui::FontSpec kClockFont{"Courier New", 200.25, true};
constexpr ui::FontSpec kCommandFont{"Arial", 24, true};
constexpr ui::FontSpec kPanelFont{"Arial", 12, true};
constexpr ui::FontSpec kSmallFont{"Arial", 10, true};
constexpr ui::FontSpec kFlickFont{"Arial", 20, true};
constexpr ui::FontSpec kPriorityFont{"Arial", 20, true};
constexpr ui::FontSpec kDisarmedFont{"Arial", 72, true};
constexpr ui::FontSpec kRoundFont{"Arial", 72, true};

// Controls are created in this order; a later control covers an earlier one.
constexpr ControlDef kControls[] = {
    // Touch lights and indicators.
    {"imgTouchLeft", Kind::Image, nullptr, 8, 8, 940, 445, nullptr, kNoColour, kNoColour, {}, Stretch},
    {"imgTouchRight", Kind::Image, nullptr, 963, 8, 940, 445, nullptr, kNoColour, kNoColour, {}, Stretch},
    {"imgTchLtSm", Kind::Image, nullptr, 8, 8, 468, 445, nullptr, kNoColour, kNoColour, {}, Stretch | Hidden},
    {"imgOffTgtLtSm", Kind::Image, nullptr, 480, 8, 468, 445, nullptr, kNoColour, kNoColour, {}, Stretch | Hidden},
    {"imgOffTgtRtSm", Kind::Image, nullptr, 963, 8, 468, 445, nullptr, kNoColour, kNoColour, {}, Stretch | Hidden},
    {"imgTchRtSm", Kind::Image, nullptr, 1435, 8, 468, 445, nullptr, kNoColour, kNoColour, {}, Stretch | Hidden},
    {"shpLeft_Blocking", Kind::Shape, nullptr, 8, 470, 940, 17, nullptr, kNoColour, kBlockingOff, {}, 0, nullptr, 0},
    {"shpRight_Blocking", Kind::Shape, nullptr, 963, 470, 940, 17, nullptr, kNoColour, kBlockingOff, {}, 0, nullptr, 0},
    {"imgFlickLeftValid", Kind::Image, nullptr, 8, 496, 468, 94, nullptr, kNoColour, kNoColour, {}, Stretch},
    {"imgFlickLeftOT", Kind::Image, nullptr, 480, 496, 468, 94, nullptr, kNoColour, kNoColour, {}, Stretch},
    {"imgFlickRightOT", Kind::Image, nullptr, 963, 496, 468, 94, nullptr, kNoColour, kNoColour, {}, Stretch},
    {"imgFlickRightValid", Kind::Image, nullptr, 1435, 496, 468, 94, nullptr, kNoColour, kNoColour, {}, Stretch},
    {"lblFlickLtOn", Kind::Label, nullptr, 8, 496, 468, 94, "", kBlack, kNoColour, kFlickFont},
    {"lblFlickLtOff", Kind::Label, nullptr, 480, 496, 468, 94, "", kBlack, kNoColour, kFlickFont},
    {"lblFlickRtOff", Kind::Label, nullptr, 963, 496, 468, 94, "", kBlack, kNoColour, kFlickFont},
    {"lblFlickRtOn", Kind::Label, nullptr, 1435, 496, 468, 94, "", kBlack, kNoColour, kFlickFont},
    {"lblScoringDisarmed", Kind::Label, nullptr, 8, 170, 1895, 120, "Scoring Disarmed", kYellow, kNoColour,
     kDisarmedFont, Hidden},

    // Scores, cards, clock and priority.
    {"shpCard_Left", Kind::Shape, nullptr, 8, 598, 345, 253, nullptr, kOff, kNoColour, {}, Outline, nullptr, 8},
    {"lblScore_Left", Kind::Label, nullptr, 16, 606, 329, 237, "0", kRed, kBlack, kScoreFont, Opaque},
    {"cmdScore_Left_Up", Kind::Button, nullptr, 362, 598, 61, 61, "+", kNoColour, ui::kButtonFace, kCommandFont},
    {"cmdScore_Left_Dn", Kind::Button, nullptr, 362, 664, 61, 61, "-", kNoColour, ui::kButtonFace, kCommandFont},
    {"cmdCard_Left", Kind::Button, nullptr, 362, 730, 61, 61, "Card", kNoColour, ui::kButtonFace, kSmallFont},
    {"shpLtStrip", Kind::Shape, nullptr, 430, 606, 40, 40, nullptr, kNoColour, kOff},
    {"shpLtBell", Kind::Shape, nullptr, 430, 672, 40, 40, nullptr, kNoColour, kOff, {}, Round},
    {"lblPriority_Left", Kind::Label, nullptr, 340, 800, 150, 45, "Priority", kOff, kNoColour, kPriorityFont},
    {"lblMins", Kind::Label, nullptr, 535, 596, 360, 250, "0", kWhite, kNoColour, kClockFont, AlignRight},
    {"lblColon", Kind::Label, nullptr, 895, 596, 120, 250, ":", kWhite, kNoColour, kClockFont},
    {"lblSecs", Kind::Label, nullptr, 1015, 596, 360, 250, "00", kWhite, kNoColour, kClockFont, AlignLeft},
    {"lbl10sec", Kind::Label, nullptr, 1015, 596, 160, 250, "", kNoColour, kNoColour},
    {"lbl1sec", Kind::Label, nullptr, 1175, 596, 160, 250, "", kNoColour, kNoColour},
    {"shpRtStrip", Kind::Shape, nullptr, 1441, 606, 40, 40, nullptr, kNoColour, kOff},
    {"shpRtBell", Kind::Shape, nullptr, 1441, 672, 40, 40, nullptr, kNoColour, kOff, {}, Round},
    {"cmdScore_Right_Up", Kind::Button, nullptr, 1488, 598, 61, 61, "+", kNoColour, ui::kButtonFace, kCommandFont},
    {"cmdScore_Right_Dn", Kind::Button, nullptr, 1488, 664, 61, 61, "-", kNoColour, ui::kButtonFace, kCommandFont},
    {"cmdCard_Right", Kind::Button, nullptr, 1488, 730, 61, 61, "Card", kNoColour, ui::kButtonFace, kSmallFont},
    {"lblPriority_Right", Kind::Label, nullptr, 1421, 800, 150, 45, "Priority", kOff, kNoColour, kPriorityFont},
    {"shpCard_Right", Kind::Shape, nullptr, 1558, 598, 345, 253, nullptr, kOff, kNoColour, {}, Outline, nullptr, 8},
    {"lblScore_Right", Kind::Label, nullptr, 1566, 606, 329, 237, "0", kGreen, kBlack, kScoreFont, Opaque},

    // Bottom band, from left to right.
    {"frmNum_of_Periods", Kind::Frame, nullptr, 8, 858, 150, 152, "# of Periods", kWhite, kBlack, kPanelFont},
    {"chkNoPeriods", Kind::CheckBox, "frmNum_of_Periods", 10, 24, 130, 28, "Team", kWhite, kNoColour, kPanelFont},
    {"optPeriods1", Kind::Option, "frmNum_of_Periods", 10, 56, 40, 28, "1", kWhite, kNoColour, kPanelFont, Checked},
    {"optPeriods2", Kind::Option, "frmNum_of_Periods", 55, 56, 40, 28, "2", kOff, kNoColour, kPanelFont},
    {"optPeriods3", Kind::Option, "frmNum_of_Periods", 100, 56, 40, 28, "3", kOff, kNoColour, kPanelFont},
    {"lblRound", Kind::Label, nullptr, 8, 880, 150, 130, "", kWhite, kNoColour, kRoundFont, Hidden},
    {"frmAuto_Options", Kind::Frame, nullptr, 165, 858, 230, 152, "Auto Options", kWhite, kBlack, kPanelFont},
    {"chkSelf_Start", Kind::CheckBox, "frmAuto_Options", 10, 24, 210, 28, "Self-Start", kWhite, kNoColour, kPanelFont},
    {"chkAuto_Weapon", Kind::CheckBox, "frmAuto_Options", 10, 54, 210, 28, "Auto Weapon", kWhite, kNoColour, kPanelFont,
     Checked},
    {"chkAuto_Score_Epee", Kind::CheckBox, "frmAuto_Options", 10, 84, 210, 28, "Auto Score Epee", kWhite, kNoColour,
     kPanelFont, Checked},
    {"chkBreakAt", Kind::CheckBox, "frmAuto_Options", 10, 114, 210, 28, "Break Halfway", kWhite, kNoColour, kPanelFont},
    {"shpNonCombat", Kind::Shape, nullptr, 402, 840, 808, 12, nullptr, kNoColour, kYellow},
    {"cmdStart_Clock", Kind::Button, nullptr, 402, 858, 300, 50, "Start", kNoColour, ui::kButtonFace, kCommandFont},
    {"cmdReset_All", Kind::Button, nullptr, 402, 909, 300, 50, "Reset All", kNoColour, ui::kButtonFace, kCommandFont},
    {"cmdReset_Time", Kind::Button, nullptr, 402, 960, 300, 50, "Reset Time", kNoColour, ui::kButtonFace, kCommandFont},
    {"cmdWeapon_Select", Kind::Button, nullptr, 709, 864, 501, 141, "&Weapon", kNoColour, ui::kButtonFace, kCommandFont},
    {"imgFoil", Kind::Image, nullptr, 709, 864, 501, 141, nullptr, kNoColour, kNoColour, {}, Hidden | Stretch},
    {"imgEpee", Kind::Image, nullptr, 709, 864, 501, 141, nullptr, kNoColour, kNoColour, {}, Hidden | Stretch},
    {"imgSaber", Kind::Image, nullptr, 709, 864, 501, 141, nullptr, kNoColour, kNoColour, {}, Hidden | Stretch},
    {"frmControl_Panel", Kind::Frame, nullptr, 1218, 858, 300, 152, "Control Panel", kWhite, kBlack, kPanelFont},
    {"cmdBig_Lights", Kind::Button, "frmControl_Panel", 8, 24, 90, 58, nullptr, kNoColour, ui::kButtonFace, kSmallFont,
     0, "Big/Small Light Toggle"},
    {"cmdInfo_Display", Kind::Button, "frmControl_Panel", 104, 24, 90, 58, nullptr, kNoColour, ui::kButtonFace,
     kSmallFont, 0, "Enhanced Information Display"},
    {"cmdReplay", Kind::Button, "frmControl_Panel", 200, 24, 90, 58, nullptr, kNoColour, ui::kButtonFace, kSmallFont, 0,
     "Replay Mode"},
    {"cmdSound_Config", Kind::Button, "frmControl_Panel", 8, 86, 90, 58, nullptr, kNoColour, ui::kButtonFace,
     kSmallFont, 0, "Sound Configuration"},
    {"cmdTiming_Config", Kind::Button, "frmControl_Panel", 104, 86, 90, 58, nullptr, kNoColour, ui::kButtonFace,
     kSmallFont, 0, "Weapon Parameters and Defaults"},
    {"cmdHelp", Kind::Button, "frmControl_Panel", 200, 86, 90, 58, nullptr, kNoColour, ui::kButtonFace, kSmallFont, 0,
     "Help"},
    {"frmSounds", Kind::Frame, nullptr, 1525, 858, 250, 152, "", kWhite, kBlack, kPanelFont},
    {"imgSpeaker", Kind::Image, "frmSounds", 10, 14, 80, 98, nullptr, kNoColour, kNoColour, {}, Stretch},
    {"chkMute", Kind::CheckBox, "frmSounds", 100, 40, 30, 30, "", kWhite, kNoColour, kPanelFont, Checked, "Mute Hits"},
    {"sldSound_Volume", Kind::Slider, "frmSounds", 10, 114, 230, 32, nullptr, kNoColour, kNoColour, {}, 0,
     "Sound Volume", 10},
    {"cmdNonCombat", Kind::Button, nullptr, 1782, 858, 121, 48, "No Combat", kNoColour, ui::kButtonFace, kSmallFont},
    {"cmdAbout", Kind::Button, nullptr, 1782, 910, 121, 48, nullptr, kNoColour, ui::kButtonFace, kSmallFont, 0,
     "About QOR"},
    {"cmdNothing", Kind::Button, nullptr, 1790, 970, 12, 12, "", kNoColour, ui::kButtonFace},
    {"Quit", Kind::Button, nullptr, 1782, 962, 121, 48, nullptr, kNoColour, ui::kButtonFace, kSmallFont, 0, "Quit QOR"},

    // Timers and sockets.
    {"TimerAckTch", Kind::Timer, nullptr, 0, 0, 0, 0, nullptr, kNoColour, kNoColour, {}, Disabled, nullptr, 250},
    {"tmrBroadcastIP", Kind::Timer, nullptr, 0, 0, 0, 0, nullptr, kNoColour, kNoColour, {}, 0, nullptr, 5000},
    {"wskBroadcast", Kind::Socket, nullptr, 0, 0, 0, 0},
    {"wskTCPConx(0)", Kind::Socket, nullptr, 0, 0, 0, 0},
};

}  // namespace

extern const LayoutDef kQOR1920x1080{"QOR1920x1080", "Replay1920x1080", 1911, 1018, 1920, 1080, kControls};

}  // namespace qor::layouts
