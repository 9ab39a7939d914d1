/*
 * Shows the instrument's seven identity strings and its language flag, and lets them be changed
 * once an access code is accepted. All drawing and editing works on a local copy of the identity,
 * so leaving at any step before the final Yes changes nothing. After Yes the copy replaces the
 * live identity, and with a multimeter card fitted its number also goes to the card's own memory.
 */
#include "core/identification.h"

#include <cstdlib>
#include <cstring>

#include "core/battery.h"
#include "core/hardware_config.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "hwlink/dmm_card_memory.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr int value_x = 160;
constexpr int string_count = 7;
constexpr std::uint8_t language_row = 120;

// Rows are 12 apart: field 0 stands at 36 and field 6 at 108, so the language line at 120 comes
// right below.
std::uint8_t rowOf(int field) { return static_cast<std::uint8_t>(36 + 12 * field); }

// The order here must match the labels in labelOf, where index 5 is the option card. The pointer
// leads into id itself, so writing through it changes that identity.
char* field(InstrumentIdentity& id, int i) {
    char* fields[string_count] = {id.device_name, id.subversion, id.serial_number, id.cpu_card,
                                  id.tdr_card,    id.option_card, id.hardware_version};
    return fields[i];
}

std::uint32_t labelOf(int i) {
    constexpr std::uint32_t labels[string_count] = {txt_device_name,  txt_subversion_,  txt_serial_number, txt_cpu_card_num,
                                                    txt_tdr_card_num, txt_bridge_card_num, txt_hardware_version};
    if (i == 5 && hardwareConfig.OptionCard == option_multimeter) return txt_dmm_card_num;
    return labels[i];
}

void showLanguage(std::uint8_t flag) {
    fill_box(value_x, language_row, 320 - value_x, font_height(), 0);
    text_at(value_x, language_row);
    // A flag above 1 shows as language 0; flag 1 takes the text id after txt_english.
    print_text(txt_english + (flag > 1 ? 0 : flag));
}

void drawIdentity(InstrumentIdentity& id) {
    clear_screen();
    print_text_centred_at(160, 12, txt_identification);
    for (int i = 0; i < string_count; ++i) {
        print_text_at(10, rowOf(i), labelOf(i));
        text_at(value_x, rowOf(i));
        lcd_printf("%s", field(id, i));
    }
    print_text_at(10, language_row, txt_language_info);
    showLanguage(id.language_flag);
}

// Edits the copy field by field; false when a field or the language was left without ENTER.
bool editCopy(InstrumentIdentity& copy) {
    for (int i = 0; i < string_count; ++i) {
        std::memcpy(entry_buffer, field(copy, i), identity_string_size);
        text_entry(value_x, rowOf(i), identity_string_size, multitap_letters);
        highlight_bar(0, 0, 0);
        if (last_key != KEY_ENTER) return false;
        // Takes at most 15 characters and sets the NUL itself, so the field stays terminated
        // whatever the entry left in the last byte.
        std::memcpy(field(copy, i), entry_buffer, identity_string_size - 1);
        field(copy, i)[identity_string_size - 1] = 0;
    }
    for (;;) {
        const std::uint8_t key = wait_keys(2, KEY_RIGHT, KEY_ENTER);
        if (key == KEY_ESC) return false;
        if (key == KEY_ENTER) return true;
        copy.language_flag = copy.language_flag == 1 ? 0 : 1;
        showLanguage(copy.language_flag);
    }
}

// The multimeter keeps its card number in its own memory too. A memory whose checksum was
// already wrong stays so: a new checksum would pass it off as calibrated.
void writeCardNumber(const char* number) {
    DmmCardMemory m;
    if (!dmm_card_read(m)) return;
    // Must be tested before the new number goes in, since the text changes the stored bytes.
    const bool valid = dmmChecksumValid(m);
    setDmmText(m, dmm_mem_card_number, dmm_mem_card_number_size, number);
    if (valid) dmmSetChecksum(m);
    dmm_card_write(m);
}

}  // namespace

std::uint8_t identificationScreen() {
    InstrumentIdentity copy = instrumentIdentity;
    drawIdentity(copy);
    print_text_at(20, 150, txt_enter_code_);
    if (!number_entry(value_x, 150, 6, entry_hidden)) return 0;
    const std::uint32_t typed = static_cast<std::uint32_t>(std::strtoul(entry_buffer, nullptr, 10));
    // A wrong code switches the instrument off instead of asking again.
    if (!isAccessCode(typed, settings.identification_code)) {
        switchOff();
        return 0;
    }
    fill_box(0, 150, 320, font_height(), 0);
    if (!editCopy(copy)) return 0;
    print_text_at(120, 150, txt_save_q);
    softkey_label(2, txt_yes);
    softkey_label(5, txt_no);
    // ESC (and the power key behind it) leaves without saving, as No does.
    if (wait_keys(2, KEY_F2, KEY_F5) != KEY_F2) return 0;
    print_text_at(120, 170, txt_please_wait_excl);
    instrumentIdentity = copy;
    // hardwareConfig is not derived again here, so the choice rests on the card known before the
    // edit.
    if (hardwareConfig.OptionCard == option_multimeter) writeCardNumber(copy.option_card);
    return 0;
}
