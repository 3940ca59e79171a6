#include "tarko/screens/Layouts.h"

#include "engine/Controls.h"
#include "screens/LayoutChoice.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qor::tarko {

namespace {

using layouts::AddedControl;
using layouts::Caption;
using layouts::ControlDef;
using layouts::LayoutDef;
using layouts::Slot;
using layouts::Stack;
using ui::Kind;

constexpr int kWhite = 0xFFFFFF;

// qor2's controls that Tarko2's scoreboard lacks: the automatic weapon choice, the break, the
// non-combat bar and button, the round label, the strip and bell lamps and the network sockets.
constexpr const char* kDropped[] = {
    ctl::chkAuto_Weapon, ctl::chkBreakAt, ctl::cmdNonCombat,   ctl::shpNonCombat,  ctl::lblRound,
    ctl::shpLtBell,      ctl::shpLtStrip, ctl::shpRtBell,      ctl::shpRtStrip,    ctl::tmrBroadcastIP,
    ctl::wskBroadcast,   "wskTCPConx(0)",
};

// Captions that are the same in all eleven layouts, where qor2's differ from them in some.
constexpr Caption kCaptions[] = {
    {.name = ctl::frmAuto_Options, .caption = "Options"},
    {.name = ctl::lblPriority_Left, .caption = "Priority"},
    {.name = ctl::lblPriority_Right, .caption = "Priority"},
    {.name = ctl::lblMins, .caption = "0"},
    {.name = ctl::cmdWeapon_Select, .caption = "&Weapon"},
    {.name = ctl::chkMute, .caption = ""},
};

// The options close up: "Auto Score Epee" takes the row of qor2's "Auto Weapon", and
// "Off-Target Sounds" comes under it.
constexpr Slot kMoved[] = {
    {.name = ctl::chkAuto_Score_Epee, .anchor = ctl::chkAuto_Weapon},
};

// The three games' pictures lie hidden behind the game button, which copies the current one; the
// off-target sounds box joins the options.
constexpr AddedControl kAdded[] = {
    {.control = {.name = ctl::imgTarko, .kind = Kind::Image, .flags = layouts::Hidden | layouts::Stretch},
     .anchor = ctl::cmdWeapon_Select,
     .stack = Stack::Behind},
    {.control = {.name = ctl::imgZelvan, .kind = Kind::Image, .flags = layouts::Hidden | layouts::Stretch},
     .anchor = ctl::cmdWeapon_Select,
     .stack = Stack::Behind},
    {.control = {.name = ctl::imgMorvex, .kind = Kind::Image, .flags = layouts::Hidden | layouts::Stretch},
     .anchor = ctl::cmdWeapon_Select,
     .stack = Stack::Behind},
    {.control = {.name = ctl::chkOffTargetSounds,
                 .kind = Kind::CheckBox,
                 .caption = "Off-Target Sounds",
                 .fore = kWhite,
                 .flags = layouts::Checked},
     .anchor = ctl::chkAuto_Score_Epee,
     .stack = Stack::Over,
     .anchorFont = true},
};

constexpr layouts::ControlSet kControlSet{
    .dropped = kDropped, .captions = kCaptions, .moved = kMoved, .added = kAdded};

// qor2's normal layouts that Tarko2's are made from, smallest first.
constexpr const char* kSizes[] = {"QOR640x480",   "QOR800x600",  "QOR1024x600", "QOR1024x768",
                                  "QOR1280x768",  "QOR1280x1024", "QOR1360x768", "QOR1440x900",
                                  "QOR1600x900",  "QOR1680x1050", "QOR1920x1080"};

struct Tables {
    std::vector<layouts::OwnedLayout> owned;
    std::vector<const LayoutDef*> layouts;
    std::vector<const LayoutDef*> bars;
};

Tables makeTables() {
    Tables t;
    t.owned.reserve(std::size(kSizes));
    for (const char* name : kSizes) {
        const LayoutDef* from = layouts::findLayout(name);
        if (!from) throw std::logic_error(std::string("qor2 has no layout ") + name);
        t.owned.push_back(layouts::withControlSet(*from, kControlSet));
    }
    // The definitions point into the owned layouts, which stay where they are from here on.
    for (const layouts::OwnedLayout& l : t.owned) {
        t.layouts.push_back(&l.def());
        t.bars.push_back(layouts::replayBarFor(l.def()));
    }
    return t;
}

const Tables& tables() {
    static const Tables t = makeTables();
    return t;
}

}  // namespace

std::span<const LayoutDef* const> scoreboardLayouts() {
    return tables().layouts;
}

const LayoutDef* findLayout(std::string_view name) {
    for (const LayoutDef* l : tables().layouts)
        if (name == l->name) return l;
    return nullptr;
}

std::span<const LayoutDef* const> replayBars() {
    return tables().bars;
}

const LayoutDef* replayBarFor(const LayoutDef& layout) {
    const Tables& t = tables();
    for (size_t i = 0; i < t.layouts.size(); ++i)
        if (t.layouts[i]->screenWidth == layout.screenWidth && t.layouts[i]->screenHeight == layout.screenHeight)
            return t.bars[i];
    return nullptr;
}

const LayoutDef& bandLayout(int width, int height) {
    // The band table names a size; Tarko2's layout of that size.
    const LayoutDef& size = choice::bandLayout(width, height);
    for (const LayoutDef* l : tables().layouts)
        if (l->screenWidth == size.screenWidth && l->screenHeight == size.screenHeight) return *l;
    throw std::logic_error(std::string("Tarko2 has no layout for ") + size.name);
}

const layouts::ControlSet& controlSet() {
    return kControlSet;
}

choice::LayoutCatalog catalog() {
    choice::LayoutCatalog c;
    c.pick = [](const choice::ChooserState& state) -> const layouts::LayoutDef& {
        return bandLayout(state.LayoutWidth, state.LayoutHeight);
    };
    c.replayBarFor = replayBarFor;
    c.storedChoice = false;
    c.manualButtons = choice::normalAndWideButtons();
    return c;
}

}  // namespace qor::tarko
