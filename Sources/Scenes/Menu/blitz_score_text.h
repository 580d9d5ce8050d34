#pragma once

#include <array>
#include <string>

// A blitz score shortened to a few digits and an abbreviation of thousands: with three digits,
// 12345 is "12.3" and "K", 1000000 is "1" and "M".
struct BlitzScoreText {
    // The digits a score keeps; from data, so anything below 1 counts as 1.
    int n_digits = 3;
    std::string decimal_point;
    // For one, two and three divisions by 1000.
    std::array<std::string, 3> abbreviations;

    std::string Format(int score) const;
    std::string Abbreviation(int score) const;

private:
    int Digits() const;
};
