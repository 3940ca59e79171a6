// A fixed set of a form's controls, looked up by name once per form and then reached directly.
// The event log and the replay touch the same few dozen scoreboard controls for every record;
// the lookups by name are done once, when the form is first seen.
#pragma once

#include "platform/Forms.h"

#include <array>
#include <cstddef>

namespace qor {

template <size_t N>
class BoardControls {
public:
    explicit BoardControls(const std::array<const char*, N>& names) : names_(names) {}

    // Binds to a form (nothing happens when it is the form already bound). A name the form does
    // not have reaches a control that ignores every write.
    void bind(ui::Form* form) {
        if (form == form_) return;
        form_ = form;
        for (size_t i = 0; i < N; ++i) controls_[i] = form ? &form->ctl(names_[i]) : nullptr;
    }
    ui::Form* form() const { return form_; }
    ui::Control& operator[](size_t i) const { return *controls_[i]; }
    const char* name(size_t i) const { return names_[i]; }
    static constexpr size_t size() { return N; }

private:
    std::array<const char*, N> names_;
    std::array<ui::Control*, N> controls_{};
    ui::Form* form_ = nullptr;
};

}  // namespace qor
