// The balance report: the table's figures from a set of runs, the verdicts under it, and one
// short report played for real in child processes; the difficulty curve, where it breaks, and
// its picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance.h"
#include "app/balance_curve.h"
#include "app/options.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

using Outcome = BalanceRun::Outcome;

// Builds one finished run by hand, so the report can be checked without playing the game. The
// health left is not set here and keeps its default; a test that needs it sets it on the result,
// as tenRuns does for its wins.
BalanceRun run(int level, bool mistakes, Outcome outcome, double seconds, int kills,
               std::string cause = {}) {
    BalanceRun r;
    r.level = level;
    r.mistakes = mistakes;
    r.outcome = outcome;
    r.playSeconds = seconds;
    r.kills = kills;
    r.cause = std::move(cause);
    return r;
}

// The whole path from runs to printed text: summarise groups the runs by level and by whether
// mistakes were on, and printBalance turns the groups into the table and the verdicts under it.
TEST(BalanceTest, TheTableCountsWinsTimesLossesAndKillsPerMinute) {
    const std::vector<BalanceRun> runs = {
        run(1, false, Outcome::Won, 30, 4), run(1, false, Outcome::Won, 50, 4),
        run(1, false, Outcome::Won, 40, 4), run(1, true, Outcome::Lost, 60, 2, "player killed"),
        run(1, true, Outcome::Won, 70, 4),  run(1, true, Outcome::Lost, 30, 0, "time up"),
    };
    const std::vector<BalanceRow> rows = summarise(runs);
    // Six runs of one level give two rows, careful play first. This is an ASSERT because the lines
    // below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    const BalanceRow& careful = rows[0];
    EXPECT_FALSE(careful.mistakes);
    EXPECT_EQ(careful.runs, 3);
    EXPECT_EQ(careful.wins, 3);
    // The wins were given as 30, 50, 40, so this also holds summarise to sorting the times.
    EXPECT_EQ(careful.winSeconds, (std::vector<double>{30, 40, 50}));
    EXPECT_EQ(careful.kills, 12);
    const BalanceRow& mistakes = rows[1];
    EXPECT_EQ(mistakes.wins, 1);
    EXPECT_EQ(mistakes.losses.at("player killed"), 1);
    EXPECT_EQ(mistakes.losses.at("time up"), 1);

    std::ostringstream out;
    printBalance(rows, out);
    const std::string table = out.str();
    // 12 kills in 120 s of play.
    EXPECT_NE(table.find("careful      3   100%     40.0     50.0  240.0       6.0  none"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("1 player killed, 1 time up"), std::string::npos) << table;
    // A verdict line starts with the level and a colon. Level 1 earns none: careful play won 3 of
    // 3, and play with mistakes lost 2 of 3, so it can be both won and lost.
    EXPECT_EQ(table.find("level 1:"), std::string::npos) << table;
}

// Each verdict gets a level whose runs call for it, and all go through one report, so a verdict
// put on the wrong level shows up too.
TEST(BalanceTest, LevelsThatCannotBeWonAreWonByLuckOrCannotBeLostAreNamed) {
    const std::vector<BalanceRun> runs = {
        // 2: never won; 3: one careful win in three; 4: never lost, mistakes or not.
        run(2, false, Outcome::Lost, 300, 0, "time up"),
        run(2, true, Outcome::Lost, 100, 0, "stranded on a sand bank"),
        run(3, false, Outcome::Won, 100, 3),
        run(3, false, Outcome::Lost, 100, 0, "time up"),
        run(3, false, Outcome::Undecided, 100, 0),
        run(3, true, Outcome::Lost, 100, 0, "time up"),
        run(4, false, Outcome::Won, 100, 3),
        run(4, true, Outcome::Won, 100, 3),
    };
    std::ostringstream out;
    printBalance(summarise(runs), out);
    const std::string table = out.str();
    EXPECT_NE(table.find("level 2: cannot be won"), std::string::npos) << table;
    // The undecided run counts among the three careful runs, though it is neither a win nor a
    // loss; leaving it out would print 1 of 2.
    EXPECT_NE(table.find("level 3: won only by luck (1 of 3 careful runs)"), std::string::npos)
        << table;
    EXPECT_NE(table.find("1 undecided"), std::string::npos) << table;
    EXPECT_NE(table.find("level 4: cannot be lost"), std::string::npos) << table;
    // A level nobody wins must not also be called impossible to lose: both of its runs were
    // losses.
    EXPECT_EQ(table.find("level 2: cannot be lost"), std::string::npos) << table;
}

// Ten runs of `level`, with or without mistakes, `won` of them won in `seconds` each with
// `health` left.
std::vector<BalanceRun> tenRuns(int level, bool mistakes, int won, double seconds,
                                double health = 0.6) {
    std::vector<BalanceRun> runs;
    for (int i = 0; i < 10; ++i) {
        // The first `won` runs are the wins, so won = 7 gives seven wins and three losses, a rate
        // of 70%. With ten runs each win is worth 10 points, and the rates the curve tests expect
        // are therefore multiples of ten.
        runs.push_back(i < won ? run(level, mistakes, Outcome::Won, seconds, 3)
                               : run(level, mistakes, Outcome::Lost, seconds, 0, "time up"));
        // Only wins are given a health; losses keep the default.
        if (i < won) runs.back().healthLeft = health;
    }
    return runs;
}

// Runs for a whole curve: twenty for each of the levels 1 to 8, ten with mistakes and ten careful.
// Each vector must hold at least eight entries, level 1 first, as they are indexed without a
// check. `gunnerHealth` goes to the careful wins of every level, not just the machine-gun ones.
std::vector<BalanceRun> curveOf(const std::vector<int>& mistakeWins,
                                const std::vector<int>& carefulWins,
                                const std::vector<double>& carefulSeconds,
                                double gunnerHealth = 0.6) {
    std::vector<BalanceRun> runs;
    for (int level = 1; level <= 8; ++level) {
        const auto i = static_cast<std::size_t>(level - 1);
        // Wins with mistakes take a fixed 100 s and keep the default health, so a case varies only
        // their number.
        for (const BalanceRun& r : tenRuns(level, true, mistakeWins[i], 100.0))
            runs.push_back(r);
        for (const BalanceRun& r :
             tenRuns(level, false, carefulWins[i], carefulSeconds[i], gunnerHealth))
            runs.push_back(r);
    }
    return runs;
}

// Each case lists win counts out of ten and the exact complaints they must cause. In the second,
// level 2 is won 7 times and level 3 9 times, so the rate climbs from 70% to 90%, the 20 points
// reported. In the last, every level's careful wins end with 0.19 health, yet only levels 3 and 6
// may be named.
TEST(BalanceTest, TheCurveSaysWhereItBreaksTheRisingDifficulty) {
    const std::vector<double> timely(8, 60.0);
    struct Case {
        const char* what;
        std::vector<int> mistakeWins, carefulWins;
        std::vector<double> carefulSeconds;
        std::vector<std::string> breaks;  // each found in one line, in this order
        double gunnerHealth = 0.6;        // left to every careful win
    } cases[] = {
        {"a curve that keeps to the aim",
         {10, 9, 9, 8, 8, 7, 7, 7},
         std::vector<int>(8, 10),
         timely,
         {}},
        {"level 1 too hard, level 8 too easy, a step up of 20 points",
         {8, 7, 9, 8, 8, 8, 8, 8},
         std::vector<int>(8, 10),
         timely,
         {"level 1: won 80% with mistakes (aim: 90% or more)",
          "level 3: 20 points easier than level 2 (aim: at most 10)",
          "level 8: won 80% with mistakes (aim: 60-75%)"}},
        {"careful play lost, over too soon and too long",
         {10, 9, 9, 8, 8, 7, 7, 6},
         {10, 10, 10, 10, 7, 10, 10, 10},
         {60, 60, 60, 60, 60, 200, 13, 60},
         {"level 5: careful play won 70% (aim: every run)",
          "level 6: careful play takes 200 s (aim: 30 s to 180 s)",
          "level 7: careful play takes 13 s (aim: 30 s to 180 s)"}},
        {"a careful gunner badly hurt on the machine-gun levels",
         {10, 9, 9, 8, 8, 7, 7, 7},
         std::vector<int>(8, 10),
         timely,
         {"level 3: a careful gunner ends with 19% health (aim: 50% or more)",
          "level 6: a careful gunner ends with 19% health (aim: 50% or more)"},
         0.19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CurvePoint> curve = balanceCurve(
            summarise(curveOf(c.mistakeWins, c.carefulWins, c.carefulSeconds, c.gunnerHealth)));
        ASSERT_EQ(curve.size(), 8u);
        // Comparing the whole list also catches an extra complaint or a changed order, which
        // searching the printed text below would miss.
        EXPECT_EQ(curveBreaks(curve), c.breaks);
        std::ostringstream out;
        printCurve(curve, out);
        const std::string text = out.str();
        // An empty list must print the line of praise, any other the heading over the breaks.
        EXPECT_NE(text.find(c.breaks.empty() ? "keeps to its aim" : "Where the curve breaks"),
                  std::string::npos)
            << text;
        for (const std::string& b : c.breaks)
            EXPECT_NE(text.find(b), std::string::npos) << text;
    }
}

TEST(BalanceTest, TheCurveIsDrawnWithBothRatesAndTheTimes) {
    // Level 8 alone gets a careful time of 180 s, so its bar differs in height from the other
    // seven.
    const std::vector<CurvePoint> curve = balanceCurve(summarise(curveOf(
        {10, 9, 9, 8, 8, 7, 7, 7}, std::vector<int>(8, 10), {60, 60, 60, 60, 60, 60, 60, 180})));
    const std::string svg = curveSvg(curve);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the tag.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << svg;
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // Two lines, a dot a level on each: careful at the top (100 %, y 50), mistakes on level 8
    // at 70 % (y 137); the level-8 bar is half the 360 s clock high.
    std::size_t lines = 0, dots = 0;
    for (std::size_t at = svg.find("<path"); at != std::string::npos;
         at = svg.find("<path", at + 1))
        ++lines;
    for (std::size_t at = svg.find("<circle"); at != std::string::npos;
         at = svg.find("<circle", at + 1))
        ++dots;
    EXPECT_EQ(lines, 2u);
    // Eight levels on each of two lines.
    EXPECT_EQ(dots, 16u);
    // A comma before and an L after pin the number to the y of a point that has another point
    // following it.
    EXPECT_NE(svg.find(",50.0 L"), std::string::npos) << svg;
    // The scale follows from the two heights: 100% lies at y 50 and 70% at 137, so 30 points take
    // 87 units and the full height is 290. The closing quote makes this the last point of its
    // path.
    EXPECT_NE(svg.find(",137.0\"/>"), std::string::npos) << "the last point of a line" << svg;
    // Half of the 290 units is 145, for 180 s of a 360 s clock.
    EXPECT_NE(svg.find("height=\"145.0\" fill=\"#c8d6e5\""), std::string::npos) << svg;
    for (const char* words : {"won, careful", "won, with mistakes", "share of the clock"})
        EXPECT_NE(svg.find(words), std::string::npos) << words;
}

// The one test here that goes through runBalance itself: playing, table, curve and picture file.
// It checks the shape of the report and not who won, as a single run a level says little about
// balance.
TEST(BalanceTest, AShortReportPlaysEveryLevelInChildProcesses) {
    TempFolder folder;
    AppOptions options;
    options.balanceRuns = 1;
    options.jobs = 2;
    options.dataDir = folder.path();
    options.balancePlot = folder.path() / "curve.svg";
    std::ostringstream out;
    EXPECT_EQ(runBalance(options, out), 0) << out.str();
    const std::string table = out.str();
    EXPECT_NE(table.find("The curve (won with mistakes"), std::string::npos) << table;
    // Read only after runBalance has returned. If the file was never written, the string stays
    // empty and the search for the closing tag fails.
    std::ifstream plot(options.balancePlot);
    const std::string svg{std::istreambuf_iterator<char>(plot), {}};
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << "no curve drawn";
    EXPECT_NE(table.find("8 runs in"), std::string::npos) << table;
    // The leading line break ties each level number to the start of a table row, so the same digit
    // elsewhere cannot match.
    for (const char* row :
         {"\n1     on foot", "\n2     boat driver", "\n3     gunner", "\n8     boat driver"})
        EXPECT_NE(table.find(row), std::string::npos) << row << '\n' << table;
    EXPECT_EQ(table.find("failed"), std::string::npos) << table;
}

// Whichever gun a child has chosen, careful play wins the levels played on foot.
TEST(BalanceTest, CarefulPlayWinsTheOnFootLevelsWithEveryGun) {
    for (int gun = 1; gun <= 3; ++gun) {
        // The seed depends on the level alone (8, 11 and 14), so for a given level the three guns
        // meet the same seed and only the gun differs. Each run has a fresh folder, so nothing
        // saved by one can help the next.
        for (int level : {1, 4, 7}) {
            SCOPED_TRACE("gun " + std::to_string(gun) + ", level " + std::to_string(level));
            TempFolder folder;
            AppOptions options;
            options.gun = gun;
            const BalanceRun r = playBalanceRun(options, level, 7u + static_cast<unsigned>(level),
                                                false, folder.path().string());
            // EXPECT lets the remaining pairs of gun and level play on after a loss, so one pass
            // shows all that fail, each with its cause.
            EXPECT_EQ(r.outcome, BalanceRun::Outcome::Won) << r.cause;
        }
    }
}

}  // namespace
}  // namespace tw::test
