// Tarko2: the three foil-based games. Until its scoreboard is built it shows its black backdrop.
#include "platform/Forms.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    qor::ui::Form window("Tarko2");
    window.setCaption(QStringLiteral("Tarko2"));
    window.setBackColor(0);
    window.resize(1024, 768);
    window.onCloseRequest = [] { QApplication::quit(); };
    window.show();
    return app.exec();
}
