#include "platform/keypad.h"

#include <array>
#include <cstdarg>

#include "frontpanel/front_panel.h"
#include "frontpanel/key_table.h"

std::uint8_t last_key = 0;
std::uint8_t light_state = 0;

namespace {

// Instrument code of every low byte a queue code can carry, from the one key table: a key's
// index gives its code, index + 100 its held code. KEY_LIGHT marks the light key, which the
// keypad switches itself; 0 marks what no key produces (the contrast key among them).
constexpr std::array<std::uint8_t, 256> queue_code_map = [] {
    std::array<std::uint8_t, 256> map{};
    for (const KeyDef& k : key_table) {
        map[k.index] = k.code;
        if (k.held_code != 0) map[k.index + fast_code_offset] = k.held_code;
    }
    map[light_key_index] = KEY_LIGHT;
    return map;
}();

// The key table and the codes the screens compare against must never drift apart.
static_assert(queue_code_map[power_key_index] == KEY_POWER);
static_assert(queue_code_map[1] == KEY_F1 && queue_code_map[6] == KEY_F6);
static_assert(queue_code_map[9] == KEY_HELP && queue_code_map[21] == KEY_MINUS);
static_assert(queue_code_map[10] == '1' && queue_code_map[18] == KEY_9 && queue_code_map[19] == KEY_0);
static_assert(queue_code_map[20] == KEY_UP && queue_code_map[26] == KEY_DOWN);
static_assert(queue_code_map[22] == KEY_LEFT && queue_code_map[24] == KEY_RIGHT);
static_assert(queue_code_map[23] == KEY_ENTER && queue_code_map[esc_key_index] == KEY_ESC);
static_assert(queue_code_map[27] == KEY_START && queue_code_map[contrast_key_index] == KEY_NONE);
static_assert(queue_code_map[120] == KEY_XUP && queue_code_map[126] == KEY_XDOWN);
static_assert(queue_code_map[122] == KEY_XLEFT && queue_code_map[124] == KEY_XRIGHT);

struct Duty {
    PollDuty run;
    PollDutyQuietTick quiet_tick;
};
Duty poll_duties[poll_duty_capacity] = {};

void run_poll_duties() {
    for (const Duty& duty : poll_duties)
        if (duty.run) duty.run();
}

// Ticks from now until whichever comes first, counted so that a count past its wrap still orders.
std::uint32_t ahead(std::uint32_t tick) { return tick - panel_ticks; }

// The tick at which the first duty next acts, no later than own_tick; now when a duty cannot say.
std::uint32_t quiet_tick(std::uint32_t own_tick) {
    std::uint32_t first = own_tick;
    for (const Duty& duty : poll_duties) {
        if (!duty.run) continue;
        if (!duty.quiet_tick) return panel_ticks;
        const std::uint32_t t = duty.quiet_tick();
        if (ahead(t) < ahead(first)) first = t;
    }
    return first;
}

}  // namespace

bool key_poll_duty(PollDuty duty, PollDutyQuietTick quiet) {
    for (Duty& slot : poll_duties) {
        if (slot.run == duty) return true;
        if (!slot.run) {
            slot = Duty{duty, quiet};
            return true;
        }
    }
    return false;
}

void tick_reset() {
    panel_ticks = 0;
    last_key = 0;
}

// Reading the counter is how screens wait for a deadline, so it pumps as a wait does.
std::uint32_t ticks() {
    key_wait_ready();
    return panel_ticks;
}

bool key_poll() {
    run_poll_duties();
    return key_ready();
}

bool key_wait_poll() {
    run_poll_duties();
    // A wait for a key alone: only the duties act before one comes.
    return key_wait_ready_until(quiet_tick(panel_ticks + 0x7FFFFFFF));
}

bool key_wait_poll_until(std::uint32_t own_tick) {
    run_poll_duties();
    return key_wait_ready_until(quiet_tick(own_tick));
}

std::uint8_t get_key() {
    for (;;) {
        while (!key_wait_poll()) {
        }
        const std::uint8_t code = queue_code_map[key_get() & 0xFF];
        if (code == KEY_LIGHT) {
            light_toggle();
            continue;
        }
        if (code != KEY_NONE) return code;
    }
}

std::uint8_t wait_keys(int n, ...) {
    for (;;) {
        const std::uint8_t code = get_key();
        if (code == KEY_ESC) return code;
        va_list codes;
        va_start(codes, n);
        bool listed = false;
        for (int i = 0; i < n && !listed; ++i) listed = va_arg(codes, int) == code;
        va_end(codes);
        if (listed) return code;
    }
}

std::int8_t digit_value(std::uint8_t code) {
    if (code >= KEY_0 && code <= KEY_9) return static_cast<std::int8_t>(code - KEY_0);
    return -1;
}

void delay_or_key(std::uint32_t ms) {
    if (ms == 0) return;
    const std::uint32_t slice = ms / 10;
    // Below 10 ms the slices would be empty and the wait would never end: one poll is all.
    if (slice == 0) {
        key_poll();
        return;
    }
    std::uint32_t elapsed = 0;
    do {
        if (key_poll()) return;  // the key stays queued for the caller
        panel_delay(slice);
        elapsed += slice;
    } while (elapsed < ms);
}

void light_toggle() {
    if (light_state != 0) {
        lcd_light(0);
        light_state = 0;
    } else {
        lcd_light(1);
        light_state = 2;
    }
}

void light_restore() {
    if (light_state != 0) {
        lcd_light(1);
        light_state = 2;
    } else {
        lcd_light(0);
    }
}
