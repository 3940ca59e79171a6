#include "screens/ManualRez.h"

#include "engine/dialogs/DialogWindow.h"

#include <QLabel>

#include <algorithm>

namespace qor {

namespace {

// Places in twips.
constexpr int kColumnLeft[] = {240, 1560, 3960};
constexpr int kButtonTop = 1020, kButtonStep = 405, kButtonWidth = 1095, kButtonHeight = 345;
constexpr int kFullWidth = 5490, kDividerLeft = 2940, kFullHeight = 5400 - 450, kNoBoxHeight = kFullHeight - 480;
// Without the tablet column: wide enough for the heading, the two columns in the middle.
constexpr int kTwoColumnWidth = 3990, kTwoColumnShift = 550;
constexpr ui::FontSpec kTextFont{.family = "Arial", .points = 12};

}  // namespace

ManualRez::ManualRez(choice::ChooserState& state, QString storedChoicePath, int tpp, const choice::LayoutCatalog& catalog)
    : state_(state),
      path_(std::move(storedChoicePath)),
      form_(std::make_unique<ui::Form>("ManualRez")),
      storedChoice_(catalog.storedChoice) {
    ui::Form& f = *form_;
    const bool tablets = std::any_of(catalog.manualButtons.begin(), catalog.manualButtons.end(),
                                     [](const choice::ManualButton& b) { return b.column == 2; });
    // Without the tablet column the dialog is narrower; without the stored choice's box, it ends
    // above where the box would be.
    const int width = tablets ? kFullWidth : kTwoColumnWidth;
    const int shift = tablets ? 0 : kTwoColumnShift;
    // An ordinary dialog window with a title bar and a close box.
    f.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    f.setCaption(QStringLiteral("Manual Resolution"));
    f.setFixedSize(dialogs::pixels(width, tpp), dialogs::pixels(storedChoice_ ? kFullHeight : kNoBoxHeight, tpp));

    using dialogs::put;
    put(f.addLabel("lblChoose"), "Choose Aspect Manually", {240, 120, 3500, 360}, tpp).setFont(kTextFont);
    put(f.addLabel("lblNormal"), "Normal", {shift + kColumnLeft[0], 600, kButtonWidth, 360}, tpp).setFont(kTextFont);
    put(f.addLabel("lblWide"), "Wide", {shift + kColumnLeft[1], 600, kButtonWidth, 360}, tpp).setFont(kTextFont);
    if (tablets) {
        put(f.addShape("Line1", false, true), nullptr, {kDividerLeft, 120, 60, 3800}, tpp).setFillColor(0);
        ui::Control& tablet = put(f.addLabel("lblTablet"), "Or Choose Tablet Mode", {3180, 120, 2160, 840}, tpp);
        tablet.setFont(kTextFont);
        if (auto* l = qobject_cast<QLabel*>(tablet.widget())) l->setWordWrap(true);
    }

    for (const choice::ManualButton& b : catalog.manualButtons) {
        ui::Control& c = put(f.addButton(b.name), b.caption,
                             {shift + kColumnLeft[b.column], kButtonTop + b.row * kButtonStep, kButtonWidth, kButtonHeight}, tpp);
        const bool isTablet = b.column == 2;
        const char* text = b.caption;
        c.onClick = [this, b, isTablet, text] { choose(b.width, b.height, isTablet, text); };
    }
    ui::Control& automaticButton = put(f.addButton("Command1"), "Automatic", {240, 3960, width - 510, 420}, tpp);
    automaticButton.setFont({.family = "Arial", .points = 12, .bold = true});
    automaticButton.onClick = [this] { automatic(); };
    if (storedChoice_)
        put(f.addCheckBox("chkUseAsDefault"), "Use this choice as the Default selection.", {240, 4440, 4980, 360}, tpp)
            .setFont(kTextFont);
    // The close box ends the choice as "Automatic" does, so the start-up never waits for ever.
    f.onCloseRequest = [this] { automatic(); };
}

ManualRez::~ManualRez() = default;

void ManualRez::show(QRect screen, QRect workArea) {
    ui::Form& f = *form_;
    // On a screen larger than every layout, as much larger as the largest layout is shown there.
    const double scale = choice::largeScreenFactor(screen.width(), screen.height());
    dialogs::fitCentred(f, screen, workArea, scale);
    f.show();
    // Once shown, with its frame.
    dialogs::fitCentred(f, screen, workArea, scale);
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
    if (!storedChoice_) return;
    if (form_->ctl("chkUseAsDefault").value() == 1)
        choice::writeStoredChoice(path_, choiceText_);
    else
        choice::deleteStoredChoice(path_);
}

}  // namespace qor
