/*
 * Runs a receive-only level meter with its own screen, keys and measuring loop. serviceReceiving
 * keeps the state in one local Meter; for a changed setting handle_key updates it, reprints the
 * field and calls send_settings, which fills the shared dsp_cmd block and, while a measurement
 * runs, starts it anew. Each result the loop fetches is shown and answered with the next start
 * command, so measuring goes on until START or leaving stops it.
 */
#include "singletest/service_receiving.h"

#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "singletest/levels.h"
#include "singletest/parameter_editors.h"

namespace {

constexpr int value_right = 198;
constexpr int label_right = 142;
constexpr std::uint8_t line_row = 127;
constexpr std::uint8_t z_row = 141;
constexpr std::uint8_t frequency_row = 155;
constexpr int frequency_x = 165;
constexpr int frequency_edit_x = 171;
constexpr int unit_x = 204;
constexpr int reading_x = 108;
constexpr std::uint8_t reading_y = 95;
constexpr int gain_x = 60;
constexpr std::uint8_t gain_y = 210;
constexpr std::uint32_t round_ms = 50;
// The receiver's circuit on L1; L2 is the next one.
constexpr std::int32_t circuit_l1 = 10;

// Opens at 100 kHz (1000 times 0.1 kHz) on L1 with automatic gain, not yet measuring. hasReading
// is set by the first result and stays set, so the last level remains on the display after a stop.
struct Meter {
    int line = 0;  // 0 L1, 1 L2
    std::int16_t impedance = 2;
    TestFrequency frequency{1000, 0};
    int gainStage = 0;  // 0 automatic, 1..4 the fixed stages
    bool gainView = false;
    bool running = false;
    bool hasReading = false;
    std::int32_t level = 0;
    EditorField frequencyField{frequency_edit_x, frequency_row, false};
};

bool low_frequency(const Meter& m) { return frequencyIsLow(m.frequency.frequency, m.frequency.hzResolution); }

void print_right(int right, std::uint8_t y, std::uint32_t id) {
    fill_box(right - 52, y, 52, font_height(), 0);
    print_text_right_at(right, y, id);
}

void print_impedance(const Meter& m) {
    fill_box(value_right - 52, z_row, 52, font_height(), 0);
    // The text ids of the impedances must follow each other in index order. The special impedance
    // has no such text, so room for four digits is measured instead.
    const int width = m.impedance >= 0 && m.impedance < impedance_special
                          ? text_width(txt_impedance_100 + static_cast<std::uint32_t>(m.impedance))
                          : text_width("0000");
    text_at(value_right - width, z_row);
    printImpedance(m.impedance);
}

void print_frequency(const Meter& m) {
    fill_box(frequency_x, frequency_row, unit_x - frequency_x - 1, font_height(), 0);
    text_at(frequency_x, frequency_row);
    const double khz = m.frequency.hzResolution != 0 ? m.frequency.frequency * 0.001 : m.frequency.frequency * 0.1;
    lcd_printf("%5g", khz);
}

void print_reading(const Meter& m) {
    fill_box(reading_x, reading_y, 140, font_height(), 0);
    if (!m.hasReading) return;
    text_at(reading_x, reading_y);
    lcd_printf("%7.2f ", m.level * 0.01);
    print_text(txt_st_dbm);
}

void print_gain(const Meter& m) {
    fill_box(0, gain_y, 320, 12, 0);
    if (!m.gainView) return;
    text_at(gain_x, gain_y);
    const int db = serviceGainDb(m.gainStage);
    lcd_printf(db <= 0 ? "%3d" : "%2d", db);
    print_text(txt_st_db);
}

void draw_labels(const Meter& m) {
    softkey_clear_all();
    if (m.gainView) {
        constexpr std::uint32_t stages[service_gain_stages] = {txt_svc_a1, txt_svc_big_a2, txt_svc_a2, txt_svc_big_a3};
        softkey_label(1, txt_svc_auto);
        // Stage k + 1 sits on key k + 2, the same pairing handle_key uses for F2 to F5.
        for (int k = 0; k < service_gain_stages; ++k) softkey_label(k + 2, stages[k]);
        return;
    }
    softkey_label(1, txt_svc_fix_gain);
    softkey_label(3, txt_sk_line);
    softkey_label(4, txt_row_impedance);
    softkey_label(5, txt_st_sk_freq);
}

void draw(const Meter& m) {
    clear_screen();
    draw_layer = layer_base;
    print_text_centred_at(160, 10, txt_receiving);
    print_text_right_at(label_right, line_row, txt_line_);
    print_right(value_right, line_row, m.line == 0 ? txt_l1 : txt_l2);
    print_text_right_at(label_right, z_row, txt_st_z);
    print_impedance(m);
    print_text_at(unit_x, z_row, txt_st_ohm);
    print_text_right_at(label_right, frequency_row, txt_st_frequency);
    print_frequency(m);
    print_text_at(unit_x, frequency_row, txt_st_khz);
    print_reading(m);
    print_gain(m);
    draw_labels(m);
}

// The processor takes the settings; a running measurement starts again with them.
void send_settings(const Meter& m) {
    dsp_cmd.circuit = circuit_l1 + m.line;
    dsp_cmd.impedance = m.impedance;
    dsp_cmd.termination = 1;
    dsp_cmd.filter = 0;
    dsp_cmd.txlevel = 0;
    dsp_cmd.txfreq = m.frequency.frequency;
    dsp_cmd.rxfreq = m.frequency.frequency;
    dsp_cmd.resolution = 0;
    dsp_cmd.gain = serviceGainWord(m.gainStage);
    // The setup goes out before the start command, as two sends of the same block. A stopped meter
    // gets the setup only; toggle_running sends it again together with the start.
    dsp_cmd.cmd = dsp_cmd_setup;
    dsp_send(false);
    if (!m.running) return;
    dsp_cmd.cmd = serviceReceiverStart(m.frequency.frequency, m.frequency.hzResolution);
    dsp_send(true);
}

void toggle_running(Meter& m) {
    // Flipped first, because send_settings reads it to decide whether to start.
    m.running = !m.running;
    if (m.running) send_settings(m);
    else dsp_stop();
}

void edit_frequency(Meter& m, std::uint8_t key) {
    // Taken before the editor changes the frequency, since only the step out of the low range
    // replaces 600 ohm.
    const bool was_low = low_frequency(m);
    frequencyEditor(m.frequencyField, key, m.frequency);
    // Below 10 kHz only the 600-ohm side measures; above it 600 ohm turns into 135 ohm.
    if (low_frequency(m)) m.impedance = impedance_600;
    else if (was_low && m.impedance == impedance_600) m.impedance = 2;
    print_impedance(m);
    if (!m.frequencyField.editing) print_frequency(m);
    send_settings(m);
}

void choose_impedance(Meter& m) {
    // At low frequencies the choice runs from 600 ohm to the hardware's last index; where the two
    // are the same, the selector only shows its message. Above, it covers indexes 0 to 3.
    const bool low = low_frequency(m);
    impedanceSelector(low ? impedance_600 : 0, low ? hardwareConfig.LastImpedanceIndex : 3, m.impedance,
                      value_right - 28, z_row);
    print_impedance(m);
    send_settings(m);
}

void set_gain_view(Meter& m, bool on) {
    m.gainView = on;
    // Leaving the view returns to automatic gain; this has to come before the settings are sent.
    if (!on) m.gainStage = 0;
    draw_labels(m);
    print_gain(m);
    send_settings(m);
}

// A key of the meter; false when it leaves.
bool handle_key(Meter& m, std::uint8_t key) {
    // The power key leaves even during editing. ESC and START then belong to the editor, so ESC
    // first ends the editing and only a further one leaves the meter.
    if (key == KEY_POWER) return false;
    if (m.frequencyField.editing) {
        edit_frequency(m, key);
        return true;
    }
    if (key == KEY_ESC) return false;
    if (key == KEY_START) {
        toggle_running(m);
        return true;
    }
    if (m.gainView) {
        if (key == KEY_F1) set_gain_view(m, false);
        if (key >= KEY_F2 && key <= KEY_F5) {
            m.gainStage = key - KEY_F2 + 1;
            print_gain(m);
            send_settings(m);
        }
        return true;
    }
    switch (key) {
    case KEY_F1: set_gain_view(m, true); break;
    case KEY_F3:
        m.line ^= 1;
        print_right(value_right, line_row, m.line == 0 ? txt_l1 : txt_l2);
        send_settings(m);
        break;
    case KEY_F4: choose_impedance(m); break;
    case KEY_F5:
        m.frequencyField.editing = true;
        highlight_bar(m.frequencyField.x - 1, m.frequencyField.y, 30);
        break;
    default: break;
    }
    return true;
}

}  // namespace

// Stage 1 gives 257 and stage 4 gives 260.
std::int32_t serviceGainWord(int stage) { return stage > 0 ? 256 + stage : 0; }

int serviceGainDb(int stage) {
    // The stages in their soft keys' order: a1 attenuates, A2, a2 and A3 amplify.
    constexpr int gains[service_gain_stages + 1] = {0, -12, 15, 21, 9};
    return stage >= 0 && stage <= service_gain_stages ? gains[stage] : 0;
}

std::int32_t serviceReceiverStart(std::int32_t frequency, std::int32_t hzResolution) {
    // Hertz resolution is tested first, as 1020 Hz would otherwise be taken for 102 kHz. Without
    // it 100 means 10 kHz and 1000 means 100 kHz, and both borders still belong to the lower band.
    if (hzResolution != 0 || frequency <= 100) return 0x0B08;
    if (frequency > 1000) return 0x0B04;
    return 0x0B06;
}

std::uint8_t serviceReceiving() {
    Meter m;
    power_set(2);
    draw(m);
    send_settings(m);
    for (;;) {
        if (key_poll()) {
            last_key = get_key();
            if (!handle_key(m, last_key)) break;
            // Waiting keys are worked off before a result is looked at, without the pause between
            // rounds.
            continue;
        }
        if (m.running && dsp_result()) {
            m.level = dsp_res.rxlevel[0];
            m.hasReading = true;
            print_reading(m);
            // The settings have not changed since the last send, so the start command alone begins
            // the next round.
            dsp_cmd.cmd = serviceReceiverStart(m.frequency.frequency, m.frequency.hzResolution);
            dsp_send(true);
        }
        delay_or_key(round_ms);
    }
    dsp_stop();
    // The command block outlives this screen; a fixed stage left in it would go along with a later
    // command that does not set the gain itself.
    dsp_cmd.gain = 0;
    power_set(0);
    // The power key can leave in the middle of editing, with the highlight still on.
    highlight_bar(0, 0, 0);
    return 0;
}
