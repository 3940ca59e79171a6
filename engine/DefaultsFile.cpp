/*
 * Moves a program's defaults between an image in memory (one quoted text per layout item), the
 * file and the settings dialog's controls. Saving copies one group's controls into the image, then
 * writes every item, so the other groups keep their image text. Reading fills the image first,
 * then puts the non-empty items into their controls in order.
 */
#include "engine/DefaultsFile.h"

#include "engine/Parameters.h"

#include "platform/Files.h"
#include "platform/Settings.h"

namespace qor::defaults {

namespace {

// A truth value as the file writes it ("True", "False") or as a number (not 0 is true).
bool parseTruth(const QString& text, bool& out) {
    // Surrounding blanks and case are ignored: "true" counts, "2.5" is true, and "abc" fails,
    // leaving `out` unchanged.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    double v = 0;
    if (!settings::parseNumber(t, v)) return false;
    out = v != 0;
    return true;
}

// The entry of a list-only combo that a text names, or -1.
int listedEntry(ui::Control& list, const QString& text) {
    // The match ignores case and the first matching entry wins; put then shows the list's own
    // spelling.
    for (int i = 0; i < list.listCount(); ++i)
        if (list.listItem(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString pathIn(const QString& folder, const QString& name) {
    // A file whose name differs only in case is reused; otherwise the name is appended to the
    // folder as it stands, with no separator added.
    const QString found = files::findInFolder(folder, name);
    return found.isEmpty() ? folder + name : found;
}

}  // namespace

DefaultsFile::DefaultsFile(const FileLayout& layout, std::span<QString> values) : layout_(&layout), values_(values) {}

bool DefaultsFile::save(GroupId group, ui::Form& dialog, const QString& folder) {
    const Group g = layout_->groups[group];
    for (int i = g.first; i <= g.last; ++i) {
        ui::Control& c = dialog.ctl(layout_->items[size_t(i)].control);
        QString& value = values_[size_t(i)];
        switch (layout_->items[size_t(i)].kind) {
        // Check items are saved as their numeric state; Text, Choice and Strip items all take the
        // control's text.
        case ItemKind::Check: value = QString::number(c.value()); break;
        case ItemKind::Option: value = c.value() ? QStringLiteral("True") : QStringLiteral("False"); break;
        default: value = c.text(); break;
        }
    }
    return write(folder);
}

bool DefaultsFile::write(const QString& folder) const {
    settings::Writer out;
    for (size_t i = 0; i < values_.size(); ++i) {
        out.line({values_[i]});
        // The blank line comes right after the first item, which is where read skips it.
        if (i == 0 && layout_->blankSecondLine) out.line({QString()});
    }
    return out.save(pathIn(folder, QString::fromLatin1(layout_->fileName)));
}

bool DefaultsFile::put(ui::Form& dialog, int item, const QString& value) const {
    const Item& row = layout_->items[size_t(item)];
    ui::Control& c = dialog.ctl(row.control);
    switch (row.kind) {
    case ItemKind::Text:
        c.setText(value);
        return true;
    case ItemKind::Check: {
        double v = 0;
        int64_t state = 0;
        // The state must be a whole number from 0 to highestCheckState; with the default of 1, "2"
        // is refused and ends the apply.
        if (!settings::parseNumber(value, v) || !settings::toWhole(v, state, 0, layout_->highestCheckState))
            return false;
        c.setValue(int(state));
        return true;
    }
    case ItemKind::Choice: {
        const int entry = listedEntry(c, value.trimmed());
        if (entry < 0) return false;
        c.setText(c.listItem(entry));
        return true;
    }
    case ItemKind::Option: {
        bool on = false;
        if (!parseTruth(value, on)) return false;
        c.setValue(on ? 1 : 0);
        return true;
    }
    case ItemKind::Strip: {
        // Only a strip from 1 to 64 is taken; anything else keeps the strip in force, so the
        // network ports always stay valid.
        int strip = 0;
        // Returns true even when the strip is refused, so the items after it are still applied.
        if (parseStripNumber(value, strip)) c.setText(QString::number(strip));
        return true;
    }
    }
    return true;
}

bool DefaultsFile::read(const QString& folder, ui::Form& dialog) {
    const QString path = files::findInFolder(folder, QString::fromLatin1(layout_->fileName));
    if (path.isEmpty()) return false;
    settings::Reader in = settings::Reader::fromFile(path);
    if (!in.ok()) return false;

    bool complete = true;
    for (size_t i = 0; i < values_.size(); ++i) {
        // A failed item keeps its earlier image text; only an all-or-nothing layout stops reading
        // here.
        if (!in.readText(values_[i])) {
            complete = false;
            if (layout_->allOrNothing) break;
        }
        // The blank line is skipped whether or not the first item was read.
        if (i == 0 && layout_->blankSecondLine) in.skip();
    }
    // Still true, because the file was opened, although nothing is applied; the image holds the
    // items read so far.
    if (!complete && layout_->allOrNothing) return true;

    for (int i = 0; i < int(values_.size()); ++i) {
        const QString& value = values_[size_t(i)];
        if (value.isEmpty()) continue;
        if (!put(dialog, i, value)) break;
    }
    return true;
}

// Each saver writes the whole file; the groups not saved go in as the image holds them. The
// controls are saved as they stand, without validation and without applying them.
void DefaultsFileOps::SaveWeaponTimingDefaults() { file_.save(WeaponTiming, *windows_.frmTimeDefaults, paths_.DataPath); }

void DefaultsFileOps::SaveProgramParameterDefaults() {
    file_.save(ProgramParameters, *windows_.frmTimeDefaults, paths_.DataPath);
}

void DefaultsFileOps::SaveStartUpDefaults() { file_.save(StartUp, *windows_.frmTimeDefaults, paths_.DataPath); }

void DefaultsFileOps::WriteDefaultsFile() { file_.write(paths_.DataPath); }

void DefaultsFileOps::readDefaultsFile() {
    // DefaultsFound is true whenever the file opened, even if items were refused or nothing was
    // applied.
    params_.DefaultsFound = file_.read(paths_.DataPath, *windows_.frmTimeDefaults);
}

}  // namespace qor::defaults
