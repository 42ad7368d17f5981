#include "Accessible.h"

#include "Controls.h"
#include "Form.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <utility>

namespace vemo {

namespace {

constexpr char hiddenProperty[] = "vemoHiddenFromScreenReaders";
constexpr char newsProperty[] = "vemoAnnouncedWhenShown";
constexpr char whoseProperty[] = "vemoWhose";
constexpr char dialogProperty[] = "vemoReadAsDialog";
constexpr char readProperty[] = "vemoDialogRead";

// A dialog whose texts have been read: it has given way to another window (a message box over
// it) since it showed. Its texts then say that they describe it, so that screen readers, which
// read a dialog's texts that describe nothing else whenever they come back to it, read them only
// when asked (flat review).
bool dialogRead(const QWidget& control) {
    const QWidget* window = control.window();
    return window && window->property(readProperty).toBool();
}

// Notes when a dialog gives way to another window, and forgets it when the dialog hides.
class DialogWatch final : public QObject {
public:
    explicit DialogWatch(QWidget& form) : QObject(&form) { form.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate &&
            static_cast<QWidget*>(watched)->isVisible())
            watched->setProperty(readProperty, true);
        else if (event->type() == QEvent::Hide)
            watched->setProperty(readProperty, false);
        return false;
    }
};

// Qt 6.4 gives AT-SPI the widgets' rectangles in Qt's scaled (logical) pixels, while a screen
// reader or magnifier on X11 works in the screen's own pixels: scaled by the screen's factor.
// Other platforms' bridges, and Wayland's own scaling, map positions themselves.
QRect onScreen(QRect logical, const QWidget& widget) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const qreal factor = widget.devicePixelRatioF();
    const QScreen* screen = widget.screen();
    if (factor == 1.0 || !screen || QGuiApplication::platformName() == QLatin1String("wayland"))
        return logical;
    // Qt keeps a screen's top left corner in the screen's own pixels.
    const QPointF origin = screen->geometry().topLeft();
    // Only the distance from the screen's corner is scaled, since the corner is already in real
    // pixels. With factor 1.5 and a corner at (1920, 0), a control at (2020, 100) of 81 by 20
    // lands at (2070, 150) with size 121.5 by 30; toAlignedRect rounds outward, giving 122 by 30,
    // so no edge is cut off.
    const QPointF topLeft = origin + (QPointF(logical.topLeft()) - origin) * factor;
    return QRectF(topLeft, QSizeF(logical.size()) * factor).toAlignedRect();
#else
    Q_UNUSED(widget);
    return logical;
#endif
}

// The part of a control that is its own, in its own pixels: all of it, unless a mask says which.
QRect ownPart(const QWidget& control) {
    const QRegion mask = control.mask();
    return mask.isEmpty() ? control.rect() : mask.boundingRect();
}

// A control whose window is not a Form has nothing to block it here, so its actions stay open.
bool takesActions(const QWidget& control) {
    const auto* form = qobject_cast<const Form*>(control.window());
    return !form || form->takesInput();
}

// A label, as Qt reads one; a label that says whose it is reads with its owner first ("Ty,
// Výhier: 1").
class LabelInterface final : public ControlInterface {
public:
    explicit LabelInterface(QLabel* label) : ControlInterface(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const QString shown = static_cast<QLabel*>(widget())->text();
        const QString whose = widget()->property(whoseProperty).toString();
        return whose.isEmpty() ? shown : whose + QStringLiteral(", ") + shown;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        if (!dialogRead(*widget()) || !(match & QAccessible::Labelled))
            return QAccessibleWidget::relations(match);
        return {{QAccessible::queryAccessibleInterface(widget()->window()), QAccessible::Labelled}};
    }
};

// A button, as Qt reads one: pressed by its default action while it is enabled.
class ButtonInterface final : public ControlInterface {
public:
    explicit ButtonInterface(QPushButton* button) : ControlInterface(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

private:
    QStringList offeredActions() const override {
        QStringList names = ControlInterface::offeredActions();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    // The button is checked again here, because a reader may act on a list of actions it fetched
    // while the button was still enabled.
    void act(const QString& action) override {
        if (action == pressAction() && button()->isEnabled())
            button()->animateClick(); // as Qt's own buttons do: seen pressed, then clicked
        else
            ControlInterface::act(action);
    }

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// A picture: an image with its name.
class PictureInterface final : public ControlInterface {
public:
    explicit PictureInterface(Picture* picture) : ControlInterface(picture, QAccessible::Graphic) {}
};

// The window's status bar, which holds its news and nothing else; the window does not list it.
// Screen readers tell a notification in a status bar without their word for a notification, so
// that the news starts with its own first word.
class NewsBarInterface final : public UnlistedPart {
public:
    NewsBarInterface(QWidget& window, std::function<std::vector<QAccessibleInterface*>()> news)
        : UnlistedPart(window), news_(std::move(news)) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(shownIn());
    }
    QAccessibleInterface* child(int index) const override {
        const auto news = news_();
        return index >= 0 && index < int(news.size()) ? news[std::size_t(index)] : nullptr;
    }
    int childCount() const override { return int(news_().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto news = news_();
        const auto found = std::find(news.begin(), news.end(), child);
        return found == news.end() ? -1 : int(found - news.begin());
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }

private:
    std::function<std::vector<QAccessibleInterface*>()> news_;
};

// A piece of news: a notification holding its words as a text of its own. Screen readers speak
// a notification's texts, flash them on a braille display and keep them in their list of
// notifications; its own name they would speak but not flash.
class NewsInterface final : public UnlistedPart {
public:
    NewsInterface(QWidget& window, QAccessible::Id bar) : UnlistedPart(window), bar_(bar) {}

    void setWords(QAccessible::Id words) { words_ = words; }

    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(bar_); }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::accessibleInterface(words_) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == QAccessible::accessibleInterface(words_) ? 0 : -1;
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    QAccessible::Id bar_;
    QAccessible::Id words_ = 0;
};

// Labels and buttons are asked for while Qt's own constructors run, before ours: they are known
// by Qt's classes, in a window of ours.
QAccessibleInterface* formsInterfaces(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (qobject_cast<Form*>(widget))
        return new WindowInterface(widget);
    // The factory serves the whole application, so labels and buttons in other windows get null
    // and keep Qt's own reading. Picture is a class of ours and needs no such test.
    const bool ours = qobject_cast<Form*>(widget->window()) != nullptr;
    if (auto* label = qobject_cast<QLabel*>(widget); label && ours)
        return new LabelInterface(label);
    if (auto* button = qobject_cast<QPushButton*>(widget); button && ours)
        return new ButtonInterface(button);
    if (auto* picture = qobject_cast<Picture*>(widget))
        return new PictureInterface(picture);
    return nullptr;
}

} // namespace

UnlistedPart::UnlistedPart(QWidget& shownWith) : shownWith_(&shownWith) {}

bool UnlistedPart::isValid() const {
    return !shownWith_.isNull();
}

QWindow* UnlistedPart::window() const {
    return shownWith_ ? shownWith_->window()->windowHandle() : nullptr;
}

QAccessible::State UnlistedPart::state() const {
    QAccessible::State state;
    state.invisible = !shownWith_ || !shownWith_->isVisible();
    return state;
}

UnlistedText::UnlistedText(QWidget& shownWith, std::function<QAccessibleInterface*()> parent,
                           std::function<QString()> words)
    : UnlistedPart(shownWith), parent_(std::move(parent)), words_(std::move(words)) {}

QAccessibleInterface* UnlistedText::parent() const {
    return shownIn() ? parent_() : nullptr;
}

QString UnlistedText::text(QAccessible::Text t) const {
    return t == QAccessible::Name && shownIn() ? words_() : QString();
}

// Qt ignores a factory it already has, so repeated calls neither add it twice nor change the
// order.
void installAccessibility() {
    QAccessible::installFactory(formsInterfaces);
}

// If the makers went in first, formsInterfaces would be asked before them and would already have
// claimed the labels, buttons and pictures they wanted.
void addAccessibleInterfaces(QAccessible::InterfaceFactory makers) {
    // Qt asks the factory installed last first.
    installAccessibility();
    QAccessible::installFactory(makers);
}

void hideFromScreenReaders(QWidget& widget) {
    widget.setProperty(hiddenProperty, true);
}

void announceWhenShown(QWidget& label, bool prompt) {
    // Three states in one number: 0 or unset is no news, 1 is news, 2 is a prompt. A prompt
    // therefore also counts as news in announcedWhenShown.
    label.setProperty(newsProperty, prompt ? 2 : 1);
}

bool announcedWhenShown(const QWidget& label) {
    return label.property(newsProperty).toInt() != 0;
}

bool isPrompt(const QWidget& label) {
    return label.property(newsProperty).toInt() == 2;
}

void readWithOwner(QWidget& label, const QString& whose) {
    label.setProperty(whoseProperty, whose);
    // A screen reader that keeps the names it was told (Orca 48) hears the new one: the label's
    // own name changes told it the name without its owner.
    QAccessibleEvent changed(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void readAsDialog(QWidget& form) {
    form.setProperty(dialogProperty, true);
    new DialogWatch(form); // owned by the form
}

void announce(QWidget& control, QAccessible::Event type) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&control, type);
    QAccessible::updateAccessibility(&event);
}

QStringList ControlInterface::actionNames() const {
    return takesActions(*widget()) ? offeredActions() : QStringList();
}

// Final, as is actionNames, so subclasses change only offeredActions and act and cannot bypass the
// gate. It is asked again here because the window may have been blocked since the names were read.
void ControlInterface::doAction(const QString& action) {
    if (takesActions(*widget()))
        act(action);
}

QRect ControlInterface::rect() const {
    const QWidget& control = *widget();
    if (!control.isVisible())
        return {};
    const QRect part = ownPart(control);
    return onScreen({control.mapToGlobal(part.topLeft()), part.size()}, control);
}

QAccessible::Role WindowInterface::role() const {
    return widget()->property(dialogProperty).toBool() ? QAccessible::Dialog : QAccessible::Window;
}

int WindowInterface::childCount() const {
    return static_cast<int>(children().size());
}

QAccessibleInterface* WindowInterface::child(int index) const {
    const auto list = children();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

// Comparing pointers works because Qt caches one interface per widget and returns the same one for
// each query.
int WindowInterface::indexOfChild(const QAccessibleInterface* child) const {
    const auto list = children();
    const auto it = std::find(list.begin(), list.end(), child);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The point and the children's rectangles are both in screen pixels. Where children overlap, the
// first in reading order wins; a hidden control of ours has an empty rectangle and is never hit.
QAccessibleInterface* WindowInterface::childAt(int x, int y) const {
    for (QAccessibleInterface* child : children())
        if (child->rect().contains(x, y))
            return child;
    return nullptr;
}

bool WindowInterface::lists(const QWidget& control) const {
    if (control.isWindow() || control.property(hiddenProperty).toBool())
        return false;
    if (qobject_cast<const Shape*>(&control) || qobject_cast<const Line*>(&control))
        return false;
    return !qobject_cast<const Picture*>(&control) || !control.accessibleName().isEmpty();
}

// Built afresh on each call, so an index holds only until controls are moved, added, removed or
// marked. Hidden controls are listed too, and showing or hiding one does not shift the others.
std::vector<QAccessibleInterface*> WindowInterface::children() const {
    std::vector<std::pair<QPoint, QAccessibleInterface*>> shown;
    for (QObject* object : widget()->children()) {
        auto* control = qobject_cast<QWidget*>(object);
        if (!control || !lists(*control))
            continue;
        // Sorted by where the visible part begins: a control at (10, 20) whose mask starts at (5,
        // 3) counts as (15, 23).
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control))
            shown.emplace_back(control->pos() + ownPart(*control).topLeft(), iface);
    }
    // Rows must match to the pixel: (200, 40) comes before (10, 41). Controls at the same point
    // keep Qt's child order, thanks to the stable sort.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    std::vector<QAccessibleInterface*> list;
    list.reserve(shown.size());
    for (const auto& entry : shown)
        list.push_back(entry.second);
    return list;
}

Notifications::Notifications(QWidget& window) : window_(window) {}

Notifications::~Notifications() {
    while (!told_.empty())
        forgetOldest();
    if (bar_)
        QAccessible::deleteAccessibleInterface(bar_);
}

void Notifications::forgetOldest() {
    QAccessible::deleteAccessibleInterface(told_.front().words);
    QAccessible::deleteAccessibleInterface(told_.front().news);
    told_.pop_front();
}

void Notifications::tell(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Screen readers say their word for a notification before its words, but nothing before an
    // announcement's.
    QAccessibleAnnouncementEvent announced(&window_, text);
    QAccessible::updateAccessibility(&announced);
#else
    while (told_.size() >= 8)
        forgetOldest();
    // Qt owns an interface without an object once it is registered.
    if (!bar_)
        bar_ = QAccessible::registerAccessibleInterface(new NewsBarInterface(window_, [this] {
            std::vector<QAccessibleInterface*> news;
            for (const Told& told : told_)
                news.push_back(QAccessible::accessibleInterface(told.news));
            return news;
        }));
    auto* news = new NewsInterface(window_, bar_);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(news);
    const QAccessible::Id words = QAccessible::registerAccessibleInterface(new UnlistedText(
        window_, [id] { return QAccessible::accessibleInterface(id); }, [text] { return text; }));
    news->setWords(words);
    told_.push_back({id, words});
    QAccessibleEvent shown(news, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace vemo
