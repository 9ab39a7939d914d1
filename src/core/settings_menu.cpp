/*
 * Runs the settings menu, with each item's current value shown beside its text. An action edits
 * one setting and ends in done(), which makes the next call of settingsValueRefresher redraw all
 * values. Between full redraws the refresher only keeps the clock going. Values, entry fields and
 * the clock take their row from the menu table through rowOf, so moving an item moves them along.
 */
#include "core/settings_menu.h"

#include <cstring>

#include "core/settings.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

const ListEntry languageList[] = {{0, txt_english, 0}, {1, txt_russian, 0}, {0, 0, 0}};
const ListEntry powerOffTimeList[] = {{10, txt_ten_min, 0},    {30, txt_thirty_min, 0},        {60, txt_one_hour, 0},
                                      {120, txt_two_hours, 0}, {power_off_never, txt_off, 0}, {0, 0, 0}};
// Off is 2 in this list but 0 in the setting; keySoundAction converts both ways. The display mode
// list works alike.
const ListEntry keySoundList[] = {{2, txt_off, 0}, {1, txt_on, 0}, {0, 0, 0}};
const ListEntry displayModeList[] = {{2, txt_dbm_power_level, 0}, {1, txt_db_voltage_level, 0}, {0, 0, 0}};

namespace {

std::int16_t ownLevelUnit = 0;

constexpr int value_x = 160;
constexpr std::uint32_t refresh_ticks = 20;  // 1000 ms

std::uint8_t timeAction();
std::uint8_t dateAction();
std::uint8_t operatorNameAction();
std::uint8_t languageAction();
std::uint8_t powerOffTimeAction();
std::uint8_t keySoundAction();
std::uint8_t displayModeAction();

}  // namespace

// The level unit is read and written only through this pointer, which starts at a local value. It
// is used without a check, so it must never be null.
std::int16_t* levelUnitSetting = &ownLevelUnit;
std::uint32_t settingsRefreshDue = 0;

const MenuItem settingsMenu[] = {
    menuItem({-148, 46}, txt_time_, timeAction, MenuKind::Plain, settingsValueRefresher),
    menuItem({-148, 58}, txt_date_, dateAction, MenuKind::Plain, settingsValueRefresher),
    menuItem({-148, 70}, txt_operators_name, operatorNameAction, MenuKind::Plain, settingsValueRefresher),
    menuItem({-148, 82}, txt_language_, languageAction, MenuKind::Plain, settingsValueRefresher),
    menuItem({-148, 94}, txt_power_off_time, powerOffTimeAction, MenuKind::Plain, settingsValueRefresher),
    menuItem({-148, 106}, txt_key_sound, keySoundAction, MenuKind::Plain, settingsValueRefresher),
    menuItem({-148, 118}, txt_display_mode, displayModeAction, MenuKind::Plain, settingsValueRefresher),
    menuLabel({90, 20}, txt_settings),
    menuEnd,
};

namespace {

// The row of an item, found by its text.
std::uint8_t rowOf(std::uint32_t textId) {
    // The row is that of the current language, with any language above 1 treated as 1. A text that
    // is not in the menu gives row 0.
    for (int i = 0; settingsMenu[i].textId != 0; ++i)
        if (settingsMenu[i].textId == textId) return settingsMenu[i].place[language > 1 ? 1 : language].y;
    return 0;
}

std::uint32_t listText(const ListEntry* list, std::uint16_t value) {
    for (int i = 0; list[i].textId != 0; ++i)
        if (list[i].value == value) return list[i].textId;
    // A value missing from the list shows as the first entry, which for the power-off times is ten
    // minutes.
    return list[0].textId;
}

// A value replaces whatever the previous one left on its row.
void valueAt(std::uint32_t itemText) {
    const std::uint8_t y = rowOf(itemText);
    // Clears from column 160 to the right edge, one line of the current font high, so a shorter
    // text leaves no remains.
    fill_box(value_x, y, 320 - value_x, font_height(), 0);
    text_at(value_x, y);
}

// Every action ends so: the next refresh redraws everything.
std::uint8_t done() {
    settingsRefreshDue = 0;
    return menu_stay;
}

// The positions are set before each entry and on each refresh, because the rows depend on the
// language, which can change while the menu is open.
void placeClock() {
    clock_date_x = value_x;
    clock_date_y = rowOf(txt_date_);
    clock_time_x = value_x;
    clock_time_y = rowOf(txt_time_);
}

std::uint8_t timeAction() {
    placeClock();
    enter_time();
    return done();
}

std::uint8_t dateAction() {
    placeClock();
    enter_date();
    return done();
}

std::uint8_t operatorNameAction() {
    // The entry buffer is shared, so it is loaded with the current name first and read back only
    // after ENTER; another key leaves the setting as it was.
    std::memcpy(entry_buffer, settings.operator_name, operator_name_size);
    text_entry(value_x, rowOf(txt_operators_name), operator_name_size, multitap_letters);
    if (last_key == KEY_ENTER) {
        // Copies at most 20 characters and sets byte 20 to NUL, so the name is terminated whatever
        // the buffer holds.
        std::memcpy(settings.operator_name, entry_buffer, operator_name_size - 1);
        settings.operator_name[operator_name_size - 1] = 0;
    }
    return done();
}

// A choice from a list in a highlight frame on the item's row.
std::uint16_t choose(std::uint32_t itemText, int width, std::uint16_t current, const ListEntry* list) {
    const std::uint8_t y = rowOf(itemText);
    highlight_bar(value_x, y, width);
    const std::uint16_t value = select_from_list(value_x, y, width, current, list);
    // A bar of zero size takes the highlight off the row once the choice is made.
    highlight_bar(0, 0, 0);
    return value;
}

std::uint8_t languageAction() {
    // The setting is what is kept, while language drives the texts and rows on screen; both must
    // change together, followed by the font.
    settings.language = static_cast<std::uint8_t>(choose(txt_language_, 100, settings.language, languageList));
    language = settings.language;
    select_font(current_font);  // the fonts differ by language
    return done();
}

std::uint8_t powerOffTimeAction() {
    settings.power_off_time = choose(txt_power_off_time, 50, settings.power_off_time, powerOffTimeList);
    return done();
}

std::uint8_t keySoundAction() {
    const std::uint16_t chosen = choose(txt_key_sound, 50, settings.key_sound == 1 ? 1 : 2, keySoundList);
    settings.key_sound = chosen == 2 ? 0 : 1;
    return done();
}

std::uint8_t displayModeAction() {
    // Any stored unit other than 1 opens the list on dBm, and choosing that entry stores 0.
    const std::uint16_t chosen = choose(txt_display_mode, 146, *levelUnitSetting == 1 ? 1 : 2, displayModeList);
    *levelUnitSetting = chosen == 2 ? 0 : 1;
    return done();
}

}  // namespace

void settingsValueRefresher() {
    placeClock();
    const std::uint32_t now = ticks();
    // A due time of 0 forces the full redraw. After one at tick 100 the next is due at 120, and
    // calls from 101 to 119 update only the clock.
    if (settingsRefreshDue != 0 && now < settingsRefreshDue) {
        show_clock(true);
        return;
    }
    settingsRefreshDue = now + refresh_ticks;
    clock_read();
    valueAt(txt_language_);
    // Relies on the Russian text id following directly after the English one; a language above 1
    // shows as English.
    print_text(txt_english + (settings.language > 1 ? 0 : settings.language));
    valueAt(txt_operators_name);
    lcd_printf("%s", settings.operator_name);
    valueAt(txt_power_off_time);
    print_text(listText(powerOffTimeList, settings.power_off_time));
    valueAt(txt_key_sound);
    print_text(settings.key_sound ? txt_on : txt_off);
    valueAt(txt_display_mode);
    print_text(*levelUnitSetting == 1 ? txt_db_voltage_level : txt_dbm_power_level);
    show_clock(false);
}

std::uint8_t settingsAction() {
    // Clears a due time left from an earlier visit, so the values appear at the first refresh
    // instead of up to a second later.
    settingsRefreshDue = 0;
    return runMenu(settingsMenu);
}
