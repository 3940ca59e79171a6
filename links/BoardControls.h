// A fixed set of a form's controls, looked up by name once per form and then reached directly.
// The event log and the replay touch the same few dozen scoreboard controls for every record;
// the lookups by name are done once, when the form is first seen.
#pragma once

#include "platform/Forms.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace qor {

class BoardControls {
public:
    explicit BoardControls(std::vector<const char*> names) : names_(std::move(names)), controls_(names_.size()) {}
    BoardControls(std::initializer_list<const char*> names) : BoardControls(std::vector<const char*>(names)) {}

    // Binds to a form (nothing happens when it is the form already bound). A name the form does
    // not have reaches a control that ignores every write.
    void bind(ui::Form* form) {
        if (form == form_) return;
        form_ = form;
        for (size_t i = 0; i < names_.size(); ++i) controls_[i] = form ? &form->ctl(names_[i]) : nullptr;
    }
    ui::Form* form() const { return form_; }
    ui::Control& operator[](size_t i) const { return *controls_[i]; }
    const char* name(size_t i) const { return names_[i]; }
    size_t size() const { return names_.size(); }

private:
    std::vector<const char*> names_;
    std::vector<ui::Control*> controls_;
    ui::Form* form_ = nullptr;
};

}  // namespace qor
