/*
 * Plays each level repeatedly under the autopilot and turns the results into a table, verdicts on
 * the levels and the difficulty curve. runBalance lists the jobs and forks a child for each; the
 * child calls playBalanceRun and sends back one line of text, written by encode and read by
 * decode. The parent collects runs in the order the children end, so later steps must not depend
 * on that order. summarise groups them by level and autopilot kind, and both printBalance and
 * balanceCurve work from those rows.
 */
#include "app/balance.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/balance_curve.h"
#include "app/front_end.h"
#include "app/game_session.h"
#include "app/options.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/core/level_table.h"
#include "game/mission/mission_outcome.h"
#include "kits/shooter/health.h"
#include "kits/weapons/damage_receiver.h"

namespace tw {

namespace {

// Seconds a run may go on past the level's clock (the story, the outcome's delay); levels
// without a clock get kNoClockSeconds.
constexpr double kMarginSeconds = 60.0;
constexpr double kNoClockSeconds = 600.0;
// The autopilot's mistake rate on the runs with mistakes.
constexpr double kMistakeRate = 0.3;

// None and a value without a case of its own both reach the last line and print as a dash.
const char* modeName(ControlMode mode) {
    switch (mode) {
        case ControlMode::OnFoot:
            return "on foot";
        case ControlMode::BoatDriver:
            return "boat driver";
        case ControlMode::FirstPerson:
            return "gunner";
        case ControlMode::None:
            break;
    }
    return "-";
}

// A run's result as one line on the pipe from the child: outcome, seconds, kills, cause.
std::string encode(const BalanceRun& r) {
    // The cause goes last because it may hold spaces, while the numbers before it are split at
    // whitespace. A loss by the clock after 90 seconds with 7 kills travels as "1 90.000 7 -1.0000
    // time up", where 1 is Lost. The order of the fields must stay the same as in decode.
    char head[128];
    std::snprintf(head, sizeof head, "%d %.3f %d %.4f ", static_cast<int>(r.outcome), r.playSeconds,
                  r.kills, r.healthLeft);
    return head + r.cause + "\n";
}

// Level and autopilot kind come from the caller's job, not from the line, so a child that died
// without writing still counts against the right level: its empty line becomes a Failed run.
BalanceRun decode(const std::string& line, int level, bool mistakes) {
    BalanceRun r;
    r.level = level;
    r.mistakes = mistakes;
    std::istringstream in(line);
    int outcome = -1;
    // 0 and 3 are the first and last values of Outcome. A new outcome needs a wider range here,
    // else its runs are read as Failed.
    if (!(in >> outcome >> r.playSeconds >> r.kills >> r.healthLeft) || outcome < 0 ||
        outcome > 3) {
        r.outcome = BalanceRun::Outcome::Failed;
        return r;
    }
    r.outcome = static_cast<BalanceRun::Outcome>(outcome);
    in >> std::ws;
    // The space before the cause has been skipped by now, so the text can serve as a key in the
    // losses map. After a win nothing is left to read and the cause stays empty.
    std::getline(in, r.cause);
    return r;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

// The autopilot's mistake rate for a run.
void setAutopilotMistakes(AppOptions& options, double rate) {
    options.autopilotMistakes = rate;
}

// The share of the player's hit points or health left: of the first active object tagged
// "Player" that has either (the gun position, the driven boat, the gunner on foot), against
// `full`, what it had when play began; -1 when there is none.
double playerHealth(Runtime& runtime, double& full) {
    // A DamageReceiver is preferred to a Health on the same object. An object with neither leaves
    // `now` at -1 and the search goes on to the next one.
    for (const GameObject* g : runtime.findWithTag("Player")) {
        double now = -1.0;
        if (const auto* hp = g->getComponent<DamageReceiver>())
            now = hp->hitPoints;
        else if (const auto* h = g->getComponent<Health>())
            now = h->current();
        if (now < 0.0) continue;
        // `full` lives in the caller and is filled by the first positive reading, so later calls
        // measure against it: a first reading of 200 gives 1.0, a later one of 50 gives 0.25.
        if (full <= 0.0) full = now;
        return full > 0.0 ? std::max(0.0, now) / full : -1.0;
    }
    return -1.0;
}

}  // namespace

// Steps a headless session until the mission is decided or step() returns false; in that case the
// outcome set beforehand, Undecided, stands. The options are a copy of the caller's, so settings
// not replaced below, such as the gun, carry over into the run.
BalanceRun playBalanceRun(const AppOptions& base, int level, unsigned seed, bool mistakes,
                          const std::string& dataDir) {
    AppOptions o = base;
    o.balanceRuns = 0;
    o.headless = true;
    o.trace = false;
    o.offline = true;  // no feed or adverts from the network: the run depends on its seed only
    o.level = level;
    o.seed = seed;
    o.dataDir = dataDir;
    o.autopilot = true;
    setAutopilotMistakes(o, mistakes ? kMistakeRate : 0.0);
    const float clock = levelInfo(level).seconds;
    // A clock of 120 seconds gives a limit of 180; a level without a clock gets 600.
    o.maxSeconds = clock > 0.0f ? clock + kMarginSeconds : kNoClockSeconds;

    BalanceRun r;
    r.level = level;
    r.mistakes = mistakes;
    r.outcome = BalanceRun::Outcome::Undecided;
    std::ostringstream quiet;
    GameSession session(o, std::make_unique<HeadlessFrontEnd>(), quiet);
    double fullHealth = 0.0;
    double health = -1.0;
    while (session.step()) {
        const MissionOutcome& now = session.mission();
        if (!now.inMission) continue;
        r.kills = now.kills;
        // Health is read before the outcome is checked and only while in play, so a win reported
        // after play has stopped keeps the last reading from play.
        if (now.inPlay) health = playerHealth(session.runtime(), fullHealth);
        // The win is tested first: a step that reports both a win and a loss counts as won.
        if (now.won) {
            r.outcome = BalanceRun::Outcome::Won;
            r.healthLeft = health;
            break;
        }
        if (now.lost || now.timeUp) {
            r.outcome = BalanceRun::Outcome::Lost;
            // A cause named by the mission goes before the clock; "time up" is used only when
            // there is none.
            r.cause = now.lossCause ? now.lossCause : (now.timeUp ? "time up" : "unknown");
            break;
        }
        // Time is added after the outcome checks, so the step that decides the mission is not
        // counted, nor are steps of the mission outside play.
        if (now.inPlay) r.playSeconds += session.runtime().time().deltaTime();
    }
    return r;
}

// Goes through all runs once for each level and kind, so the rows come out by level, careful
// before mistakes, whatever order the runs arrived in.
std::vector<BalanceRow> summarise(const std::vector<BalanceRun>& runs) {
    std::vector<BalanceRow> rows;
    for (int level = 1; level <= kLevelCount; ++level) {
        for (bool mistakes : {false, true}) {
            BalanceRow row;
            row.level = level;
            row.mistakes = mistakes;
            for (const BalanceRun& r : runs) {
                if (r.level != level || r.mistakes != mistakes) continue;
                ++row.runs;
                switch (r.outcome) {
                    case BalanceRun::Outcome::Won:
                        ++row.wins;
                        row.winSeconds.push_back(r.playSeconds);
                        // A win with unknown health is left out here, so this list can be shorter
                        // than winSeconds and the two cannot be paired by index.
                        if (r.healthLeft >= 0.0) row.healthLeft.push_back(r.healthLeft);
                        break;
                    case BalanceRun::Outcome::Lost:
                        ++row.losses[r.cause];
                        break;
                    case BalanceRun::Outcome::Undecided:
                        ++row.losses["undecided"];
                        break;
                    case BalanceRun::Outcome::Failed:
                        ++row.failed;
                        // This goes on to the next run, past the two sums below: a failed run
                        // counts in `runs` and `failed` but adds no time or kills.
                        continue;
                }
                row.playSeconds += r.playSeconds;
                row.kills += r.kills;
            }
            // Readers of the rows rely on this order: the medians take the middle, the slowest win
            // is the last element and the least health the first.
            std::sort(row.winSeconds.begin(), row.winSeconds.end());
            std::sort(row.healthLeft.begin(), row.healthLeft.end());
            if (row.runs > 0) rows.push_back(std::move(row));
        }
    }
    return rows;
}

void printBalance(const std::vector<BalanceRow>& rows, std::ostream& out) {
    char line[512];
    // The column widths here and in the row format below belong together; change both or the
    // columns no longer line up.
    std::snprintf(line, sizeof line, "%-5s %-11s %-8s %5s %6s %8s %8s %6s %9s  %s\n", "level",
                  "mode", "autopilot", "runs", "won", "median", "slowest", "clock", "kills/min",
                  "losses");
    out << line;
    for (const BalanceRow& r : rows) {
        const LevelInfo& info = levelInfo(r.level);
        std::string median = "-", slowest = "-";
        if (!r.winSeconds.empty()) {
            // With wins of 40, 50, 60 and 80 seconds the median is 55, the mean of the middle two,
            // and the slowest is 80.
            const std::size_t n = r.winSeconds.size();
            median = seconds(n % 2 ? r.winSeconds[n / 2]
                                   : (r.winSeconds[n / 2 - 1] + r.winSeconds[n / 2]) / 2);
            slowest = seconds(r.winSeconds.back());
        }
        std::string losses;
        for (const auto& [cause, count] : r.losses)
            losses += (losses.empty() ? "" : ", ") + std::to_string(count) + " " + cause;
        if (r.failed) losses += (losses.empty() ? "" : ", ") + std::to_string(r.failed) + " failed";
        if (losses.empty()) losses = "none";
        // 30 kills in 120 seconds of play come to 15.0 a minute. A row without play time shows 0
        // instead of dividing by zero.
        const double perMinute = r.playSeconds > 0 ? r.kills / (r.playSeconds / 60.0) : 0.0;
        char won[16];
        // Whole-number division drops the fraction: 2 wins in 3 runs print as 66%. Failed runs are
        // part of this divisor but not of the one in balanceCurve, so the two rates can differ.
        std::snprintf(won, sizeof won, "%d%%", r.runs ? 100 * r.wins / r.runs : 0);
        std::snprintf(line, sizeof line, "%-5d %-11s %-8s %5d %6s %8s %8s %6s %9.1f  %s\n", r.level,
                      modeName(info.mode), r.mistakes ? "mistakes" : "careful", r.runs, won,
                      median.c_str(), slowest.c_str(),
                      info.seconds > 0 ? seconds(info.seconds).c_str() : "none", perMinute,
                      losses.c_str());
        out << line;
    }
    out << '\n';
    for (int level = 1; level <= kLevelCount; ++level) {
        // Failed runs are taken off these counts, as they say nothing about the level. Of the
        // rest, a run that was not won counts as lost, undecided ones included.
        int wins = 0, careful = 0, carefulWins = 0, losses = 0, runs = 0;
        for (const BalanceRow& r : rows) {
            if (r.level != level) continue;
            runs += r.runs - r.failed;
            wins += r.wins;
            losses += r.runs - r.failed - r.wins;
            if (!r.mistakes) {
                careful += r.runs - r.failed;
                carefulWins += r.wins;
            }
        }
        if (runs == 0) continue;
        // The first verdict rests on both kinds of run, the second on the careful ones alone: of
        // 10 careful runs, 4 wins are luck (8 < 10) and 5 are not.
        if (wins == 0)
            out << "level " << level << ": cannot be won\n";
        else if (careful > 0 && 2 * carefulWins < careful)
            out << "level " << level << ": won only by luck (" << carefulWins << " of " << careful
                << " careful runs)\n";
        if (losses == 0) out << "level " << level << ": cannot be lost\n";
    }
}

// Keeps up to `parallel` children going: the inner loop fills the free places, then the parent
// waits for one child to end, takes its result and goes round again.
int runBalance(const AppOptions& options, std::ostream& out) {
    struct Job {
        int level;
        unsigned seed;
        bool mistakes;
    };
    std::vector<Job> jobs;
    for (int level = 1; level <= kLevelCount; ++level) {
        // Seed 7 gives run 2 of level 3 the seed 3009. Levels share no seeds up to 1000 runs each.
        // Odd runs make mistakes, so a single run a level is a careful one.
        for (int i = 0; i < options.balanceRuns; ++i)
            jobs.push_back(
                {level, options.seed + 1000u * level + static_cast<unsigned>(i), i % 2 == 1});
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tidewatch-balance-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so the pattern must be a
    // writable string and is turned into `root` only afterwards.
    if (!mkdtemp(pattern.data())) {
        std::cerr << "tidewatch: cannot make a temporary folder for the balance runs\n";
        return kExitFailed;
    }
    const std::filesystem::path root = pattern;
    // hardware_concurrency may return 0 when the number is unknown; at least one child must be
    // allowed, else the loop could start none.
    const int parallel = options.jobs > 0
                             ? options.jobs
                             : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    // `fd` is the read end of the child's pipe, which the parent closes after reading; `job` is an
    // index into `jobs`.
    struct Child {
        pid_t pid;
        int fd;
        std::size_t job;
    };
    std::vector<Child> children;
    std::vector<BalanceRun> runs;
    std::size_t next = 0;
    const auto started = std::chrono::steady_clock::now();
    // Emptied before the first fork, so that no child inherits a copy of unwritten text that could
    // come out twice.
    out.flush();
    std::fflush(nullptr);
    while (next < jobs.size() || !children.empty()) {
        while (next < jobs.size() && static_cast<int>(children.size()) < parallel) {
            const Job& job = jobs[next];
            const std::string dir = (root / ("run-" + std::to_string(next))).string();
            std::filesystem::create_directory(dir);
            int fds[2];
            // When a pipe or a process cannot be had, `next` stays where it is and the same job is
            // tried again after a running child has ended. Its folder then exists already, which
            // create_directory accepts.
            if (pipe(fds) != 0) break;
            const pid_t pid = fork();
            if (pid == 0) {
                // The child: one run, its result on the pipe, and out without the parent's
                // exit handlers or buffers.
                close(fds[0]);
                const std::string line =
                    encode(playBalanceRun(options, job.level, job.seed, job.mistakes, dir));
                const ssize_t written = write(fds[1], line.data(), line.size());
                _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
            }
            // The parent has to give up its write end, else the read loop below would never meet
            // the end of the data. Closing it at once also keeps later children from inheriting
            // it.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                break;
            }
            children.push_back({pid, fds[0], next});
            ++next;
        }
        if (children.empty()) break;  // could not start any
        int status = 0;
        // The child has ended before its pipe is read. This works because a short line fits into
        // the pipe's buffer and the child's write does not block; a much longer result would have
        // to be read while the child still runs.
        const pid_t done = wait(&status);
        if (done < 0) break;
        auto it = std::find_if(children.begin(), children.end(),
                               [&](const Child& c) { return c.pid == done; });
        if (it == children.end()) continue;
        std::string line;
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(it->fd, buffer, sizeof buffer)) > 0)
            line.append(buffer, static_cast<std::size_t>(n));
        close(it->fd);
        const Job& job = jobs[it->job];
        runs.push_back(decode(line, job.level, job.mistakes));
        children.erase(it);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::error_code ec;
    // With an error code this call reports trouble instead of throwing, so a folder that cannot be
    // removed does not cost the report.
    std::filesystem::remove_all(root, ec);

    out << "Balance: " << options.balanceRuns << " runs a level (mistakes at " << kMistakeRate
        << " on every second run)"
        << (options.gun > 0 ? ", gun " + std::to_string(options.gun) : std::string()) << ", "
        << runs.size() << " runs in " << seconds(wall) << " s on " << parallel << " processes\n\n";
    const std::vector<BalanceRow> rows = summarise(runs);
    printBalance(rows, out);
    const std::vector<CurvePoint> curve = balanceCurve(rows);
    printCurve(curve, out);
    if (!options.balancePlot.empty()) {
        std::ofstream plot(options.balancePlot);
        plot << curveSvg(curve);
        // Flushing before the check brings out write errors that would otherwise stay hidden in
        // the buffer; a file that could not be opened fails here too.
        if (!plot.flush()) {
            std::cerr << "tidewatch: cannot write the curve to " << options.balancePlot << '\n';
            return kExitFailed;
        }
        out << "The curve is drawn in " << options.balancePlot.string() << '\n';
    }
    // `runs` falls short only when jobs were not started or not collected. A run decoded as Failed
    // is in it and does not change the exit code.
    return runs.size() == jobs.size() ? 0 : kExitFailed;
}

}  // namespace tw
