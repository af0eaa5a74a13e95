// Key: the keys the game reads. Escape doubles as the phone's back key.
#pragma once

namespace tw {

enum class Key : int {
    Escape = 0,  // also the back key on phones
    Space = 1,
    Return = 2,
    LeftArrow = 3,
    RightArrow = 4,
    UpArrow = 5,
    DownArrow = 6,
    W = 7,
    A = 8,
    S = 9,
    D = 10,
    Q = 11,  // desktop tilt to the left
    E = 12,  // desktop tilt to the right
    P = 13,  // desktop pause
    J = 14,  // jump
    R = 15,  // the boat's bow up
    F = 16,  // the boat's bow down
    G = 17,  // the machine gun's weapon switch
};

inline constexpr int kKeyCount = 18;

}  // namespace tw
