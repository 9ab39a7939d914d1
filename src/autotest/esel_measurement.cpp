/*
 * Runs the ESEL measurement from its own screen: F4 and F5 change eselSettings, and START turns
 * them into two requests to the far end followed by a fit. The current program carries the
 * outcome, so setUpEselProgram has to come before runEselMeasurement, which takes its record from
 * there and writes it back only after both exchanges and the fit. The key returned by the result
 * screen then decides whether the cycle repeats. Polling and drawing share the slave box state in
 * watch.
 */
#include "autotest/esel_measurement.h"

#include <cstdlib>
#include <cstring>

#include "autotest/auto_results.h"
#include "autotest/esel_fit.h"
#include "autotest/esel_items.h"
#include "autotest/esel_result.h"
#include "autotest/exchange.h"
#include "autotest/far_end_esel.h"
#include "autotest/slave_status.h"
#include "autotest/system_catalogue.h"
#include "core/hardware_config.h"
#include "core/message_screen.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "platform/widgets.h"

namespace {

constexpr int label_x = 20;
constexpr int value_x = 130;
constexpr std::uint8_t impedance_y = 60;
constexpr std::uint8_t end_y = 76;
constexpr std::uint32_t step_pause_ms = 500;
constexpr int progress_x = 20;
constexpr std::uint8_t progress_y = 196;

SlaveWatch watch = slaveWatchAt(206, 110, true);

void print_impedance() {
    fill_box(value_x, impedance_y, 70, 12, 0);
    text_at(value_x, impedance_y);
    lcd_printf("%3d ", eselSettings.impedance);
    print_text(txt_st_ohm);
}

void print_end() {
    fill_box(value_x, end_y, 70, 12, 0);
    print_text_at(value_x, end_y, eselSettings.receive_at_slave ? txt_esel_slave_end : txt_esel_master_end);
}

void draw_screen() {
    clear_all_layers();
    draw_layer = layer_base;
    select_font(1);
    print_text_centred_at(160, 4, txt_esel_measurement);
    print_text_centred_at(160, 18, txt_esel_loss_at_1mhz);
    print_text_at(label_x, impedance_y, txt_esel_impedance);
    print_text_at(label_x, end_y, txt_esel_receiving_at);
    print_impedance();
    print_end();
    drawSlaveBox(watch);
    softkey_label(4, txt_esel_sk_imped);
    softkey_label(5, txt_esel_sk_rec);
}

void progress_mark(int step) {
    fill_box(progress_x + step * 12, progress_y, 8, 8, 1);
}

// The pause after a step; ESC (also the power key's) stops the run.
bool pause_or_esc() {
    const std::uint8_t key = waitOrKey(step_pause_ms);
    return key != KEY_ESC && key != KEY_POWER;
}

// Noise is asked for with request_receive at either setting, while the loss request is a timed
// receive or transmit by the chosen end. The circuits swap with that end: receiving at the slave
// gives master 2 and slave 1, otherwise 1 and 2. First 22, step 10 and count 23 cover tones 22 to
// 242.
RequestBlock esel_request(int kind, int first, int step, int count) {
    RequestBlock q{};
    const bool at_slave = eselSettings.receive_at_slave;
    q.id = kind == far_end_kind_esel_noise ? request_receive : at_slave ? request_timed_receive : request_timed_transmit;
    q.num = count;
    q.step = step;
    q.num1 = 1;
    q.avg = 4;
    q.freq = first;
    q.txlevel = hardwareConfig.MaxTransmitLevel;
    q.mastercirc = at_slave ? 2 : 1;
    q.slavecirc = at_slave ? 1 : 2;
    q.masterimp = q.slaveimp = eselSettings.impedance;
    q.reserved[0] = kind;
    return q;
}

// The readings of a request, or none when fewer than `count` came back.
bool exchange(RequestBlock q, AnswerBlock& answer) {
    // q is a copy, as sendRequest writes a running number into it. A partly delivered answer is
    // refused whole: 20 trusted readings for a q.num of 23 give false.
    const int delivered = sendRequest(q, answer);
    return trustedReadings(answer, delivered) >= q.num;
}

}  // namespace

void setUpEselProgram() {
    TestProgram& p = currentProgram;
    // Clearing the whole program drops the last run's data, so no old curve can remain behind a
    // new header.
    std::memset(&p, 0, sizeof p);
    SystemParameters s = systemTemplate(template_multi_tone);
    s.kind = kind_esel;
    s.name_id[0] = static_cast<std::int16_t>(txt_esel_name);
    s.name_id[1] = s.name_id[2] = 0;
    s.name_id4 = 0;
    s.system_code = code_adsl2plus;
    s.multi.min_tone[0] = s.multi.min_tone[1] = 1;
    s.multi.max_tone[0] = s.multi.max_tone[1] = esel_tones;
    s.multi.impedance = eselSettings.impedance;
    s.multi.tx_level[0] = s.multi.tx_level[1] = static_cast<std::int16_t>(hardwareConfig.MaxTransmitLevel);
    installSystem(s, blankCableParameters(), group_esel, 0);
    char depth[text_buffer_size];
    copy_text(txt_esel_name, depth);
    copy_text_field(p.header.depth_text, depth);

    EselResults r{};
    r.format = esel_format;
    // Only the first value of each curve becomes value_unset; the others stay 0 from the
    // initialisation of r.
    for (auto* curve : {r.calculated, r.fitted, r.measured, r.reserved_curve, r.noise, r.reserved_curve2}) curve[0] = value_unset;
    r.tone_count = esel_tones;
    r.receiving_end = eselSettings.receive_at_slave ? 0 : 1;
    r.fixed_600 = 600;
    r.transmit_level = static_cast<std::int16_t>(hardwareConfig.MaxTransmitLevel);
    putEselResults(p, r);
}

bool runEselMeasurement() {
    clock_read();
    TestProgram& p = currentProgram;
    p.header.time_stamp = fields_to_clock(clock_fields);
    copy_text_field(p.header.operator_name, settings.operator_name);
    stampMasterIdentity(p.measured);
    clear_band(212);
    print_text_centred_at(160, 212, txt_please_wait);
    slaveBoxLines(watch, {txt_slave_measuring});

    // The work is done on a copy, so a run that fails or is stopped leaves the program's curves as
    // they were, though the time stamp and operator name are already new.
    EselResults r = eselResultsOf(p);
    r.receiving_end = eselSettings.receive_at_slave ? 0 : 1;
    // One block serves both requests and sendRequest clears it each time, so the loss readings
    // must be used up before the noise request goes out.
    static AnswerBlock answer;
    const RequestBlock loss = esel_request(far_end_kind_esel_loss, esel_grid_first, esel_grid_step, esel_grid_points);
    if (!exchange(loss, answer)) return false;
    std::int16_t grid[esel_grid_points];
    // Loss is the sent level less the received one, in 0.01 dB: 0 sent and -4500 read give 4500,
    // which is 45 dB.
    for (int k = 0; k < esel_grid_points; ++k)
        grid[k] = static_cast<std::int16_t>(loss.txlevel - answer.readings[k]);
    eselMeasuredCurve(grid, r);
    progress_mark(0);
    if (!pause_or_esc()) return false;

    if (!exchange(esel_request(far_end_kind_esel_noise, 1, 1, esel_tones), answer)) return false;
    for (int n = 0; n < esel_tones; ++n) r.noise[n] = static_cast<std::int16_t>(answer.readings[n]);
    progress_mark(1);
    if (!pause_or_esc()) return false;

    eselFit(r);
    putEselResults(p, r);
    return true;
}

std::uint8_t eselMeasurementAction() {
    watch = slaveWatchAt(206, 110, true);
    setUpEselProgram();
    draw_screen();
    for (;;) {
        pollSlaveStatus(watch);
        if (!key_poll()) continue;
        const std::uint8_t key = last_key = get_key();
        switch (key) {
        case KEY_ESC:
        case KEY_POWER: return 0;
        case KEY_F4: {
            fill_box(value_x, impedance_y, 70, 12, 0);
            // entry_buffer is taken over only when number_entry returns true; otherwise the old
            // impedance is printed again.
            if (number_entry(value_x, impedance_y, 3, 0)) eselSettings.impedance = static_cast<std::int16_t>(std::atoi(entry_buffer));
            if (last_key == KEY_POWER) return 0;
            currentProgram.system_block.system.multi.impedance = eselSettings.impedance;
            print_impedance();
            break;
        }
        case KEY_F5:
            eselSettings.receive_at_slave = !eselSettings.receive_at_slave;
            print_end();
            break;
        case KEY_START:
            // START on the result screen measures again without a stop at this menu. The break
            // after a failed run leaves only this inner loop, so the menu is drawn again.
            for (bool again = true; again;) {
                again = false;
                // Each pass rebuilds the program from the settings, as F5 may have changed the
                // receiving end since the last set-up.
                setUpEselProgram();
                draw_screen();
                if (!runEselMeasurement()) {
                    slaveBoxLines(watch, {txt_slave_please_wait});
                    clear_band(212);
                    if (last_key == KEY_POWER) return 0;
                    break;
                }
                const std::uint8_t left = runEselResult(true);
                if (left == KEY_POWER) return 0;
                again = left == KEY_START;
            }
            draw_screen();
            break;
        default: break;
        }
    }
}
