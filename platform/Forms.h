// Windows and their controls, reached by name.
//
// Every window of the programs is a Form whose controls carry their specified names. Code reads and
// writes a control's properties through the Control interface (caption, colours, visibility, value,
// picture, geometry, list entries, timer interval) without knowing which layout or widget class is
// behind it. The behaviours the programs rely on live here once:
//   - setting a check box, option button, slider or list from code runs its handler, as a user's
//     change does;
//   - a form discards its own key events (the keyboard is polled), unless it asks for them;
//   - writes that do not change a property are skipped, so a 1 ms loop repaints nothing unchanged.
// Colours are 24-bit blue-green-red values (0xFF is red), as the settings files and packets store them.
#pragma once

#include "platform/Platform.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QTimer;

namespace qor::ui {

// The window system's button face and shadow colours, usable wherever a colour is.
constexpr int kButtonFace = int(0x8000000F);
constexpr int kButtonShadow = int(0x80000010);

QColor toQColor(int bgr);

// Window timers run on the window system's own timers, unless a platform's window timers are
// installed here: timer controls made afterwards run on those (the fake platform's count on its
// fake clock, so that tests and the bout driver never wait for real time).
void setWindowTimers(platform::Timers* timers);
platform::Timers* windowTimers();

// Mouse buttons as handlers receive them.
namespace mouse {
constexpr int Left = 1, Right = 2, Middle = 4;
}

enum class Kind { None, Label, Button, CheckBox, Option, Frame, Shape, Image, Slider, Combo, List, TextBox, Timer, Socket };

// What looking up a name that a form does not have does. The shipped programs log the name once
// (per form) and go on with a control that ignores every write, so a missing control never stops
// a bout; tests and the bout driver turn on Throw, so the mistake fails loudly.
enum class MissingControl { LogOnce, Throw };
void setMissingControlPolicy(MissingControl policy);
MissingControl missingControlPolicy();

// Thrown by Form::ctl under MissingControl::Throw.
class MissingControlError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct FontSpec {
    const char* family = nullptr;  // nullptr: the form's font
    double points = 0;
    bool bold = false;
    bool italic = false;
};

// One control of a form. Properties a kind does not have read as neutral values and ignore writes.
class Control {
public:
    Control(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    virtual QWidget* widget() { return nullptr; }

    virtual QString caption() const { return {}; }
    virtual void setCaption(const QString&) {}
    // The text of an edit field or list box; the caption for the other kinds.
    virtual QString text() const { return caption(); }
    virtual void setText(const QString& t) { setCaption(t); }

    virtual int foreColor() const { return fore_; }
    virtual void setForeColor(int bgr);
    virtual int backColor() const { return back_; }
    virtual void setBackColor(int bgr);
    virtual int fillColor() const { return 0; }
    virtual void setFillColor(int) {}
    virtual int borderColor() const { return 0; }
    virtual void setBorderColor(int) {}

    virtual bool visible() const;
    virtual void setVisible(bool on);
    virtual bool enabled() const;
    virtual void setEnabled(bool on);

    // Check box 0 or 1, option button 0 or 1, slider position. Setting it runs the handler as a
    // user's change would.
    virtual int value() const { return 0; }
    virtual void setValue(int) {}

    virtual const QPixmap& picture() const;
    virtual void setPicture(const QPixmap&) {}

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int x);
    void setTop(int y);
    void setWidth(int w);
    void setHeight(int h);
    void move(int x, int y, int w, int h);

    // Lists (combo and list boxes).
    virtual void addItem(const QString&) {}
    virtual void clearItems() {}
    virtual int listCount() const { return 0; }
    virtual QString listItem(int) const { return {}; }
    virtual int listIndex() const { return -1; }
    virtual void setListIndex(int) {}

    // Window timers: Enabled starts and stops them.
    virtual int interval() const { return 0; }
    virtual void setInterval(int) {}

    void setToolTip(const QString& tip);
    QString toolTip() const;
    void setAlignment(Qt::Alignment a);
    void setFont(const FontSpec& font);
    void setFocus();
    bool hasFocus() const;
    // Brings the control to the front of its siblings' drawing order.
    void raise();
    // A label shows its caption as the very text it is, never read as formatted text: for a caption
    // that holds outside text (a file's name).
    virtual void setPlainCaption() {}
    // Its window is now shown `scale` times its designed size (see Form::setScale).
    virtual void formScaled(double /*scale*/) {}

    // Handlers; empty by default.
    std::function<void()> onClick;
    std::function<void()> onChange;
    std::function<void()> onTick;
    std::function<void(int button)> onMouseDown;

protected:
    void fire(const std::function<void()>& handler) {
        if (handler) handler();
    }
    virtual void applyColors() {}

    int fore_ = 0;
    int back_ = 0;

private:
    std::string name_;
    Kind kind_;
};

// A window of the programs. Owns its controls (as Qt children) and finds them by name.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(std::string name, QWidget* parent = nullptr);
    ~Form() override;

    const std::string& formName() const { return name_; }

    // The control of that name. When there is none, what the missing-control policy says: a
    // control that ignores every write (the name logged once), or MissingControlError. Optional
    // controls are looked up with find().
    Control& ctl(std::string_view name);
    Control* find(std::string_view name);
    bool has(std::string_view name) const;
    std::vector<Control*> controls() const;
    // Registers a control built elsewhere; the form keeps it under its name.
    Control& add(std::unique_ptr<Control> control);

    // Controls of each kind, created on this form or inside a container control of it.
    Control& addLabel(const std::string& name, Control* container = nullptr);
    Control& addButton(const std::string& name, Control* container = nullptr);
    Control& addCheckBox(const std::string& name, Control* container = nullptr);
    Control& addOption(const std::string& name, Control* container = nullptr);
    Control& addFrame(const std::string& name, Control* container = nullptr);
    Control& addShape(const std::string& name, bool round, bool filled, Control* container = nullptr);
    Control& addImage(const std::string& name, bool stretch, Control* container = nullptr);
    Control& addSlider(const std::string& name, int min, int max, Control* container = nullptr);
    Control& addCombo(const std::string& name, bool editable, Control* container = nullptr);
    Control& addList(const std::string& name, Control* container = nullptr);
    Control& addTextBox(const std::string& name, Control* container = nullptr);
    Control& addTimer(const std::string& name, int intervalMs, bool enabled);
    // A network socket's place on the form; the network code keeps the socket itself.
    Control& addSocket(const std::string& name);

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c);
    void setBackColor(int bgr);

    // The factor by which the window and its controls are shown larger (or smaller) than designed;
    // 1 as designed. Whoever scales the window sets it. What the style draws at a fixed size grows
    // with it, never shrinks: the indicators of check boxes and options, lists' arrows, sliders'
    // handles, scroll bars; and a button's picture may show up to that many times its own size. A
    // label of rich text shows its paragraphs' and tables' spacing at that scale, as its font.
    double scale() const { return scale_; }
    void setScale(double scale);

    // Window key events are discarded unless this is set; it sees each key press first and may act.
    std::function<void(QKeyEvent&)> onKey;
    std::function<void()> onActivate;
    // The close request. The window stays open; whoever handles it hides or ends the program.
    std::function<void()> onCloseRequest;
    std::function<void(bool hasFocus)> onFocusChange;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* parentFor(Control* container);
    Control& put(std::unique_ptr<Control> control);
    bool keyEvent(QEvent* e);

    std::string name_;
    std::unordered_map<std::string, std::unique_ptr<Control>> controls_;
    std::vector<Control*> order_;
    std::unordered_set<std::string> missingLogged_;
    bool hadFocus_ = false;
    bool activated_ = false;
    double scale_ = 1.0;
};

// Draws what the application's style draws at a fixed size for a control `scale` times that size
// (1: the style's own): a check box's or option's indicator and the space between it and the
// caption, a drop-down list's arrow and its button, a slider's handle, groove and tick marks, and
// the scroll bars of a control that scrolls (their width, arrows and shortest handle).
void setStyleScale(QWidget& control, double scale);

}  // namespace qor::ui
