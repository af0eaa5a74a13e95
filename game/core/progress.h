// What a child has won: which levels (stored under "levelsWon", one bit a level: level n is
// bit n - 1) and the guns that come with them. Every level is open from the start; winning
// any four different levels brings the second gun and winning all eight the third, each
// raising "gunNumber" (which the weapon selection's locks read) and never lowering it. A
// store from before "levelsWon" reads as nothing won yet.
//
//   const int gun = recordLevelWon(level);   // in the win sequence
//   if (gun > 0) showGunMessage();
#pragma once

namespace tw {

// Wins of different levels that bring gun `number` (2: 4, 3: all 8); 0 for gun 1 (there
// from the start) and for numbers that are no gun.
int winsForGun(int number);

// The guns that `levelsWonCount` different won levels bring: 1, 2 or 3.
int gunsForWins(int levelsWonCount);

// Whether `level` (1..kLevelCount) has been won; false for any other number.
bool levelWon(int level);

// How many different levels have been won (0..kLevelCount).
int levelsWonCount();

// Marks `level` won (a number that is no level changes nothing) and raises "gunNumber" to
// the guns the wins now bring when that is more than it holds. Returns the new gun count
// when it rose, else 0.
int recordLevelWon(int level);

// The stars of a win, 1 to 3: one for the win, one for keeping at least half the health, one
// for finishing with at least a third of the clock left. `healthLeft` and `clockLeft` are
// fractions (0..1) of the full health and of the level's clock.
int starsForWin(float healthLeft, float clockLeft);

// The most stars won on `level` (stored under "starsN" for level N), 0 before its first win
// and for a number that is no level.
int bestStars(int level);

// Keeps `stars` (clamped to 1..3) as the best of `level` when it beats what is stored.
void recordStars(int level, int stars);

// The lock's words over gun `number` ("Win 4 levels", "Win all 8 levels"); empty for gun 1.
const char* gunLockWords(int number);

}  // namespace tw
