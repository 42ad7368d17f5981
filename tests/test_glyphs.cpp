// Every accented letter the windows draw shows its accent. Each text is laid out as its control
// draws it, in its font and size; each accented letter is drawn once as it is and once as its
// base letter in the same place ("ľ" and "l", "Ľ" and "L", "á" and "a"), between the same
// neighbours. The accent must stand out above the x-height: a pixel there at least half dark
// where the base letter leaves it at most a quarter dark.
#include "about/frmAbout.h"
#include "app/forms/Design.h"
#include "app/menu/Form3.h"
#include "fake_registry.h"
#include "support/Fixture.h"
#include "two_players/Form2.h"
#include "vs_computer/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QStringEncoder>
#include <QTest>
#include <QTextLayout>

#include <optional>
#include <set>
#include <vector>

using namespace vemo;

namespace {

// One text as a window draws it: where, in which font, wrapped within a width or on one line.
struct Drawn {
    QString where;
    QString text;
    QFont font;
    int wrapWidth = 0;
};

void addText(std::vector<Drawn>& texts, const QString& where, const QString& text,
             const QFont& font, int wrapWidth = 0) {
    if (!text.isEmpty())
        texts.push_back({where, text, font, wrapWidth});
}

// Captions of every label and button (a button also in bold, as the pointer makes it), and the
// names and descriptions that screen readers get, in the windows' default font.
void collect(const Form& form, std::vector<Drawn>& texts) {
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const QString where = form.windowTitle() + ' ' + widget->objectName();
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            addText(texts, where, label->text(), label->font(),
                    label->wordWrap() ? label->contentsRect().width() : 0);
        } else if (const auto* button = qobject_cast<QPushButton*>(widget)) {
            QFont bold = button->font();
            bold.setBold(true);
            addText(texts, where, button->text(), button->font());
            addText(texts, where + " (bold)", button->text(), bold);
        }
        addText(texts, where + " (name)", widget->accessibleName(), tahoma(font::small));
        addText(texts, where + " (description)", widget->accessibleDescription(),
                tahoma(font::small));
    }
}

// The texts that handlers set later: the other phases of a game screen's control button and
// what its cells tell a screen reader.
void collectLater(const GameScreen& screen, std::vector<Drawn>& texts) {
    for (QStringView phase : {phase::Start, phase::Running, phase::Won}) {
        QFont bold = screen.Command1.font();
        bold.setBold(true);
        addText(texts, "Command1", phase.toString(), screen.Command1.font());
        addText(texts, "Command1 (bold)", phase.toString(), bold);
    }
    const TileSet& t = screen.tiles;
    for (const Tile* tile : {&t.voda, &t.lod1, &t.lod2, &t.lod3, &t.vedla, &t.pclod})
        addText(texts, "cell (description)", tile->spoken(), tahoma(font::small));
}

// The glyphs of a text laid out as a label lays it out, one run per character.
struct Layout {
    std::vector<QGlyphRun> runs; // for character i, runs[i] (empty for a line break)
    std::vector<qreal> baselines;
    QSizeF size;
};

Layout layOut(const Drawn& drawn) {
    QTextLayout layout(drawn.text, drawn.font);
    QTextOption option;
    option.setWrapMode(drawn.wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    Layout result;
    result.baselines.resize(static_cast<std::size_t>(drawn.text.size()));
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(drawn.wrapWidth > 0 ? drawn.wrapWidth : 100000);
        line.setPosition(QPointF(0, y));
        for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i)
            result.baselines[static_cast<std::size_t>(i)] = y + line.ascent();
        y += line.height();
        result.size = result.size.expandedTo(QSizeF(line.naturalTextWidth(), y));
    }
    layout.endLayout();
    for (int i = 0; i < drawn.text.size(); ++i) {
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        result.runs.push_back(runs.isEmpty() ? QGlyphRun() : runs.first());
    }
    return result;
}

constexpr int margin = 4;

// The text drawn black on white at the screen's pixel ratio; character `at` drawn as `glyph`.
QImage draw(const Layout& layout, qreal ratio, std::size_t at, std::optional<quint32> glyph) {
    const QSize size = (layout.size.toSize() + QSize(2 * margin, 2 * margin)) * ratio;
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < layout.runs.size(); ++i) {
        QGlyphRun run = layout.runs[i];
        if (i == at && glyph)
            run.setGlyphIndexes({*glyph});
        painter.drawGlyphRun(QPointF(margin, margin), run);
    }
    return image;
}

double darkness(QRgb pixel) {
    return 1.0 - qGray(pixel) / 255.0;
}

// Whether the accent stands out above the line at `top` (device pixels): a pixel there is at
// least half dark as drawn and at most a quarter dark with the base letter.
bool accentShows(const QImage& accented, const QImage& base, int top) {
    for (int y = 0; y < top && y < accented.height(); ++y)
        for (int x = 0; x < accented.width(); ++x)
            if (darkness(accented.pixel(x, y)) >= 0.5 && darkness(base.pixel(x, y)) <= 0.25)
                return true;
    return false;
}

} // namespace

class Glyphs : public QObject {
    Q_OBJECT

private slots:
    void tahomaIsOurDerivedCopy();
    void everyAccentShows();
};

void Glyphs::tahomaIsOurDerivedCopy() {
    // The windows' Tahoma is our copy, whose carons stand clear of the stem, not Wine's own.
    loadTahoma();
    const QRawFont raw = QRawFont::fromFont(tahoma(font::small));
    QCOMPARE(raw.familyName(), QStringLiteral("Tahoma"));
    const QByteArray names = raw.fontTable("name");
    const QString note = QStringLiteral("caron of l, L and d moved clear of the stem");
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16BE).encode(note);
    QVERIFY(!names.isEmpty() && !utf16.isEmpty());
    QVERIFY2(names.contains(utf16), "the Tahoma in use is not the derived copy");
}

void Glyphs::everyAccentShows() {
    TestRuntime t;
    std::vector<Drawn> texts;
    auto& menu = t.runtime.Show<Form3>();
    auto& pc = t.runtime.Show<Form1>();
    auto& two = t.runtime.Show<Form2>();
    auto& about = t.runtime.Show<frmAbout>();
    FakeRegistry nothing;
    about.setRegistryForTesting(nothing);
    about.StartSysInfo();
    QCOMPARE(t.messages.size(), std::size_t{1});
    for (const Form* form : std::initializer_list<const Form*>{&menu, &pc, &two, &about})
        collect(*form, texts);
    collectLater(pc, texts);
    collectLater(two, texts);
    addText(texts, "message box", t.messages[0].first, QApplication::font("QMessageBox"));

    const qreal ratio = qApp->devicePixelRatio();
    std::set<QString> checked;
    QStringList hidden;
    int accents = 0;
    for (const Drawn& drawn : texts) {
        const QString key =
            drawn.text + '|' + drawn.font.toString() + '|' + QString::number(drawn.wrapWidth);
        if (!checked.insert(key).second)
            continue;
        const Layout layout = layOut(drawn);
        const QRawFont raw = QRawFont::fromFont(drawn.font);
        const QFontMetricsF metrics(drawn.font);
        for (std::size_t i = 0; i < layout.runs.size(); ++i) {
            const QChar letter = drawn.text.at(static_cast<qsizetype>(i));
            const QString decomposition = letter.decomposition();
            if (letter.decompositionTag() != QChar::Canonical || decomposition.isEmpty() ||
                layout.runs[i].glyphIndexes().size() != 1)
                continue;
            // An accent takes the place of the dot of i and j: their base is the dotless letter.
            QChar baseLetter = decomposition.at(0);
            if (baseLetter == 'i')
                baseLetter = QChar(0x0131);
            else if (baseLetter == 'j')
                baseLetter = QChar(0x0237);
            const QList<quint32> baseGlyph = raw.glyphIndexesForString(QString(baseLetter));
            QVERIFY(baseGlyph.size() == 1 && baseGlyph[0] != 0);
            // Above the x-height: over a small letter, and beside the top of a capital's stem.
            const int top = static_cast<int>((margin + layout.baselines[i] - metrics.xHeight()) *
                                             ratio); // rounded down
            ++accents;
            if (!accentShows(draw(layout, ratio, i, std::nullopt),
                             draw(layout, ratio, i, baseGlyph[0]), top))
                hidden << QStringLiteral("'%1' of \"%2\" at %3 (%4 px%5): %6")
                              .arg(letter)
                              .arg(drawn.text)
                              .arg(i)
                              .arg(QFontInfo(drawn.font).pixelSize())
                              .arg(drawn.font.bold() ? QStringLiteral(", bold") : QString())
                              .arg(drawn.where);
        }
    }
    qInfo("%d accented letters checked at pixel ratio %g", accents, ratio);
    QVERIFY(accents > 50);
    QVERIFY2(hidden.isEmpty(), qPrintable("accents that do not show:\n" + hidden.join('\n')));
}

QTEST_MAIN(Glyphs)
#include "test_glyphs.moc"
