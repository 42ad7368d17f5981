#include "app/forms/Random.h"
#include "board/Board.h"
#include "support/ScriptedRandom.h"

#include <QLabel>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace vemo;

class Boards : public QObject {
    Q_OBJECT

private slots:
    void hiddenShipIsNotWaterThoughItLooksTheSame();
    void cellsSitOnTheDesignedGrid_data();
    void cellsSitOnTheDesignedGrid();
    void neighbouringFramesDrawSingleGridLines();
    void resetMakesEveryCellWater();
    void cellClickReportsItsNumber();
    void aBoardIsNeitherSeenNorClicked();
    void hitTileChoice_data();
    void hitTileChoice();
    void cellDraw_data();
    void cellDraw();
};

void Boards::hiddenShipIsNotWaterThoughItLooksTheSame() {
    // pclod and voda draw the same pixels but are different states.
    TileSet tiles;
    QCOMPARE(tiles.pclod.image().forRatio(1).toImage(), tiles.voda.image().forRatio(1).toImage());
    QCOMPARE(tiles.pclod.image().forRatio(2).toImage(), tiles.voda.image().forRatio(2).toImage());
    QWidget parent;
    Board board(parent, "c", QStringLiteral("Pravá doska"), 2520, [](int) {});
    board(1).setPicture(tiles.pclod);
    board(2).setPicture(tiles.voda);
    QVERIFY(board(1).shows(tiles.pclod));
    QVERIFY(!board(1).shows(tiles.voda));
    QVERIFY(board(2).shows(tiles.voda));
    QVERIFY(!board(2).shows(tiles.pclod));
    // Showing a tile again changes nothing.
    board(1).setPicture(tiles.pclod);
    QVERIFY(board(1).shows(tiles.pclod));
    // Every tile is 25 x 25 with a black frame.
    for (const Tile* tile :
         {&tiles.voda, &tiles.lod1, &tiles.lod2, &tiles.lod3, &tiles.vedla, &tiles.pclod}) {
        const QImage image = tile->image().forRatio(1).toImage();
        QCOMPARE(image.size(), QSize(25, 25));
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(image.pixel(i, 0), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(i, 24), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(0, i), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(24, i), qRgb(0, 0, 0));
        }
        QCOMPARE(tile->image().forRatio(2).toImage().size(), QSize(50, 50));
    }
}

void Boards::cellsSitOnTheDesignedGrid_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("n");
    QTest::addColumn<QRect>("pixels");
    // Row 1, column 3 and its mirror cell 7 (row 1, column 1) tell a swap of row and column.
    QTest::newRow("p1") << 120 << 1 << QRect(8, 32, 25, 25);
    QTest::newRow("p9 row 1 column 3") << 120 << 9 << QRect(80, 56, 25, 25);
    QTest::newRow("p17 row 3 column 1") << 120 << 17 << QRect(32, 104, 25, 25);
    QTest::newRow("p25") << 120 << 25 << QRect(104, 128, 25, 25);
    QTest::newRow("c1") << 2520 << 1 << QRect(168, 32, 25, 25);
    QTest::newRow("c9 row 1 column 3") << 2520 << 9 << QRect(240, 56, 25, 25);
    QTest::newRow("c25") << 2520 << 25 << QRect(264, 128, 25, 25);
}

void Boards::cellsSitOnTheDesignedGrid() {
    // Cell n lies in row (n - 1) / 5, column (n - 1) % 5, 24 pixels apart, 25 pixels wide.
    QFETCH(int, left);
    QFETCH(int, n);
    QFETCH(QRect, pixels);
    QWidget parent;
    Board board(parent, "x", QStringLiteral("x"), left, [](int) {});
    QCOMPARE(board(n).geometry(), pixels);
}

void Boards::neighbouringFramesDrawSingleGridLines() {
    // Adjacent cells overlap by a pixel, so a board shows one-pixel black lines between cells
    // and water on both sides of each line.
    QWidget parent;
    parent.resize(320, 240);
    TileSet tiles;
    Board board(parent, "p", QStringLiteral("Ľavá doska"), 120, [](int) {});
    resetBoards(board, board, tiles.voda);
    const QImage shot = parent.grab().toImage();
    // The line between p1 and p2 is column 8 + 24 = 32; columns 31 and 33 are inside tiles.
    const int y = 32 + 12;
    QCOMPARE(shot.pixel(32, y), qRgb(0, 0, 0));
    QVERIFY(shot.pixel(31, y) != qRgb(0, 0, 0));
    QVERIFY(shot.pixel(33, y) != qRgb(0, 0, 0));
    // The board covers 121 x 121 pixels from (8, 32).
    QCOMPARE(shot.pixel(8 + 120, 32 + 120), qRgb(0, 0, 0));
}

void Boards::resetMakesEveryCellWater() {
    // After the reset every cell of both boards shows water, whatever it showed before.
    QWidget parent;
    TileSet tiles;
    Board left(parent, "p", QStringLiteral("Ľavá doska"), 120, [](int) {});
    Board right(parent, "c", QStringLiteral("Pravá doska"), 2520, [](int) {});
    QVERIFY(left(1).tile() == nullptr);
    left(3).setPicture(tiles.lod1);
    left(25).setPicture(tiles.lod3);
    right(1).setPicture(tiles.pclod);
    right(14).setPicture(tiles.vedla);
    right(20).setPicture(tiles.lod2);
    resetBoards(left, right, tiles.voda);
    for (int n = 1; n <= Board::cells; ++n) {
        QVERIFY(left(n).shows(tiles.voda));
        QVERIFY(right(n).shows(tiles.voda));
    }
}

void Boards::cellClickReportsItsNumber() {
    // A click on a cell reaches the board's handler with that cell's number and name.
    QWidget parent;
    int clicked = 0;
    Board board(parent, "c", QStringLiteral("Pravá doska"), 2520, [&](int n) { clicked = n; });
    QTest::mouseClick(&board(14), Qt::LeftButton);
    QCOMPARE(clicked, 14);
    QCOMPARE(board(14).objectName(), QStringLiteral("c14"));
}

void Boards::aBoardIsNeitherSeenNorClicked() {
    // A board only holds its cells: a window with a board shows the same pixels, and sends the
    // click on each of its pixels to the same place, as one with the same pictures standing on
    // it directly; a label that the board's cells partly cover keeps every other pixel.
    TileSet tiles;
    QWidget withBoard;
    QWidget bare;
    std::vector<std::unique_ptr<Picture>> pictures;
    for (QWidget* window : {&withBoard, &bare}) {
        window->resize(320, 240);
        auto* label = new QLabel(QStringLiteral("Výhier: 0"), window);
        label->setGeometry(4, 20, 60, 20);
    }
    Board board(withBoard, "p", QStringLiteral("Ľavá doska"), 120, [](int) {});
    for (int n = 1; n <= Board::cells; ++n) {
        const Tile& tile = n == 9 ? tiles.lod1 : tiles.voda;
        board(n).setPicture(tile);
        pictures.push_back(std::make_unique<Picture>(
            bare, QRect(Board::cellTwips(120, n), QSize(375, 375)), &tile.image()));
    }
    QCOMPARE(withBoard.grab().toImage(), bare.grab().toImage());
    const auto place = [](QWidget* under) -> QString {
        if (!under)
            return QStringLiteral("the window");
        if (qobject_cast<QLabel*>(under))
            return QStringLiteral("the label");
        return QStringLiteral("(%1, %2)").arg(under->x()).arg(under->y());
    };
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            QCOMPARE(place(withBoard.childAt(x, y)), place(bare.childAt(x, y)));
}

void Boards::hitTileChoice_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<QString>("tile");
    QTest::newRow("0") << 0.0f << "lod2";
    QTest::newRow("just below 0.5") << std::nextafter(0.5f, 0.0f) << "lod2";
    QTest::newRow("0.5") << 0.5f << "lod3";
    QTest::newRow("largest below 1") << std::nextafter(1.0f, 0.0f) << "lod3";
}

void Boards::hitTileChoice() {
    // One draw per hit: below 0.5 the first look, from 0.5 up the second.
    QFETCH(float, r);
    QFETCH(QString, tile);
    TileSet tiles;
    ScriptedRandom random;
    random.feed({r});
    QCOMPARE(QString::fromLatin1(hitTile(tiles, random).name()), tile);
    QCOMPARE(random.taken, 1);
}

void Boards::cellDraw_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("cell");
    QTest::newRow("0") << 0.0f << 1;
    QTest::newRow("0.04, just below 1/25") << 0.04f << 1;
    QTest::newRow("first float above 0.04") << std::nextafter(0.04f, 1.0f) << 2;
    QTest::newRow("0.25") << 0.25f << 7;
    QTest::newRow("just below 0.5") << std::nextafter(0.5f, 0.0f) << 13;
    QTest::newRow("0.5") << 0.5f << 13;
    QTest::newRow("0.75") << 0.75f << 19;
    QTest::newRow("0.96") << 0.96f << 24;
    QTest::newRow("largest below 1") << std::nextafter(1.0f, 0.0f) << 25;
}

void Boards::cellDraw() {
    // A draw r addresses cell Int(25r) + 1: 1 to 25, never 26.
    QFETCH(float, r);
    QFETCH(int, cell);
    ScriptedRandom random;
    random.feed({r});
    QCOMPARE(drawCell(random), cell);
}

QTEST_MAIN(Boards)
#include "test_board.moc"
