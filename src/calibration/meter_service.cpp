/*
 * Shows the multimeter card's service screens: a self calibration with its verdict, the hardware
 * test's notice and a dump of the card's memory. Each waits for a key and returns 0 to its caller.
 * The dump reads the card once and works from that copy, without writing anything back.
 */
#include "calibration/meter_service.h"

#include "core/measurement.h"
#include "data/text_ids.h"
#include "hwlink/dmm_card_memory.h"
#include "hwlink/front_end.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int bytes_per_row = 16;
constexpr int column_pitch = 20;
constexpr int row_pitch = 24;
constexpr std::uint8_t first_row = 18;
constexpr std::uint8_t error_row = 214;

void titled(std::uint8_t y, std::uint32_t title) {
    clear_screen();
    draw_layer = layer_base;
    print_text_centred_at(160, y, title);
}

}  // namespace

char dmmEepromGlyph(std::uint8_t byte) {
    // Zero bytes become visible as a star, while other bytes without a glyph give 0, on which the
    // dump draws nothing: 0x41 gives A, 0x2D gives 0.
    if (byte == 0) return '*';
    const bool digit = byte >= '0' && byte <= '9';
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return digit || letter || byte == '.' || byte == '/' ? static_cast<char>(byte) : 0;
}

std::uint8_t dmmSelfCalibrationScreen() {
    titled(14, txt_dmm_self_cal);
    const bool ok = dmmMeasure(dmm_self_calibration, dmm_channel_ab) == front_end_measured;
    draw_layer = layer_base;
    print_text_centred_at(160, 76, ok ? txt_self_cal_successful : txt_dmm_self_cal_not_ok);
    wait_keys(0);
    return 0;
}

std::uint8_t dmmHardwareTestScreen() {
    titled(13, txt_dmm_hardware_test);
    print_text_centred_at(160, 76, txt_dmm_hw_now_set);
    print_text_centred_at(160, 90, txt_dmm_hw_press_esc);
    wait_keys(0);
    return 0;
}

std::uint8_t dmmEepromScreen() {
    DmmCardMemory m{};
    // An unreadable card ends this before the screen is cleared.
    if (!dmm_card_read(m)) return 0;
    titled(3, txt_dmm_eeprom);
    for (int i = 0; i < dmm_card_memory_size; ++i) {
        // Sixteen bytes to a row: byte 35 is column 3 of row 2, at x = 62 and y = 66, with its
        // glyph 10 rows lower.
        const int x = 2 + column_pitch * (i % bytes_per_row);
        const auto y = static_cast<std::uint8_t>(first_row + row_pitch * (i / bytes_per_row));
        text_at(x, y);
        lcd_printf("%02X", m.bytes[i]);
        text_at(x + 3, static_cast<std::uint8_t>(y + 10));
        if (i == dmm_mem_checksum) print_text(txt_dmm_cs);
        else if (const char c = dmmEepromGlyph(m.bytes[i])) lcd_printf("%c", c);
    }
    // The two checks are independent and have separate places, so both errors can show together.
    if (!dmmChecksumValid(m)) print_text_centred_at(80, error_row, txt_dmm_checksum_error);
    if (!dmmSoftwareIdValid(m)) print_text_centred_at(240, error_row, txt_dmm_sw_id_error);
    get_key();
    return 0;
}
