#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

namespace vemo {

// What screen readers see of every window, through Qt's accessibility:
// - a window lists its controls in reading order (top to bottom, then left to right), without
//   what is for the eye only: the titles' shadows, lines, frames and unnamed pictures; the About
//   box reads as a dialog, whose texts screen readers read when it opens;
// - labels and buttons read as Qt reads them, a label that says whose it is with its owner first;
//   named pictures read as images; an enabled button's default action presses it;
// - a window that a modal window blocks, or that is unloaded, takes no action from a screen
//   reader, as it takes no click and no key.
// Positions are told in the screen's own pixels, also when Qt scales the windows: Qt 6.4 tells
// them unscaled.
// Installed once, before the first window is made.
void installAccessibility();
// Installs the forms' own interfaces if they are not yet, then makers of interfaces for more
// kinds of controls, which are asked first.
void addAccessibleInterfaces(QAccessible::InterfaceFactory makers);

// The control is a copy of another for the eye only (a title's shadow): screen readers skip it.
void hideFromScreenReaders(QWidget& widget);
// The label is news when it shows (whose turn, a result); a prompt (to place the first fleet) is
// news only with a new game, not as the screen opens.
void announceWhenShown(QWidget& label, bool prompt = false);
bool announcedWhenShown(const QWidget& label);
bool isPrompt(const QWidget& label);
// The label reads with whose it is first.
void readWithOwner(QWidget& label, const QString& whose);
// The window reads as a dialog, whose texts screen readers read when it opens; once it has given
// way to another window (a message box over it), its texts say that they describe it, so that
// coming back to it does not read them all again.
void readAsDialog(QWidget& form);

// Whether screen readers speak a focused control's new name as it changes, at once and cutting
// what they were saying: Qt 6.8 and later tell them the name with the change, earlier ones only
// that it changed.
inline constexpr bool focusedNamesAreSpoken = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// Tells screen readers that the control reads differently, while one listens.
void announce(QWidget& control, QAccessible::Event type);

// Qt's reading of one of our controls: told where it is in the screen's pixels (where a mask
// leaves only part of the control, where that part is), offering and doing its actions only
// while its window takes input.
class ControlInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const final;
    void doAction(const QString& action) final;
    QRect rect() const final;

protected:
    virtual QStringList offeredActions() const { return QAccessibleWidget::actionNames(); }
    virtual void act(const QString& action) { QAccessibleWidget::doAction(action); }
};

// A window: its controls in reading order, without what is for the eye only.
class WindowInterface : public ControlInterface {
public:
    explicit WindowInterface(QWidget* window) : ControlInterface(window, QAccessible::Window) {}

    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

protected:
    // Whether the window lists the control, one of its own.
    virtual bool lists(const QWidget& control) const;

private:
    std::vector<QAccessibleInterface*> children() const;
};

// An object screen readers find that no window lists and no control is: a window's status bar
// and its news, a board's name. It shows while the widget it goes with does, and has no place,
// object or text of its own unless it says so.
class UnlistedPart : public QAccessibleInterface {
public:
    explicit UnlistedPart(QWidget& shownWith);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::State state() const override;

protected:
    QWidget* shownIn() const { return shownWith_.data(); }

private:
    QPointer<QWidget> shownWith_;
};

// A text of its own inside the parent it names, its words as they stand when read.
class UnlistedText final : public UnlistedPart {
public:
    UnlistedText(QWidget& shownWith, std::function<QAccessibleInterface*()> parent,
                 std::function<QString()> words);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }

private:
    std::function<QAccessibleInterface*()> parent_;
    std::function<QString()> words_;
};

// A window's news. With Qt 6.8 and later each piece is an announcement of the window's, which
// screen readers speak and flash on braille as it stands. Before, each piece is a notification
// that shows itself once (Qt 6.4 has no announcements, and its name and description events carry
// no text to speak): an object of its own whose text never changes, so that a reader that comes
// to it late still speaks it as it was; its words are a text inside it, which screen readers also
// show on braille. The pieces are held by a status bar of the window's own that the window does
// not list, so that reading the window does not read old news again. The last few pieces stay,
// for a screen reader that reads them after they showed.
class Notifications {
public:
    explicit Notifications(QWidget& window);
    ~Notifications();
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;

    void tell(const QString& text);

private:
    struct Told {
        QAccessible::Id news;
        QAccessible::Id words;
    };
    void forgetOldest();

    QWidget& window_;
    QAccessible::Id bar_ = 0; // the status bar that holds them
    std::deque<Told> told_;
};

} // namespace vemo
