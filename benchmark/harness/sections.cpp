// What each table shows: its sections and their rows, each a figure of the game (or of a floor)
// beside the floor it is held to, and its target.

#include "table.h"

namespace bench {

namespace {

// Appends the lists in the order given, which is the order the rows are printed in. The elements
// of an initializer_list are const, so the rows are copied, not moved.
std::vector<Row> joined(std::initializer_list<std::vector<Row>> parts) {
    std::vector<Row> rows;
    for (const auto& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// A game screen opened by a click on the menu (key "pc" or "2p").
std::vector<Row> opened(const std::string& key) {
    // The keys are the ones awaitWindow writes for this prefix, so "pc" reads "pc.mapped",
    // "pc.painted" and "pc.paintCpu". With an empty floor key, the row shows no floor figure and
    // "-" for both ratios; these times are reported, not judged.
    return {{"click → mapped", "ms", key + ".mapped", "", Target::none},
            {"click → painted", "ms", key + ".painted", "", Target::none},
            {"CPU, click → painted", "ms", key + ".paintCpu", "", Target::none}};
}

// A game screen at rest beside floor_game; while placing, its private memory as well.
std::vector<Row> atRest(const std::string& key, bool placing) {
    // The prefix also tells the two phases of a screen apart: "pc" and "2p" while placing,
    // "pcGame" and "2pGame" once a game is on.
    std::vector<Row> rows{{"RSS, idle", "MiB", key + ".rss", "floorGame.rss", Target::none}};
    if (placing)
        rows.push_back(
            {"private (anonymous), idle", "MiB", key + ".anon", "floorGame.anon", Target::none});
    // The CPU rows are held to 1.25 times the floor's median: beside a floor of 2.0 ms/s, 2.5 is
    // the most that passes, and beside a floor of 0 only 0 does. Wake-ups and repaints have limits
    // of their own, so there the floor's figure is shown for comparison and does not enter the
    // verdict. Repaints are judged by the highest value, so a single round with one repaint misses
    // the target.
    return joined(
        {rows,
         {{"CPU, idle (utime+stime)", "ms/s", key + ".cpuTicks", "floorGame.cpuTicks",
           Target::ratio125},
          {"CPU, idle (schedstat)", "ms/s", key + ".cpuRun", "floorGame.cpuRun", Target::ratio125},
          {"wake-ups, idle", "/s", key + ".wakeups", "floorGame.wakeups", Target::oneASecond},
          {"repaints, idle", "/s", key + ".repaints", "floorGame.repaints", Target::zero},
          {"X server CPU, idle", "ms/s", key + ".server", "floorGame.server", Target::none}}});
}

// The same menu figures stand beside two floors in turn, so their keys recur here with a different
// floor key. Target::paintedLimit is the one target whose limit comes from the caller of
// printTable: printFontSet passes 0.6 with 1000 fonts or more and 1.0 otherwise. The private
// memory is judged beside floor_bare alone, at 1.5 times: a floor of 4.00 MiB allows 6.00.
Section honestFloors() {
    return {
        "Menu against the honest floors (floor_bare: no text; floor_label: one label, its font "
        "loaded before it maps)",
        {{"exec → painted (floor_label)", "ms", "menu.painted", "floorLabel.painted",
          Target::paintedLimit},
         {"CPU, exec → painted (floor_label)", "ms", "menu.paintCpu", "floorLabel.paintCpu",
          Target::none},
         {"exec → painted (floor_bare)", "ms", "menu.painted", "floorBare.painted", Target::none},
         {"private (anonymous), idle (floor_bare)", "MiB", "menu.anon", "floorBare.anon",
          Target::ratio150},
         {"RSS, idle (floor_bare)", "MiB", "menu.rss", "floorBare.rss", Target::none},
         {"private (anonymous), idle (floor_label)", "MiB", "menu.anon", "floorLabel.anon",
          Target::none},
         {"RSS, idle (floor_label)", "MiB", "menu.rss", "floorLabel.rss", Target::none}}};
}

// Sets the menu's figures beside a third floor. Start-up times, CPU and wake-ups carry no target
// here; what is judged is resident memory, private memory (at most 1.05 times the floor's) and the
// absence of repaints.
Section menu() {
    return {
        "Menu (floor: floor_menu, which maps before it loads its fonts)",
        // Mapped earlier would only stand unpainted: what counts is painted.
        {{"exec → mapped", "ms", "menu.mapped", "floorMenu.mapped", Target::none},
         {"exec → painted", "ms", "menu.painted", "floorMenu.painted", Target::none},
         {"CPU, exec → painted", "ms", "menu.paintCpu", "floorMenu.paintCpu", Target::none},
         {"RSS, idle", "MiB", "menu.rss", "floorMenu.rss", Target::ratio125},
         {"private (anonymous), idle", "MiB", "menu.anon", "floorMenu.anon", Target::ratio105},
         {"CPU, idle (utime+stime)", "ms/s", "menu.cpuTicks", "floorMenu.cpuTicks", Target::none},
         {"CPU, idle (schedstat)", "ms/s", "menu.cpuRun", "floorMenu.cpuRun", Target::none},
         {"wake-ups, idle", "/s", "menu.wakeups", "floorMenu.wakeups", Target::none},
         {"repaints, idle", "/s", "menu.repaints", "floorMenu.repaints", Target::zero},
         {"X server CPU, idle", "ms/s", "menu.server", "floorMenu.server", Target::none}}};
}

// One section for each phase of each screen. The placing sections begin with the opening of the
// window, since that click leads to them; the game sections leave it out, and the private memory
// with it. The computer's answer exists only against the PC, and its target is a spread over 0 to
// 150 ms, not an upper limit. A cell or shot is held to one frame by its median, while the Štart
// rows go by their slowest value.
std::vector<Section> gameScreens() {
    return {
        {"Hráč vs. PC, placing (floor: floor_game)",
         joined({opened("pc"),
                 atRest("pc", true),
                 {{"cell click → first damage", "ms", "pc.cell", "", Target::frame},
                  {"third ship → Štart painted", "ms", "pc.start", "", Target::tenMs}}})},
        {"Hráč vs. PC, a game waiting for the player's shot (floor: floor_game)",
         joined({atRest("pcGame", false),
                 {{"shot → cell painted", "ms", "pc.shot", "", Target::frame},
                  {"shot → the computer's answer painted", "ms", "pc.answer", "",
                   Target::spread150}}})},
        {"Hráč vs. hráč, placing (floor: floor_game)",
         joined({opened("2p"),
                 atRest("2p", true),
                 {{"cell click → first damage", "ms", "2p.cell", "", Target::frame},
                  {"sixth ship → Štart painted", "ms", "2p.start", "", Target::tenMs}}})},
        {"Hráč vs. hráč, a game waiting for player 1's shot (floor: floor_game)",
         joined({atRest("2pGame", false),
                 {{"shot → cell painted", "ms", "2p.shot", "", Target::frame}}})},
    };
}

// Every row has the same floor figure, floor_label's own wait between map and paint. The limit is
// a sum and not a ratio: if the floor's median is 0.5 ms, a window may take up to 1.5 ms.
Section unpainted() {
    // Target is a parameter because the last two rows are floors themselves, put in the game's
    // column to be compared and not judged.
    const auto row = [](const std::string& label, const std::string& key, Target target) {
        return Row{label, "ms", key + ".unpainted", "floorLabel.unpainted", target};
    };
    return {"Unpainted after mapping: from MapNotify to the first damage (floor: floor_label)",
            {row("menu", "menu", Target::floorPlus1ms),
             row("About box", "about", Target::floorPlus1ms),
             row("Hráč vs. PC", "pc", Target::floorPlus1ms),
             row("Hráč vs. hráč", "2p", Target::floorPlus1ms),
             row("message box", "box", Target::floorPlus1ms),
             row("floor_menu (beside: floor_label)", "floorMenu", Target::none),
             row("floor_bare (beside: floor_label)", "floorBare", Target::none)}};
}

// The box's memory is held to the game's own state and not to a floor program: "box.before" takes
// the floor's place in the row for the closed box. With 5.00 MiB before, up to 5.10 MiB afterwards
// meets the 1.02 limit, so memory that stays behind shows. The cost of the open box has an
// absolute limit of less than 0.1 MiB.
Section messageBox() {
    return {
        "The \"System Info\" message box over the About box, private (anonymous) memory",
        {{"About box up, before the box", "MiB", "box.before", "", Target::none},
         {"message box up", "MiB", "box.during", "", Target::none},
         {"the box closed (beside: before it)", "MiB", "box.after", "box.before", Target::ratio102},
         {"what the open box costs", "MiB", "box.cost", "", Target::tenthMiB},
         {"About box: click → painted", "ms", "about.painted", "", Target::none},
         {"message box: click → painted", "ms", "box.painted", "", Target::none}}};
}

// A program's first window beside a floor's (in the vemo column: the program).
std::vector<Row> beside(const std::string& key, const std::string& floor, bool mapped,
                        bool unpainted) {
    // Compares any two key prefixes, so a floor can stand in the game's column as well. No row has
    // a target: these tables only put the figures into proportion.
    std::vector<Row> rows;
    // The two flags drop rows that a table does not show; the rest keep their order.
    if (mapped)
        rows.push_back({"exec → mapped", "ms", key + ".mapped", floor + ".mapped", Target::none});
    rows.push_back({"exec → painted", "ms", key + ".painted", floor + ".painted", Target::none});
    rows.push_back(
        {"CPU, exec → painted", "ms", key + ".paintCpu", floor + ".paintCpu", Target::none});
    if (unpainted)
        rows.push_back({"unpainted after mapping", "ms", key + ".unpainted", floor + ".unpainted",
                        Target::none});
    rows.push_back({"RSS, idle", "MiB", key + ".rss", floor + ".rss", Target::none});
    rows.push_back(
        {"private (anonymous), idle", "MiB", key + ".anon", floor + ".anon", Target::none});
    return rows;
}

} // namespace

// The order here is the order of the report. A new section needs keys that some run stores, since
// a key without values prints "-" and no verdict.
std::vector<Section> sections(const std::string& other) {
    std::vector<Section> all{honestFloors(), menu()};
    // The temporary list lives until the loop ends, so its sections can be moved out one by one.
    for (Section& s : gameScreens())
        all.push_back(std::move(s));
    all.push_back(unpainted());
    all.push_back(messageBox());
    all.push_back({"floor_label beside floor_bare (in the vemo column: floor_label)",
                   beside("floorLabel", "floorBare", true, false)});
    // Without another program the title is empty, and printTable passes over such a section. Its
    // rows are built all the same and are not shown.
    all.push_back({other.empty() ? std::string()
                                 : other + " beside floor_label (in the vemo column: " + other +
                                       "; its first window)",
                   beside("other", "floorLabel", false, true)});
    // Elsewhere floor_game serves only as a floor for screens at rest, so its start-up is listed
    // here, with no floor beside it.
    all.push_back({"floor_game itself",
                   {{"exec → mapped", "ms", "floorGame.mapped", "", Target::none},
                    {"exec → painted", "ms", "floorGame.painted", "", Target::none},
                    {"CPU, exec → painted", "ms", "floorGame.paintCpu", "", Target::none}}});
    return all;
}

} // namespace bench
