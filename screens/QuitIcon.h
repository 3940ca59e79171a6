// The program's icon window QORIcon, shown while the program says goodbye at the quit: a
// borderless black window centred on the screen with the product's name.
#pragma once

#include "platform/Forms.h"

#include <memory>

namespace qor {

class QuitIcon {
public:
    QuitIcon();
    ~QuitIcon();
    ui::Form& form() { return *form_; }
    // Shown `scale` times its designed size (smaller where the work area asks for it), centred on
    // the screen.
    void show(const QString& productName, QRect screen, QRect workArea = {}, double scale = 1.0);
    void hide();

private:
    std::unique_ptr<ui::Form> form_;
};

}  // namespace qor
