/*
 * Turns readings into text and pixels for the measuring screens. The format functions only fill
 * the caller's buffer, and showLargeReading prints such a text. The bar functions keep the drawn
 * marker's column in the caller's BarMeter, so drawBarScale comes first and each later marker can
 * erase its predecessor.
 */
#include "singletest/reading_display.h"

#include <cstdio>

#include "core/hardware_config.h"
#include "core/service_flags.h"
#include "platform/display.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr std::uint8_t bar_row = 71;
constexpr std::uint8_t marker_top = 73;
constexpr std::uint8_t marker_length = 10;
constexpr std::int32_t level_bottom = -9200;
constexpr int reading_x = 108;
constexpr std::uint8_t reading_y = 95;

}  // namespace

void formatLevelReading(std::int32_t reading, char (&text)[reading_text_size]) {
    // The raw display is tested first, so no limit applies to it. Otherwise -9200 still reads
    // -92.0, and -9201 is the first to give the limit text.
    if (RawDisplayService) std::snprintf(text, sizeof text, "%.2f", reading * 0.01);
    else if (reading < level_bottom) std::snprintf(text, sizeof text, "<-92");
    else if (reading >= hardwareConfig.OverloadLevel)
        std::snprintf(text, sizeof text, ">%d", static_cast<int>(hardwareConfig.OverloadLevel / 100));
    else std::snprintf(text, sizeof text, "%.1f", reading * 0.01);
}

void formatLossReading(std::int32_t reading, std::int32_t lowerLimit, char (&text)[reading_text_size]) {
    if (RawDisplayService) std::snprintf(text, sizeof text, "%.2f", -reading * 0.01);
    else if (reading < lowerLimit) std::snprintf(text, sizeof text, ">%d", static_cast<int>(-lowerLimit / 100));
    else std::snprintf(text, sizeof text, "%.1f", -reading * 0.01);
}

void formatImpedanceReading(std::int32_t reading, bool low, char (&text)[reading_text_size]) {
    const int top = low ? 1600 : 400;
    const int ohm = static_cast<int>(reading / 10);
    if (reading > top * 10) std::snprintf(text, sizeof text, ">%d", top);
    else std::snprintf(text, sizeof text, "%d", ohm);
}

int impedanceMarkerX(std::int32_t reading, bool low) {
    const int top = low ? 1600 : 400;
    const int ohm = reading > top * 10 ? 1600 : static_cast<int>(reading / 10);
    // At low frequencies 600 ohm gives 601 / 8 = 75 and column 182; otherwise 135 ohm gives 136 /
    // 2 = 68 and column 189.
    int m = (ohm + 1) / (low ? 8 : 2);
    if (m > 200 || m < 0) m = 200;
    return 257 - m;
}

void showLargeReading(const char* text, std::uint32_t unit) {
    fill_box(reading_x, reading_y - 4, 120, 24, 0);
    select_font(2);
    text_at(reading_x, reading_y);
    lcd_printf("%s", text);
    // Back to the normal font for the unit and for whatever is printed next.
    select_font(1);
    lcd_printf(" ");
    print_text(unit);
}

void drawBarScale(BarMeter& meter) {
    level_scale(meter.scale, meter.left, bar_row);
    // A newly drawn scale carries no marker; a column kept from before would make placeBarMarker
    // erase at a stale place.
    meter.markerX = 0;
}

int barMarkerX(const BarMeter& meter, std::int32_t reading) {
    if (reading < meter.lowerLimit) return meter.left;
    // One pixel is 40 units of 0.01 dB, so -1000 lands 25 columns left of zeroX.
    const int x = meter.zeroX + static_cast<int>(reading / 40);
    return x > 319 ? 319 : x;
}

void moveBarMarker(BarMeter& meter, std::int32_t reading) { placeBarMarker(meter, barMarkerX(meter, reading)); }

void placeBarMarker(BarMeter& meter, int x) {
    if (meter.markerX != 0) vline(meter.markerX, marker_top, marker_length, 0);
    meter.markerX = x;
    vline(meter.markerX, marker_top, marker_length, 1);
}
