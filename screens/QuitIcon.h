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
    void show(const QString& productName, QRect screen);
    void hide();

private:
    std::unique_ptr<ui::Form> form_;
};

}  // namespace qor
