// The defaults file of a settings dialog: the image of its items in memory, the savers that copy
// a group of the dialog's controls into that image and write the file, and the start-up read that
// puts the items back into their controls.
//
// Each program describes its own file as data (a FileLayout): its name, one row per item naming
// the control and how the item goes into it, the three groups its "Save as Defaults" buttons
// save, whether an empty line follows the first item, and whether a file cut short is read item
// by item or not applied at all. The mechanism is the same for every program.
//
// Every item is one quoted text on a line ended by CR LF. An empty item leaves its control as it
// is. Applying stops at the first item its control refuses (a text a list-only combo does not
// offer, a check state it does not take, an option value that is no truth value): the items
// before it stay applied, it and the later ones keep what their controls had.
#pragma once

#include "engine/Parts.h"
#include "engine/Roles.h"
#include "platform/Forms.h"

#include <QString>

#include <span>

namespace qor::defaults {

// How an item goes into its control and comes back out of it.
enum class ItemKind {
    Text,    // an editable list: any text, as typed
    Check,   // a check box: its state as a number ("0", "1")
    Choice,  // a list-only combo: one of its entries
    Option,  // an option button: "True" or "False"
    Strip,   // the strip number: 1 to 64; any other text keeps the strip in force
};

struct Item {
    const char* control;
    ItemKind kind;
};

// The items [first, last] one "Save as Defaults" button saves.
struct Group {
    int first, last;
};

enum GroupId { WeaponTiming = 0, ProgramParameters = 1, StartUp = 2 };

struct FileLayout {
    const char* fileName;
    std::span<const Item> items;
    Group groups[3];
    // An empty quoted line follows the first item; the reader skips the line there.
    bool blankSecondLine = false;
    // A file that ends before its last item applies nothing (the items read stay in the image);
    // otherwise an item that cannot be read keeps its entry and reading goes on with the next.
    bool allOrNothing = false;
    // The highest check state a check-box item may give: 1, or 2 where the greyed state of the
    // original check boxes is taken too (it shows ticked).
    int highestCheckState = 1;
};

class DefaultsFile {
public:
    // `values` is the program's image of the file, one text per item of the layout.
    DefaultsFile(const FileLayout& layout, std::span<QString> values);

    // Copies one group of controls into the image (check boxes as their state, options as
    // "True"/"False", lists as their text, unvalidated) and writes the file.
    bool save(GroupId group, ui::Form& dialog, const QString& folder);
    // Writes the image to the file in `folder` (found there case-insensitively, else created),
    // whole or not at all: a file that cannot be written leaves the old one, and the caller goes
    // on.
    bool write(const QString& folder) const;
    // Reads the file in `folder` into the image and puts its items into the dialog's controls.
    // Returns whether the file could be opened.
    bool read(const QString& folder, ui::Form& dialog);

    // Puts one item into its control; false when the control refuses it.
    bool put(ui::Form& dialog, int item, const QString& value) const;

    const FileLayout& layout() const { return *layout_; }

private:
    const FileLayout* layout_;
    std::span<QString> values_;
};

// The savers and the writer of a program's defaults file as the settings dialog calls them, and
// the start-up read; the program object gives its layout, the parts it keeps the dialog, the data
// folder and DefaultsFound in, and (from its constructor's body, once it is built) its image of
// the file.
class DefaultsFileOps : public ParameterOps {
public:
    DefaultsFileOps(const FileLayout& layout, WindowsState& windows, PathsState& paths, ParamsState& params)
        : file_(layout, {}), windows_(windows), paths_(paths), params_(params) {}

    void SaveWeaponTimingDefaults() override;
    void SaveProgramParameterDefaults() override;
    void SaveStartUpDefaults() override;
    void WriteDefaultsFile() override;
    // Reads the defaults file into the settings dialog at start-up; DefaultsFound tells whether
    // it could be opened.
    void readDefaultsFile();

protected:
    void useImage(std::span<QString> values) { file_ = DefaultsFile(file_.layout(), values); }

private:
    DefaultsFile file_;
    WindowsState& windows_;
    PathsState& paths_;
    ParamsState& params_;
};

}  // namespace qor::defaults
