/*
 * Shortens a score for the hiscore pages. Format divides it by 1000 until at most n_digits digits
 * stand before the point, then fills the remaining places with truncated decimals. Abbreviation
 * counts the same divisions in integers to pick the suffix, stopping at the three it has.
 */
#include "Scenes/Menu/blitz_score_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A score has at most ten digits: keeping more changes nothing.
constexpr int max_digits = 10;

int64_t PowerOfTen(int n)
{
    int64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

} // namespace

int BlitzScoreText::Digits() const { return std::clamp(n_digits, 1, max_digits); }

std::string BlitzScoreText::Format(int score) const
{
    const int n = Digits();
    const double limit = static_cast<double>(PowerOfTen(n));
    double p = score;
    while (p / limit >= 1.0)
        p /= 1000.0;
    double whole = 0.0;
    const double fraction = std::modf(p, &whole);
    std::string text = std::to_string(static_cast<int64_t>(whole));
    const int length = static_cast<int>(text.size());
    if (length < n && fraction != 0.0) {
        const int k = n - length;
        // The decimals are truncated and zero-padded to k places. With three digits, 1045 becomes
        // 1.045, k = 2, decimals 4, giving "1.04". When the decimals come to 0, no decimal point
        // is added.
        const auto decimals = static_cast<int64_t>(static_cast<double>(PowerOfTen(k)) * fraction);
        if (decimals != 0) {
            char digits[32];
            std::snprintf(digits, sizeof digits, "%0*lld", k, static_cast<long long>(decimals));
            text += decimal_point + digits;
        }
    }
    return text;
}

std::string BlitzScoreText::Abbreviation(int score) const
{
    const int64_t limit = PowerOfTen(Digits());
    int64_t value = score;
    size_t divisions = 0;
    while (value / limit != 0 && divisions < abbreviations.size()) {
        value /= 1000;
        ++divisions;
    }
    return divisions == 0 ? std::string() : abbreviations[divisions - 1];
}
