// A layout with another control set: a program whose scoreboard carries a different set of
// controls from the layouts it is made from takes those layouts as they are and applies its
// differences as data: the controls it lacks, the captions that differ, the controls that take
// another control's place, and the controls it adds in the place of an existing one.
#pragma once

#include "screens/layouts/Derive.h"
#include "screens/layouts/Layout.h"

#include <span>

namespace qor::layouts {

// A control placed where another control of the source layout is (its place, size and container),
// whether that other control is kept or dropped.
struct Slot {
    const char* name = nullptr;
    const char* anchor = nullptr;
};

// Where an added control comes in the creation order, which is the drawing order: just before its
// anchor (drawn behind it) or just after it (drawn over it).
enum class Stack { Behind, Over };

// A control added in the place of an anchor control of the source layout. Its place, size and
// container are the anchor's; everything else is the row's own, except the font when `anchorFont`
// is set, which is then the anchor's (so a check box added to a frame has the font of its
// neighbours in every layout).
struct AddedControl {
    ControlDef control;
    const char* anchor = nullptr;
    Stack stack = Stack::Over;
    bool anchorFont = false;
};

struct ControlSet {
    // Controls the set lacks; a name the source does not have is no error. A frame that is
    // dropped takes the controls inside it along.
    std::span<const char* const> dropped = {};
    // Design captions of the set, whatever the source layout says.
    std::span<const Caption> captions = {};
    // Kept controls that move into another control's place.
    std::span<const Slot> moved = {};
    std::span<const AddedControl> added = {};
};

// The layout `from` with the control set applied: the same name, window and replay bar, every kept
// control as it is in `from` (but for its caption or place as the set says), and the added controls
// in their anchors' places. Throws std::invalid_argument when the set names an anchor or a moved
// control that `from` lacks, so a table that does not fit its layouts fails at once.
OwnedLayout withControlSet(const LayoutDef& from, const ControlSet& set);

}  // namespace qor::layouts
