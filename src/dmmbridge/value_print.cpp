/*
 * Turns a measured value into text by testing the display limits first, then picking a prefix by
 * magnitude, scaling the number to it and appending prefix and unit. The two print functions
 * format into a local buffer and write that at the given position. Both formatters work on the
 * magnitude, except that a value without a unit keeps its sign, and both read InsulationCap at
 * each call.
 */
#include "dmmbridge/value_print.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/text.h"

std::uint8_t InsulationCap = 1;

namespace {

// An index k into prefix_texts stands for the factor 10^(3k - 12): 4 is 1, 5 is 1000.
constexpr int prefix_none = 4;  // p, n, µ, m, none, k, M, G, T
constexpr std::uint32_t prefix_texts[9] = {txt_mb_prefix_p, txt_mb_prefix_n,    txt_mb_prefix_u,
                                           txt_mb_m, 0,                  txt_mb_prefix_k,
                                           txt_mb_prefix_mega, txt_mb_prefix_g, txt_mb_letter_t};
constexpr int prefix_k = 5;
constexpr int prefix_g = 7;

std::uint32_t unit_text(Unit unit) {
    switch (unit) {
    case Unit::Ohm: return txt_mb_unit_ohm;
    case Unit::Farad: return txt_mb_unit_farad;
    case Unit::Volt: return txt_mb_unit_volt;
    case Unit::Ampere: return txt_mb_unit_ampere;
    // Kilometre needs only the metre's letter, as formatValue always gives it the k prefix.
    case Unit::Metre:
    case Unit::Kilometre: return txt_mb_m;
    default: return 0;
    }
}

// The buffer must already hold a terminated string; text that does not fit is cut.
void append(char* out, std::size_t size, const char* text) {
    const std::size_t used = std::strlen(out);
    if (used + 1 < size) std::snprintf(out + used, size - used, "%s", text);
}

void append_text(char* out, std::size_t size, std::uint32_t id) {
    if (id != 0) append(out, size, catalogue_text(id, language));
}

// The limits of the display, as numbers: "<0.01", ">20", ">999", "<10".
void limit(char* out, std::size_t size, const char* limit_text, int prefix, Unit unit) {
    out[0] = 0;
    append(out, size, limit_text);
    append_text(out, size, prefix_texts[prefix]);
    append_text(out, size, unit_text(unit));
}

void drop_trailing_point(char* number) {
    const std::size_t n = std::strlen(number);
    if (n > 0 && number[n - 1] == '.') number[n - 1] = 0;
}

void print_at(int x, std::uint8_t y, const char* text) {
    text_at(x, y);
    // Passed as an argument, the percent sign of a value is not read as a format.
    lcd_printf("%s", text);
}

}  // namespace

void formatValue(char* out, std::size_t size, double value, int width, int decimals, Unit unit) {
    if (size == 0) return;
    const double v = std::fabs(value);
    if (unit == Unit::None) {
        char number[32];
        // Negative zero is replaced, so it prints without a minus sign.
        std::snprintf(number, sizeof number, "%*.*f", width, decimals, v == 0.0 ? 0.0 : value);
        drop_trailing_point(number);
        std::snprintf(out, size, "=%s", number);
        return;
    }
    if (v <= 0.01e-12) return limit(out, size, "<0.01", 0, unit);
    if (unit == Unit::Ohm && v >= 2e10 && InsulationCap == 1) return limit(out, size, ">20", prefix_g, unit);
    if (v >= 1e12) return limit(out, size, ">999", prefix_g, unit);
    int k = 0;
    if (unit == Unit::Kilometre) {
        // The value comes in metres: 250 prints as 0.250 with km.
        k = prefix_k;
    } else {
        constexpr double thresholds[8] = {1e-9, 1e-6, 1e-3, 1.0, 1e3, 1e6, 1e9, 1e12};
        // One step up for each threshold reached: 4700 passes five, giving k = 5 and 4.700.
        for (double t : thresholds)
            if (v >= t) ++k;
        // Lengths get no prefix below the metre: 0.05 prints as 0.050.
        if (unit == Unit::Metre && k < prefix_none) k = prefix_none;
        // From 999.95 on, one decimal would round to 1000.0, so 999.97 moves up a prefix and
        // prints as 1.000.
        if (v / std::pow(10.0, 3 * k - 12) >= 999.95 && k < 8) ++k;
    }
    const double q = v / std::pow(10.0, 3 * k - 12);
    // The bounds lie where rounding adds a digit, which keeps four digits: 9.9996 prints as 10.00.
    const int places = q < 9.9995 ? 3 : (q < 99.995 ? 2 : 1);
    char number[32];
    std::snprintf(number, sizeof number, "%5.*f", places, q);
    drop_trailing_point(number);
    std::snprintf(out, size, "=%s", number);
    if (k != prefix_none) append_text(out, size, prefix_texts[k]);
    if (unit == Unit::Percent) append(out, size, "%");
    else append_text(out, size, unit_text(unit));
}

void printValue(double value, int x, std::uint8_t y, int width, int decimals, Unit unit) {
    char text[48];
    formatValue(text, sizeof text, value, width, decimals, unit);
    print_at(x, y, text);
}

void formatInsulation(char* out, std::size_t size, double value) {
    if (size == 0) return;
    const double v = std::fabs(value);
    if (v < 1e4) return limit(out, size, "<10", prefix_k, Unit::Ohm);
    // Exactly 2e10 still prints as a number here, while formatValue already shows the limit.
    if (v > 2e10 && InsulationCap == 1) return limit(out, size, ">20", prefix_g, Unit::Ohm);
    if (v >= 999e9) return limit(out, size, ">999", prefix_g, Unit::Ohm);
    double q = v;
    int k = prefix_none;
    for (int i = 0; i < 3 && q / 1000.0 >= 1.0; ++i) {
        q /= 1000.0;
        ++k;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", q);
    // Rounding can give four digits before the point: 999970 becomes 1000.0 k, then 1.0 with the
    // next prefix.
    if (std::strchr(number, '.') - number > 3 && k < 8) {
        q /= 1000.0;
        ++k;
        std::snprintf(number, sizeof number, "%.1f", q);
    }
    // Tens of kilo-ohms lose their decimal: 47600 prints as 48.
    if (k == prefix_k && std::strchr(number, '.') - number == 2) std::snprintf(number, sizeof number, "%.0f", q);
    if (std::strcmp(number, "100.0") == 0) std::snprintf(number, sizeof number, "100");
    std::snprintf(out, size, "=%s", number);
    append_text(out, size, prefix_texts[k]);
    append_text(out, size, txt_mb_unit_ohm);
}

void printInsulation(double value, int x, std::uint8_t y) {
    char text[48];
    formatInsulation(text, sizeof text, value);
    print_at(x, y, text);
}
