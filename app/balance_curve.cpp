/*
 * Turns the rows of the balance report into one point per level, checks the points against fixed
 * limits and shows them as text and as an SVG picture. balanceCurve comes first and folds a
 * level's careful row and its row with mistakes into one CurvePoint; curveBreaks, printCurve and
 * curveSvg only read those points. The rows' lists must already be sorted, as summarise leaves
 * them. Negative medians and health values mean unknown all the way through, and each reader tests
 * for them before use.
 */
#include "app/balance_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/core/level_table.h"

namespace tw {

namespace {

// The aim (see the header).
constexpr double kFirstLevelAtLeast = 90.0;
constexpr double kLastLevelFrom = 60.0;
constexpr double kLastLevelTo = 75.0;
// In percentage points between neighbouring levels, not a ratio.
constexpr double kLargestStepUp = 10.0;
// These two limits are seconds of play, compared with the median of the careful wins.
constexpr double kShortestCareful = 30.0;
constexpr double kLongestCareful = 180.0;
constexpr double kLeastGunnerHealth = 50.0;  // % left to a careful gunner (levels 3 and 6)

// Takes up to three doubles, so patterns may use only floating-point conversions; a whole number
// such as a level is converted and printed with %.0f. Arguments the pattern does not use are
// ignored.
std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Needs sorted input. 40, 50 and 90 give 50; 40, 50, 60 and 90 give 55. An empty list gives -1,
// the mark for unknown.
double median(const std::vector<double>& sorted) {
    const std::size_t n = sorted.size();
    if (n == 0) return -1.0;
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace

// The points come out in rising level order whatever the order of the rows, which the comparison
// of neighbours in curveBreaks needs.
std::vector<CurvePoint> balanceCurve(const std::vector<BalanceRow>& rows) {
    std::vector<CurvePoint> curve;
    for (int level = 1; level <= kLevelCount; ++level) {
        CurvePoint p;
        p.level = level;
        p.clock = levelInfo(level).seconds;
        bool any = false;
        for (const BalanceRow& r : rows) {
            if (r.level != level) continue;
            // With 20 runs, 2 of them failed, and 9 wins the rate is 9 of 18, or 50%. A row in
            // which every run failed is passed over, which also avoids dividing by zero.
            const int played = r.runs - r.failed;
            if (played <= 0) continue;
            any = true;
            const double rate = 100.0 * r.wins / played;
            if (r.mistakes) {
                p.mistakeWins = rate;
            } else {
                p.carefulWins = rate;
                p.carefulMedian = median(r.winSeconds);
                if (!r.healthLeft.empty()) {
                    // The list is sorted, so its first element is the least. The shares of 0 to 1
                    // become percentages here; without known health both fields keep their -1.
                    p.carefulHealthLeast = 100.0 * r.healthLeft.front();
                    p.carefulHealthMedian = 100.0 * median(r.healthLeft);
                }
            }
        }
        if (any) curve.push_back(p);
    }
    return curve;
}

// Each rule is tested on its own, so one level can add several lines.
std::vector<std::string> curveBreaks(const std::vector<CurvePoint>& curve) {
    std::vector<std::string> breaks;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const CurvePoint& p = curve[i];
        const std::string level = "level " + std::to_string(p.level) + ": ";
        if (p.level == 1 && p.mistakeWins < kFirstLevelAtLeast)
            breaks.push_back(level + format("won %.0f%% with mistakes (aim: %.0f%% or more)",
                                            p.mistakeWins, kFirstLevelAtLeast));
        // Both ends belong to the aim: 60% and 75% pass.
        if (p.level == kLevelCount &&
            (p.mistakeWins < kLastLevelFrom || p.mistakeWins > kLastLevelTo))
            breaks.push_back(level + format("won %.0f%% with mistakes (aim: %.0f-%.0f%%)",
                                            p.mistakeWins, kLastLevelFrom, kLastLevelTo));
        // Compares only levels that follow each other directly, as a level without played runs has
        // no point. From 70% to 85% is a step of 15 points and is reported; 70% to 80% is exactly
        // the limit and passes. A fall is not reported, however steep.
        if (i > 0 && curve[i - 1].level == p.level - 1 &&
            p.mistakeWins > curve[i - 1].mistakeWins + kLargestStepUp)
            breaks.push_back(level +
                             format("%.0f points easier than level %.0f (aim: at most %.0f)",
                                    p.mistakeWins - curve[i - 1].mistakeWins, curve[i - 1].level,
                                    kLargestStepUp));
        // One careful run that was not won is enough, be it lost or undecided.
        if (p.carefulWins < 100.0)
            breaks.push_back(level +
                             format("careful play won %.0f%% (aim: every run)", p.carefulWins));
        // Judged by the worst careful win, not the median, and only on levels played in first
        // person. Unknown health, -1, must be kept out, else it would count as below the limit.
        if (levelInfo(p.level).mode == ControlMode::FirstPerson && p.carefulHealthLeast >= 0.0 &&
            p.carefulHealthLeast < kLeastGunnerHealth)
            breaks.push_back(level + format("a careful gunner ends with %.0f%% health (aim: %.0f%% "
                                            "or more)",
                                            p.carefulHealthLeast, kLeastGunnerHealth));
        // Without careful wins the median is -1, which is not a short time, so the rule is
        // skipped.
        if (p.carefulMedian >= 0.0 &&
            (p.carefulMedian < kShortestCareful || p.carefulMedian > kLongestCareful))
            breaks.push_back(level + format("careful play takes %.0f s (aim: %.0f s to %.0f s)",
                                            p.carefulMedian, kShortestCareful, kLongestCareful));
    }
    return breaks;
}

void printCurve(const std::vector<CurvePoint>& curve, std::ostream& out) {
    out << "\nThe curve (won with mistakes, careful, careful median against the clock, careful\n"
           "health left):\n";
    for (const CurvePoint& p : curve) {
        // One mark for every 5 points, rounded: 72% gives 14 marks. The full 100% gives 20, which
        // just fills the column of the format below.
        const auto bar = static_cast<std::size_t>(std::lround(p.mistakeWins / 5.0));
        char line[200];
        const std::string health = p.carefulHealthMedian >= 0.0
                                       ? format(", health left %.0f%% (least %.0f%%)",
                                                p.carefulHealthMedian, p.carefulHealthLeast)
                                       : std::string();
        // The strings made inside this call live until the call has finished, so their c_str()
        // pointers are good for its length; they must not be stored for later use.
        std::snprintf(line, sizeof line,
                      "level %d  %-20s %4.0f%%  careful %4.0f%%  %6s s of %3.0f%s\n", p.level,
                      std::string(bar, '#').c_str(), p.mistakeWins, p.carefulWins,
                      p.carefulMedian >= 0.0 ? format("%.1f", p.carefulMedian).c_str() : "-",
                      p.clock, health.c_str());
        out << line;
    }
    const std::vector<std::string> breaks = curveBreaks(curve);
    if (breaks.empty()) {
        out << "The curve keeps to its aim.\n";
        return;
    }
    out << "Where the curve breaks:\n";
    for (const std::string& b : breaks)
        out << "  " << b << '\n';
}

// Builds the picture as text from back to front, since SVG paints later elements over earlier
// ones: grid, aim band, time bars, then the lines and dots. Moving a block changes what covers
// what.
std::string curveSvg(const std::vector<CurvePoint>& curve) {
    // The plot's box inside a 720 x 400 picture.
    constexpr double kLeft = 70, kRight = 690, kTop = 50, kBottom = 340;
    const double step = (kRight - kLeft) / kLevelCount;
    // Each level gets a column of equal width and is drawn at its centre. With 8 levels a column
    // is 77.5 wide and level 1 sits at 108.75.
    auto x = [&](int level) { return kLeft + step * (level - 0.5); };
    // SVG's y grows downwards, so higher percentages give smaller values: 0% is 340, 50% is 195,
    // 100% is 50. A rectangle therefore starts at its higher percentage, and its height is the
    // lower percentage's y minus the higher one's.
    auto y = [&](double percent) { return kBottom - (kBottom - kTop) * percent / 100.0; };
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"420\" "
         "viewBox=\"0 0 720 420\" font-family=\"sans-serif\" font-size=\"13\">\n"
      << "<rect width=\"720\" height=\"420\" fill=\"white\"/>\n"
      << "<text x=\"360\" y=\"28\" text-anchor=\"middle\" font-size=\"17\">"
         "Tidewatch: the difficulty curve</text>\n";
    // Grid and left axis.
    for (int percent = 0; percent <= 100; percent += 25) {
        s << format("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" ", kLeft, y(percent), kRight)
          << format("y2=\"%.1f\" stroke=\"#ddd\"/>\n", y(percent))
          << format("<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">", kLeft - 8, y(percent) + 4)
          << percent << "%</text>\n";
    }
    // The aim on the last level.
    s << format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" ", x(kLevelCount) - step / 2,
                y(kLastLevelTo), step)
      << format("height=\"%.1f\" fill=\"#ffe9b3\" stroke=\"none\"/>\n",
                y(kLastLevelFrom) - y(kLastLevelTo));
    // Careful play's median time against the clock, as bars.
    for (const CurvePoint& p : curve) {
        // Without a careful win or without a clock there is no share to draw, and a clock of 0
        // would be a divisor.
        if (p.carefulMedian < 0.0 || p.clock <= 0.0) continue;
        // A median of 45 seconds on a clock of 120 is 37.5%, a bar 108.75 high. The cap keeps a
        // longer time from growing out of the top of the plot.
        const double share = std::min(100.0, 100.0 * p.carefulMedian / p.clock);
        s << format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" ", x(p.level) - step * 0.2,
                    y(share), step * 0.4)
          << format("height=\"%.1f\" fill=\"#c8d6e5\" stroke=\"none\"/>\n", y(0) - y(share));
    }
    // The two rates, as lines with dots.
    struct Series {
        const char* colour;
        // A pointer to a member of CurvePoint, so the same loop draws either rate by reading it
        // with `.*`.
        double CurvePoint::*rate;
    };
    for (const Series& line : {Series{"#1e6fd9", &CurvePoint::carefulWins},
                               Series{"#e8590c", &CurvePoint::mistakeWins}}) {
        s << "<path fill=\"none\" stroke=\"" << line.colour << "\" stroke-width=\"3\" d=\"";
        for (std::size_t i = 0; i < curve.size(); ++i) {
            // The first point moves the pen and the others draw to it. A level without a point is
            // bridged by a straight line between its neighbours.
            s << (i == 0 ? "M" : " L")
              << format("%.1f,%.1f", x(curve[i].level), y(curve[i].*line.rate));
        }
        s << "\"/>\n";
        for (const CurvePoint& p : curve) {
            s << format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" ", x(p.level), y(p.*line.rate))
              << "fill=\"" << line.colour << "\"/>\n";
        }
    }
    // Labels every level, also those without a point, so that gaps in the curve can be seen.
    for (int level = 1; level <= kLevelCount; ++level) {
        s << format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">", x(level), kBottom + 20)
          << level << "</text>\n";
    }
    s << format("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">level</text>\n",
                (kLeft + kRight) / 2, kBottom + 38)
      << "<rect x=\"80\" y=\"396\" width=\"14\" height=\"4\" fill=\"#1e6fd9\"/>"
         "<text x=\"100\" y=\"402\">won, careful</text>\n"
      << "<rect x=\"210\" y=\"396\" width=\"14\" height=\"4\" fill=\"#e8590c\"/>"
         "<text x=\"230\" y=\"402\">won, with mistakes</text>\n"
      << "<rect x=\"380\" y=\"392\" width=\"14\" height=\"12\" fill=\"#c8d6e5\"/>"
         "<text x=\"400\" y=\"402\">careful median time, share of the clock</text>\n"
      << "</svg>\n";
    return s.str();
}

}  // namespace tw
