#include "autotest/test_program.h"

#include <cstring>

#include "autotest/auto_measure.h"
#include "autotest/auto_results.h"
#include "autotest/demo_curves.h"
#include "autotest/dmm_result_screen.h"
#include "autotest/edit_system_hook.h"
#include "autotest/exchange.h"
#include "autotest/free_sequence.h"
#include "autotest/parameter_pages.h"
#include "autotest/system_catalogue.h"
#include "autotest/system_params.h"
#include "autotest/result_pages.h"
#include "autotest/short_form.h"
#include "autotest/slave_status.h"
#include "autotest/test_run.h"
#include "core/hardware_config.h"
#include "core/help.h"
#include "core/screen.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"

bool instrumentDcOption = false;
void (*discreteResultScreen)(const DiscreteResult& result) = nullptr;
void (*shortFormScreen)() = nullptr;
ProgramTable programTable{};

namespace {

constexpr int depth_title_right = 288;  // clear of the battery gauge
constexpr int table_x = 6;
constexpr int side_x = 64;
constexpr int l1_x = 150;
constexpr int l2_x = 178;
constexpr int table_head_y = 18;
constexpr int first_row_y = 32;
constexpr int row_pitch = 14;
constexpr int box_x = 206;
constexpr std::uint8_t box_y = 30;
constexpr int master_line_y = 196;
constexpr int free_impedance_x = 120;
constexpr int free_choice_x = 206, free_choice_y = 110;
constexpr std::uint32_t free_hint_ms = 4000;
constexpr std::uint8_t glyph_measured = 12;
constexpr std::uint8_t glyph_not_measured = 7;
constexpr std::uint8_t glyph_done = 13;  // a check mark in font 2
// Help pages: the connection pages of both families, one a depth and pair mode.
constexpr std::int32_t help_remote_central = 2041;
constexpr std::int32_t help_master_slave = 2056;
constexpr std::int32_t help_test_sequences = 2104;

struct ProgramState {
    int kind;
    RunDepth depth;
    bool master_at_central;
    int cursor;  // row
    int column;  // 0 L1, 1 L2
    SlaveWatch slave;
    std::uint8_t group;
};

ProgramState state;


void build_table() {
    programTable.multi = isMultiToneGroup(state.group);
    programTable.two_pairs = currentProgram.header.pair_mode == 2;
    const bool crosstalk = state.group == group_two_pair || (state.group == group_free_sequence && programTable.two_pairs);
    programTable.rows = crosstalk ? 11 : 9;
}

// A row's label, its side word (0: none) and whether it is the first of a MASTER/SLAVE pair.
struct RowText {
    std::uint32_t label, side;
};

RowText row_text(int row) {
    const std::uint32_t near = programTable.multi ? txt_side_remote : txt_master;
    const std::uint32_t far = programTable.multi ? txt_side_central : txt_slave;
    if (row == 0) return {txt_row_loss, 0};
    if (row == 1) return {txt_row_noise, txt_master};
    if (row == 2) return {txt_row_noise, txt_slave};
    if (row >= 9) return {row == 9 ? txt_row_fext : txt_row_next, txt_l1_both_ways_l2};
    if (programTable.dc) {
        constexpr std::uint32_t dc_rows[] = {txt_row_return_loss, txt_row_impedance, txt_row_balance,
                                             txt_row_capacitance, txt_row_insulation, txt_row_loop_resistance};
        return {dc_rows[row - 3], 0};
    }
    constexpr std::uint32_t paired[] = {txt_row_return_loss, txt_row_impedance, txt_row_balance};
    // Two rows share each label: row 6 gives (6 - 3) / 2 = 1, impedance, and the odd remainder
    // makes it the far side.
    return {paired[(row - 3) / 2], (row - 3) % 2 == 0 ? near : far};
}

// Rows 3..8 without the DC option come in MASTER/SLAVE pairs, one selection each; so do the
// NOISE rows of the single-carrier systems.
bool pair_first(int row) {
    // The multi-tone NOISE rows stay separate because each has its own kind, down and up, in
    // discrete_kind.
    if (row == 1) return !programTable.multi;
    return !programTable.dc && row >= 3 && row <= 7 && (row - 3) % 2 == 0;
}
bool pair_second(int row) {
    if (row == 2) return !programTable.multi;
    return !programTable.dc && row >= 4 && row <= 8 && (row - 4) % 2 == 0;
}

bool row_measured(int row, int column) {
    switch (state.depth) {
    case depth_short: return row <= 2;
    case depth_long: return true;
    default:
        // A discrete test covers the cursor's row in the chosen column, plus the partner row of a
        // pair: with the cursor on row 5 and no DC rows, rows 5 and 6 are marked.
        return column == state.column && (row == state.cursor || (pair_first(state.cursor) && row == state.cursor + 1));
    }
}

std::uint32_t title_text() {
    const bool user = state.kind == program_kind_user;
    if (state.group == group_free_sequence)
        return state.depth == depth_discrete ? txt_depth_discrete : state.depth == depth_long ? txt_depth_long : txt_depth_short;
    if (user) return state.depth == depth_discrete ? txt_user_discrete : state.depth == depth_long ? txt_user_long : txt_user_short;
    return state.depth == depth_discrete ? txt_standard_discrete
         : state.depth == depth_long     ? txt_standard_long
                                         : txt_standard_short;
}

void draw_title() {
    fill_box(0, 2, depth_title_right + 1, 12, 0);
    text_at(4, 2);
    // The name takes what the depth title leaves of the row, one space apart from it.
    const int depth_left = depth_title_right - text_width(title_text());
    print_str_clipped(currentProgram.header.system_name, static_cast<std::uint32_t>(depth_left - char_width(' ')));
    print_text_right_at(depth_title_right, 2, title_text());
    // The depth title goes into the header with the program.
    copy_text_field(currentProgram.header.depth_text, catalogue_text(title_text(), language));
}

void draw_checks() {
    for (int row = 0; row < programTable.rows; ++row) {
        const auto y = static_cast<std::uint8_t>(first_row_y + row * row_pitch);
        for (int column = 0; column < (programTable.two_pairs ? 2 : 1); ++column) {
            fill_box(column == 0 ? l1_x : l2_x, y, 12, 12, 0);
            text_at(column == 0 ? l1_x : l2_x, y);
            put_char(row_measured(row, column) ? glyph_measured : glyph_not_measured);
        }
    }
}

void draw_cursor() {
    highlight_bar(table_x - 2, static_cast<std::uint8_t>(first_row_y + state.cursor * row_pitch - 1), 140);
}

bool free_sequence() { return state.group == group_free_sequence; }

// The free sequence's range and impedance, where multi-tone systems show the master's end.
void draw_free_line() {
    clear_band(master_line_y);
    print_text_at(table_x, master_line_y, freeRangeText(freeSequenceRange));
    print_text_at(free_impedance_x, master_line_y, freeImpedanceText());
}

void draw_master_line() {
    if (free_sequence()) draw_free_line();
    if (!programTable.multi) return;
    clear_band(master_line_y);
    print_text_at(table_x, master_line_y, txt_master);
    print_text_at(side_x + 30, master_line_y, state.master_at_central ? txt_master_at_central : txt_master_at_remote);
}

void draw_soft_keys() {
    softkey_label(1, txt_key_discrete);
    softkey_label(2, txt_depth_short);
    softkey_label(3, txt_depth_long);
    if (programTable.multi) softkey_label(5, txt_master);
    else softkey_label(4, txt_key_line);
    if (free_sequence()) softkey_label(5, txt_st_sk_z);
    softkey_label(6, txt_key_param);
}

void draw_screen() {
    build_table();
    clear_all_layers();
    draw_layer = layer_base;
    draw_title();
    print_text_at(table_x, table_head_y, txt_program_test);
    print_text_at(l1_x, table_head_y, txt_l1);
    if (programTable.two_pairs) print_text_at(l2_x, table_head_y, txt_l2);
    for (int row = 0; row < programTable.rows; ++row) {
        const RowText t = row_text(row);
        const auto y = static_cast<std::uint8_t>(first_row_y + row * row_pitch);
        print_text_at(table_x, y, t.label);
        if (t.side) print_text_at(side_x, y, t.side);
    }
    draw_checks();
    drawSlaveBox(state.slave);
    draw_master_line();
    draw_soft_keys();
    draw_cursor();
}

// The next selectable row after (or before) the cursor, wrapping at both ends.
int next_selection(int row, int direction) {
    for (int n = 0; n < programTable.rows; ++n) {
        // Adding rows before the modulo keeps the result from going negative when moving up from
        // row 0. With 9 rows and no DC rows, row 0 goes to 8, the second of a pair, and then on to
        // 7.
        row = (row + direction + programTable.rows) % programTable.rows;
        if (!pair_second(row)) return row;
    }
    return row;
}

// One poll: the SLAVE box shows the answer; the table is rebuilt when the slave's DC option
// changes what can be measured. False when the screen is to be redrawn.
bool poll_once() {
    const PollResult r = pollSlaveStatus(state.slave);
    if (programTable.dc && r.answer == poll_ready) {
        programTable.dc = false;
        return false;
    }
    if (!programTable.dc && instrumentDcOption && r.answer == poll_ready_dc) {
        programTable.dc = true;
        return false;
    }
    return true;
}

// Maps the cursor row to a measurement kind and must follow the same layout as row_text. Row 7,
// for example, is insulation with the DC rows (index 4) but balance without them, as (7 - 3) / 2 =
// 2.
int discrete_kind() {
    const int row = state.cursor;
    if (programTable.multi) {
        if (row == 0) return kind_tone_loss;
        if (row == 1) return kind_noise_down;
        if (row == 2) return kind_noise_up;
        if (programTable.dc) {
            constexpr int kinds[] = {kind_dmt_return_loss, kind_dmt_impedance, kind_dmt_balance,
                                     kind_capacitance, kind_insulation, kind_loop_resistance};
            return kinds[row - 3];
        }
        constexpr int kinds[] = {kind_dmt_return_loss, kind_dmt_impedance, kind_dmt_balance};
        return kinds[(row - 3) / 2];
    }
    if (row == 0) return kind_loss;
    if (row <= 2) return kind_noise;
    if (row >= 9) return row == 9 ? kind_fext : kind_next;
    if (programTable.dc) {
        constexpr int kinds[] = {kind_return_loss, kind_impedance, kind_balance,
                                 kind_capacitance, kind_insulation, kind_loop_resistance};
        return kinds[row - 3];
    }
    constexpr int kinds[] = {kind_return_loss, kind_impedance, kind_balance};
    return kinds[(row - 3) / 2];
}

// The table row a measurement of a run belongs to; -1 for none.
int row_of(int kind, int end) {
    const bool dc = programTable.dc;
    switch (kind) {
    case kind_loss: case kind_tone_loss: return 0;
    case kind_noise: return 1 + end;
    case kind_noise_down: return 1;
    case kind_noise_up: return 2;
    case kind_return_loss: case kind_dmt_return_loss: return dc ? 3 : 3 + end;
    case kind_impedance: case kind_dmt_impedance: return dc ? 4 : 5 + end;
    case kind_balance: case kind_dmt_balance: return dc ? 5 : 7 + end;
    case kind_capacitance: return dc ? 6 : -1;
    case kind_insulation: return dc ? 7 : -1;
    case kind_loop_resistance: return dc ? 8 : -1;
    case kind_fext: return 9;
    case kind_next: return 10;
    default: return -1;
    }
}

// A run's marks in the check column: the cell of the measurement under way inverted, a
// check mark once it is done.
void mark_row(int kind, int pair, int end, bool done) {
    const int row = row_of(kind, end);
    if (row < 0 || row >= programTable.rows || pair < 0 || pair > 1) return;
    const int x = pair == 0 ? l1_x : l2_x;
    const auto y = static_cast<std::uint8_t>(first_row_y + row * row_pitch);
    const std::uint32_t layer = draw_layer;
    draw_layer = layer_inverse;
    fill_box(x - 1, static_cast<std::uint8_t>(y - 1), 10, 12, done ? 0 : 1);
    draw_layer = layer_base;
    if (done) {
        fill_box(x, y, 12, 12, 0);
        select_font(2);
        text_at(x, y);
        put_char(glyph_done);
        select_font(1);
    }
    draw_layer = layer;
}

// HELP: a run's connection page by its depth, system family and pair mode; for one test the
// page of what the cursor row measures.
std::int32_t help_topic() {
    if (free_sequence()) return help_test_sequences;
    if (state.depth != depth_discrete) {
        const int longer = state.depth == depth_long ? 1 : 0;
        if (programTable.multi) return help_remote_central + longer;
        return help_master_slave + longer + (programTable.two_pairs ? 2 : 0);
    }
    switch (discrete_kind()) {
    case kind_loss: case kind_tone_loss: return 2006;
    case kind_noise: case kind_noise_down: case kind_noise_up: return 2005;
    case kind_return_loss: case kind_dmt_return_loss: return 2014;
    case kind_impedance: case kind_dmt_impedance: return 2013;
    case kind_balance: case kind_dmt_balance: return 2010;
    case kind_fext: return 2012;
    case kind_next: return 2011;
    case kind_capacitance: return 2130;
    default: return 2105;  // insulation and loop resistance: the multimeter's pages
    }
}

void run_discrete() {
    static std::int16_t far_buffer[measure_buffer_values], near_buffer[measure_buffer_values];
    for (int i = 0; i < measure_buffer_values; ++i) far_buffer[i] = near_buffer[i] = value_unset;
    const int kind = discrete_kind();
    const bool two_sided = !(kind == kind_loss || kind == kind_noise || kind == kind_tone_loss ||
                             kind == kind_noise_down || kind == kind_noise_up);
    const int pair = state.column;
    if (kind >= kind_capacitance) {
        // The multimeter kinds: the pair's multimeter page, the value just measured on it.
        if (measureDcValue(kind, pair)) showDmmPage(pair);
        return;
    }
    // The page's frequency axis is the span the single-carrier measurement covers.
    if (!programTable.multi)
        currentProgram.measured.frequencyRange = static_cast<std::int16_t>(
            measuringSpan(currentProgram.system_block.system.single.f_max, state.group == group_voice) / 10);
    DiscreteResult result{kind, pair, two_sided, state.master_at_central, {far_buffer, near_buffer}, {0, 0}};

    if (two_sided) {
        // Which buffer takes the master's end follows the master's position on the line.
        const int master = state.master_at_central ? 1 : 0;
        result.counts[master] = measureKind(kind, pair, 0, master == 0 ? far_buffer : near_buffer);
        result.counts[1 - master] = measureKind(kind, pair, 1, master == 0 ? near_buffer : far_buffer);
    } else {
        result.counts[0] = measureKind(kind, pair, 0, far_buffer);
    }
    if (discreteResultScreen) discreteResultScreen(result);
    else showResultPage(kind, pair, far_buffer, two_sided ? near_buffer : nullptr);
}

void start_run() {
    clear_band(212);
    slaveBoxLines(state.slave, {txt_slave_measuring});
    clock_read();
    currentProgram.header.time_stamp = fields_to_clock(clock_fields);
    copy_text_field(currentProgram.header.operator_name, settings.operator_name);
    stampMasterIdentity(currentProgram.measured);
    measureLoopFault = false;
    state.slave.loop_fault = false;
    if (state.depth == depth_discrete) {
        run_discrete();
    } else {
        RunOptions options{state.depth, programTable.two_pairs, state.master_at_central};
        options.dc = programTable.dc;
        options.mark = mark_row;
        if (runTestSequence(options)) {
            if (shortFormScreen) shortFormScreen();
            else showShortForm(true);
        }
    }
    state.slave.loop_fault = measureLoopFault;
}

// F5 of the free sequence: the impedance list, but the lowest range measures at 600 ohm only.
void free_impedance() {
    if (freeSequenceRange == 0) {
        clear_band(212);
        print_text_centred_at(160, 212, txt_other_impedances_only_over_10khz);
        delay_or_key(free_hint_ms);
        clear_band(212);
        return;
    }
    chooseFreeImpedance(free_choice_x, free_choice_y);
    draw_screen();
}

}  // namespace

namespace {

// The keys of the program screen; its labels depend on the family and are drawn with the
// table (draw_soft_keys).
void redraw_choice() {
    draw_title();
    draw_checks();
    draw_cursor();
}

std::uint8_t set_depth(void*) {
    state.depth = last_key == KEY_F1 ? depth_discrete : last_key == KEY_F2 ? depth_short : depth_long;
    redraw_choice();
    return screen_stay;
}

std::uint8_t toggle_pairs(void*) {
    if (programTable.multi) return screen_stay;
    currentProgram.header.pair_mode = currentProgram.header.pair_mode == 2 ? 0 : 2;
    if (currentProgram.header.pair_mode != 2) {
        state.column = 0;
        if (state.cursor > 7) state.cursor = 7;
    }
    draw_screen();
    return screen_stay;
}

std::uint8_t fifth_key(void*) {
    if (free_sequence()) {
        free_impedance();
    } else if (programTable.multi) {
        state.master_at_central = !state.master_at_central;
        draw_master_line();
    }
    return screen_stay;
}

std::uint8_t parameters(void*) {
    if (free_sequence()) chooseFreeRange(free_choice_x, free_choice_y);
    else showParameterPages();
    if (last_key == KEY_POWER) return screen_leave;
    draw_screen();
    return screen_stay;
}

std::uint8_t move_cursor(void*) {
    const bool up = last_key == KEY_UP || last_key == KEY_XUP;
    state.cursor = next_selection(state.cursor, up ? -1 : 1);
    redraw_choice();
    return screen_stay;
}

std::uint8_t choose_column(void*) {
    if (last_key == KEY_LEFT) state.column = 0;
    else if (programTable.two_pairs) state.column = 1;
    redraw_choice();
    return screen_stay;
}

std::uint8_t program_help(void*) {
    showHelp(help_topic());
    return screen_stay;
}

std::uint8_t start(void*) {
    start_run();
    if (last_key == KEY_POWER) return screen_leave;
    draw_screen();
    return screen_stay;
}

// Between keys the slave is polled; a change of its DC option rebuilds the table.
std::uint8_t poll(void*) {
    if (!poll_once()) draw_screen();
    return screen_stay;
}

constexpr ScreenKey program_keys[] = {
    {KEY_F1, 0, set_depth, nullptr},      {KEY_F2, 0, set_depth, nullptr},     {KEY_F3, 0, set_depth, nullptr},
    {KEY_F4, 0, toggle_pairs, nullptr},   {KEY_F5, 0, fifth_key, nullptr},     {KEY_F6, 0, parameters, nullptr},
    {KEY_UP, 0, move_cursor, nullptr},    {KEY_XUP, 0, move_cursor, nullptr},  {KEY_DOWN, 0, move_cursor, nullptr},
    {KEY_XDOWN, 0, move_cursor, nullptr}, {KEY_LEFT, 0, choose_column, nullptr}, {KEY_RIGHT, 0, choose_column, nullptr},
    {KEY_HELP, 0, program_help, nullptr}, {KEY_START, 0, start, nullptr},      {0, 0, nullptr, nullptr},
};

}  // namespace

std::uint8_t runTestProgram(int program_kind) {
    if (parameterEditingMode && editSystemHook() && editSystemHook()(currentProgram.header.group)) return 0;
    state = ProgramState{};
    state.slave = slaveWatchAt(box_x, box_y);
    state.kind = program_kind;
    state.depth = depth_short;
    state.group = currentProgram.header.group;
    currentProgram.header.pair_mode = state.group == group_two_pair ? 2 : 0;
    programTable.dc = instrumentDcOption;
    draw_screen();
    const Screen screen{ScreenClear::AllLayers, 0, 0, program_keys, 0, nullptr, nullptr};
    screenPollingLoop(screen, poll);
    return 0;
}

std::uint8_t testProgramAction() { return runTestProgram(loadedProgramKind); }
