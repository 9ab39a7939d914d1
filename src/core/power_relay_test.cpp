// POWER & SPEAKER & RELAY: the supply switches of the board's power register, the speaker,
// microphone and buzzer, and the TDR and bridge relays.
#include "core/test_menus.h"
#include "data/text_ids.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// The four switches by key 1..4; switch 2 (the -10 V supply) is on while its bit is clear.
struct SupplySwitch {
    std::uint32_t label;
    std::uint8_t bit;
    bool activeLow;
};
constexpr SupplySwitch switches[4] = {{txt_ado, supply_transmitter, false},
                                      {txt_ten_ven, supply_negative_off, true},
                                      {txt_vevo, supply_receiver, false},
                                      {txt_br, supply_bridge, false}};

struct Relays {
    bool speaker, microphone, buzzerLong, tdrMode;
};

bool switchOn(const SupplySwitch& s) { return ((supply_byte & s.bit) != 0) != s.activeLow; }

void onOff(int x, std::uint8_t y, bool on, bool centred) {
    fill_box(centred ? x - 26 : x, y, 52, font_height(), 0);
    if (centred) print_text_centred_at(x, y, on ? txt_on : txt_off);
    else print_text_at(x, y, on ? txt_on : txt_off);
}

void drawStates(const Relays& r) {
    for (int i = 0; i < 4; ++i) onOff(110, static_cast<std::uint8_t>(100 + 12 * i), switchOn(switches[i]), false);
    onOff(27, 212, r.speaker, true);
    onOff(80, 212, r.microphone, true);
    onOff(133, 212, r.buzzerLong, true);
    onOff(186, 212, r.tdrMode, true);
    onOff(239, 212, !r.tdrMode, true);
}

}  // namespace

std::uint8_t powerSpeakerRelayTest() {
    clear_screen();
    print_text_centred_at(140, 12, txt_power_speaker_relay);
    print_text_centred_at(50, 80, txt_power_word);
    for (int i = 0; i < 4; ++i) print_text_at(40, static_cast<std::uint8_t>(100 + 12 * i), switches[i].label);
    constexpr std::uint32_t keys[6] = {txt_speak, txt_mic, txt_zummer, txt_sk_tdr, txt_sk_bridge, txt_sk_short};
    for (int k = 0; k < 6; ++k) softkey_label(k + 1, keys[k]);
    Relays r{false, false, false, true};
    for (;;) {
        drawStates(r);
        const std::uint8_t key = get_key();
        if (is_leave_key(key)) break;
        const int digit = digit_value(key);
        if (digit >= 1 && digit <= 4) port_write(port_supply, supply_byte ^ switches[digit - 1].bit);
        if (key == KEY_F1) r.speaker = !r.speaker;
        if (key == KEY_F2) r.microphone = !r.microphone;
        if (key == KEY_F3) {
            r.buzzerLong = !r.buzzerLong;
            buzzer_short();
        }
        if (key == KEY_F4) r.tdrMode = true;
        if (key == KEY_F5) r.tdrMode = false;
        if (key == KEY_F6) port_write(port_lamps, lamp_port_image);
    }
    power_set(0);  // the four supplies off; the relays leave TDR mode with the screen
    return 0;
}
