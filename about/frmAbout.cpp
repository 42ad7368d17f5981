/*
 * Builds the About window from fixed twip positions, fills in the version on Load, and starts the
 * system information program on request. Clicking that button runs StartSysInfo, which leaves the
 * search to startFromRegistry and turns both a false result and an UnreadableValue into one
 * message box. The lookups go through registry_, which points at the object systemRegistry_ owns
 * unless another has been set. Esc and the OK button share one path to Unload.
 */
#include "frmAbout.h"

#include "app/forms/Accessible.h"
#include "app/forms/Design.h"
#include "app/forms/Runtime.h"
#include "app/forms/ToolWindow.h"
#include "version.h"

#include <QKeyEvent>

#include <algorithm>

namespace vemo {

namespace {

const std::string SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string SysInfoValue = "PATH";
const std::string SysInfoLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string SysInfoLocationValue = "MSINFO";
const std::string SysInfoProgram = "\\MSINFO32.EXE";

// With red in the lowest byte, 0x00C0E0FF is red 255, green 224, blue 192, a peach; read as
// 0xRRGGBB it would be a light blue.
constexpr std::uint32_t peach = 0x00C0E0FF;
constexpr std::uint32_t grey = 0x00808080;

// Registry strings arrive as bytes in the local 8-bit encoding. The length is passed explicitly,
// so the conversion does not stop at a NUL inside the value.
QString programPath(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Members are initialised in the header's order, not this list's: about and icon must stay
// declared before the boxes that take their addresses, and systemRegistry_ before registry_, which
// copies its pointer.
frmAbout::frmAbout(Runtime& runtime)
    : Form(runtime, QStringLiteral("Vemo - about"), {3750, 3000}),
      picIcon(*this, {120, 120, 540, 540}, &about, colour::red),
      lblTitle(*this, QStringLiteral("Vemo"), {600, 0, 2565, 480}, font::title, true,
               colour::darkRed),
      Picture1(*this, {3120, 120, 540, 539}, &icon, colour::red),
      lblVersion(*this, QStringLiteral("© 2004 Ján Vemko"), {720, 480, 2325, 225}, font::small,
                 true, colour::black),
      Label1(*this, QStringLiteral("Hru naprogramoval Ján Vemko."), {120, 720, 3135, 255},
             font::small, true, colour::buttonText),
      Label2(*this, QStringLiteral("Verzia:"), {120, 1080, 615, 255}, font::small, true,
             colour::buttonText),
      Label4(*this, QString(), {840, 1080, 735, 255}, font::small, false, colour::buttonText),
      lblDescription(*this, QStringLiteral("Web:"), {120, 1320, 405, 210}, font::small, true,
                     colour::black),
      Label5(*this, QStringLiteral("www.vemo.test"), {840, 1320, 1575, 255}, font::small, false,
             colour::buttonText),
      Label3(*this, QStringLiteral("E-mail:"), {120, 1560, 615, 255}, font::small, true,
             colour::buttonText),
      Label6(*this, QStringLiteral("autor@vemo.test"), {840, 1560, 1935, 255}, font::small, false,
             colour::buttonText),
      Line1{{*this, {105, 1860}, {3600, 1860}, peach, 2},
            {*this, {90, 1845}, {3600, 1845}, grey, 1}},
      Label7(*this, QStringLiteral("Vývoj hry:"), {840, 1920, 855, 255}, font::small, true,
             colour::buttonText),
      lblDisclaimer(*this,
                    QStringLiteral("Napíšem sem len asi toľko, že hra bola vyvyjaná 2 dni a to "
                                   "15.6. 2004 a 17.6. 2004."),
                    {120, 2160, 2175, 555}, font::small, false, colour::black),
      cmdOK(*this, QStringLiteral("OK"), {2400, 2040, 1260, 345}, [this] { cmdOK_Click(); }),
      cmdSysInfo(*this, QStringLiteral("System Info"), {2400, 2520, 1245, 345},
                 [this] { cmdSysInfo_Click(); }),
      systemRegistry_(makeSystemRegistry()), registry_(systemRegistry_.get()) {
    makeToolWindow(*this);
    setFont(tahoma(font::small));
    move(twipsPoint(4710, 3555));
    // Replaces the 540 by 540 size given above; Picture1 keeps the size it was given.
    picIcon.sizeToPicture();
    lblTitle.setCentred();
    lblDisclaimer.setWrapped();
    // WindowInterface leaves out pictures without an accessible name, so screen readers would not
    // find these two.
    picIcon.setAccessibleName(QStringLiteral("Obrázok programu"));
    Picture1.setAccessibleName(QStringLiteral("Ikona hry Vemo"));
    readAsDialog(*this);
}

frmAbout::~frmAbout() = default;

void frmAbout::Load() {
    // The same three numbers that --version prints; until this runs the label is empty.
    Label4.setCaption(
        QStringLiteral("%1.%2.%3").arg(version::major).arg(version::minor).arg(version::revision));
}

void frmAbout::cmdOK_Click() {
    runtime().Unload(*this);
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    // Any error on the way (a registry value that cannot be read) ends in the message, as a
    // search that finds nothing does.
    try {
        if (startFromRegistry())
            return;
    } catch (const UnreadableValue&) {
    }
    runtime().MsgBox(QStringLiteral("Systémové informácie nie sú teraz prístupné."),
                     QStringLiteral("Vemo"));
    // The box was transient for no window: the focus comes back here, whatever the window manager
    // does with a closed box's focus.
    if (isVisible())
        activateWindow();
}

// False means nothing was found or started. A first value of no bytes throws out of here, so the
// second key is then not tried.
bool frmAbout::startFromRegistry() {
    std::string SysInfoPath;
    // The first value names the program itself; it is started as it is.
    if (!GetKeyValue(*registry_, HkeyLocalMachine, SysInfoKey, SysInfoValue, SysInfoPath)) {
        // The second names the folder that holds it.
        if (!GetKeyValue(*registry_, HkeyLocalMachine, SysInfoLocationKey, SysInfoLocationValue,
                         SysInfoPath))
            return false;
        // The constant brings its own backslash: "C:\Info" becomes "C:\Info\MSINFO32.EXE".
        SysInfoPath += SysInfoProgram;
        // This path is put together here, so it is checked before the start; the first value goes
        // to Shell unchecked.
        if (!Runtime::Dir(programPath(SysInfoPath)))
            return false;
    }
    // A start that fails gives false too, and so ends in the caller's message.
    return runtime().Shell(programPath(SysInfoPath));
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // OK is the window's cancel button: Esc clicks it.
    if (event->key() == Qt::Key_Escape) {
        cmdOK.click();
        // Esc stops here; the other keys go on to Form.
        return;
    }
    Form::keyPressEvent(event);
}

} // namespace vemo
