#include "frmAbout.h"

#include "app/forms/Runtime.h"

#include <QKeyEvent>

namespace vemo {

frmAbout::frmAbout(Runtime& runtime)
    : Form(runtime, QStringLiteral("Vemo - about"), {3750, 3000}),
      cmdOK(*this, QStringLiteral("OK"), {2400, 2040, 1260, 345}, [this] { cmdOK_Click(); }) {}

void frmAbout::cmdOK_Click() {
    runtime().Unload(*this);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // OK is the window's cancel button: Esc clicks it.
    if (event->key() == Qt::Key_Escape) {
        cmdOK.click();
        return;
    }
    Form::keyPressEvent(event);
}

} // namespace vemo
