/*
 * Edits a working copy of the propagation velocity factor and writes it to tdrSettings only on
 * ENTER. The copy is a local of tdrVelocityScreen, passed by reference to stepping, typing, the
 * cable library and the known-distance calculation, each of which leaves it alone when its input
 * is unusable. Sub-screens report through the shared last_key, so POWER pressed inside one of them
 * also ends the velocity screen. The display form, the cursor and the marker live in bridgeData
 * and tdrView and change at once, so ESC does not bring them back.
 */
#include "tdr/tdr_velocity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cables/cable_data.h"
#include "cables/cable_library.h"
#include "core/help.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "tdr/tdr_draw.h"
#include "tdr/tdr_state.h"

namespace {

constexpr int value_x = 150;
constexpr std::uint8_t value_row = 158;
constexpr std::uint8_t panel_top = 155;

// The two velocity forms F3 and F4 switch to, by the form shown.
constexpr std::uint8_t other_forms[3][2] = {{velocity_v, velocity_v2}, {velocity_pvf, velocity_v2}, {velocity_pvf, velocity_v}};

// Repaints the value row alone. The start column is saved before printing because text_x moves
// with the text, and the bar then covers just the value and its unit, not the limits that follow.
void draw_value(double pvf) {
    draw_layer = layer_base;
    fill_box(0, value_row, 320, font_height(), 0);
    text_at(value_x, value_row);
    const std::uint8_t mode = tdrVelocityForm();
    const int start = text_x;
    char text[16];
    format_velocity(text, sizeof text, pvf, mode);
    lcd_printf("%s", text);
    if (mode != velocity_pvf) {
        put_char(3);  // the gap before a unit
        print_text(txt_tdr_m_per_us);
    }
    highlight_bar(start, value_row, text_x - start + 1);
    print_text(mode == velocity_pvf ? txt_tdr_pvf_limits : mode == velocity_v ? txt_tdr_v_limits : txt_tdr_v2_limits);
}

void draw_keys() {
    softkey_clear_all();
    softkey_label(1, txt_st_sk_save);
    softkey_label(2, txt_tdr_sk_recall);
    softkey_label(3, tdrVelocityKey(other_forms[tdrVelocityForm()][0]));
    softkey_label(4, tdrVelocityKey(other_forms[tdrVelocityForm()][1]));
    softkey_label(5, txt_tdr_sk_cursor);
    softkey_label(6, txt_tdr_sk_curmar);
}

void draw(double pvf) {
    highlight_bar(0, 0, 0);
    tdrDrawScreen();
    draw_layer = layer_base;
    fill_box(0, panel_top, 320, 222 - panel_top, 0);
    draw_value(pvf);
    draw_keys();
}

// Rounding to three decimals keeps repeated additions from gathering binary error and brings a
// calculated value onto the 0.001 grid: 0.66667 stepped up gives 0.668. The clamp turns 0.995 +
// 0.010 into 0.999.
void step(double& pvf, double by) {
    pvf = std::clamp(std::round((pvf + by) * 1000.0) / 1000.0, tdr_pvf_min, tdr_pvf_max);
}

// The key already in last_key begins the number. An abandoned entry, text without a number (end
// stays at the buffer start) or a velocity outside the PVF limits leaves pvf as it was.
void typed(double& pvf) {
    const bool ended = number_entry_from_key(value_x, value_row, 5, entry_point);
    if (!ended || last_key == KEY_POWER) return;
    char* end = nullptr;
    const double value = tdrPvfOfTyped(std::strtod(entry_buffer, &end), tdrVelocityForm());
    if (end != entry_buffer && tdrPvfValid(value)) pvf = value;
}

// The library draws on a clean display: the traces and marks go first.
void store_in_library(double pvf) {
    highlight_bar(0, 0, 0);
    clear_all_layers();
    const CurrentCable& c = bridgeData.currentCable;
    cable_library(c.group, c.index, purpose_velocity, true, true, static_cast<float>(pvf), 0.0f);
}

void take_from_library(double& pvf) {
    highlight_bar(0, 0, 0);
    clear_all_layers();
    const CurrentCable& c = bridgeData.currentCable;
    cable_library(c.group, c.index, purpose_velocity, true, false, 0.0f, 0.0f);
    // Leaving the library by another key, or choosing a cable without a usable velocity, keeps the
    // working value.
    if (last_key == KEY_ENTER && bridgeData.currentCable.hasVelocity && tdrPvfValid(bridgeData.currentCable.pvf))
        pvf = bridgeData.currentCable.pvf;
}

// The calculation by known distance: true when it gave a new PVF.
bool known_distance(bool withMarker, double& pvf);

}  // namespace

// Divides by what a PVF of 1 reads in the given form, so 198 typed as V gives 198 / 300 = 0.66.
double tdrPvfOfTyped(double typed, std::uint8_t mode) { return typed / velocity_in_mode(1.0, mode); }

// At a fixed travel time distance is proportional to PVF, so 100 m measured at 0.6 could be 50 m
// (at 0.3) up to 166.5 m (at 0.999). On false the two outputs are not written.
bool tdrAcceptableDistances(double measured, double pvf, double& shortest, double& longest) {
    const double interval = std::fabs(measured);
    // Written as a negated comparison so that a NaN interval is refused along with zero.
    if (!(interval > 0.0) || !tdrPvfValid(pvf)) return false;
    shortest = interval * tdr_pvf_min / pvf;
    longest = interval * tdr_pvf_max / pvf;
    return true;
}

// Scales the PVF by known over measured: 120 m known for 100 m measured at 0.6 gives 0.72. Zero
// can mean failure because it is below the lowest PVF.
double tdrPvfFromKnownDistance(double known, double measured, double pvf) {
    double shortest = 0, longest = 0;
    if (!tdrAcceptableDistances(measured, pvf, shortest, longest)) return 0.0;
    if (!(known >= shortest && known <= longest)) return 0.0;
    const double result = known / std::fabs(measured) * pvf;
    // Checked again because rounding at either end of the range could put the quotient just
    // outside the limits.
    return tdrPvfValid(result) ? result : 0.0;
}

void tdrVelocityScreen() {
    double pvf = tdrSettings.pvf;
    draw(pvf);
    for (;;) {
        last_key = get_key();
        // The handlers below overwrite last_key, so the key that chose the action is kept apart
        // for the redraw decision.
        const std::uint8_t key = last_key;
        switch (key) {
        case KEY_ESC: case KEY_POWER: highlight_bar(0, 0, 0); return;
        case KEY_ENTER:
            tdrSettings.pvf = pvf;
            highlight_bar(0, 0, 0);
            return;
        case KEY_UP: step(pvf, 0.001); break;
        case KEY_DOWN: step(pvf, -0.001); break;
        case KEY_XUP: step(pvf, 0.010); break;
        case KEY_XDOWN: step(pvf, -0.010); break;
        case KEY_F1: store_in_library(pvf); break;
        case KEY_F2: take_from_library(pvf); break;
        // The subtraction indexes the form pair and needs KEY_F4 to follow KEY_F3 directly.
        case KEY_F3: case KEY_F4: bridgeData.velocityMode = other_forms[tdrVelocityForm()][key - KEY_F3]; break;
        case KEY_F5: case KEY_F6: known_distance(key == KEY_F6, pvf); break;
        case KEY_HELP: showHelp(2206); break;
        default:
            if (digit_value(key) >= 0 || key == KEY_MINUS) {
                // The minus key serves as the decimal point when a number is begun.
                if (key == KEY_MINUS) last_key = '.';
                typed(pvf);
            } else {
                continue;
            }
            break;
        }
        // Catches POWER pressed inside a handler; the working value is dropped, as with ESC.
        if (last_key == KEY_POWER) {
            highlight_bar(0, 0, 0);
            return;
        }
        // A step changes nothing but the value row; after the other keys the whole screen is drawn
        // again, since a sub-screen may have replaced it.
        if (key == KEY_UP || key == KEY_DOWN || key == KEY_XUP || key == KEY_XDOWN) draw_value(pvf);
        else draw(pvf);
    }
}

namespace {

constexpr std::uint8_t enter_row = 170;
constexpr std::uint8_t field_row = 190;
constexpr std::uint8_t acceptable_row = 210;
constexpr int field_x = 200;

// The distance to the cursor, or the unsigned gap between cursor and marker. Both on the same
// point give 0, for which no PVF can be calculated.
double measured_interval(bool withMarker) {
    const double cursor = tdrPointMetres(tdrSettings.range, tdrView.cursor);
    if (!withMarker) return cursor;
    return std::fabs(cursor - tdrPointMetres(tdrSettings.range, tdrView.marker));
}

void draw_known(bool withMarker, double pvf) {
    highlight_bar(0, 0, 0);
    clear_all_layers();
    print_text_at(50, 7, txt_tdr_known_distance_title);
    tdrDrawFrame();
    tdrDrawTraces();
    tdrDrawMarks(!withMarker);
    print_text_at(70, enter_row, txt_tdr_enter_known_distance);
    print_text_right_at(195, field_row, withMarker ? txt_tdr_cursor_marker : txt_tdr_distance_to_cursor);
    draw_layer = layer_base;
    fill_box(0, acceptable_row, 320, font_height(), 0);
    double shortest = 0, longest = 0;
    // An empty interval has no acceptable range, so the row just cleared stays blank.
    if (!tdrAcceptableDistances(measured_interval(withMarker), pvf, shortest, longest)) return;
    print_text_right_at(150, acceptable_row, txt_tdr_acceptable);
    text_at(150, acceptable_row);
    lcd_printf("%7.1f ", shortest);
    print_text(txt_tdr_to);
    lcd_printf(" %7.1f ", longest);
    print_text(txt_tdr_m);
}

// Stays open after a refused distance and writes pvf only when it returns true. After ESC the
// caller redraws its own screen, while POWER, left in last_key, ends the caller too.
bool known_distance(bool withMarker, double& pvf) {
    draw_known(withMarker, pvf);
    for (;;) {
        last_key = get_key();
        const std::uint8_t key = last_key;
        switch (key) {
        case KEY_ESC: case KEY_POWER: return false;
        case KEY_RIGHT: case KEY_LEFT: case KEY_XRIGHT: case KEY_XLEFT: tdrMoveCursor(tdrCursorStep(key)); break;
        // With the marker in use the interval is now 0, and typed distances are refused until the
        // cursor moves away.
        case KEY_ENTER: tdrView.marker = tdrView.cursor; break;
        default: {
            if (digit_value(key) < 0 && key != KEY_MINUS) continue;
            if (key == KEY_MINUS) last_key = '.';
            const bool ended = number_entry_from_key(field_x, field_row, 7, entry_point);
            if (last_key == KEY_POWER) return false;
            char* end = nullptr;
            const double known = std::strtod(entry_buffer, &end);
            const double result = ended && end != entry_buffer ? tdrPvfFromKnownDistance(known, measured_interval(withMarker), pvf) : 0.0;
            if (result > 0.0) {
                pvf = result;
                return true;
            }
            break;
        }
        }
        draw_known(withMarker, pvf);
    }
}

}  // namespace
