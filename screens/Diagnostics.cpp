/*
 * Draws the diagnostics window: a strip, six lettered contact points and ten line widgets, each
 * joining a fencer's B point to the strip or to another point. showSample maps the low five bits
 * of each side's sample onto that side's five lines. Set bits turn their line yellow and raise it;
 * clear bits turn it black and bring the letters back to the front. The last pair shown is cached,
 * so a repeated pair repaints nothing, and a hidden view ignores samples. Colours are BGR
 * integers, as setBorderColor's parameter names them.
 */
#include "screens/Diagnostics.h"

#include "engine/dialogs/DialogWindow.h"

#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace qor {

namespace {

constexpr int kWidth = 480, kHeight = 400;
constexpr int kYellow = 0xFFFF, kBlack = 0;

// Where the letters of the lines stand, and the strip.
const QPoint kLeftA(90, 70), kLeftB(90, 150), kLeftC(90, 230);
const QPoint kRightA(390, 70), kRightB(390, 150), kRightC(390, 230);
const QPoint kStrip(240, 330);

// A connection line: a segment drawn 3 wide in its colour, over a transparent widget that takes
// no mouse input. The segment keeps to its box when the view is shown smaller.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, QPoint from, QPoint to) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // The box is the segment's bounding rectangle grown by 3 pixels each way, so the 3-wide
        // pen is not clipped. Example: LtoS from (90,150) to (240,330) gives a 151 by 181
        // rectangle, so a 157 by 187 box at (87,147), with the segment redrawn from (3,3) to
        // (153,183).
        const QRect box = QRect(from, to).normalized().adjusted(-3, -3, 3, 3);
        setGeometry(box);
        design_ = box.size();
        from_ = from - box.topLeft();
        to_ = to - box.topLeft();
    }
    QColor colour = Qt::black;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, 3));
        // Scaling by the current size over the design size keeps the segment's ends on the box
        // corners when the widget is resized.
        p.scale(double(width()) / design_.width(), double(height()) / design_.height());
        p.drawLine(from_, to_);
    }

private:
    QSize design_;
    QPoint from_, to_;
};

class LineControl : public ui::Control {
public:
    LineControl(std::string name, QWidget* parent, QPoint from, QPoint to)
        : Control(std::move(name), ui::Kind::Shape), line_(new LineWidget(parent, from, to)) {}
    QWidget* widget() override { return line_; }
    int borderColor() const override { return colour_; }
    void setBorderColor(int bgr) override {
        // An unchanged colour returns early, so a line that stays on or off causes no repaint.
        if (bgr == colour_) return;
        colour_ = bgr;
        line_->colour = ui::toQColor(bgr);
        line_->update();
    }

private:
    LineWidget* line_;
    int colour_ = kBlack;
};

struct Line {
    const char* name;
    QPoint from, to;
    bool left;  // from the left fencer's sample
    int bit;
};

// For both sides, bit 0 runs from that side's B point to the strip, bits 1 and 2 to the left A and
// C, and bits 3 and 4 to the right A and C.
const Line kLines[] = {
    {"LtoS", kLeftB, kStrip, true, 0},     {"LtoLA", kLeftB, kLeftA, true, 1},   {"LtoLC", kLeftB, kLeftC, true, 2},
    {"LtoRA", kLeftB, kRightA, true, 3},   {"LtoRC", kLeftB, kRightC, true, 4},  {"RtoS", kRightB, kStrip, false, 0},
    {"RtoLA", kRightB, kLeftA, false, 1},  {"RtoLC", kRightB, kLeftC, false, 2}, {"RtoRA", kRightB, kRightA, false, 3},
    {"RtoRC", kRightB, kRightC, false, 4},
};

constexpr const char* kLetters[] = {"LA", "LB", "LC", "RA", "RB", "RC"};

}  // namespace

DiagnosticsView::DiagnosticsView(QRect screen, QRect workArea, double scale)
    : workArea_(workArea), scale_(scale), form_(std::make_unique<ui::Form>("frmDiagnostics")) {
    ui::Form& f = *form_;
    f.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    f.setAttribute(Qt::WA_ShowWithoutActivating);
    f.setCaption(QStringLiteral("Diagnostic View"));
    f.setBackColor(0);
    f.setFixedSize(kWidth, kHeight);

    ui::Control& strip = f.addShape("shpStrip", false, true);
    // The strip is 240 pixels wide and centred horizontally on kStrip, with its caption 26 pixels
    // below its top.
    strip.move(kStrip.x() - 120, kStrip.y(), 240, 24);
    strip.setFillColor(0x80C0FF);
    strip.setBorderColor(0x80C0FF);
    ui::Control& stripText = f.addLabel("lblStrip");
    stripText.move(kStrip.x() - 120, kStrip.y() + 26, 240, 24);
    stripText.setCaption(QStringLiteral("Strip"));
    stripText.setForeColor(0xFFFFFF);
    stripText.setFont({.family = "Arial", .points = 9.75, .bold = true, .italic = true});
    stripText.setAlignment(Qt::AlignCenter);

    // Each LineControl creates its widget directly on the form, and the form takes ownership of
    // the control.
    for (const Line& l : kLines) f.add(std::make_unique<LineControl>(l.name, &f, l.from, l.to));

    const QPoint places[] = {kLeftA, kLeftB, kLeftC, kRightA, kRightB, kRightC};
    for (int i = 0; i < 6; ++i) {
        ui::Control& letter = f.addLabel(kLetters[i]);
        const bool left = i < 3;
        // Left letters sit 40 pixels left of their point and right letters 6 pixels right of it.
        // Both start 16 above it, so the 34 by 32 label is vertically centred on the point and
        // leaves a 6-pixel gap to the lines' ends.
        letter.move(places[i].x() + (left ? -40 : 6), places[i].y() - 16, 34, 32);
        letter.setCaption(QString(QChar("ABC"[i % 3])));
        letter.setForeColor(0xFFFFFF);
        letter.setBackColor(0);
        letter.setFont({.family = "Arial", .points = 14.25, .bold = true});
        letter.setAlignment(Qt::AlignCenter);
    }

    ui::Control& nothing = f.addButton("cmdNothing");
    ui::Control& hideButton = f.addButton("cmdDiag");
    // Both buttons share one rectangle. Only cmdDiag has a click handler, while cmdNothing is the
    // default button and is given the focus whenever the window activates.
    for (ui::Control* b : {&nothing, &hideButton}) b->move(kWidth - 170, kHeight - 40, 160, 30);
    nothing.setCaption(QStringLiteral("Command1"));
    hideButton.setCaption(QStringLiteral("Hide Diagnostics"));
    if (auto* b = qobject_cast<QPushButton*>(nothing.widget())) b->setDefault(true);
    hideButton.onClick = [this] { toggle(); };
    f.onActivate = [this] { form_->ctl("cmdNothing").setFocus(); };
    f.hide();
    // The view is placed once while still hidden, using the screen and the work area.
    dialogs::fitCentred(f, screen, workArea, scale_);
}

DiagnosticsView::~DiagnosticsView() = default;

bool DiagnosticsView::visible() const {
    return form_->isVisible();
}

void DiagnosticsView::toggle() {
    if (visible())
        hide();
    else
        show();
}

void DiagnosticsView::show() {
    form_->show();
    // At its own place; once shown, with its frame, kept inside the work area.
    dialogs::fitCentred(*form_, QRect(), workArea_, scale_);
    form_->raise();
    form_->ctl("cmdNothing").setFocus();
}

void DiagnosticsView::hide() {
    form_->hide();
}

void DiagnosticsView::showSample(uint8_t left, uint8_t right) {
    // lastLeft_ and lastRight_ start at -1, a value no uint8_t equals, so the first sample after
    // construction always paints. A sample that arrives while the view is hidden is not recorded.
    if (!visible() || (left == lastLeft_ && right == lastRight_)) return;
    lastLeft_ = left;
    lastRight_ = right;
    ++repaints_;
    for (const Line& l : kLines) {
        ui::Control& line = form_->ctl(l.name);
        // Example: left = 3 (bits 0 and 1) lights LtoS and LtoLA and darkens LtoLC, LtoRA and
        // LtoRC.
        const bool on = ((l.left ? left : right) >> l.bit) & 1;
        if (on) {
            // A lit line is raised so it is drawn over the dark lines that cross it. Each dark
            // line instead puts the six letters back in front.
            line.setBorderColor(kYellow);
            line.raise();
        } else {
            line.setBorderColor(kBlack);
            RaiseDiagnosticLabels();
        }
    }
}

void DiagnosticsView::RaiseDiagnosticLabels() {
    for (const char* letter : kLetters) form_->ctl(letter).raise();
}

int DiagnosticsView::lineColour(const char* name) {
    return form_->ctl(name).borderColor();
}

// A line counts as lit only when its border colour is exactly kYellow.
std::vector<std::string> DiagnosticsView::litLines() {
    std::vector<std::string> lit;
    for (const Line& l : kLines)
        if (lineColour(l.name) == kYellow) lit.emplace_back(l.name);
    return lit;
}

}  // namespace qor
