#include "screens/layouts/Derive.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace qor::layouts {

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// One edge scaled, rounded to a whole pixel.
int edge(int v, double k) {
    return int(std::lround(v * k));
}

// A box of the source scaled by kx, ky: both edges are rounded, so neighbours keep touching.
Box scaleBox(const Box& b, double kx, double ky) {
    Box r;
    r.x = edge(b.x, kx);
    r.y = edge(b.y, ky);
    r.w = edge(b.x + b.w, kx) - r.x;
    r.h = edge(b.y + b.h, ky) - r.y;
    if (b.w > 0) r.w = std::max(r.w, 1);
    if (b.h > 0) r.h = std::max(r.h, 1);
    return r;
}

double ratio(int scaled, int original, double fallback) {
    return original > 0 ? double(scaled) / original : fallback;
}

}  // namespace

OwnedLayout::OwnedLayout(const OwnedLayout& other)
    : name(other.name), replayBar(other.replayBar), controls(other.controls), settings(other.settings) {
    seal();
}

OwnedLayout& OwnedLayout::operator=(const OwnedLayout& other) {
    if (this != &other) {
        name = other.name;
        replayBar = other.replayBar;
        controls = other.controls;
        settings = other.settings;
        seal();
    }
    return *this;
}

void OwnedLayout::seal() {
    def_ = settings;
    def_.name = name.c_str();
    def_.replayBar = replayBar.empty() ? nullptr : replayBar.c_str();
    def_.controls = controls;
}

OwnedLayout derive(const LayoutDef& from, std::span<const Place> places, int width, int height, int captionBand) {
    OwnedLayout out;
    out.name = from.name ? from.name : "";
    out.replayBar = from.replayBar ? from.replayBar : "";
    out.settings = from;
    out.settings.width = width;
    out.settings.height = height;

    const double sx = ratio(width, from.width, 1.0);
    const double sy = ratio(height, from.height, 1.0);

    // Each control's box in the source, moved or resized as `places` says.
    auto placed = [&](const ControlDef& c) {
        Box a{c.x, c.y, c.w, c.h};
        for (const Place& p : places)
            if (std::string_view(p.name) == c.name) a = {p.x, p.y, p.w, p.h};
        return a;
    };
    // The caption band of each frame with a caption: down to its highest control, in the source.
    std::unordered_map<std::string_view, int> band;
    for (const ControlDef& c : from.controls) {
        if (!c.container) continue;
        const auto frame = std::find_if(from.controls.begin(), from.controls.end(),
                                        [&](const ControlDef& f) { return std::string_view(f.name) == c.container; });
        if (frame == from.controls.end() || !frame->caption || !*frame->caption) continue;
        const int top = placed(c).y;
        const auto it = band.find(c.container);
        band[c.container] = it == band.end() ? top : std::min(it->second, top);
    }

    std::unordered_map<std::string_view, Box> original;  // in the source's units
    std::unordered_map<std::string_view, Box> result;    // in the new layout's pixels
    out.controls.reserve(from.controls.size());
    for (const ControlDef& c : from.controls) {
        const Box a = placed(c);

        double kx = sx, ky = sy;
        const Box* frameFrom = nullptr;
        const Box* frameTo = nullptr;
        if (c.container) {
            // Its frame's growth from the source's frame to the new one, whatever moved it.
            const auto pa = original.find(c.container);
            const auto ps = result.find(c.container);
            if (pa != original.end() && ps != result.end()) {
                frameFrom = &pa->second;
                frameTo = &ps->second;
                kx = ratio(ps->second.w, pa->second.w, sx);
                ky = ratio(ps->second.h, pa->second.h, sy);
            }
        }
        Box r = scaleBox(a, kx, ky);
        if (const auto b = band.find(c.container ? c.container : ""); frameFrom && b != band.end() && b->second > 0 &&
                                                                    b->second * ky < captionBand) {
            // The band keeps its least height; below it the controls share out the rest.
            const double k = ratio(frameTo->h - captionBand, frameFrom->h - b->second, ky);
            const auto down = [&](int v) { return int(std::lround(captionBand + (v - b->second) * k)); };
            r.y = down(a.y);
            r.h = std::max(down(a.y + a.h) - r.y, a.h > 0 ? 1 : 0);
        }
        original[c.name] = Box{c.x, c.y, c.w, c.h};
        result[c.name] = r;

        ControlDef d = c;
        d.x = r.x;
        d.y = r.y;
        d.w = r.w;
        d.h = r.h;
        // Text and borders scale with the control's own box, by its smaller scale.
        const double k = std::min(ratio(r.w, c.w, kx), ratio(r.h, c.h, ky));
        if (c.font.points > 0) {
            const double points = std::round(c.font.points * k * 4.0) / 4.0;
            d.font.points = std::max(points, std::min(c.font.points, kMinFontPoints));
        }
        if (c.kind == ui::Kind::Shape && c.value > 0) d.value = std::max(1, int(std::lround(c.value * k)));
        out.controls.push_back(d);
    }
    out.seal();
    return out;
}

OwnedLayout scaled(const LayoutDef& layout, double factor) {
    OwnedLayout out = derive(layout, {}, int(std::lround(layout.width * factor)), int(std::lround(layout.height * factor)));
    out.settings.scale = layout.scale * factor;
    out.seal();
    return out;
}

}  // namespace qor::layouts
