// The balance report: `tidewatch --balance N` plays each level N times under the autopilot,
// with a different seed each run and the autopilot's mistakes on every second run, and prints
// one table row per level and autopilot kind: how often it was won, how long the wins took
// against the level's clock, what lost the others, and the kills per minute of play.
//
// Runs go in parallel, one child process per run (each with its own runtime, singletons and a
// data folder of its own under a temporary folder), as many at once as `--jobs` (default: the
// machine's cores).
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tw {

struct AppOptions;

// What one run of one level came to.
struct BalanceRun {
    int level = 0;
    bool mistakes = false;
    enum class Outcome { Won, Lost, Undecided, Failed } outcome = Outcome::Failed;
    std::string cause;         // Lost: what lost it ("time up", "stranded on a sand bank", ...)
    double playSeconds = 0.0;  // game seconds from the start of play to the outcome
    int kills = 0;
    // Won: the share (0..1) of the player's hit points or health left at the win; -1 unknown.
    double healthLeft = -1.0;
};

// Plays one run in this process: `level` from a fresh store in `dataDir`, with `seed`, the
// autopilot with or without mistakes; ends at the outcome or after the level's time and a
// margin.
BalanceRun playBalanceRun(const AppOptions& base, int level, unsigned seed, bool mistakes,
                          const std::string& dataDir);

// One row of the table.
struct BalanceRow {
    int level = 0;
    bool mistakes = false;
    int runs = 0, wins = 0, failed = 0;
    std::vector<double> winSeconds;     // sorted
    std::map<std::string, int> losses;  // by cause; "undecided" for runs that ran out
    double playSeconds = 0.0;           // summed over the runs
    int kills = 0;                      // summed over the runs
    std::vector<double> healthLeft;     // of the wins whose health is known, sorted
};

std::vector<BalanceRow> summarise(const std::vector<BalanceRun>& runs);
// Prints the table and, under it, the levels that cannot be won, are won only by luck (fewer
// than half of the careful runs) or cannot be lost (no loss even with mistakes).
void printBalance(const std::vector<BalanceRow>& rows, std::ostream& out);

// The whole report for `options.balanceRuns` runs a level; the exit code.
int runBalance(const AppOptions& options, std::ostream& out);

}  // namespace tw
