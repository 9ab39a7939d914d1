/*
 * Turns keys and typed text into values inside the instrument's range and prints them at their
 * fields. Both non-blocking editors follow one path: the value is widened to 32 bits, stepped or
 * typed, clamped, stored and reprinted. Frequencies pass through hertz on the way, whatever
 * resolution they are stored in. The impedance selector instead loops on its own candidate and
 * writes the caller's index only on ENTER.
 */
#include "singletest/parameter_editors.h"

#include <cstdio>
#include <cstdlib>

#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "singletest/levels.h"

namespace {

constexpr std::int32_t hz_resolution_top = 4000;
constexpr std::uint8_t hint_row = 200;

bool is_up(std::uint8_t key) { return key == KEY_UP || key == KEY_XUP; }
bool is_down(std::uint8_t key) { return key == KEY_DOWN || key == KEY_XDOWN; }
bool is_digit(std::uint8_t key) { return key >= KEY_0 && key <= KEY_9; }

void end_editing(EditorField& field) {
    field.editing = false;
    highlight_bar(0, 0, 0);
}

}  // namespace

// At the borders the step depends on the direction, so that stepping down retraces the values of
// stepping up: from 4000 Hz the next value up is 4100, the next one down 3990.
std::int32_t frequencyStepHz(std::int32_t hz, bool up) {
    if (up) {
        if (hz < 4000) return 10;
        if (hz < 10000) return 100;
        if (hz < 100000) return 1000;
        return 10000;
    }
    if (hz <= 4000) return 10;
    if (hz <= 10000) return 100;
    if (hz <= 100000) return 1000;
    return 10000;
}

// The limit setting is in kHz. Cutting to the step grid rounds down: 104500 Hz becomes 100000, and
// 10450 becomes 10000.
std::int32_t clampFrequencyHz(std::int32_t hz) {
    const std::int32_t top = hardwareConfig.UpperFrequencyLimit * 1000;
    if (hz < 200) hz = 200;
    if (hz > top) hz = top;
    if (hz > 100000) return hz / 10000 * 10000;
    if (hz > 10000) return hz / 1000 * 1000;
    return hz;
}

// The added 0.01 Hz keeps a product that lands just under a whole hertz from losing that hertz in
// the cast. Text without a number gives 0, which clampFrequencyHz lifts to 200.
std::int32_t typedKilohertz(const char* text) {
    return static_cast<std::int32_t>((std::atof(text) + 0.00001) * 1000.0);
}

// 4000 Hz itself still stays in hertz. Above it the value is cut to 0.1 kHz, so 4150 Hz becomes
// 41; this also keeps high frequencies within 16 bits.
TestFrequency frequencyFromHz(std::int32_t hz) {
    if (hz <= hz_resolution_top) return {static_cast<std::int16_t>(hz), 1};
    return {static_cast<std::int16_t>(hz / 100), 0};
}

std::int32_t frequencyToHz(TestFrequency f) { return f.hzResolution != 0 ? f.frequency : f.frequency * 100; }

std::int32_t typedDecibels(const char* text) {
    const double v = std::atof(text);
    return static_cast<std::int32_t>(v < 0 ? (v - 0.001) * 100.0 : v * 100.0);
}

// The range reaches 6 dB down from the top on the older board, else 24 dB. The last division cuts
// toward zero to whole 0.1 dB: -605 becomes -600.
std::int32_t clampTransmitLevel(std::int32_t level) {
    const std::int32_t top = hardwareConfig.MaxTransmitLevel;
    const std::int32_t bottom = top - (hardwareConfig.BoardVariant == board_older ? 600 : 2400);
    if (level < bottom) level = bottom;
    if (level > top) level = top;
    return level / 10 * 10;
}

namespace {

void format_frequency(char (&text)[16], TestFrequency f) {
    if (f.hzResolution != 0) std::snprintf(text, sizeof text, "%.2f", f.frequency * 0.001);
    else std::snprintf(text, sizeof text, "%g", f.frequency * 0.1);
}

// The editor's own print at its field: four blanks, then the value from the field's start.
void print_edited_frequency(int x, std::uint8_t y, TestFrequency f) {
    char text[16];
    format_frequency(text, f);
    text_at(x, y);
    lcd_printf("    ");
    text_at(x, y);
    lcd_printf("%s", text);
}

}  // namespace

// Five wide, so the digits end where the four-character entry field ends.
void printFrequency(int x, std::uint8_t y, TestFrequency f) {
    char text[16];
    format_frequency(text, f);
    text_at(x, y);
    lcd_printf("%5s", text);
}

void printLevelDb(int x, std::uint8_t y, std::int32_t level) {
    text_at(x, y);
    lcd_printf("     ");
    text_at(x, y);
    lcd_printf("%g", level * 0.01);
}

void frequencyEditor(EditorField& field, std::uint8_t key, TestFrequency& value) {
    std::int32_t hz = frequencyToHz(value);
    if (is_up(key)) hz += frequencyStepHz(hz, true);
    else if (is_down(key)) hz -= frequencyStepHz(hz, false);
    else if (is_digit(key)) {
        last_key = key;
        // A refused entry leaves hz as it was; the key then counts as ENTER, so typing ends the
        // editing either way.
        if (number_entry_from_key(field.x, field.y, 4, entry_point)) hz = typedKilohertz(entry_buffer);
        key = KEY_ENTER;
    }
    value = frequencyFromHz(clampFrequencyHz(hz));
    if (key == KEY_ENTER || key == KEY_ESC) end_editing(field);
    print_edited_frequency(field.x, field.y, value);
}

void levelEditor(EditorField& field, std::uint8_t key, std::int16_t& level) {
    std::int32_t v = level;
    if (is_up(key)) v += 10;
    else if (is_down(key)) v -= 10;
    else if (is_digit(key) || key == KEY_MINUS) {
        last_key = key == KEY_MINUS ? static_cast<std::uint8_t>('-') : key;
        if (number_entry_from_key(field.x, field.y, 5, entry_point | entry_sign)) v = typedDecibels(entry_buffer);
        key = KEY_ENTER;
    }
    level = static_cast<std::int16_t>(clampTransmitLevel(v));
    if (key == KEY_ENTER || key == KEY_ESC) end_editing(field);
    printLevelDb(field.x, field.y, level);
}

bool impedanceSelector(int first, int last, std::int16_t& index, int x, std::uint8_t y) {
    const bool older = hardwareConfig.BoardVariant == board_older;
    // A range ending at 150 ohm has to end one earlier here, else wrapping down from first would
    // land on it.
    if (older && last == 3) last = 2;
    clear_band(hint_row);
    if (first == impedance_600 && last == impedance_600) {
        print_text_centred_at(160, hint_row, txt_other_impedances_only_over_10khz);
        delay_or_key(4000);
        clear_band(hint_row);
        return false;
    }
    print_text_centred_at(160, hint_row, txt_st_select_by_arrows);
    const std::int16_t old = index;
    int candidate = index;
    const auto show = [&] {
        text_at(x, y);
        lcd_printf("    ");
        text_at(x, y);
        printImpedance(candidate);
        highlight_bar(x - 1, y, 30);
    };
    show();
    for (;;) {
        const std::uint8_t key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        last_key = key;
        if (key == KEY_ENTER || is_leave_key(key)) break;
        const int step = key == KEY_UP ? 1 : -1;
        candidate += step;
        // The skip goes on in the direction of travel and comes before the wrapping, so a skip
        // past the last index still wraps to first.
        if (older && candidate == 3) candidate += step;
        if (candidate < first) candidate = last;
        if (candidate > last) candidate = first;
        show();
    }
    // Any other leaving key keeps index, and the reprint below puts the old value back on the
    // display.
    if (last_key == KEY_ENTER) index = static_cast<std::int16_t>(candidate);
    candidate = index;
    highlight_bar(0, 0, 0);
    text_at(x, y);
    lcd_printf("    ");
    text_at(x, y);
    printImpedance(index);
    clear_band(hint_row);
    return index != old;
}
