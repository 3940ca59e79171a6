#include "screens/QuitIcon.h"

namespace qor {

namespace {
constexpr int kWidth = 360, kHeight = 140;
}

QuitIcon::QuitIcon() : form_(std::make_unique<ui::Form>("QORIcon")) {
    ui::Form& f = *form_;
    f.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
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

void QuitIcon::show(const QString& productName, QRect screen) {
    ui::Form& f = *form_;
    f.setCaption(productName);
    f.ctl("lblProduct").setCaption(productName);
    if (!screen.isEmpty()) f.move(screen.left() + (screen.width() - kWidth) / 2, screen.top() + (screen.height() - kHeight) / 2);
    f.show();
    f.raise();
}

void QuitIcon::hide() {
    form_->hide();
}

}  // namespace qor
