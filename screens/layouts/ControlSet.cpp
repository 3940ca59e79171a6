/*
 * Copies a source layout, leaving out the dropped controls, renaming captions and moving kept
 * controls onto anchors. Added controls go in right before or after their anchors. Every name the
 * set refers to is checked first, so a set that does not fit throws before any output is built.
 */
#include "screens/layouts/ControlSet.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qor::layouts {

namespace {

// A null name never matches.
bool named(const char* a, std::string_view b) {
    return a && b == a;
}

// A null or unknown anchor throws; the message names the layout and the control that asked for it.
const ControlDef& anchorOf(const LayoutDef& from, const char* anchor, const char* forWhom) {
    if (const ControlDef* c = anchor ? findControl(from, anchor) : nullptr) return *c;
    throw std::invalid_argument(std::string(from.name ? from.name : "a layout") + " has no control " +
                                (anchor ? anchor : "(none)") + " for " + (forWhom ? forWhom : "(unnamed)"));
}

// Two top-level controls (both containers null) share a container; a top-level control and a
// framed one do not.
bool sameContainer(const ControlDef& a, const ControlDef& b) {
    return a.container && b.container ? std::string_view(a.container) == b.container : a.container == b.container;
}

// Copies only the container and the box. The font, caption and kind stay the control's own.
void takePlace(ControlDef& c, const ControlDef& anchor) {
    c.container = anchor.container;
    c.x = anchor.x;
    c.y = anchor.y;
    c.w = anchor.w;
    c.h = anchor.h;
}

}  // namespace

OwnedLayout withControlSet(const LayoutDef& from, const ControlSet& set) {
    std::unordered_set<std::string_view> dropped;
    for (const char* name : set.dropped) dropped.insert(name);
    // A control inside a dropped frame goes with it (the source lists a frame before its controls).
    for (const ControlDef& c : from.controls)
        if (c.container && dropped.count(c.container)) dropped.insert(c.name);

    // Every anchor and moved control must exist, and every place lie in a container that stays,
    // before anything is built. A moved control stays in its own container, which is made before it.
    for (const Slot& s : set.moved) {
        const ControlDef& moved = anchorOf(from, s.name, s.name);
        const ControlDef& anchor = anchorOf(from, s.anchor, s.name);
        if (!sameContainer(moved, anchor))
            throw std::invalid_argument(std::string(s.name) + " would leave its container for " + s.anchor);
    }
    for (const AddedControl& a : set.added) {
        const ControlDef& anchor = anchorOf(from, a.anchor, a.control.name);
        // An anchor that is itself dropped is still allowed, as long as its container stays.
        if (anchor.container && dropped.count(anchor.container))
            throw std::invalid_argument(std::string(a.control.name) + " would lie in the dropped " + anchor.container);
    }

    OwnedLayout out;
    out.name = from.name ? from.name : "";
    out.replayBar = from.replayBar ? from.replayBar : "";
    out.settings = from;

    auto addAt = [&](const ControlDef& anchor, Stack stack) {
        for (const AddedControl& a : set.added) {
            // Controls added at the same anchor and stack keep their order in set.added.
            if (a.stack != stack || !named(a.anchor, anchor.name)) continue;
            ControlDef c = a.control;
            takePlace(c, anchor);
            if (a.anchorFont) c.font = anchor.font;
            out.controls.push_back(c);
        }
    };
    for (const ControlDef& c : from.controls) {
        // Added controls go in even when their anchor is dropped, which is how a dropped control's
        // place gets reused.
        addAt(c, Stack::Behind);
        if (!dropped.count(c.name)) {
            ControlDef d = c;
            for (const Slot& s : set.moved)
                if (named(s.name, c.name)) takePlace(d, *findControl(from, s.anchor));
            for (const Caption& k : set.captions)
                if (named(k.name, c.name)) d.caption = k.caption;
            out.controls.push_back(d);
        }
        addAt(c, Stack::Over);
    }
    // Points def() at out's own strings and controls; the copy constructor reseals the copy the
    // caller receives.
    out.seal();
    return out;
}

}  // namespace qor::layouts
