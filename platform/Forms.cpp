#include "platform/Forms.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::ui {

QColor toQColor(int bgr) {
    if (bgr == kButtonFace) return QApplication::palette().color(QPalette::Button);
    if (bgr == kButtonShadow) return QApplication::palette().color(QPalette::Dark);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

namespace {

int mouseButtonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return mouse::Left;
    case Qt::RightButton: return mouse::Right;
    case Qt::MiddleButton: return mouse::Middle;
    default: return 0;
    }
}

// A caption shown without turning "&x" into a keyboard accelerator.
QString displayText(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1String("&&");
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

const QPixmap& noPicture() {
    static const QPixmap none;
    return none;
}

// Widgets that report mouse presses and clicks to their control.
template <typename Base>
class Clickable : public Base {
public:
    explicit Clickable(QWidget* parent) : Base(parent) {}
    Control* owner = nullptr;
    // Whether a click (press and release of the left button inside) runs the click handler.
    bool clickOnRelease = true;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        Base::mousePressEvent(e);
        pressedInside_ = true;
        if (owner && owner->onMouseDown) owner->onMouseDown(mouseButtonOf(e->button()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        Base::mouseReleaseEvent(e);
        const bool click = pressedInside_ && e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint());
        pressedInside_ = false;
        if (click && clickOnRelease && owner && owner->onClick) owner->onClick();
    }

private:
    bool pressedInside_ = false;
};

// Reports a resolution and nothing else: font metrics made for it carry that resolution.
class Resolution : public QPaintDevice {
public:
    explicit Resolution(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        default: return QPaintDevice::metric(m);
        }
    }

private:
    int dpi_;
};

// The application's style with what it draws at a fixed size `scale` times as large: check
// boxes' and options' indicators, a drop-down list's arrow and the button it sits in, a slider's
// handle, groove and tick marks, a scroll bar's width, arrows and shortest handle.
class ScaledStyle : public QProxyStyle {
public:
    explicit ScaledStyle(double scale)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), scale_(scale) {}
    double scale() const { return scale_; }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int v = QProxyStyle::pixelMetric(metric, option, widget);
        if (asDesigned_) return v;
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
        case PM_SliderLength:
        case PM_SliderThickness:
        case PM_SliderControlThickness:
        case PM_SliderTickmarkOffset:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin: return times(v);
        default: return v;
        }
    }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (const auto* combo = control == CC_ComboBox ? qstyleoption_cast<const QStyleOptionComboBox*>(option) : nullptr) {
            const QStyleOptionComboBox large = enlarged(*combo, widget);
            return QProxyStyle::subControlRect(control, &large, part, widget);
        }
        QRect r = QProxyStyle::subControlRect(control, option, part, widget);
        const auto* slider = control == CC_Slider ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
        if (slider && part == SC_SliderGroove) {
            // As thick again about the same middle line.
            const QPoint middle = r.center();
            if (slider->orientation == Qt::Horizontal) {
                r.setHeight(times(r.height()));
                r.moveCenter({r.center().x(), middle.y()});
            } else {
                r.setWidth(times(r.width()));
                r.moveCenter({middle.x(), r.center().y()});
            }
            r &= option->rect;
        }
        return r;
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (const auto* combo = control == CC_ComboBox ? qstyleoption_cast<const QStyleOptionComboBox*>(option) : nullptr) {
            const QStyleOptionComboBox large = enlarged(*combo, widget);
            return QProxyStyle::drawComplexControl(control, &large, painter, widget);
        }
        const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
        if (bar && !bar->rect.isEmpty()) return drawMagnified(*bar, painter, widget);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    int times(int v) const { return int(std::lround(v * scale_)); }

    // A scroll bar is drawn as the style draws one of its designed size, magnified to its own: its
    // arrows, buttons and handle alike (the style draws a scroll bar's arrows at a size of their
    // own). Its parts lie where they lie at its own size, which the style lays out by the
    // enlarged metrics above.
    void drawMagnified(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const {
        QStyleOptionSlider design(bar);
        design.rect = QRect(0, 0, std::max(1, int(std::lround(bar.rect.width() / scale_))),
                            std::max(1, int(std::lround(bar.rect.height() / scale_))));
        painter->save();
        painter->translate(bar.rect.topLeft());
        painter->scale(double(bar.rect.width()) / design.rect.width(), double(bar.rect.height()) / design.rect.height());
        asDesigned_ = true;
        QProxyStyle::drawComplexControl(CC_ScrollBar, &design, painter, widget);
        asDesigned_ = false;
        painter->restore();
    }

    // The style sizes a drop-down list's arrow and its button by the resolution its option's font
    // metrics carry: at `scale` times the screen's they come out that many times larger.
    QStyleOptionComboBox enlarged(const QStyleOptionComboBox& option, const QWidget* widget) const {
        QStyleOptionComboBox large(option);
        // What the style asks again while it draws the list comes with the enlarged option.
        if (option.palette.cacheKey() == ownKey_) return large;
        const Resolution dpi(times(int(std::lround(option.fontMetrics.fontDpi()))));
        large.fontMetrics = QFontMetrics(widget ? widget->font() : QApplication::font(), &dpi);
        large.palette = ownPalette(option.palette);
        // The colour group (enabled, disabled, inactive) is the list's state now, not the one it
        // had when its colours were first taken: it is no part of the palette's key.
        large.palette.setCurrentColorGroup(option.palette.currentColorGroup());
        return large;
    }

    // The style keeps what it drew for a drop-down list by its size, state and palette; a palette
    // of this style's own keeps the larger drawing apart from that of a list of the same size
    // drawn at the style's own size. The same colours, under a key of its own.
    const QPalette& ownPalette(const QPalette& from) const {
        if (from.cacheKey() != paletteOf_) {
            paletteOf_ = from.cacheKey();
            own_ = from;
            const QBrush keep = own_.brush(QPalette::Window);
            own_.setBrush(QPalette::Window, keep.style() == Qt::NoBrush ? QBrush(Qt::black) : QBrush());
            own_.setBrush(QPalette::Window, keep);
            ownKey_ = own_.cacheKey();
        }
        return own_;
    }

    double scale_;
    // While a part is drawn at its designed size: the style's own metrics.
    mutable bool asDesigned_ = false;
    mutable qint64 paletteOf_ = 0;
    mutable QPalette own_;
    mutable qint64 ownKey_ = 0;
};

// A rich text with the lengths of its layout `scale` times as large: the margins and first-line
// indents of its paragraphs, and the spacing, padding, borders and margins of its tables; written
// out in `font`, the font it is shown in.
QString richTextAt(const QString& html, double scale, const QFont& font) {
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setHtml(html);
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        f.setTopMargin(f.topMargin() * scale);
        f.setBottomMargin(f.bottomMargin() * scale);
        f.setLeftMargin(f.leftMargin() * scale);
        f.setRightMargin(f.rightMargin() * scale);
        f.setTextIndent(f.textIndent() * scale);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(f);
    }
    QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeFirst();
        frames += frame->childFrames();
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat f = table->format();
        f.setCellSpacing(f.cellSpacing() * scale);
        f.setCellPadding(f.cellPadding() * scale);
        f.setBorder(f.border() * scale);
        f.setTopMargin(f.topMargin() * scale);
        f.setBottomMargin(f.bottomMargin() * scale);
        f.setLeftMargin(f.leftMargin() * scale);
        f.setRightMargin(f.rightMargin() * scale);
        table->setFormat(f);
    }
    return doc.toHtml();
}

// ---- controls -------------------------------------------------------------------------------

class WidgetControl : public Control {
public:
    WidgetControl(std::string name, Kind kind, QWidget* w) : Control(std::move(name), kind), w_(w) {}
    QWidget* widget() override { return w_; }

protected:
    QWidget* w_;
};

class LabelControl : public WidgetControl {
public:
    LabelControl(std::string name, QWidget* parent)
        : WidgetControl(std::move(name), Kind::Label, nullptr), label_(new Clickable<QLabel>(parent)) {
        w_ = label_;
        label_->owner = this;
        label_->setWordWrap(true);
        back_ = -1;  // transparent until a back colour is set
        applyColors();
    }
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override {
        if (c == caption_) return;
        caption_ = c;
        showCaption();
    }
    void formScaled(double scale) override {
        if (scale == scale_) return;
        scale_ = scale;
        if (rich()) showCaption();
    }
    void setPlainCaption() override {
        label_->setTextFormat(Qt::PlainText);
        showCaption();
    }

protected:
    void applyColors() override {
        QPalette p = label_->palette();
        p.setColor(QPalette::WindowText, toQColor(fore_));
        // An opaque label paints its own background, so a new caption covers the old one; a
        // transparent label leaves the form to paint what lies under it.
        const bool opaque = back_ >= 0 || back_ == kButtonFace || back_ == kButtonShadow;
        label_->setAttribute(Qt::WA_TranslucentBackground, !opaque);
        if (!opaque) label_->setAttribute(Qt::WA_NoSystemBackground, false);
        if (opaque) p.setColor(QPalette::Window, toQColor(back_));
        label_->setAutoFillBackground(opaque);
        label_->setPalette(p);
    }

private:
    bool rich() const { return label_->textFormat() == Qt::RichText; }
    // A rich text lays itself out in pixels (its paragraphs' margins, its tables' spacing): in a
    // window shown at another scale it is shown with those lengths at that scale, as its font is.
    void showCaption() {
        label_->setText(scale_ != 1.0 && rich() ? richTextAt(caption_, scale_, label_->font()) : caption_);
    }

    Clickable<QLabel>* label_;
    QString caption_;
    double scale_ = 1.0;
};

class ButtonControl : public WidgetControl {
public:
    ButtonControl(std::string name, QWidget* parent)
        : WidgetControl(std::move(name), Kind::Button, nullptr), button_(new SizedToolButton(parent)) {
        w_ = button_;
        back_ = kButtonFace;
        fore_ = 0;
        button_->owner = this;
        QObject::connect(button_, &QToolButton::clicked, button_, [this] { fire(onClick); });
    }
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override {
        if (c == caption_) return;
        caption_ = c;
        button_->setText(displayText(c));
        arrange();
    }
    const QPixmap& picture() const override { return picture_; }
    void setPicture(const QPixmap& p) override {
        if (p.cacheKey() == picture_.cacheKey()) return;
        picture_ = p;
        arrange();
    }
    void formScaled(double) override { arrange(); }
    // A picture button shows its picture as large as it fits, with the caption under it; no larger
    // than its own size, but in a window shown larger than designed, that many times larger.
    void arrange() {
        const bool pic = !picture_.isNull();
        const bool text = !caption_.isEmpty();
        button_->setToolButtonStyle(pic && text ? Qt::ToolButtonTextUnderIcon
                                    : pic       ? Qt::ToolButtonIconOnly
                                                : Qt::ToolButtonTextOnly);
        QPixmap face = picture_;
        const int textHeight = text ? button_->fontMetrics().height() + 4 : 0;
        const QSize room(button_->width() - 8, button_->height() - 8 - textHeight);
        if (pic && room.width() >= 1 && room.height() >= 1) {
            const QSize fits = picture_.size().scaled(room, Qt::KeepAspectRatio);
            button_->setIconSize(fits);
            const auto* form = qobject_cast<const Form*>(button_->window());
            const double grow = form ? std::max(1.0, form->scale()) : 1.0;
            const QSize most = (QSizeF(picture_.size()) * grow).toSize();
            const QSize shown = fits.width() > most.width() ? most : fits;
            if (shown.width() > picture_.width()) face = picture_.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        // The icon changes only with the picture or the size it is drawn at.
        const std::pair<qint64, QSize> shownNow{picture_.cacheKey(), face.size()};
        if (shownNow == iconFor_) return;
        iconFor_ = shownNow;
        button_->setIcon(pic ? QIcon(face) : QIcon());
    }
    // A back colour other than the window system's button colours is shown as it is: the style
    // would shade it lighter.
    bool ownColour() const { return back_ != kButtonFace && back_ != kButtonShadow; }

protected:
    void applyColors() override {
        QPalette p = button_->palette();
        p.setColor(QPalette::Button, toQColor(back_));
        p.setColor(QPalette::ButtonText, toQColor(fore_));
        button_->setPalette(p);
        button_->setAutoFillBackground(true);
    }

private:
    class SizedToolButton : public QToolButton {
    public:
        explicit SizedToolButton(QWidget* parent) : QToolButton(parent) {}
        ButtonControl* owner = nullptr;

    protected:
        void resizeEvent(QResizeEvent* e) override {
            QToolButton::resizeEvent(e);
            if (owner) owner->arrange();
        }
        void paintEvent(QPaintEvent*) override {
            QStylePainter p(this);
            QStyleOptionToolButton opt;
            initStyleOption(&opt);
            // The style draws the face, the picture and the focus; the caption is drawn below.
            const QString caption = opt.text;
            opt.text.clear();
            if (owner && owner->ownColour()) {
                // A face of one colour (darker while pressed) in an outline of a darker shade of it.
                const QColor face = toQColor(owner->back_);
                p.fillRect(rect(), isDown() ? face.darker(125) : face);
                p.setPen(face.darker(160));
                p.drawRect(rect().adjusted(0, 0, -1, -1));
                p.drawControl(QStyle::CE_ToolButtonLabel, opt);
                if (hasFocus()) {
                    QStyleOptionFocusRect focus;
                    focus.initFrom(this);
                    focus.rect = rect().adjusted(3, 3, -3, -3);
                    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
                }
            } else {
                p.drawComplexControl(QStyle::CC_ToolButton, opt);
            }
            if (!caption.isEmpty() && opt.toolButtonStyle != Qt::ToolButtonIconOnly) drawCaption(p, opt, caption);
        }

    private:
        // The caption as the buttons were designed to show it: broken at its spaces onto as many
        // lines as the button's width needs, each line centred, the lines together centred in the
        // room the caption has (under the picture, when there is one). A single word wider than
        // the button is cut at both ends.
        void drawCaption(QStylePainter& p, const QStyleOptionToolButton& opt, const QString& caption) {
            const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
            QRect room = rect().adjusted(frame, frame, -frame, -frame);
            if (opt.toolButtonStyle == Qt::ToolButtonTextUnderIcon && !opt.icon.isNull()) {
                // Below the picture, as the style places it.
                const QSize picture = opt.icon.actualSize(room.size().boundedTo(opt.iconSize));
                room.adjust(0, picture.height() + 3, 0, -1);
            }
            if (opt.state & (QStyle::State_Sunken | QStyle::State_On))
                room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                               style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
            int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
            if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this)) flags |= Qt::TextHideMnemonic;
            p.drawItemText(room, flags, opt.palette, opt.state & QStyle::State_Enabled, caption, QPalette::ButtonText);
        }
    };

    SizedToolButton* button_;
    QString caption_;
    QPixmap picture_;
    std::pair<qint64, QSize> iconFor_{0, QSize()};
};

class CheckControl : public WidgetControl {
public:
    CheckControl(std::string name, QWidget* parent)
        : WidgetControl(std::move(name), Kind::CheckBox, nullptr), box_(new QCheckBox(parent)) {
        w_ = box_;
        QObject::connect(box_, &QCheckBox::toggled, box_, [this](bool) { fire(onClick); });
    }
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override {
        if (c == caption_) return;
        caption_ = c;
        box_->setText(displayText(c));
    }
    int value() const override { return box_->isChecked() ? 1 : 0; }
    void setValue(int v) override { box_->setChecked(v != 0); }
    void formScaled(double scale) override { setStyleScale(*box_, std::max(1.0, scale)); }

protected:
    void applyColors() override {
        QPalette p = box_->palette();
        p.setColor(QPalette::WindowText, toQColor(fore_));
        box_->setPalette(p);
    }

private:
    QCheckBox* box_;
    QString caption_;
};

class OptionControl : public WidgetControl {
public:
    OptionControl(std::string name, QWidget* parent)
        : WidgetControl(std::move(name), Kind::Option, nullptr), option_(new Clickable<QRadioButton>(parent)) {
        w_ = option_;
        option_->owner = this;
        // Selecting an option, by the user or from code, runs its click handler once; the click
        // itself adds nothing, so one click never runs it twice.
        option_->clickOnRelease = false;
        QObject::connect(option_, &QRadioButton::toggled, option_, [this](bool on) {
            if (on) fire(onClick);
        });
    }
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override {
        if (c == caption_) return;
        caption_ = c;
        option_->setText(displayText(c));
    }
    int value() const override { return option_->isChecked() ? 1 : 0; }
    void formScaled(double scale) override { setStyleScale(*option_, std::max(1.0, scale)); }
    void setValue(int v) override {
        if (v)
            option_->setChecked(true);
        else if (option_->isChecked()) {
            option_->setAutoExclusive(false);
            option_->setChecked(false);
            option_->setAutoExclusive(true);
        }
    }

protected:
    void applyColors() override {
        QPalette p = option_->palette();
        p.setColor(QPalette::WindowText, toQColor(fore_));
        option_->setPalette(p);
    }

private:
    Clickable<QRadioButton>* option_;
    QString caption_;
};

class FrameControl : public WidgetControl {
public:
    FrameControl(std::string name, QWidget* parent)
        : WidgetControl(std::move(name), Kind::Frame, nullptr), frame_(new QGroupBox(parent)) {
        w_ = frame_;
    }
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override {
        if (c == caption_) return;
        caption_ = c;
        frame_->setTitle(displayText(c));
    }

protected:
    void applyColors() override {
        QPalette p = frame_->palette();
        p.setColor(QPalette::WindowText, toQColor(fore_));
        if (back_ >= 0) {
            p.setColor(QPalette::Window, toQColor(back_));
            frame_->setAutoFillBackground(true);
        }
        frame_->setPalette(p);
    }

private:
    QGroupBox* frame_;
    QString caption_;
};

// A filled or outlined rectangle or circle.
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    bool round = false;
    bool filled = true;
    int fill = 0;
    int border = 0;
    int borderWidth = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, round);
        const qreal half = borderWidth / 2.0;
        const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
        if (borderWidth > 0)
            p.setPen(QPen(toQColor(border), borderWidth));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(filled ? QBrush(toQColor(fill)) : Qt::NoBrush);
        if (round)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
};

class ShapeControl : public WidgetControl {
public:
    ShapeControl(std::string name, QWidget* parent, bool round, bool filled)
        : WidgetControl(std::move(name), Kind::Shape, nullptr), shape_(new ShapeWidget(parent)) {
        w_ = shape_;
        shape_->round = round;
        shape_->filled = filled;
    }
    int fillColor() const override { return shape_->fill; }
    void setFillColor(int bgr) override {
        if (bgr == shape_->fill) return;
        shape_->fill = bgr;
        shape_->update();
    }
    int borderColor() const override { return shape_->border; }
    void setBorderColor(int bgr) override {
        if (bgr == shape_->border) return;
        shape_->border = bgr;
        shape_->update();
    }
    // The border width travels as the value of a shape.
    int value() const override { return shape_->borderWidth; }
    void setValue(int w) override {
        if (w == shape_->borderWidth) return;
        shape_->borderWidth = w;
        shape_->update();
    }

private:
    ShapeWidget* shape_;
};

// An image that stretches its picture to its own size draws it from a copy scaled once for that
// picture and size: the touch lamps switch between a few pictures many times a bout, and scaling
// a lamp anew at every switch would cost the referee milliseconds before the light shows.
class StretchedImage : public Clickable<QLabel> {
public:
    using Clickable<QLabel>::Clickable;
    void setSource(const QPixmap& p) {
        source_ = p;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (source_.isNull() || width() <= 0 || height() <= 0) return;
        QPainter(this).drawPixmap(0, 0, scaled());
    }

private:
    // The light pictures of both sides, on and off, at the big and the small lamp size.
    static constexpr size_t kKept = 16;
    struct Scaled {
        qint64 key;
        QSize size;
        QPixmap pixmap;
    };
    const QPixmap& scaled() {
        if (source_.size() == size()) return source_;
        for (const Scaled& c : cache_)
            if (c.key == source_.cacheKey() && c.size == size()) return c.pixmap;
        if (cache_.size() >= kKept) cache_.erase(cache_.begin());
        cache_.push_back({source_.cacheKey(), size(), source_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
        return cache_.back().pixmap;
    }
    std::vector<Scaled> cache_;
    QPixmap source_;
};

class ImageControl : public WidgetControl {
public:
    ImageControl(std::string name, QWidget* parent, bool stretch)
        : WidgetControl(std::move(name), Kind::Image, nullptr),
          image_(stretch ? new StretchedImage(parent) : new Clickable<QLabel>(parent)),
          stretched_(stretch ? static_cast<StretchedImage*>(image_) : nullptr) {
        w_ = image_;
        image_->owner = this;
        // Still marked as stretching, so that a caller that fits its pictures ahead knows to.
        image_->setScaledContents(stretch);
        image_->setAttribute(Qt::WA_TranslucentBackground);
    }
    const QPixmap& picture() const override { return picture_; }
    void setPicture(const QPixmap& p) override {
        if (p.cacheKey() == picture_.cacheKey()) return;
        picture_ = p;
        if (stretched_)
            stretched_->setSource(p);
        else
            image_->setPixmap(p);
    }

private:
    Clickable<QLabel>* image_;
    StretchedImage* stretched_;
    QPixmap picture_;
};

class SliderControl : public WidgetControl {
public:
    SliderControl(std::string name, QWidget* parent, int min, int max)
        : WidgetControl(std::move(name), Kind::Slider, nullptr), slider_(new QSlider(Qt::Horizontal, parent)) {
        w_ = slider_;
        slider_->setRange(min, max);
        slider_->setTickPosition(QSlider::TicksBelow);
        slider_->setPageStep(1);
        QObject::connect(slider_, &QSlider::valueChanged, slider_, [this](int) { fire(onChange); });
    }
    int value() const override { return slider_->value(); }
    void setValue(int v) override { slider_->setValue(v); }
    void formScaled(double scale) override { setStyleScale(*slider_, std::max(1.0, scale)); }

private:
    QSlider* slider_;
};

class ComboControl : public WidgetControl {
public:
    ComboControl(std::string name, QWidget* parent, bool editable)
        : WidgetControl(std::move(name), Kind::Combo, nullptr), combo_(new QComboBox(parent)) {
        w_ = combo_;
        combo_->setEditable(editable);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        if (!editable) combo_->setCurrentIndex(-1);
        QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this](int i) {
            if (i >= 0) fire(onClick);
        });
        if (editable) {
            QObject::connect(combo_, &QComboBox::editTextChanged, combo_, [this](const QString&) { fire(onChange); });
        }
    }
    QString caption() const override { return combo_->currentText(); }
    // Editable lists take any text; fixed lists only one of their entries, anything else is ignored.
    void setCaption(const QString& t) override {
        if (combo_->isEditable()) {
            if (combo_->currentText() == t) return;
            const int i = combo_->findText(t, Qt::MatchExactly);
            QSignalBlocker block(combo_);
            combo_->setCurrentIndex(i);
            combo_->setEditText(t);
            block.unblock();
            fire(onChange);
        } else {
            const int i = combo_->findText(t, Qt::MatchFixedString);
            if (i >= 0) combo_->setCurrentIndex(i);
        }
    }
    // Adding entries leaves the selection and the text as they were.
    void addItem(const QString& s) override {
        const int before = combo_->currentIndex();
        const QString keep = combo_->currentText();
        QSignalBlocker block(combo_);
        combo_->addItem(s);
        // Only the first entry of an empty list becomes the current one. Setting the index or the
        // text again, even to what they are, lays the text out again (for every entry of a list
        // of hundreds).
        if (before < 0 && combo_->currentIndex() >= 0) combo_->setCurrentIndex(-1);
        if (combo_->isEditable() && combo_->currentText() != keep) combo_->setEditText(keep);
    }
    void clearItems() override {
        const QString keep = combo_->currentText();
        QSignalBlocker block(combo_);
        combo_->clear();
        if (combo_->isEditable() && combo_->currentText() != keep) combo_->setEditText(keep);
    }
    int listCount() const override { return combo_->count(); }
    QString listItem(int i) const override { return combo_->itemText(i); }
    int listIndex() const override { return combo_->currentIndex(); }
    void setListIndex(int i) override { combo_->setCurrentIndex(i); }
    void formScaled(double scale) override { setStyleScale(*combo_, std::max(1.0, scale)); }

private:
    QComboBox* combo_;
};

class ListControl : public WidgetControl {
public:
    ListControl(std::string name, QWidget* parent)
        : WidgetControl(std::move(name), Kind::List, nullptr), list_(new QListWidget(parent)) {
        w_ = list_;
        QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int i) {
            if (i >= 0) fire(onClick);
        });
    }
    QString caption() const override {
        auto* item = list_->currentItem();
        return item ? item->text() : QString();
    }
    void addItem(const QString& s) override { list_->addItem(s); }
    void clearItems() override { list_->clear(); }
    int listCount() const override { return list_->count(); }
    QString listItem(int i) const override {
        auto* item = list_->item(i);
        return item ? item->text() : QString();
    }
    int listIndex() const override { return list_->currentRow(); }
    void setListIndex(int i) override { list_->setCurrentRow(i); }
    void formScaled(double scale) override { setStyleScale(*list_, std::max(1.0, scale)); }

private:
    QListWidget* list_;
};

class TextBoxControl : public WidgetControl {
public:
    TextBoxControl(std::string name, QWidget* parent)
        : WidgetControl(std::move(name), Kind::TextBox, nullptr), edit_(new QLineEdit(parent)) {
        w_ = edit_;
        QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this](const QString&) { fire(onChange); });
    }
    QString caption() const override { return edit_->text(); }
    void setCaption(const QString& t) override {
        if (t != edit_->text()) edit_->setText(t);
    }

private:
    QLineEdit* edit_;
};

platform::Timers*& installedTimers() {
    static platform::Timers* timers = nullptr;
    return timers;
}

// A window timer on the window system's own timers.
class QtTimer : public platform::Timer {
public:
    QtTimer(QObject* parent, std::function<void()> onTick) : timer_(new QTimer(parent)) {
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(onTick));
    }
    ~QtTimer() override { delete timer_; }
    void start(int intervalMs) override { timer_->start(intervalMs); }
    void stop() override { timer_->stop(); }
    bool isActive() override { return timer_->isActive(); }

private:
    QTimer* timer_;
};

class TimerControl : public Control {
public:
    TimerControl(std::string name, QObject* parent, int intervalMs, bool on)
        : Control(std::move(name), Kind::Timer), interval_(intervalMs), enabled_(on) {
        auto tick = [this] { fire(onTick); };
        if (platform::Timers* timers = installedTimers())
            timer_ = timers->make(tick);
        else
            timer_ = std::make_unique<QtTimer>(parent, tick);
        restart();
    }
    bool visible() const override { return false; }
    void setVisible(bool) override {}
    bool enabled() const override { return enabled_; }
    // Enabling a timer (again) starts its interval afresh.
    void setEnabled(bool on) override {
        enabled_ = on;
        restart();
    }
    int interval() const override { return interval_; }
    void setInterval(int ms) override {
        interval_ = ms;
        restart();
    }

private:
    void restart() {
        if (enabled_ && interval_ > 0)
            timer_->start(interval_);
        else
            timer_->stop();
    }

    std::unique_ptr<platform::Timer> timer_;
    int interval_;
    bool enabled_;
};

class SocketControl : public Control {
public:
    explicit SocketControl(std::string name) : Control(std::move(name), Kind::Socket) {}
    bool visible() const override { return false; }
    void setVisible(bool) override {}
    bool enabled() const override { return true; }
    void setEnabled(bool) override {}
};

// What ctl() returns for a name the form does not have: reads are neutral, writes go nowhere.
class NullControl : public Control {
public:
    NullControl() : Control("", Kind::None) {}
    bool visible() const override { return false; }
    void setVisible(bool) override {}
    bool enabled() const override { return false; }
    void setEnabled(bool) override {}
};

MissingControl gMissingControlPolicy = MissingControl::LogOnce;

}  // namespace

// ---- window timers ---------------------------------------------------------------------------

void setWindowTimers(platform::Timers* timers) {
    installedTimers() = timers;
}

platform::Timers* windowTimers() {
    return installedTimers();
}

void setMissingControlPolicy(MissingControl policy) { gMissingControlPolicy = policy; }
MissingControl missingControlPolicy() { return gMissingControlPolicy; }

// ---- Control ---------------------------------------------------------------------------------

void Control::setForeColor(int bgr) {
    if (bgr == fore_) return;
    fore_ = bgr;
    applyColors();
}

void Control::setBackColor(int bgr) {
    if (bgr == back_) return;
    back_ = bgr;
    applyColors();
}

bool Control::visible() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w && !w->isHidden();
}

void Control::setVisible(bool on) {
    QWidget* w = widget();
    if (!w || on == !w->isHidden()) return;
    w->setVisible(on);
}

bool Control::enabled() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w && w->isEnabled();
}

void Control::setEnabled(bool on) {
    QWidget* w = widget();
    if (w && w->isEnabled() != on) w->setEnabled(on);
}

const QPixmap& Control::picture() const {
    return noPicture();
}

int Control::left() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w ? w->x() : 0;
}
int Control::top() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w ? w->y() : 0;
}
int Control::width() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w ? w->width() : 0;
}
int Control::height() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w ? w->height() : 0;
}

void Control::setLeft(int x) { move(x, top(), width(), height()); }
void Control::setTop(int y) { move(left(), y, width(), height()); }
void Control::setWidth(int w) { move(left(), top(), w, height()); }
void Control::setHeight(int h) { move(left(), top(), width(), h); }

void Control::move(int x, int y, int w, int h) {
    QWidget* wid = widget();
    if (!wid) return;
    const QRect r(x, y, std::max(w, 0), std::max(h, 0));
    if (wid->geometry() != r) wid->setGeometry(r);
}

void Control::setToolTip(const QString& tip) {
    if (QWidget* w = widget()) w->setToolTip(tip);
}

QString Control::toolTip() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w ? w->toolTip() : QString();
}

void Control::setAlignment(Qt::Alignment a) {
    if (auto* l = qobject_cast<QLabel*>(widget())) l->setAlignment(a);
}

void Control::setFont(const FontSpec& spec) {
    QWidget* w = widget();
    if (!w) return;
    QFont f = w->font();
    if (spec.family) f.setFamily(QString::fromLatin1(spec.family));
    if (spec.points > 0) f.setPointSizeF(spec.points);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    w->setFont(f);
}

void Control::setFocus() {
    if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const {
    auto* w = const_cast<Control*>(this)->widget();
    return w && w->hasFocus();
}

void Control::raise() {
    if (QWidget* w = widget()) w->raise();
}

// ---- Form ------------------------------------------------------------------------------------

Form::Form(std::string name, QWidget* parent) : QWidget(parent), name_(std::move(name)) {
    setObjectName(QString::fromStdString(name_));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() {
    // The widgets go first, so no signal reaches a control that is already gone.
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) delete w;
}

Control& Form::ctl(std::string_view name) {
    if (Control* c = find(name)) return *c;
    const std::string missing(name);
    if (gMissingControlPolicy == MissingControl::Throw)
        throw MissingControlError("form " + name_ + " has no control " + missing);
    if (missingLogged_.insert(missing).second)
        qWarning("form %s has no control %s; writes to it go nowhere", name_.c_str(), missing.c_str());
    // A fresh one each time is not needed: it keeps no state and its handlers are never run.
    static NullControl none;
    return none;
}

Control* Form::find(std::string_view name) {
    auto it = controls_.find(std::string(name));
    return it == controls_.end() ? nullptr : it->second.get();
}

bool Form::has(std::string_view name) const {
    return controls_.count(std::string(name)) != 0;
}

std::vector<Control*> Form::controls() const {
    return order_;
}

QWidget* Form::parentFor(Control* container) {
    if (container && container->widget()) return container->widget();
    return this;
}

Control& Form::put(std::unique_ptr<Control> control) {
    Control& c = *control;
    if (QWidget* w = c.widget()) {
        w->setObjectName(QString::fromStdString(c.name()));
        w->installEventFilter(this);
    }
    order_.push_back(&c);
    controls_[c.name()] = std::move(control);
    return c;
}

Control& Form::add(std::unique_ptr<Control> control) {
    return put(std::move(control));
}

Control& Form::addLabel(const std::string& n, Control* in) {
    return put(std::make_unique<LabelControl>(n, parentFor(in)));
}
Control& Form::addButton(const std::string& n, Control* in) {
    return put(std::make_unique<ButtonControl>(n, parentFor(in)));
}
Control& Form::addCheckBox(const std::string& n, Control* in) {
    return put(std::make_unique<CheckControl>(n, parentFor(in)));
}
Control& Form::addOption(const std::string& n, Control* in) {
    return put(std::make_unique<OptionControl>(n, parentFor(in)));
}
Control& Form::addFrame(const std::string& n, Control* in) {
    return put(std::make_unique<FrameControl>(n, parentFor(in)));
}
Control& Form::addShape(const std::string& n, bool round, bool filled, Control* in) {
    return put(std::make_unique<ShapeControl>(n, parentFor(in), round, filled));
}
Control& Form::addImage(const std::string& n, bool stretch, Control* in) {
    return put(std::make_unique<ImageControl>(n, parentFor(in), stretch));
}
Control& Form::addSlider(const std::string& n, int min, int max, Control* in) {
    return put(std::make_unique<SliderControl>(n, parentFor(in), min, max));
}
Control& Form::addCombo(const std::string& n, bool editable, Control* in) {
    return put(std::make_unique<ComboControl>(n, parentFor(in), editable));
}
Control& Form::addList(const std::string& n, Control* in) {
    return put(std::make_unique<ListControl>(n, parentFor(in)));
}
Control& Form::addTextBox(const std::string& n, Control* in) {
    return put(std::make_unique<TextBoxControl>(n, parentFor(in)));
}
Control& Form::addTimer(const std::string& n, int intervalMs, bool enabled) {
    return put(std::make_unique<TimerControl>(n, this, intervalMs, enabled));
}

Control& Form::addSocket(const std::string& n) {
    return put(std::make_unique<SocketControl>(n));
}

void Form::setCaption(const QString& c) {
    if (c != windowTitle()) setWindowTitle(c);
}

void Form::setBackColor(int bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(bgr));
    setPalette(p);
    setAutoFillBackground(true);
}

void Form::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    for (Control* c : order_) c->formScaled(scale);
}

namespace {

void setOwnStyleScale(QWidget& widget, double scale) {
    auto* now = dynamic_cast<ScaledStyle*>(widget.style());
    if ((now ? now->scale() : 1.0) == scale) return;
    // The style is the widget's own, deleted with it or when it is replaced.
    QStyle* style = scale == 1.0 ? nullptr : new ScaledStyle(scale);
    if (style) style->setParent(&widget);
    widget.setStyle(style);
    delete now;
}

}  // namespace

void setStyleScale(QWidget& control, double scale) {
    // A scroll area's scroll bars are widgets of their own, which take no style from it. They go
    // first, each in a holder that takes its new width at once (not at the next turn of the event
    // loop), so that the area lays itself out again by that width when its own style changes.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&control)) {
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            if (!bar) continue;
            setOwnStyleScale(*bar, scale);
            QWidget* holder = bar->parentWidget();
            if (holder && holder != area && holder->layout()) holder->layout()->activate();
        }
    }
    setOwnStyleScale(control, scale);
}

bool Form::keyEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
        if (onKey) onKey(*static_cast<QKeyEvent*>(e));
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

bool Form::event(QEvent* e) {
    if (keyEvent(e)) return true;
    switch (e->type()) {
    // Showing the window activates it, whether or not the window system hands it the keyboard;
    // it activates again when it gets the keyboard back after losing it. An activation that
    // reaches a hidden window (the window system's can come late) is none.
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (!activated_ && isWindow() && isVisible()) {
            activated_ = true;
            if (onActivate) onActivate();
        }
        break;
    case QEvent::Hide:
        activated_ = false;
        break;
    case QEvent::WindowDeactivate:
        if (!e->spontaneous()) break;
        activated_ = false;
        break;
    default:
        break;
    }
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
        const bool focus = e->type() == QEvent::WindowActivate;
        if (focus != hadFocus_) {
            hadFocus_ = focus;
            if (onFocusChange) onFocusChange(focus);
        }
    }
    return QWidget::event(e);
}

namespace {

// A control the operator types text into: a text box or a list that takes typed entries.
bool takesTypedText(QObject* w) {
    if (qobject_cast<QLineEdit*>(w)) return true;
    auto* combo = qobject_cast<QComboBox*>(w);
    return combo && combo->isEditable();
}

}  // namespace

bool Form::eventFilter(QObject* watched, QEvent* e) {
    // A control that takes typed text gets its keys (the form then sees those it leaves); every
    // other control none: the form takes them first, so that no key presses a focused button or
    // moves a list.
    if (takesTypedText(watched)) return QWidget::eventFilter(watched, e);
    if (keyEvent(e)) return true;
    return QWidget::eventFilter(watched, e);
}

void Form::closeEvent(QCloseEvent* e) {
    // The window system's close request never closes the window by itself.
    e->ignore();
    if (onCloseRequest) onCloseRequest();
}

}  // namespace qor::ui
