#pragma once

#include "app/forms/Controls.h"
#include "app/forms/Form.h"
#include "board/GameScreen.h"
#include "support/Fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <vector>

// What the tests of the windows under a modal box share: the program's open windows, every
// accessible interface of them, what input could change on them, and the wait for a screen
// reader's press to land.

// The shown windows of the program, by caption; message boxes are not among them.
inline std::vector<vemo::Form*> openForms() {
    std::vector<vemo::Form*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<vemo::Form*>(w); form && form->isVisible())
            forms.push_back(form);
    std::sort(forms.begin(), forms.end(), [](const vemo::Form* a, const vemo::Form* b) {
        return a->windowTitle() < b->windowTitle();
    });
    return forms;
}

// The interface and every one below it, depth first.
inline void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& all) {
    all.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            collect(child, all);
}

// Every accessible interface of every open window of the program, the windows' own included.
inline std::vector<QAccessibleInterface*> everyInterface() {
    std::vector<QAccessibleInterface*> all;
    for (vemo::Form* form : openForms())
        collect(QAccessible::queryAccessibleInterface(form), all);
    return all;
}

inline QStringList actionsOf(QAccessibleInterface* i) {
    return i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
}

// What input could have changed: which windows are open, where their focus is, every caption
// and every cell.
struct Seen {
    std::vector<const vemo::Form*> forms;
    std::vector<const QWidget*> focus;
    std::vector<QString> captions;
    std::vector<const vemo::Tile*> cells;
    bool operator==(const Seen&) const = default;
};

inline Seen seen() {
    Seen s;
    for (vemo::Form* form : openForms()) {
        s.forms.push_back(form);
        s.focus.push_back(form->focusWidget());
        for (const vemo::Button* b : form->findChildren<vemo::Button*>())
            s.captions.push_back(b->Caption());
        if (auto* screen = dynamic_cast<vemo::GameScreen*>(form))
            for (int n = 1; n <= vemo::Board::cells; ++n) {
                s.cells.push_back(screen->p(n).tile());
                s.cells.push_back(screen->c(n).tile());
            }
    }
    return s;
}

// A button that a screen reader presses shows itself down and clicks a moment later, on a timer
// of Qt's: lets every such click land (false if one is still pending after a generous bound),
// then the run time's queued work.
inline bool clicksLanded() {
    const bool landed = QTest::qWaitFor(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<vemo::Form*>(w))
                    for (const vemo::Button* b : form->findChildren<vemo::Button*>())
                        if (b->isDown())
                            return false;
            return true;
        },
        5000);
    TestRuntime::settle();
    return landed;
}
