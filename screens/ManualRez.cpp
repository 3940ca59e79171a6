#include "screens/ManualRez.h"

#include "bout/DialogWindow.h"

#include <QLabel>

namespace qor {

namespace {

struct SizeButton {
    const char* name;
    const char* caption;
    int column;  // 0 normal, 1 wide, 2 tablet
    int row;
    int width, height;
};

constexpr SizeButton kButtons[] = {
    {"Command1n", "640x480", 0, 0, 640, 480},    {"Command2n", "800x600", 0, 1, 800, 600},
    {"Command3n", "1024x768", 0, 2, 1024, 768},  {"Command4n", "1280x1024", 0, 3, 1280, 1024},
    {"Command1w", "1024x600", 1, 0, 1024, 600},  {"Command2w", "1280x768", 1, 1, 1280, 768},
    {"Command3w", "1440x900", 1, 2, 1440, 900},  {"Command4w", "1680x1050", 1, 3, 1680, 1050},
    {"Command5w", "1360x768", 1, 4, 1360, 768},  {"Command6w", "1920x1080", 1, 5, 1920, 1080},
    {"Command7w", "1600x900", 1, 6, 1600, 900},  {"Command1T", "1280x800", 2, 0, 1280, 800},
    {"Command2T", "1360x768", 2, 1, 1360, 768},  {"Command3T", "1600x900", 2, 2, 1600, 900},
    {"Command4T", "1920x1080", 2, 3, 1920, 1080},
};

// Places in twips.
constexpr int kColumnLeft[] = {240, 1560, 3960};
constexpr int kButtonTop = 1020, kButtonStep = 405, kButtonWidth = 1095, kButtonHeight = 345;
constexpr ui::FontSpec kTextFont{.family = "Arial", .points = 12};

}  // namespace

ManualRez::ManualRez(choice::ChooserState& state, QString storedChoicePath, int tpp)
    : state_(state), path_(std::move(storedChoicePath)), form_(std::make_unique<ui::Form>("ManualRez")) {
    ui::Form& f = *form_;
    // An ordinary dialog window with a title bar and a close box.
    f.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    f.setCaption(QStringLiteral("Manual Resolution"));
    f.setFixedSize(dialogs::pixels(5490, tpp), dialogs::pixels(5400 - 450, tpp));

    using dialogs::put;
    put(f.addLabel("lblChoose"), "Choose Aspect Manually", {240, 120, 3500, 360}, tpp).setFont(kTextFont);
    put(f.addLabel("lblNormal"), "Normal", {kColumnLeft[0], 600, kButtonWidth, 360}, tpp).setFont(kTextFont);
    put(f.addLabel("lblWide"), "Wide", {kColumnLeft[1], 600, kButtonWidth, 360}, tpp).setFont(kTextFont);
    put(f.addShape("Line1", false, true), nullptr, {2940, 120, 60, 3800}, tpp).setFillColor(0);
    ui::Control& tablet = put(f.addLabel("lblTablet"), "Or Choose Tablet Mode", {3180, 120, 2160, 840}, tpp);
    tablet.setFont(kTextFont);
    if (auto* l = qobject_cast<QLabel*>(tablet.widget())) l->setWordWrap(true);

    for (const SizeButton& b : kButtons) {
        ui::Control& c = put(f.addButton(b.name), b.caption,
                             {kColumnLeft[b.column], kButtonTop + b.row * kButtonStep, kButtonWidth, kButtonHeight}, tpp);
        const bool isTablet = b.column == 2;
        const char* text = b.caption;
        c.onClick = [this, b, isTablet, text] { choose(b.width, b.height, isTablet, text); };
    }
    ui::Control& automaticButton = put(f.addButton("Command1"), "Automatic", {240, 3960, 4980, 420}, tpp);
    automaticButton.setFont({.family = "Arial", .points = 12, .bold = true});
    automaticButton.onClick = [this] { automatic(); };
    put(f.addCheckBox("chkUseAsDefault"), "Use this choice as the Default selection.", {240, 4440, 4980, 360}, tpp)
        .setFont(kTextFont);
    // The close box ends the choice as "Automatic" does, so the start-up never waits for ever.
    f.onCloseRequest = [this] { automatic(); };
}

ManualRez::~ManualRez() = default;

void ManualRez::show(QRect screen, QRect workArea) {
    ui::Form& f = *form_;
    dialogs::fitCentred(f, screen, workArea);
    f.show();
    // Once shown, with its frame.
    dialogs::fitCentred(f, screen, workArea);
    f.raise();
    f.activateWindow();
}

void ManualRez::choose(int width, int height, bool tablet, const char* text) {
    if (unloaded_) return;
    state_.LayoutWidth = width;
    state_.LayoutHeight = height;
    if (tablet) state_.TabletLayout = true;
    choiceText_ = (tablet ? QStringLiteral("T") : QString()) + QLatin1String(text);
    finish();
}

void ManualRez::automatic() {
    if (unloaded_) return;
    finish();
}

void ManualRez::finish() {
    state_.ManualChoiceMade = true;
    form_->hide();
    unload();
}

void ManualRez::unload() {
    unloaded_ = true;
    if (form_->ctl("chkUseAsDefault").value() == 1)
        choice::writeStoredChoice(path_, choiceText_);
    else
        choice::deleteStoredChoice(path_);
}

}  // namespace qor
