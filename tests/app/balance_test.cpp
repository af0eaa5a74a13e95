// The balance report: the table's figures from a set of runs, the verdicts under it, and one
// short report played for real in child processes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/balance.h"
#include "app/options.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

using Outcome = BalanceRun::Outcome;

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

TEST(BalanceTest, TheTableCountsWinsTimesLossesAndKillsPerMinute) {
    const std::vector<BalanceRun> runs = {
        run(1, false, Outcome::Won, 30, 4), run(1, false, Outcome::Won, 50, 4),
        run(1, false, Outcome::Won, 40, 4), run(1, true, Outcome::Lost, 60, 2, "player killed"),
        run(1, true, Outcome::Won, 70, 4),  run(1, true, Outcome::Lost, 30, 0, "time up"),
    };
    const std::vector<BalanceRow> rows = summarise(runs);
    ASSERT_EQ(rows.size(), 2u);
    const BalanceRow& careful = rows[0];
    EXPECT_FALSE(careful.mistakes);
    EXPECT_EQ(careful.runs, 3);
    EXPECT_EQ(careful.wins, 3);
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
    EXPECT_EQ(table.find("level 1:"), std::string::npos) << table;
}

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
    EXPECT_NE(table.find("level 3: won only by luck (1 of 3 careful runs)"), std::string::npos)
        << table;
    EXPECT_NE(table.find("1 undecided"), std::string::npos) << table;
    EXPECT_NE(table.find("level 4: cannot be lost"), std::string::npos) << table;
    EXPECT_EQ(table.find("level 2: cannot be lost"), std::string::npos) << table;
}

TEST(BalanceTest, AShortReportPlaysEveryLevelInChildProcesses) {
    TempFolder folder;
    AppOptions options;
    options.balanceRuns = 1;
    options.jobs = 2;
    options.dataDir = folder.path();
    std::ostringstream out;
    EXPECT_EQ(runBalance(options, out), 0) << out.str();
    const std::string table = out.str();
    EXPECT_NE(table.find("8 runs in"), std::string::npos) << table;
    for (const char* row :
         {"\n1     on foot", "\n2     boat driver", "\n3     gunner", "\n8     boat driver"})
        EXPECT_NE(table.find(row), std::string::npos) << row << '\n' << table;
    EXPECT_EQ(table.find("failed"), std::string::npos) << table;
}

// Whichever gun a child has chosen, careful play wins the levels played on foot.
TEST(BalanceTest, CarefulPlayWinsTheOnFootLevelsWithEveryGun) {
    for (int gun = 1; gun <= 3; ++gun) {
        for (int level : {1, 4, 7}) {
            SCOPED_TRACE("gun " + std::to_string(gun) + ", level " + std::to_string(level));
            TempFolder folder;
            AppOptions options;
            options.gun = gun;
            const BalanceRun r = playBalanceRun(options, level, 7u + static_cast<unsigned>(level),
                                                false, folder.path().string());
            EXPECT_EQ(r.outcome, BalanceRun::Outcome::Won) << r.cause;
        }
    }
}

}  // namespace
}  // namespace tw::test
