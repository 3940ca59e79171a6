#include "screens/layouts/Layout.h"

namespace qor::layouts {

extern const LayoutDef kQOR1920x1080;

namespace {
const LayoutDef* const kAll[] = {&kQOR1920x1080};
}

std::span<const LayoutDef* const> allLayouts() {
    return kAll;
}

const LayoutDef* findLayout(std::string_view name) {
    for (const LayoutDef* l : kAll)
        if (name == l->name) return l;
    return nullptr;
}

}  // namespace qor::layouts
