// Store mode: a value measured by the reflectometer or the bridge kept as a user cable.
#include <cstdio>

#include "cables/cable_data.h"
#include "cables/cable_table.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// Any purpose other than velocity counts as resistance here.
bool lacks(const CableRecord& r, std::uint8_t purpose) {
    return purpose == purpose_velocity ? r.hasVelocity == 0 : r.hasResistance == 0;
}

// "OVERWRITE WITH " and the value, answered with F1 YES or F3 NO.
bool overwrite_confirmed(const LibraryView& v) {
    char text[64];
    char r[16];
    char inverse[16];
    if (v.purpose == purpose_velocity) {
        const double pvf = v.velocity_to_store;
        switch (bridgeData.velocityMode) {
        case velocity_v: std::snprintf(text, sizeof text, "V=%5.1fm/%cs?", pvf * light_velocity, 128); break;
        case velocity_v2: std::snprintf(text, sizeof text, "V/2=%5.1fm/%cs?", pvf * light_velocity / 2, 128); break;
        default: std::snprintf(text, sizeof text, "PVF=%5.3f?", pvf); break;
        }
    } else {
        const double value = v.resistance_to_store;
        // The measured resistance belongs to the cable temperature, but the diameter follows from
        // the value at 20 degrees, so it is converted first.
        const double d = diameter_of(r20_of(value, bridgeData.CableTemperature));
        format_per_metre(r, sizeof r, value, PerMetre::Resistance);
        format_per_metre(inverse, sizeof inverse, 1 / value, PerMetre::Inverse);
        std::snprintf(text, sizeof text, "%c=%4.2f;%s%c/m;%sm/%c?", 132, d, r, 130, inverse, 130);
    }
    draw_layer = layer_base;
    fill_box(0, 210, 320, 12, 0);
    const int width = text_width(txt_cl_overwrite_with) + text_width(text);
    text_at(160 - width / 2, 212);
    print_text(txt_cl_overwrite_with);
    lcd_printf("%s", text);
    softkey_clear_all();
    softkey_label(1, txt_cl_sk_yes);
    softkey_label(3, txt_cl_sk_no);
    // Other keys are ignored. The answer stays in last_key, so the caller can tell NO from a leave
    // key.
    for (;;) {
        last_key = get_key();
        if (last_key == KEY_F1) return true;
        if (last_key == KEY_F3 || is_leave_key(last_key)) return false;
    }
}

}  // namespace

// Picks the row the cursor opens on: the first empty record, else the lowest on the page that
// lacks this quantity, else the last row. With all ten filled and rows 3 and 7 lacking a velocity,
// it gives 7.
std::uint8_t storeCursor(std::uint8_t purpose) {
    const CableRecord* users = cableLibrary[user_group];
    for (int i = 0; i < cables_per_group; ++i)
        if (!cable_has_data(users[i])) return static_cast<std::uint8_t>(i);
    for (int i = cables_per_group - 1; i >= 0; --i)
        if (lacks(users[i], purpose)) return static_cast<std::uint8_t>(i);
    return cables_per_group - 1;
}

// Only the quantity of the purpose is written; the other one in the record stays. An empty record
// is filled without a question, and a refused overwrite changes nothing.
bool storeIntoUserCable(LibraryView& v) {
    CableRecord& r = cableLibrary[user_group][v.index];
    if (cable_has_data(r) && !overwrite_confirmed(v)) return false;
    if (v.purpose == purpose_velocity) {
        r.pvf = v.velocity_to_store;
        r.hasVelocity = 1;
    } else {
        const double r20 = r20_of(v.resistance_to_store, bridgeData.CableTemperature);
        r.r20 = static_cast<float>(r20);
        r.diameter = static_cast<float>(diameter_of(r20));
        r.hasResistance = 1;
    }
    const CurrentCable& current = bridgeData.currentCable;
    // The current cable holds its own values, so when it is this very record it is selected again
    // to take the new ones.
    if (current.group == user_group && current.index == v.index) cable_select(user_group, v.index);
    return true;
}
