/*
 * Collects the master and generated layout definitions, each defined in its own file, into two
 * tables and finds them by name. allLayouts and allReplayBars return the tables in their listed
 * order. findLayout and findReplayBar search them linearly through findIn. replayBarFor resolves a
 * layout's replayBar name against the replay-bar table.
 */
#include "screens/layouts/Layout.h"

namespace qor::layouts {

// Each of these is defined with extern const in its own file, so these declarations let the tables
// below take their addresses.
extern const LayoutDef kQOR640x480, kQOR800x600, kQOR1024x600, kQOR1024x768, kQOR1280x768, kQOR1360x768,
    kQOR1280x1024, kQOR1440x900, kQOR1600x900, kQOR1680x1050, kQOR1920x1080;
extern const LayoutDef kQOR1280x800T, kQOR1360x768T, kQOR1600x900T, kQOR1920x1080T;
extern const LayoutDef kReplay640x480, kReplay800x600, kReplay1024x600, kReplay1024x768, kReplay1280x768,
    kReplay1280x800, kReplay1360x768, kReplay1280x1024, kReplay1440x900, kReplay1600x900, kReplay1680x1050,
    kReplay1920x1080;

namespace {

// allLayouts returns this order: the eleven normal layouts, then the four tablet ones.
const LayoutDef* const kLayouts[] = {
    &kQOR640x480,   &kQOR800x600,   &kQOR1024x600,  &kQOR1024x768,  &kQOR1280x768,   &kQOR1360x768,
    &kQOR1280x1024, &kQOR1440x900,  &kQOR1600x900,  &kQOR1680x1050, &kQOR1920x1080,  &kQOR1280x800T,
    &kQOR1360x768T, &kQOR1600x900T, &kQOR1920x1080T,
};

const LayoutDef* const kReplayBars[] = {
    &kReplay640x480,  &kReplay800x600,  &kReplay1024x600, &kReplay1024x768, &kReplay1280x768,  &kReplay1280x800,
    &kReplay1360x768, &kReplay1280x1024, &kReplay1440x900, &kReplay1600x900, &kReplay1680x1050, &kReplay1920x1080,
};

// Returns the first entry whose name matches exactly. The comparison reads each entry's name as a
// C string, so every entry needs a non-null name.
const LayoutDef* findIn(std::span<const LayoutDef* const> list, std::string_view name) {
    for (const LayoutDef* l : list)
        if (name == l->name) return l;
    return nullptr;
}

}  // namespace

std::span<const LayoutDef* const> allLayouts() {
    return kLayouts;
}

std::span<const LayoutDef* const> allReplayBars() {
    return kReplayBars;
}

const LayoutDef* findLayout(std::string_view name) {
    return findIn(kLayouts, name);
}

const LayoutDef* findReplayBar(std::string_view name) {
    return findIn(kReplayBars, name);
}

const LayoutDef* replayBarFor(const LayoutDef& layout) {
    // A null replayBar, as in kReplay1920x1080, gives nullptr without a search. A name missing
    // from the table also gives nullptr.
    return layout.replayBar ? findReplayBar(layout.replayBar) : nullptr;
}

const ControlDef* findControl(const LayoutDef& layout, std::string_view name) {
    for (const ControlDef& c : layout.controls)
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace qor::layouts
