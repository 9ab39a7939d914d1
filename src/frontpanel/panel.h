// The toolkit-free front panel as the PC side sees it: key reports, the power cycle, the
// display planes and what the menus and backends read. Backends and tests use this;
// the instrument software uses only front_panel.h.
#pragma once

#include <cstdint>
#include <string>

#include "frontpanel/command_line.h"
#include "frontpanel/display_planes.h"
#include "frontpanel/key_queue.h"

enum class FirmwareState { Stopped, Running, ShuttingDown };

// Menu commands of the panel's menu bar.
enum PanelCommand : int {
    cmd_continue = 89,
    cmd_copy = 90,
    cmd_movie_delete = 91,
    cmd_movie_play = 92,
    cmd_movie_record = 93,
    cmd_display = 97,
    cmd_about = 98,
    cmd_exit = 99,
};

struct PanelMenuState {
    bool play_checked = false;
    bool record_checked = false;
    bool continue_shown = false;  // "Con&tinue" at position 2 of the bar
};

struct PanelState {
    KeyQueue queue;
    DisplayPlanes display;
    FirmwareState firmware = FirmwareState::Stopped;
    bool lamps[2] = {false, false};
    bool display_changed = false;
    CommandLine command_line;
    PanelMenuState menu;
    bool first_pass = true;   // capture mode starts the instrument without the power key
    bool activity = false;    // something new since the last waiting poll: input, a tick, a drawing
    int idle_polls = 0;       // waiting polls in a row that found nothing new
    std::uint64_t next_tick_ms = 0;
    std::uint64_t next_second_ms = 0;
};

PanelState& panel_state();

// A fresh panel, as when the window is created: queue empty, planes clear, counters and
// firmware state at their start, timers counted from now.
void panel_reset(const CommandLine& command_line);

// A press report from a key window or the PC keyboard (count 1 for the first report).
void panel_report(int key_index, int count);
// Every key-down, character and key-window report first passes here.
void panel_input_seen();
// Hands a code to the recorder, then applies the contrast and queue rules.
void key_put(std::uint32_t code);

// Runs the power cycle for ever: wait for the power key, run the instrument's entry (null: an
// instrument that does nothing), clear.
[[noreturn]] void panel_power_cycle(void (*instrument)());

// Movie and init-key commands from the menu bar.
void panel_menu_command(int command);
