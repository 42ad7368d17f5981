// What a handler that runs a nested event loop (the message box of "System Info") may meet while
// it waits: its own form is never deleted under it, and windows that the modal box blocks take
// no action from a screen reader, as they take no click and no key.
#include "about/frmAbout.h"
#include "app/menu/Form3.h"
#include "fake_registry.h"
#include "support/Actions.h"
#include "support/Fixture.h"
#include "support/OpenWindows.h"
#include "support/Soak.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace vemo;

namespace {

constexpr int bound = 5000; // ms: a generous bound on a wait for Qt's own timers

// A window with one button whose handler unloads its own window and then waits in a nested
// event loop, as a handler does that shows a message box after it has unloaded its form.
class Waiting final : public Form {
public:
    explicit Waiting(Runtime& runtime)
        : Form(runtime, QStringLiteral("Vemo"), {1500, 1500}),
          Command1(*this, QStringLiteral("OK"), {120, 120, 1200, 375},
                   [this] { Command1_Click(); }) {}

    Button Command1;
    std::function<void()> whileWaiting;
    bool notedAfterLoop = false;

    void Command1_Click() {
        runtime().Unload(*this);
        QEventLoop loop;
        // Posted after the run time's own queued work, so that all of it runs in this loop.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        loop.exec();
        if (whileWaiting)
            whileWaiting();
        notedAfterLoop = true;
    }
};

// A modal message box over every window of the program, open until it goes out of scope. It
// is the active window, as a message box is once it is shown: a button pressed under it keeps
// the focus of its own window, so nothing but the modal box stops its click.
struct ModalBox {
    ModalBox()
        : box(QMessageBox::NoIcon, QStringLiteral("Vemo"), QStringLiteral("..."), QMessageBox::Ok) {
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        active = QTest::qWaitForWindowActive(&box, bound);
    }
    bool active = false;
    QMessageBox box;
};

} // namespace

class Modal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formOutlivesItsHandlersNestedLoop();
    void screenReaderCannotCloseAboutUnderItsMessageBox();
    void pressThatLandsUnderAModalBoxIsRefused();
    void secondPressOnAnUnloadedMenuIsRefused();
    void blockedWindowsRefuseEveryAction_data();
    void blockedWindowsRefuseEveryAction();
};

void Modal::initTestCase() {
    silenceRaiseWarnings();
}

void Modal::formOutlivesItsHandlersNestedLoop() {
    // A form unloaded by its own handler is deleted once the handler has returned, not while it
    // waits in a nested event loop that runs the queued work of the run time.
    TestRuntime t;
    QPointer<Waiting> form = &t.runtime.Show<Waiting>();
    bool aliveInLoop = false;
    form->whileWaiting = [&] { aliveInLoop = !form.isNull(); };
    form->Command1.click();
    QVERIFY(aliveInLoop);
    QVERIFY(form);
    QVERIFY(form->notedAfterLoop);
    QCOMPARE(t.runtime.loadedCountForTesting(), 0);
    t.settle();
    QVERIFY(form.isNull());
    QCOMPARE(t.quits, 1);
}

void Modal::screenReaderCannotCloseAboutUnderItsMessageBox() {
    // "System Info" finds no tool and shows its modal message box. While it is up, a screen
    // reader's press of the About box's "OK" fails, as a click there would: the box stays open.
    // Once the message box is gone, the same press closes it.
    TestRuntime t;
    FakeRegistry noTool;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command3.click();
    QPointer<frmAbout> about = t.runtime.loaded<frmAbout>();
    QVERIFY(about);
    about->setRegistryForTesting(noTool);
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(&about->cmdOK);
    const QString press = QAccessibleActionInterface::pressAction();

    QStringList offered;
    bool performed = true;
    bool landed = false;
    bool openUnderBox = false;
    t.runtime.setMessageBoxForTesting([&](const QString&, const QString&) {
        ModalBox box;
        QVERIFY(box.active);
        offered = actionsOf(ok);
        performed = performAction(ok, press);
        landed = clicksLanded();
        openUnderBox = !about.isNull() && t.runtime.loaded<frmAbout>() == about;
    });
    about->cmdSysInfo.click();
    QVERIFY(!offered.contains(press));
    QVERIFY(!performed);
    QVERIFY(landed);
    QVERIFY(openUnderBox);
    QVERIFY(about);
    QCOMPARE(t.runtime.loaded<frmAbout>(), about.data());

    QVERIFY(actionsOf(ok).contains(press));
    QVERIFY(performAction(ok, press));
    QVERIFY(clicksLanded());
    QCOMPARE(t.runtime.loaded<frmAbout>(), nullptr);
    QVERIFY(about.isNull());
}

void Modal::pressThatLandsUnderAModalBoxIsRefused() {
    // A screen reader presses "OK" of the About box while the menu is the active window, and a
    // modal box opens before the pressed button's click lands: the click is refused there, as
    // one under the box would be.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command3.click();
    QPointer<frmAbout> about = t.runtime.loaded<frmAbout>();
    t.runtime.Show<Form3>();
    QVERIFY(QTest::qWaitForWindowActive(&menu, bound));
    QVERIFY(performAction(QAccessible::queryAccessibleInterface(&about->cmdOK),
                          QAccessibleActionInterface::pressAction()));
    {
        ModalBox box;
        QVERIFY(box.active);
        QVERIFY(clicksLanded());
    }
    QVERIFY(about);
    QCOMPARE(t.runtime.loaded<frmAbout>(), about.data());
}

void Modal::secondPressOnAnUnloadedMenuIsRefused() {
    // A screen reader presses "Hráč vs. PC" and then "Hráč vs. hráč" before the first click has
    // landed: the first one leaves the menu for its game, and the second lands on a menu that is
    // no longer loaded, which a mouse click could not reach: it is refused.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    for (Button* b : {&menu.Command1, &menu.Command2})
        QVERIFY(performAction(QAccessible::queryAccessibleInterface(b),
                              QAccessibleActionInterface::pressAction()));
    QVERIFY(QTest::qWaitFor([&] { return t.runtime.loaded<Form1>() != nullptr; }, bound));
    QVERIFY(clicksLanded());
    QVERIFY(t.runtime.loaded<Form1>());
    QCOMPARE(t.runtime.loaded<Form2>(), nullptr);
    QCOMPARE(t.runtime.loaded<Form3>(), nullptr);
    QCOMPARE(t.runtime.loadedCountForTesting(), 1);
}

void Modal::blockedWindowsRefuseEveryAction_data() {
    QTest::addColumn<int>("screen");
    QTest::newRow("menu and About box") << 0;
    QTest::newRow("against the computer, About box beside it") << 1;
    QTest::newRow("two players, About box beside it") << 2;
}

void Modal::blockedWindowsRefuseEveryAction() {
    // While a modal box is up, no control of any window under it offers an action, and pressing
    // or focusing any of them anyway changes nothing; when the box goes, they offer their
    // actions again.
    QFETCH(int, screen);
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    menu.Command3.click();
    if (screen == 1)
        menu.Command1.click();
    else if (screen == 2)
        menu.Command2.click();
    t.settle();
    GameScreen* game = t.runtime.loaded<Form1>();
    if (!game)
        game = t.runtime.loaded<Form2>();
    if (game)
        game->p(7).Click(); // a ship to see
    std::vector<QStringList> before;
    const auto all = everyInterface();
    for (QAccessibleInterface* i : all)
        before.push_back(actionsOf(i));
    QVERIFY(std::any_of(before.begin(), before.end(), [](const QStringList& a) {
        return a.contains(QAccessibleActionInterface::pressAction());
    }));

    {
        ModalBox box;
        QVERIFY(box.active);
        const Seen still = seen();
        for (QAccessibleInterface* i : everyInterface()) {
            QVERIFY2(actionsOf(i).isEmpty(), qPrintable(i->text(QAccessible::Name)));
            for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                          QAccessibleActionInterface::setFocusAction()}) {
                QVERIFY(!performAction(i, action));
                if (i->actionInterface())
                    i->actionInterface()->doAction(action);
            }
        }
        QVERIFY(clicksLanded());
        QVERIFY(still == seen());
    }

    const auto again = everyInterface();
    QCOMPARE(again.size(), all.size());
    for (std::size_t k = 0; k < again.size(); ++k)
        QCOMPARE(actionsOf(again[k]), before[k]);
}

QTEST_MAIN(Modal)
#include "test_modal.moc"
