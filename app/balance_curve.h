// The difficulty curve of the balance report: for each level, how often the autopilot wins it
// with mistakes and without, and how long careful play takes against the level's clock; where
// the curve breaks the shape the game aims for; and the curve drawn as an SVG picture
// (`tidewatch --balance N --plot FILE`).
//
// The aim: with mistakes the win rate falls step by step from at least 90 % on level 1 to
// 60–75 % on level 8, never rising more than 10 points from one level to the next; careful play
// wins every level, and the careful gunner at the machine gun ends with half its health or
// more; careful play takes 30 s to 3 minutes on every level.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/balance.h"

namespace tw {

struct CurvePoint {
    int level = 0;
    double carefulWins = 0.0;   // 0..100, % of the careful runs won
    double mistakeWins = 0.0;   // 0..100, % of the runs with mistakes won
    double carefulMedian = -1;  // seconds of play of the careful wins; -1: none won
    double clock = 0.0;         // the level's clock in seconds; 0: none
    // Careful wins: the least and the median share (0..100) of the player's health left; -1
    // unknown.
    double carefulHealthLeast = -1, carefulHealthMedian = -1;
};

// The curve of the levels that have rows (failed runs left out of the rates).
std::vector<CurvePoint> balanceCurve(const std::vector<BalanceRow>& rows);

// Where the curve breaks the aim, one line each ("level 2: 20 points harder than level 1 ...");
// empty when it keeps to it.
std::vector<std::string> curveBreaks(const std::vector<CurvePoint>& curve);

// Prints the curve (a line per level with a bar of the win rate with mistakes) and its breaks.
void printCurve(const std::vector<CurvePoint>& curve, std::ostream& out);

// The curve as an SVG document: win rate per level with and without mistakes (lines, left
// axis), and careful play's median time as a share of the level's clock (bars), with the
// aim's band on level 8.
std::string curveSvg(const std::vector<CurvePoint>& curve);

}  // namespace tw
