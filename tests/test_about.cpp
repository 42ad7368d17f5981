#include "about/frmAbout.h"
#include "app/menu/Form3.h"
#include "fake_registry.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace vemo;

namespace {

const QString Unavailable = QStringLiteral("Systémové informácie nie sú teraz prístupné.");
const std::string MsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// The type column of a registry value: a value type, or one of these.
constexpr int NoKey = -1;
constexpr int KeyWithoutValue = -2;

// In texts of the fixtures, this stands for the test's temporary directory.
const QString DirMark = QStringLiteral("{dir}");

QWidget* control(frmAbout& box, const QByteArray& name) {
    const std::pair<const char*, QWidget*> controls[] = {
        {"picIcon", &box.picIcon},
        {"lblTitle", &box.lblTitle},
        {"Picture1", &box.Picture1},
        {"lblVersion", &box.lblVersion},
        {"Label1", &box.Label1},
        {"Label2", &box.Label2},
        {"Label4", &box.Label4},
        {"lblDescription", &box.lblDescription},
        {"Label5", &box.Label5},
        {"Label3", &box.Label3},
        {"Label6", &box.Label6},
        {"Label7", &box.Label7},
        {"lblDisclaimer", &box.lblDisclaimer},
        {"cmdOK", &box.cmdOK},
        {"cmdSysInfo", &box.cmdSysInfo},
    };
    for (const auto& [controlName, widget] : controls)
        if (name == controlName)
            return widget;
    return nullptr;
}

// The colour drawn at a point given in device-independent pixels.
QColor drawnAt(const QImage& image, QPoint point) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qFloor(point.x() * ratio), qFloor(point.y() * ratio));
}

// Where a label draws its text, in the coordinates of its form.
QRect textRect(const QLabel& label) {
    const QFontMetrics metrics = label.fontMetrics();
    QRect text = label.wordWrap()
                     ? metrics.boundingRect(QRect(0, 0, label.width(), 10000),
                                            Qt::TextWordWrap | Qt::AlignLeft, label.text())
                     : QRect(0, 0, metrics.horizontalAdvance(label.text()), metrics.height());
    if (label.alignment() & Qt::AlignHCenter)
        text.moveLeft((label.width() - text.width()) / 2);
    return text.translated(label.pos());
}

void addValue(FakeRegistry& registry, const std::string& key, const std::string& value, int type,
              const QByteArray& bytes) {
    if (type == NoKey)
        return;
    if (type == KeyWithoutValue)
        registry.addKey(HkeyLocalMachine, key);
    else
        registry.addValue(HkeyLocalMachine, key, value, static_cast<std::uint32_t>(type),
                          bytes.toStdString());
}

QByteArray withNul(const char* text) {
    return QByteArray(text).append('\0');
}

// A run time with the real launcher; only the message boxes are recorded.
struct RealLauncher {
    RealLauncher() : runtime([this] { ++quits; }) {
        runtime.setClockForTesting(std::make_shared<ManualClock>());
        runtime.setMessageBoxForTesting([this](const QString& text, const QString& caption) {
            messages.push_back({text, caption});
        });
    }
    int quits = 0;
    std::vector<std::pair<QString, QString>> messages;
    Runtime runtime;
};

#ifdef Q_OS_LINUX
// PATH and the working directory of the test process, set for one test and put back after it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const QString& path, const QString& workingDirectory)
        : path_(qgetenv("PATH")), workingDirectory_(QDir::currentPath()) {
        qputenv("PATH", QFile::encodeName(path));
        QDir::setCurrent(workingDirectory);
    }
    ~ScopedEnvironment() {
        qputenv("PATH", path_);
        QDir::setCurrent(workingDirectory_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    const QString& originalWorkingDirectory() const { return workingDirectory_; }

private:
    QByteArray path_;
    QString workingDirectory_;
};

// A stand-in system-information program: it writes the name it was started by and its number
// of arguments to the marker file.
bool writeTool(const QString& path, const QString& marker) {
    QFile tool(path);
    if (!tool.open(QIODevice::WriteOnly))
        return false;
    tool.write("#!/bin/sh\nprintf '%s\\n%s\\n' \"$0\" \"$#\" > '" + QFile::encodeName(marker) +
               "'\n");
    tool.close();
    return tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

#endif

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void versionComesFromTheBuild();
    void windowIsAFixedToolWindow();
    void layout_data();
    void layout();
    void textsStayClearOfOtherControls();
    void separatorIsEtched();
    void picturesShowTheirImages_data();
    void picturesShowTheirImages();
    void hoverBold();

    void closes_data();
    void closes();
    void secondAboutBringsTheSameBoxForward();

    void startSysInfo_data();
    void startSysInfo();
    void looksUpBothPlacesInOrder();
    void boxStaysUsable_data();
    void boxStaysUsable();
    void realLauncherFailure_data();
    void realLauncherFailure();
#ifdef Q_OS_LINUX
    void linuxStartsToolFromPath_data();
    void linuxStartsToolFromPath();
    void linuxWithoutToolShowsMessage();
#endif
};

void TestAbout::versionComesFromTheBuild() {
    // Label4 is empty as designed; Load writes major.minor.revision of this build into it.
    TestRuntime t;
    frmAbout unloaded(t.runtime);
    QCOMPARE(unloaded.Label4.Caption(), QString());
    auto& box = t.runtime.Show<frmAbout>();
    QCOMPARE(box.Label4.Caption(), QStringLiteral("1.0.5"));
}

void TestAbout::windowIsAFixedToolWindow() {
    // The About box: its caption, a fixed tool window of 250 × 200 client pixels with a close
    // box only, modeless and owned by no window, Tahoma 8.25 pt (11 pixels) as its default font, no
    // icon of its own.
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    QCOMPARE(box.windowTitle(), QStringLiteral("Vemo - about"));
    QCOMPARE(box.size(), QSize(250, 200));
    QCOMPARE(box.minimumSize(), QSize(250, 200));
    QCOMPARE(box.maximumSize(), QSize(250, 200));
    const Qt::WindowFlags flags = box.windowFlags();
    QCOMPARE(box.windowType(), Qt::Window);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!box.isModal());
    QCOMPARE(box.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(box.font().pixelSize(), 11);
    QVERIFY(!box.font().bold());
    QVERIFY(!box.testAttribute(Qt::WA_SetWindowIcon));
}

void TestAbout::layout_data() {
    // The designed twips divided by 15: position and size in pixels, text, font (pixel size,
    // bold) and colour (a label's text, a button's face, a picture box's background).
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");

    const QColor red(255, 0, 0);
    const QColor darkRed(192, 0, 0);
    const QColor black(0, 0, 0);
    QTest::newRow("picIcon") << QRect(8, 8, 36, 36) << QString() << 0 << false << red;
    QTest::newRow("lblTitle") << QRect(40, 0, 171, 32) << QStringLiteral("Vemo") << 27 << true
                              << darkRed;
    QTest::newRow("Picture1") << QRect(208, 8, 36, 36) << QString() << 0 << false << red;
    QTest::newRow("lblVersion") << QRect(48, 32, 155, 15) << QStringLiteral("© 2004 Ján Vemko")
                                << 11 << true << black;
    QTest::newRow("Label1") << QRect(8, 48, 209, 17)
                            << QStringLiteral("Hru naprogramoval Ján Vemko.") << 11 << true
                            << black;
    QTest::newRow("Label2") << QRect(8, 72, 41, 17) << QStringLiteral("Verzia:") << 11 << true
                            << black;
    QTest::newRow("Label4") << QRect(56, 72, 49, 17) << QStringLiteral("1.0.5") << 11 << false
                            << black;
    QTest::newRow("lblDescription")
        << QRect(8, 88, 27, 14) << QStringLiteral("Web:") << 11 << true << black;
    QTest::newRow("Label5") << QRect(56, 88, 105, 17) << QStringLiteral("www.vemo.test") << 11
                            << false << black;
    QTest::newRow("Label3") << QRect(8, 104, 41, 17) << QStringLiteral("E-mail:") << 11 << true
                            << black;
    QTest::newRow("Label6") << QRect(56, 104, 129, 17) << QStringLiteral("autor@vemo.test") << 11
                            << false << black;
    QTest::newRow("Label7") << QRect(56, 128, 57, 17) << QStringLiteral("Vývoj hry:") << 11 << true
                            << black;
    QTest::newRow("lblDisclaimer") << QRect(8, 144, 145, 37)
                                   << QStringLiteral("Napíšem sem len asi toľko, že hra bola "
                                                     "vyvyjaná 2 dni a to 15.6. 2004 a 17.6. 2004.")
                                   << 11 << false << black;
    QTest::newRow("cmdOK") << QRect(160, 136, 84, 23) << QStringLiteral("OK") << 11 << false << red;
    QTest::newRow("cmdSysInfo") << QRect(160, 168, 83, 23) << QStringLiteral("System Info") << 11
                                << false << red;
}

void TestAbout::layout() {
    // Every control stands where the design puts it. A label is wider only where its text needs
    // it, and a wrapped label keeps its width and is taller only where its lines need it.
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    QWidget* widget = control(box, QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(widget->pos(), geometry.topLeft());
    if (pixelSize != 0) {
        QCOMPARE(widget->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        QCOMPARE(widget->font().bold(), bold);
    }

    if (auto* label = dynamic_cast<Label*>(widget)) {
        QCOMPARE(label->Caption(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter),
                 QTest::currentDataTag() == QByteArray("lblTitle"));
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            QCOMPARE(label->width(), geometry.width());
            QCOMPARE(label->height(),
                     std::max(geometry.height(), label->heightForWidth(geometry.width())));
        } else {
            QCOMPARE(label->width(), std::max(geometry.width(), metrics.horizontalAdvance(text)));
            QCOMPARE(label->height(), geometry.height());
            QVERIFY(metrics.height() <= label->height());
        }
    } else if (auto* button = dynamic_cast<Button*>(widget)) {
        QCOMPARE(button->size(), geometry.size());
        QCOMPARE(button->Caption(), text);
        QVERIFY(!button->font().bold());
        QCOMPARE(drawnAt(button->grab().toImage(), {5, 5}), colour);
    } else if (auto* picture = dynamic_cast<PictureBox*>(widget)) {
        QCOMPARE(picture->size(), geometry.size());
        // Its back colour shows where no picture covers it.
        const Image* shown = picture->picture();
        picture->setPicture(nullptr);
        const QImage drawn = picture->grab().toImage();
        picture->setPicture(shown);
        QCOMPARE(drawnAt(drawn, {PictureBox::border, PictureBox::border}), colour);
    } else {
        QFAIL("unexpected kind of control");
    }
}

void TestAbout::textsStayClearOfOtherControls() {
    // Widened or wrapped, no text runs into another control or out of the window, and the
    // disclaimer ends above the window's bottom edge.
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    const QList<QWidget*> controls = box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* widget : controls) {
        const auto* label = dynamic_cast<Label*>(widget);
        if (!label)
            continue;
        const QRect text = textRect(*label);
        QVERIFY2(box.rect().contains(text), qPrintable(label->text()));
        for (QWidget* other : controls) {
            if (other == widget)
                continue;
            const auto* otherLabel = dynamic_cast<Label*>(other);
            const QRect area = otherLabel ? textRect(*otherLabel) : other->geometry();
            QVERIFY2(!text.intersects(area),
                     qPrintable(QStringLiteral("%1 runs into a control at %2,%3")
                                    .arg(label->text())
                                    .arg(area.x())
                                    .arg(area.y())));
        }
    }
    QVERIFY(box.lblDisclaimer.geometry().bottom() < box.height());
}

void TestAbout::separatorIsEtched() {
    // Two lines across the window: one grey pixel at row 123 (1845 twips) over two light peach
    // ones from row 124 (1860 twips); a label's background there would hide them.
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    const QImage image = box.grab().toImage();
    const QColor grey(128, 128, 128);
    const QColor peach(255, 224, 192);
    for (int x : {8, 57, 121, 200, 239}) {
        QCOMPARE(drawnAt(image, {x, 123}), grey);
        QCOMPARE(drawnAt(image, {x, 124}), peach);
        QCOMPARE(drawnAt(image, {x, 125}), peach);
        QVERIFY(drawnAt(image, {x, 122}) != grey);
        QVERIFY(drawnAt(image, {x, 126}) != peach);
    }
    // Each starts at its designed first pixel: 90 and 105 twips.
    QCOMPARE(drawnAt(image, {6, 123}), grey);
    QCOMPARE(drawnAt(image, {7, 124}), peach);
    // They end at 3600 twips, 10 pixels short of the right edge.
    QVERIFY(drawnAt(image, {243, 123}) != grey);
    QVERIFY(drawnAt(image, {243, 124}) != peach);
}

void TestAbout::picturesShowTheirImages_data() {
    QTest::addColumn<QString>("image");
    QTest::newRow("picIcon") << QStringLiteral("about");
    QTest::newRow("Picture1") << QStringLiteral("icon");
}

void TestAbout::picturesShowTheirImages() {
    // Each picture box shows its 32 × 32 picture unscaled inside a two-pixel sunken border.
    QFETCH(QString, image);
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    auto* picture = dynamic_cast<PictureBox*>(control(box, QTest::currentDataTag()));
    QVERIFY(picture);
    const Image expected(image);
    QCOMPARE(expected.size(), QSize(32, 32));
    QCOMPARE(picture->picture()->size(), expected.size());
    const QImage drawn = picture->grab().toImage();
    const QImage source = expected.forRatio(drawn.devicePixelRatio()).toImage();
    const qreal ratio = source.devicePixelRatio();
    for (QPoint p : {QPoint(0, 0), QPoint(31, 31), QPoint(5, 27), QPoint(20, 3), QPoint(16, 16)})
        QCOMPARE(drawnAt(drawn, p + QPoint(2, 2)),
                 source.pixelColor(qFloor(p.x() * ratio), qFloor(p.y() * ratio)));
    QCOMPARE(drawnAt(drawn, {0, 0}), QColor(128, 128, 128));
    QCOMPARE(drawnAt(drawn, {35, 35}), QColor(Qt::white));
}

void TestAbout::hoverBold() {
    // A move over OK or System Info makes it bold; labels, pictures and the lines leave it so
    // (they are not the bare form); a move over the bare form makes both normal again.
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWindow* window = box.windowHandle();
    QTest::mouseMove(window, {200, 140});
    QVERIFY(box.cmdOK.font().bold());
    QTest::mouseMove(window, {200, 175});
    QVERIFY(box.cmdSysInfo.font().bold());
    QVERIFY(box.cmdOK.font().bold());
    for (QPoint notForm : {QPoint(20, 160), QPoint(20, 20), QPoint(60, 78)}) {
        QTest::mouseMove(window, notForm);
        QVERIFY(box.cmdOK.font().bold() && box.cmdSysInfo.font().bold());
    }
    QTest::mouseMove(window, {200, 124}); // on the separator
    QVERIFY(!box.cmdOK.font().bold());
    QVERIFY(!box.cmdSysInfo.font().bold());
    QTest::mouseMove(window, {200, 175});
    QTest::mouseMove(window, {248, 198}); // the bare form
    QVERIFY(!box.cmdSysInfo.font().bold());
}

void TestAbout::closes_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("menuOpen");
    const char* const ways[] = {"Esc", "Esc with System Info focused", "OK", "close box"};
    for (int how = 0; how < 4; ++how) {
        QTest::addRow("%s, last window", ways[how]) << how << false;
        QTest::addRow("%s, menu open", ways[how]) << how << true;
    }
}

void TestAbout::closes() {
    // Esc, OK and the close box unload the About box (and start nothing); the program ends if
    // it was the last window, and goes on with the menu otherwise.
    QFETCH(int, how);
    QFETCH(bool, menuOpen);
    TestRuntime t;
    if (menuOpen)
        t.runtime.Show<Form3>();
    auto& box = t.runtime.Show<frmAbout>();
    QPointer<frmAbout> alive(&box);
    switch (how) {
    case 0:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case 1:
        box.cmdSysInfo.setFocus();
        QTest::keyClick(&box.cmdSysInfo, Qt::Key_Escape);
        break;
    case 2:
        box.cmdOK.click();
        break;
    default:
        QVERIFY(box.close());
    }
    QCOMPARE(t.runtime.loaded<frmAbout>(), nullptr);
    QVERIFY(t.launched.empty());
    QVERIFY(t.messages.empty());
    t.settle();
    QVERIFY(alive.isNull());
    QCOMPARE(t.quits, menuOpen ? 0 : 1);
    QCOMPARE(t.runtime.loaded<Form3>() != nullptr, menuOpen);
}

void TestAbout::secondAboutBringsTheSameBoxForward() {
    // "About" while the box is open activates the same window; its Load does not run again.
    // The menu is up, and active, when "About" is clicked, as it is for a user.
    TestRuntime t;
    auto& menu = t.runtime.Show<Form3>();
    QTRY_VERIFY(menu.isActiveWindow());
    menu.Command3.click();
    auto* box = t.runtime.loaded<frmAbout>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    box->Label4.setCaption(QStringLiteral("x"));
    menu.activateWindow();
    QTRY_VERIFY(menu.isActiveWindow());
    menu.Command3.click();
    QCOMPARE(t.runtime.loaded<frmAbout>(), box);
    QCOMPARE(t.runtime.loadedCountForTesting(), 2);
    QCOMPARE(box->Label4.Caption(), QStringLiteral("x"));
    QTRY_VERIFY(box->isActiveWindow());
}

void TestAbout::startSysInfo_data() {
    // first / second: the value "PATH" of ...\MSINFO and "MSINFO" of ...\Shared Tools Location.
    // files: made in the temporary directory before the click (a trailing '/' makes a folder).
    QTest::addColumn<int>("firstType");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<int>("secondType");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("launchSucceeds");
    QTest::addColumn<QStringList>("launched");
    QTest::addColumn<bool>("message");
    QTest::addColumn<int>("lookups");

    const QByteArray msinfo = withNul("C:\\Program Files\\Common Files\\msinfo32.exe");
    const QString msinfoText = QStringLiteral("C:\\Program Files\\Common Files\\msinfo32.exe");
    const QByteArray folder = withNul("{dir}/tools");
    const QString inFolder = QStringLiteral("{dir}/tools\\MSINFO32.EXE");

    QTest::newRow("first: started unchanged, second not read")
        << int(RegSz) << msinfo << int(RegSz) << folder << QStringList{"tools\\MSINFO32.EXE"}
        << true << QStringList{msinfoText} << false << 1;
    QTest::newRow("first: started even where no file is")
        << int(RegSz) << withNul("{dir}/missing.exe") << NoKey << QByteArray() << QStringList()
        << true << QStringList{"{dir}/missing.exe"} << false << 1;
    QTest::newRow("first: stored without its NUL")
        << int(RegSz) << QByteArray("C:\\msinfo32.exe") << NoKey << QByteArray() << QStringList()
        << true << QStringList{"C:\\msinfo32.exe"} << false << 1;
    QTest::newRow("first: launch fails")
        << int(RegSz) << msinfo << NoKey << QByteArray() << QStringList() << false
        << QStringList{msinfoText} << true << 1;
    QTest::newRow("first: empty text counts as found")
        << int(RegSz) << withNul("") << int(RegSz) << folder << QStringList{"tools\\MSINFO32.EXE"}
        << false << QStringList{QString()} << true << 1;
    QTest::newRow("first: another type leaves the path empty")
        << int(RegExpandSz) << withNul("%SystemRoot%\\msinfo32.exe") << int(RegSz) << folder
        << QStringList{"tools\\MSINFO32.EXE"} << false << QStringList{QString()} << true << 1;
    QTest::newRow("first: no bytes is an error, second not read")
        << int(RegSz) << QByteArray() << int(RegSz) << folder << QStringList{"tools\\MSINFO32.EXE"}
        << true << QStringList() << true << 1;
    QTest::newRow("first: key without the value")
        << KeyWithoutValue << QByteArray() << int(RegSz) << folder
        << QStringList{"tools\\MSINFO32.EXE"} << true << QStringList{inFolder} << false << 2;
    QTest::newRow("second: folder holds MSINFO32.EXE")
        << NoKey << QByteArray() << int(RegSz) << folder << QStringList{"tools\\MSINFO32.EXE"}
        << true << QStringList{inFolder} << false << 2;
    QTest::newRow("second: folder ending in a backslash gets a second one")
        << NoKey << QByteArray() << int(RegSz) << withNul("{dir}/tools\\")
        << QStringList{"tools\\\\MSINFO32.EXE"} << true
        << QStringList{"{dir}/tools\\\\MSINFO32.EXE"} << false << 2;
    QTest::newRow("second: backslash folder, only the single-backslash file")
        << NoKey << QByteArray() << int(RegSz) << withNul("{dir}/tools\\")
        << QStringList{"tools\\MSINFO32.EXE"} << true << QStringList() << true << 2;
    QTest::newRow("second: folder without MSINFO32.EXE")
        << NoKey << QByteArray() << int(RegSz) << folder << QStringList{"tools\\msinfo.exe"} << true
        << QStringList() << true << 2;
    QTest::newRow("second: MSINFO32.EXE is a folder")
        << NoKey << QByteArray() << int(RegSz) << folder << QStringList{"tools\\MSINFO32.EXE/"}
        << true << QStringList() << true << 2;
    QTest::newRow("second: launch fails")
        << NoKey << QByteArray() << int(RegSz) << folder << QStringList{"tools\\MSINFO32.EXE"}
        << false << QStringList{inFolder} << true << 2;
    QTest::newRow("second: no bytes") << NoKey << QByteArray() << int(RegSz) << QByteArray()
                                      << QStringList() << true << QStringList() << true << 2;
    QTest::newRow("neither") << NoKey << QByteArray() << NoKey << QByteArray() << QStringList()
                             << true << QStringList() << true << 2;
    QTest::newRow("neither value, both keys")
        << KeyWithoutValue << QByteArray() << KeyWithoutValue << QByteArray() << QStringList()
        << true << QStringList() << true << 2;
#ifndef Q_OS_WIN
    QTest::newRow("first: bytes in the local encoding")
        << int(RegSz) << withNul("/opt/Systémové nástroje/msinfo") << NoKey << QByteArray()
        << QStringList() << true << QStringList{QStringLiteral("/opt/Systémové nástroje/msinfo")}
        << false << 1;
#endif
}

void TestAbout::startSysInfo() {
    // "System Info": the first value is started as it is; failing that, the second names a
    // folder whose "\MSINFO32.EXE" must exist as a file; else, or when the launch fails, the
    // message box. Every key opened is closed; the box stays open.
    QFETCH(int, firstType);
    QFETCH(QByteArray, first);
    QFETCH(int, secondType);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, files);
    QFETCH(bool, launchSucceeds);
    QFETCH(QStringList, launched);
    QFETCH(bool, message);
    QFETCH(int, lookups);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray dirBytes = QFile::encodeName(dir.path());
    for (const QString& file : files) {
        const QString path = dir.filePath(file);
        if (file.endsWith('/')) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile made(path);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
    }
    FakeRegistry registry;
    addValue(registry, MsinfoKey, "PATH", firstType, QByteArray(first).replace("{dir}", dirBytes));
    addValue(registry, LocationKey, "MSINFO", secondType,
             QByteArray(second).replace("{dir}", dirBytes));

    TestRuntime t;
    t.launchSucceeds = launchSucceeds;
    auto& box = t.runtime.Show<frmAbout>();
    box.setRegistryForTesting(registry);
    box.cmdSysInfo.click();

    QStringList expected;
    for (const QString& program : launched)
        expected.push_back(QString(program).replace(DirMark, dir.path()));
    QCOMPARE(QStringList(t.launched.begin(), t.launched.end()), expected);
    QCOMPARE(t.messages.size(), std::size_t(message ? 1 : 0));
    if (message) {
        QCOMPARE(t.messages[0].first, Unavailable);
        QCOMPARE(t.messages[0].second, QStringLiteral("Vemo"));
    }
    QCOMPARE(int(registry.opens.size()), lookups);
    QVERIFY(registry.eachOpenedKeyClosedOnce());
    QCOMPARE(t.runtime.loaded<frmAbout>(), &box);
    QVERIFY(box.isVisible());
    t.settle();
    QCOMPARE(t.quits, 0);
}

void TestAbout::looksUpBothPlacesInOrder() {
    // The first lookup is HKEY_LOCAL_MACHINE ...\Shared Tools\MSINFO, value PATH; the second
    // ...\Shared Tools Location, value MSINFO; names as the registry spells them.
    FakeRegistry registry;
    registry.addKey(HkeyLocalMachine, MsinfoKey);
    registry.addKey(HkeyLocalMachine, LocationKey);
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    box.setRegistryForTesting(registry);
    box.StartSysInfo();
    QCOMPARE(registry.opens.size(), std::size_t{2});
    QCOMPARE(registry.opens[0].root, HkeyLocalMachine);
    QCOMPARE(registry.opens[0].subKey, MsinfoKey);
    QCOMPARE(registry.opens[1].root, HkeyLocalMachine);
    QCOMPARE(registry.opens[1].subKey, LocationKey);
    QCOMPARE(registry.queries.size(), std::size_t{2});
    QCOMPARE(registry.queries[0].valueName, std::string("PATH"));
    QCOMPARE(registry.queries[1].valueName, std::string("MSINFO"));
    QCOMPARE(t.messages.size(), std::size_t{1});
}

void TestAbout::boxStaysUsable_data() {
    QTest::addColumn<bool>("toolFound");
    QTest::newRow("tool started") << true;
    QTest::newRow("message box") << false;
}

void TestAbout::boxStaysUsable() {
    // "System Info" twice does its work twice (two launches, or two message boxes); the box
    // stays open, and OK still closes it.
    QFETCH(bool, toolFound);
    FakeRegistry registry;
    if (toolFound)
        registry.addValue(HkeyLocalMachine, MsinfoKey, "PATH", RegSz, "C:\\msinfo32.exe");
    TestRuntime t;
    auto& box = t.runtime.Show<frmAbout>();
    box.setRegistryForTesting(registry);
    box.cmdSysInfo.click();
    box.cmdSysInfo.click();
    QCOMPARE(t.launched.size(), std::size_t(toolFound ? 2 : 0));
    QCOMPARE(t.messages.size(), std::size_t(toolFound ? 0 : 2));
    if (toolFound)
        QCOMPARE(t.launched[1], QStringLiteral("C:\\msinfo32.exe"));
    QVERIFY(registry.eachOpenedKeyClosedOnce());
    QCOMPARE(t.runtime.loaded<frmAbout>(), &box);
    t.settle();
    QCOMPARE(t.quits, 0);
    box.cmdOK.click();
    QCOMPARE(t.runtime.loaded<frmAbout>(), nullptr);
    t.settle();
    QCOMPARE(t.quits, 1);
}

void TestAbout::realLauncherFailure_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("no such file") << int(RegSz) << withNul("/nonexistent/vemo/msinfo32");
    QTest::newRow("empty path") << int(RegExpandSz) << withNul("%windir%\\msinfo32.exe");
}

void TestAbout::realLauncherFailure() {
    // With the real launcher, a first value that cannot be started ends in the message box.
    FakeRegistry registry;
    QFETCH(int, type);
    QFETCH(QByteArray, value);
    registry.addValue(HkeyLocalMachine, MsinfoKey, "PATH", static_cast<std::uint32_t>(type),
                      value.toStdString());
    RealLauncher r;
    auto& box = r.runtime.Show<frmAbout>();
    box.setRegistryForTesting(registry);
    box.cmdSysInfo.click();
    QCOMPARE(r.messages.size(), std::size_t{1});
    QCOMPARE(r.messages[0].first, Unavailable);
    QCOMPARE(r.runtime.loaded<frmAbout>(), &box);
}

#ifdef Q_OS_LINUX
void TestAbout::linuxStartsToolFromPath_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("tools");
    QTest::newRow("spaces, ; and $()") << QStringLiteral("a b;touch PWNED;$(touch PWNED2)");
    QTest::newRow("quotes, backquotes, & and |")
        << QStringLiteral("it's \"q\" `touch PWNED3` & touch PWNED4 | *");
}

void TestAbout::linuxStartsToolFromPath() {
    // The system's registry finds hardinfo on PATH and "System Info" starts exactly that file,
    // with no arguments; nothing in its name is run as a command.
    QFETCH(QString, folder);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString tools = root.filePath(folder);
    QVERIFY(QDir().mkpath(tools));
    const QString tool = tools + QStringLiteral("/hardinfo");
    const QString marker = root.filePath(QStringLiteral("started"));
    QVERIFY(writeTool(tool, marker));

    const ScopedEnvironment environment(tools, root.path());
    RealLauncher r;
    auto& box = r.runtime.Show<frmAbout>();
    box.cmdSysInfo.click();
    QTRY_COMPARE_WITH_TIMEOUT(contents(marker), tool + QStringLiteral("\n0\n"), 10000);
    QVERIFY(r.messages.empty());
    QCOMPARE(r.runtime.loaded<frmAbout>(), &box);
    for (const QString& place : {root.path(), tools, environment.originalWorkingDirectory()})
        QCOMPARE(QDir(place).entryList({QStringLiteral("PWNED*")}), QStringList());
}

void TestAbout::linuxWithoutToolShowsMessage() {
    // No system-information program on PATH: the message box, and the box stays open.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const ScopedEnvironment environment(empty.path(), empty.path());
    RealLauncher r;
    auto& box = r.runtime.Show<frmAbout>();
    box.cmdSysInfo.click();
    QCOMPARE(r.messages.size(), std::size_t{1});
    QCOMPARE(r.messages[0].first, Unavailable);
    QCOMPARE(r.messages[0].second, QStringLiteral("Vemo"));
    QCOMPARE(r.runtime.loaded<frmAbout>(), &box);
    QCOMPARE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}
#endif

QTEST_MAIN(TestAbout)
#include "test_about.moc"
