// The manual layout dialog ManualRez ("Manual Resolution"), shown at start-up while Shift is held:
// a button per layout size in its column ("Normal", "Wide" and, where the program has tablet
// layouts, the tablet column) and "Automatic"; where the program keeps a stored choice, a box
// that keeps the choice for later runs in the stored choice file.
#pragma once

#include "screens/LayoutChoice.h"

#include "platform/Forms.h"

#include <memory>

namespace qor {

class ManualRez {
public:
    // Loads the dialog hidden with the catalog's size buttons. Its buttons write into `state`;
    // where the catalog keeps a stored choice, its unload writes or deletes the one at
    // `storedChoicePath`.
    ManualRez(choice::ChooserState& state, QString storedChoicePath, int twipsPerPixel,
              const choice::LayoutCatalog& catalog = {});
    ~ManualRez();

    ui::Form& form() { return *form_; }
    // Shows it, not modal, centred on the screen and inside the work area (smaller where it is
    // larger; an empty work area is not kept to); on a screen larger than every layout, as much
    // larger as the largest layout is shown there.
    void show(QRect screen, QRect workArea = {});
    // Unloaded after a choice; the dialog is then not used again.
    bool unloaded() const { return unloaded_; }
    // The text that a stored choice is to hold ("" for "Automatic").
    const QString& ChoiceText() const { return choiceText_; }

private:
    void choose(int width, int height, bool tablet, const char* text);
    void automatic();
    void finish();
    void unload();

    choice::ChooserState& state_;
    QString path_;
    std::unique_ptr<ui::Form> form_;
    QString choiceText_;
    bool storedChoice_ = true;
    bool unloaded_ = false;
};

}  // namespace qor
