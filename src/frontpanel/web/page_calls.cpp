// The backend's calls into the page's script (apps/kora-web/kora.js, the object Module.page).
#include <emscripten.h>

#include <array>

#include "frontpanel/display_planes.h"
#include "frontpanel/panel.h"
#include "frontpanel/web/web_page.h"

namespace {

// The composed display as the canvas takes it: bytes R, G, B, A per pixel.
std::array<std::uint32_t, lcd_width * lcd_height> canvas_pixels;
ComposedFrame shown{};
bool shown_once = false;

// The input that arrives while the pump waits resolves the wait at once.
EM_ASYNC_JS(void, js_wait, (double ms), {
    await new Promise((resolve) => {
        const timer = setTimeout(() => { Module.wakeWait = null; resolve(); }, ms);
        Module.wakeWait = () => { clearTimeout(timer); Module.wakeWait = null; resolve(); };
    });
});

EM_JS(void, js_wake, (), {
    if (Module.wakeWait) Module.wakeWait();
});

EM_JS(void, js_show_rows, (const std::uint32_t* pixels, int top, int bottom), {
    Module.page.showRows(HEAPU8.subarray(pixels, pixels + 320 * 240 * 4), top, bottom);
});

EM_JS(void, js_key_shown, (int index, int pressed), { Module.page.keyShown(index, pressed != 0); });
EM_JS(void, js_lamp, (int lamp, int on), { Module.page.lamp(lamp, on != 0); });
EM_JS(void, js_menu, (int play, int record, int continue_shown), {
    Module.page.menu(play != 0, record != 0, continue_shown != 0);
});

EM_ASYNC_JS(void, js_message, (const char* caption, const char* text, int icon), {
    await Module.page.message(UTF8ToString(caption), UTF8ToString(text), icon);
});

EM_ASYNC_JS(int, js_ask, (const char* caption, const char* text), {
    return (await Module.page.ask(UTF8ToString(caption), UTF8ToString(text))) ? 1 : 0;
});

std::uint32_t canvas_colour(Rgb c) {
    return 0xff000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
}

}  // namespace

void page_wait(double ms) { js_wait(ms); }
void page_wake() { js_wake(); }

// Only the rows that changed go to the canvas: a key press mostly moves a pointer or a bar.
void page_show_display() {
    ComposedFrame now;
    panel_state().display.compose(now);
    const RowSpan rows = shown_once ? changed_rows(shown, now) : RowSpan{0, lcd_height};
    shown = now;
    shown_once = true;
    if (rows.top >= rows.bottom) return;
    const std::uint32_t fg = canvas_colour(now.colours.foreground), bg = canvas_colour(now.colours.background);
    for (int y = rows.top; y < rows.bottom; ++y)
        for (int x = 0; x < lcd_width; ++x)
            canvas_pixels[static_cast<std::size_t>(y * lcd_width + x)] = now.pixels.test(x, y) ? fg : bg;
    js_show_rows(canvas_pixels.data(), rows.top, rows.bottom);
}

void page_key_shown(int index, bool pressed) { js_key_shown(index, pressed ? 1 : 0); }
void page_lamp(int lamp, int on) { js_lamp(lamp, on); }

void page_menu_shown() {
    const PanelMenuState& m = panel_state().menu;
    js_menu(m.play_checked, m.record_checked, m.continue_shown);
}

void page_message(const char* caption, const char* text, int icon) { js_message(caption, text, icon); }
int page_ask_yes_no(const char* caption, const char* text) { return js_ask(caption, text); }
