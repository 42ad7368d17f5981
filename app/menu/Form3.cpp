/*
 * Builds the start menu and sends each button to the runtime, which shows, unloads and ends forms.
 * The two game buttons replace the menu with a game form, while About opens beside it.
 */
#include "Form3.h"

#include "about/frmAbout.h"
#include "app/forms/Accessible.h"
#include "app/forms/Design.h"
#include "app/forms/Runtime.h"
#include "app/forms/ToolWindow.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

namespace vemo {

// Members initialise in the header's order, so the photos exist before the pictures take their
// addresses. Label1 has Label2's text 30 twips further right and down (1800 against 1770, 120
// against 90), which makes the shadow.
Form3::Form3(Runtime& runtime)
    : Form(runtime, QStringLiteral("Vemo - menu"), clientTwips),
      Label1(*this, QStringLiteral("Vemo"), {1800, 120, 975, 495}, font::title, true,
             colour::shadowRed),
      Label2(*this, QStringLiteral("Vemo"), {1770, 90, 975, 495}, font::title, true,
             colour::darkRed),
      Image1(*this, {120, 120, 1500, 735}, &photo1), Image2(*this, {3000, 120, 1500, 735}, &photo2),
      Image3(*this, {120, 960, 1500, 735}, &photo3), Image4(*this, {3000, 960, 1500, 735}, &photo4),
      Command1(*this, QStringLiteral("Hráč vs. PC"), {1680, 840, 1215, 375},
               [this] { Command1_Click(); }),
      Command2(*this, QStringLiteral("Hráč vs. hráč"), {1680, 1440, 1215, 375},
               [this] { Command2_Click(); }),
      Command3(*this, QStringLiteral("About"), {1680, 2040, 1215, 375},
               [this] { Command3_Click(); }),
      Command4(*this, QStringLiteral("Koniec"), {1680, 2640, 1215, 375},
               [this] { Command4_Click(); }),
      Label3(*this, QStringLiteral("© 2004 Vemo"), {30, 3030, 1095, 255}, font::small, true,
             colour::shadowRed),
      Label4(*this, QStringLiteral("vemo.test"), {3480, 3030, 1095, 255}, font::small, true,
             colour::shadowRed) {
    // Must stay ahead of the first show, since it changes the window flags and installs the filter
    // that acts on the Show event.
    makeToolWindow(*this);
    move(twipsPoint(4365, 3210));
    // Label2 carries the same text, so a screen reader would otherwise meet the title twice.
    hideFromScreenReaders(Label1);
    for (Picture* photo : {&Image1, &Image2, &Image3, &Image4})
        photo->setAccessibleName(QStringLiteral("Fotografia bojovej lode"));
    setWindowIcon(programIcon());
}

void Form3::Command1_Click() {
    runtime().Show<Form1>();
    // Kept last, so the handler touches nothing of this form after unloading it.
    runtime().Unload(*this);
}

void Form3::Command2_Click() {
    runtime().Show<Form2>();
    runtime().Unload(*this);
}

void Form3::Command3_Click() {
    runtime().Show<frmAbout>();
}

void Form3::Command4_Click() {
    runtime().End();
}

} // namespace vemo
