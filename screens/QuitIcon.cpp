/*
 * Builds a frameless, always-on-top black window with one full-size white label, once at
 * construction. show writes the product name into the caption and the label, then sizes and
 * centres the window through fitCentred; hide only hides it, so it can be shown again.
 */
#include "screens/QuitIcon.h"

#include "engine/dialogs/DialogWindow.h"

namespace qor {

namespace {
constexpr int kWidth = 360, kHeight = 140;
}

QuitIcon::QuitIcon() : form_(std::make_unique<ui::Form>("QORIcon")) {
    ui::Form& f = *form_;
    f.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Shows without taking activation, so the focus stays where it was.
    f.setAttribute(Qt::WA_ShowWithoutActivating);
    f.setBackColor(0);
    f.setFixedSize(kWidth, kHeight);
    ui::Control& name = f.addLabel("lblProduct");
    name.move(0, 0, kWidth, kHeight);
    name.setForeColor(0xFFFFFF);
    name.setFont({.family = "Arial", .points = 28, .bold = true});
    name.setAlignment(Qt::AlignCenter);
}

QuitIcon::~QuitIcon() = default;

void QuitIcon::show(const QString& productName, QRect screen, QRect workArea, double scale) {
    ui::Form& f = *form_;
    f.setCaption(productName);
    f.ctl("lblProduct").setCaption(productName);
    dialogs::fitCentred(f, screen, workArea, scale);
    f.show();
    f.raise();
}

void QuitIcon::hide() {
    form_->hide();
}

}  // namespace qor
