// The pieces of C++20 that the browser build's standard library (emscripten 3.1.6's libc++ 13)
// lacks and the game uses, each only where the library lacks it: std::bit_cast, and
// std::to_chars for a float in its shortest form. Included before every C++ file of the browser
// build (cmake/TidewatchWeb.cmake); the desktop build never sees it.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {
// The shortest digits that read back as the same float, written plainly ("100", "0.25") or with
// an exponent ("1e+20"), whichever is shorter (plainly on a tie), as C++17's to_chars does.
inline to_chars_result to_chars(char* first, char* last, float value) {
    char digits[32];
    if (value != value || value - value != 0.0f) {  // nan and the infinities
        const int n = std::snprintf(digits, sizeof digits, "%g", static_cast<double>(value));
        if (n < 0 || n > last - first) return {last, errc::value_too_large};
        std::memcpy(first, digits, static_cast<size_t>(n));
        return {first + n, errc()};
    }
    int precision = 1;
    for (; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(digits, nullptr) == value) break;
    }
    // digits: [-]d[.ddd]e±XX
    const bool negative = digits[0] == '-';
    const char* p = digits + (negative ? 1 : 0);
    char mantissa[16];
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') mantissa[count++] = *p;
    }
    const int exponent = std::atoi(p + 1);
    char plain[64];
    int plainLength = 0;
    if (negative) plain[plainLength++] = '-';
    if (exponent < 0) {
        plain[plainLength++] = '0';
        plain[plainLength++] = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            plain[plainLength++] = '0';
        for (int i = 0; i < count; ++i)
            plain[plainLength++] = mantissa[i];
    } else if (exponent >= count - 1) {
        // A whole number: every digit of its exact value, as the standard's to_chars writes it.
        plainLength = std::snprintf(plain, sizeof plain, "%.0f", static_cast<double>(value));
    } else {
        for (int i = 0; i < count; ++i) {
            if (i == exponent + 1) plain[plainLength++] = '.';
            plain[plainLength++] = mantissa[i];
        }
    }
    char scientific[32];
    int scientificLength = 0;
    if (negative) scientific[scientificLength++] = '-';
    scientific[scientificLength++] = mantissa[0];
    if (count > 1) {
        scientific[scientificLength++] = '.';
        for (int i = 1; i < count; ++i)
            scientific[scientificLength++] = mantissa[i];
    }
    scientificLength +=
        std::snprintf(scientific + scientificLength, 8, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
    const bool usePlain = plainLength <= scientificLength;
    const char* chosen = usePlain ? plain : scientific;
    const int length = usePlain ? plainLength : scientificLength;
    if (length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, chosen, static_cast<size_t>(length));
    return {first + length, errc()};
}
}  // namespace std
#endif
