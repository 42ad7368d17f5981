/*
 * Works out and prints one table. printTable turns each row into a line of eight texts through
 * lineOf, which looks up the series, forms the ratios and has judge compare them with the target.
 * Only when all lines exist are the column widths known, so printing comes last.
 */
#include "table.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace bench {

double Series::median() const {
    if (values.empty())
        return nan;
    // Sorts a copy, so the series keeps the order in which its values came.
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count takes the mean of the middle two: 1, 2, 3, 4 gives 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Series::min() const {
    return values.empty() ? nan : *std::min_element(values.begin(), values.end());
}

double Series::max() const {
    return values.empty() ? nan : *std::max_element(values.begin(), values.end());
}

namespace {

using Line = std::vector<std::string>;

// Width on a terminal: one column per UTF-8 character.
std::size_t columns(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "–" with its three
    // bytes is one column.
    std::size_t n = 0;
    for (unsigned char ch : s)
        n += (ch & 0xC0) != 0x80;
    return n;
}

// Text wider than the column is left whole; the test keeps the unsigned subtraction from wrapping.
std::string pad(const std::string& s, std::size_t width, bool right) {
    const std::size_t w = columns(s);
    const std::string fill(w < width ? width - w : 0, ' ');
    return right ? fill + s : s + fill;
}

std::string cell(const Series& s, int decimals) {
    if (s.values.empty())
        return "-";
    return number(s.median(), decimals) + " [" + number(s.min(), decimals) + "–" +
           number(s.max(), decimals) + "]";
}

double ratioLimit(Target target, double paintedLimit) {
    switch (target) {
    case Target::ratio102:
        return 1.02;
    case Target::ratio105:
        return 1.05;
    case Target::ratio125:
        return 1.25;
    case Target::ratio150:
        return 1.50;
    default:
        return paintedLimit;
    }
}

// The target's column and whether it is met (empty where it cannot be told): v is the game's
// series, vm and fm the medians of it and of its floor.
std::pair<std::string, std::string> judge(Target target, const Series& v, double vm, double fm,
                                          double paintedLimit) {
    // Without a median for the game there is no verdict, neither "yes" nor "NO".
    const bool told = !std::isnan(vm);
    const auto met = [&](bool yes) { return told ? std::string(yes ? "yes" : "NO") : ""; };
    switch (target) {
    case Target::none:
        return {"", ""};
    case Target::ratio102:
    case Target::ratio105:
    case Target::ratio125:
    case Target::ratio150:
    case Target::paintedLimit: {
        // A floor of 0 allows no division, so then only a figure of 0 passes.
        const double limit = ratioLimit(target, paintedLimit);
        return {"≤ " + number(limit, 2) + "×",
                std::isnan(fm) ? "" : met(fm > 0 ? vm / fm <= limit : vm <= 0)};
    }
    case Target::floorPlus1ms:
        return {"≤ floor + 1 ms", std::isnan(fm) ? "" : met(vm <= fm + 1)};
    case Target::tenthMiB:
        return {"< 0.1 MiB", met(vm < 0.1)};
    case Target::zero:
        // The maximum is tested, not the median, so one value above 0 in any round is enough for
        // "NO".
        return {"0", met(v.max() == 0)};
    case Target::frame:
        return {"≤ 16.7 ms", met(vm <= 1000.0 / 60)};
    case Target::oneASecond:
        return {"≤ 1 /s", met(vm <= 1)};
    case Target::tenMs:
        // Both ends are paints, so the paint's own time drops out; 1 ms for the jitter.
        return {"≤ 10 ms", met(v.max() <= 11)};
    // Needs a value below 30 ms and one above 120 ms, and none of 160 ms or more; 20, 80 and 140
    // pass, while 70, 80 and 90 do not.
    case Target::spread150:
        // The answer comes on the shooter's next 150 ms tick: spread over all of it.
        return {"0–150 ms", met(v.min() < 30 && v.max() > 120 && v.max() < 160)};
    }
    return {"", ""};
}

// A row's line: the game's figure and its floor's, their ratio, the paired ratio, the target.
Line lineOf(const Row& r, const std::map<std::string, Series>& results,
            const std::vector<std::pair<int, Figures>>& byRound, double paintedLimit) {
    // Static, because find returns a reference that must outlive its call.
    static const Series none;
    const auto find = [&](const std::string& key) -> const Series& {
        const auto it = results.find(key);
        return it == results.end() ? none : it->second;
    };
    const Series& v = find(r.vemoKey);
    const Series& fl = r.floorKey.empty() ? none : find(r.floorKey);
    const int d = r.unit == "MiB" ? 2 : 1;
    // "-" stays when either median is missing. Over a floor of 0, "∞" marks a figure above 0 and
    // "=" two zeros.
    std::string ratio = "-";
    const double vm = v.median(), fm = fl.median();
    if (!r.floorKey.empty() && !std::isnan(vm) && !std::isnan(fm))
        ratio = fm > 0 ? number(vm / fm, 2) + "×" : (vm > 0 ? "∞" : "=");
    // The median of each round's own ratio: steadier when the machine's load drifts.
    Series pairs;
    // With 10, 30, 20 for the game and 8, 24, 10 for the floor, the medians give 20 / 10 = 2.00×,
    // but the rounds give 1.25, 1.25 and 2, so 1.25× paired. Samples are not in the rounds'
    // figures, so a key that has only samples shows "-".
    for (const auto& [round, f] : byRound) {
        const auto a = f.find(r.vemoKey);
        const auto b = r.floorKey.empty() ? f.end() : f.find(r.floorKey);
        // A floor that is NaN fails the comparison with 0 as well, so it needs no test of its own.
        if (a != f.end() && b != f.end() && !std::isnan(a->second) && b->second > 0)
            pairs.values.push_back(a->second / b->second);
    }
    const std::string paired = pairs.values.empty() ? "-" : number(pairs.median(), 2) + "×";
    const auto [target, met] = judge(r.target, v, vm, fm, paintedLimit);
    return {r.label, r.unit, cell(v, d), r.floorKey.empty() ? "" : cell(fl, d),
            ratio,   paired, target,     met};
}

} // namespace

void printTable(const std::vector<Section>& sections, const std::map<std::string, Series>& results,
                const std::vector<std::pair<int, Figures>>& byRound, double paintedLimit) {
    // Each line from lineOf must have as many texts as this one, in the same order, as the widths
    // are taken by index.
    const Line head{
        "figure", "unit", "vemo median [min–max]", "floor median [min–max]", "ratio", "paired",
        "target", "met"};
    std::vector<Line> lines;
    std::vector<std::string> titles; // section title before a line, or empty
    for (const auto& [title, rows] : sections) {
        if (title.empty())
            continue; // a section left out
        for (const Row& r : rows) {
            lines.push_back(lineOf(r, results, byRound, paintedLimit));
            // Runs parallel to lines. Comparing addresses finds the first row, so a section
            // without rows would show no title.
            titles.push_back(&r == &rows.front() ? title : "");
        }
    }
    std::vector<std::size_t> width(head.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
        width[i] = columns(head[i]);
        for (const auto& l : lines)
            width[i] = std::max(width[i], columns(l[i]));
    }
    const auto printLine = [&](const Line& l) {
        std::string out = "  ";
        for (std::size_t i = 0; i < l.size(); ++i) {
            // Columns 2 to 5 hold the figures and ratios and are set to the right; the others are
            // words and stay left.
            const bool right = i >= 2 && i <= 5;
            out += pad(l[i], width[i], right);
            if (i + 1 < l.size())
                out += "  ";
        }
        // Rows without a target end in blank cells, whose padding is cut off here.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        std::cout << out << "\n";
    };
    printLine(head);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!titles[i].empty())
            std::cout << titles[i] << "\n";
        printLine(lines[i]);
    }
}

} // namespace bench
