// The pump of the page. The instrument runs on the browser's one thread; where it waits, the
// pump gives control back to the browser (Asyncify) until the next timer or the next thing
// the user does, so an idle page costs next to nothing and the ticks still come 20 a second.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <deque>

#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/key_hold.h"
#include "frontpanel/key_table.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"
#include "frontpanel/text_codec.h"
#include "frontpanel/web/web_page.h"
#include "frontpanel/web/web_panel.h"

namespace {

// A computation that never waits still lets the browser paint and take input this often.
constexpr double yield_every_ms = 16;

const double page_start_ms = emscripten_get_now();
double last_yield_ms = page_start_ms;

std::deque<PageInput> inputs;

// Each key holds as a key window does: its own repeat count and the time of its next report.
struct HeldKey {
    KeyHold hold;
    std::uint64_t next_ms = 0;
};
std::array<HeldKey, key_count> held{};

std::uint64_t web_now_ms() { return static_cast<std::uint64_t>(emscripten_get_now() - page_start_ms); }

void press(int index) {
    if (index < 0 || index >= key_count) return;
    HeldKey& k = held[static_cast<std::size_t>(index)];
    const int count = k.hold.press();
    k.next_ms = web_now_ms() + KeyHold::first_delay_ms;
    page_key_shown(index, true);
    panel_report(index, count);
}

void release(int index) {
    if (index < 0 || index >= key_count) return;
    HeldKey& k = held[static_cast<std::size_t>(index)];
    if (!k.hold.pressed()) return;
    k.hold.release();
    page_key_shown(index, false);
}

void repeat_due_keys(std::uint64_t now) {
    for (int i = 0; i < key_count; ++i) {
        HeldKey& k = held[static_cast<std::size_t>(i)];
        // A slow stretch delays the reports, as a busy window's timer does, but loses none.
        while (k.hold.pressed() && now >= k.next_ms) {
            const int report = k.hold.repeat().report;
            k.next_ms += KeyHold::repeat_delay_ms;
            panel_report(i, report);
        }
    }
}

std::uint64_t next_repeat_ms() {
    std::uint64_t next = UINT64_MAX;
    for (const HeldKey& k : held)
        if (k.hold.pressed()) next = std::min(next, k.next_ms);
    return next;
}

void take(const PageInput& in) {
    switch (in.kind) {
    case PageInput::Kind::press: press(in.value); break;
    case PageInput::Kind::release: release(in.value); break;
    case PageInput::Kind::pc_key:
        panel_input_seen();
        if (in.value >= 0 && !movie_playing()) panel_report(in.value, 1);
        break;
    case PageInput::Kind::command:
        panel_menu_command(in.value);
        page_menu_shown();
        break;
    }
}

// Returns whether anything came.
bool take_inputs() {
    bool any = !inputs.empty();
    while (!inputs.empty()) {
        const PageInput in = inputs.front();
        inputs.pop_front();
        take(in);
    }
    repeat_due_keys(web_now_ms());
    return any;
}

void web_pump_events(bool may_block, std::uint64_t wake_ms, std::uint64_t) {
    const bool came = take_inputs();
    const double now = emscripten_get_now();
    if (may_block && !came) {
        const std::uint64_t wake = std::min(wake_ms, next_repeat_ms());
        const std::uint64_t t = web_now_ms();
        if (wake > t) {
            page_wait(static_cast<double>(wake - t));
            last_yield_ms = emscripten_get_now();
            take_inputs();
        }
    } else if (now - last_yield_ms >= yield_every_ms) {
        emscripten_sleep(0);
        last_yield_ms = emscripten_get_now();
        take_inputs();
    }
}

void web_repaint() { page_show_display(); }

void web_lamp(int lamp, bool on) { page_lamp(lamp, on ? 1 : 0); }

void web_message(const char* caption, const char* text, MessageIcon icon) {
    const std::string c = cp1251_to_utf8(caption ? caption : ""), t = cp1251_to_utf8(text ? text : "");
    page_message(c.c_str(), t.c_str(), static_cast<int>(icon));
}

bool web_ask_yes_no(const char* caption, const char* text) {
    const std::string c = cp1251_to_utf8(caption ? caption : ""), t = cp1251_to_utf8(text ? text : "");
    return page_ask_yes_no(c.c_str(), t.c_str()) != 0;
}

void web_menu_changed() { page_menu_shown(); }

const PanelBackend web_backend{web_now_ms, web_pump_events, web_repaint, web_lamp, web_message, web_ask_yes_no,
                               web_menu_changed};

}  // namespace

void web_use_backend() { panel_use_backend(web_backend); }

void page_input(PageInput in) {
    inputs.push_back(in);
    page_wake();
}
