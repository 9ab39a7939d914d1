// The keypad as the firmware sees it: instrument key codes, the tick counter, the key poll
// (which runs the periodic duties higher layers register), key waits and delays.
#pragma once

#include <cstdint>

// Instrument key codes.
enum : std::uint8_t {
    KEY_NONE = 0,
    KEY_LIGHT = 32,  // named on the keypad test screen; never produced by get_key
    KEY_HELP = 33,
    KEY_MINUS = 34,  // also the decimal point
    KEY_UP = 35,
    KEY_DOWN = 36,
    KEY_LEFT = 37,
    KEY_RIGHT = 38,
    KEY_ENTER = 39,
    KEY_ESC = 40,
    KEY_START = 41,
    KEY_0 = 48,
    KEY_9 = 57,
    KEY_POWER = 64,
    KEY_F1 = 65,
    KEY_F2 = 66,
    KEY_F3 = 67,
    KEY_F4 = 68,
    KEY_F5 = 69,
    KEY_F6 = 70,
    KEY_XUP = 163,
    KEY_XDOWN = 164,
    KEY_XLEFT = 165,
    KEY_XRIGHT = 166,
};

// ESC, or the power key, which arrives after ESCs and unwinds every open screen: either ends
// a screen or a wait.
inline bool is_leave_key(std::uint8_t key) { return key == KEY_ESC || key == KEY_POWER; }

extern std::uint8_t last_key;     // the key a screen took last
extern std::uint8_t light_state;  // 0 light off, 2 light on

void tick_reset();
// Pumps once, then returns the 50 ms tick counter.
std::uint32_t ticks();
// A periodic duty of every key poll (the status bar's gauge and busy indicator): registered
// by the layer that owns it; registering the same duty again changes nothing. Its quiet tick
// says at which tick it next draws, so that a wait for a key may let the ticks before it
// pass in one step; a duty without one keeps every tick.
using PollDuty = void (*)();
using PollDutyQuietTick = std::uint32_t (*)();
inline constexpr int poll_duty_capacity = 4;
// False when the table is full.
bool key_poll_duty(PollDuty duty, PollDutyQuietTick quiet_tick = nullptr);
// Runs the periodic duties, then says whether a key waits.
bool key_poll();
// key_poll for a loop that does nothing but wait for a key: it lets the PC sleep until the
// next event once nothing new happens.
bool key_wait_poll();
// The same for a loop that also acts itself when the tick counter reaches own_tick.
bool key_wait_poll_until(std::uint32_t own_tick);
// The same for a loop that also acts itself when the tick counter reaches own_tick.
bool key_wait_poll_until(std::uint32_t own_tick);
std::uint8_t get_key();
// The first key taken that is ESC or one of the n codes (passed as int); others are read
// and dropped. The LIGHT key still switches the light meanwhile.
std::uint8_t wait_keys(int n, ...);
// 0..9 for the digit keys, -1 for every other code.
std::int8_t digit_value(std::uint8_t code);
// Waits ms in ten slices, ending early (key left queued) when a key waits; below 10 ms it
// only polls once.
void delay_or_key(std::uint32_t ms);
void light_toggle();
void light_restore();
