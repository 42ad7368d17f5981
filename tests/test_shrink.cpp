// The soaks' shrinker: whatever the failing run, it finds the few events that make the failure,
// in their order, and cuts what follows the failing event.
#include "support/Shrink.h"

#include <QList>
#include <QTest>

#include <vector>

namespace {

// A run that fails once it has seen every needed event, in their order, and says where; every
// other event is noise.
SoakFailure seenInOrder(const std::vector<int>& events, const QList<int>& needed) {
    qsizetype next = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i] == needed.at(next) && ++next == needed.size())
            return std::make_pair(i, std::string("all seen"));
    return std::nullopt;
}

} // namespace

class Shrinking : public QObject {
    Q_OBJECT

private slots:
    void findsTheEventsThatFail_data();
    void findsTheEventsThatFail();
};

void Shrinking::findsTheEventsThatFail_data() {
    QTest::addColumn<int>("count");  // events 0, 1, 2, ... in turn
    QTest::addColumn<int>("period"); // the events repeat after this many
    QTest::addColumn<QList<int>>("needed");
    QTest::newRow("one event") << 40 << 40 << QList<int>{17};
    QTest::newRow("the first event") << 40 << 40 << QList<int>{0};
    QTest::newRow("the failing event last of the run") << 40 << 40 << QList<int>{39};
    QTest::newRow("three far apart") << 50 << 50 << QList<int>{3, 20, 41};
    QTest::newRow("two next to each other") << 30 << 30 << QList<int>{11, 12};
    QTest::newRow("in an order the run repeats") << 60 << 10 << QList<int>{7, 2, 7};
    QTest::newRow("six of one kind") << 90 << 3 << QList<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("a long run") << 5000 << 1000 << QList<int>{999, 0, 500};
}

void Shrinking::findsTheEventsThatFail() {
    QFETCH(int, count);
    QFETCH(int, period);
    QFETCH(QList<int>, needed);
    std::vector<int> events;
    for (int i = 0; i < count; ++i)
        events.push_back(i % period);
    const auto run = [&needed](const std::vector<int>& e) { return seenInOrder(e, needed); };
    const SoakFailure failure = run(events);
    QVERIFY(failure);
    const auto [shortest, why] = shrink(events, *failure, run);
    QCOMPARE(QList<int>(shortest.begin(), shortest.end()), needed);
    QCOMPARE(why, std::string("all seen"));
}

QTEST_APPLESS_MAIN(Shrinking)
#include "test_shrink.moc"
