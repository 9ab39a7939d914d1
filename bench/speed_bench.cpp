// kora-bench: how fast the instrument runs on the virtual clock, script by script, and what
// the display primitives cost on their own.
//   kora-bench [--runs N] [NAME...]    the key scripts of bench_scripts.cpp (all, or those named)
//   kora-bench --primitives            clear, box, lines, glyph, compose, frame to image
// Each script's figures are its median run; "x real time" is virtual time per CPU time. Each
// primitive's figure is the best of five batches of calls.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench_scripts.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/headless/png_writer.h"
#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/text.h"
#include "shell/startup.h"
#include "frontpanel/text_runs.h"
#include "frontpanel/transcript.h"

#ifdef KORA_BENCH_WITH_QT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#endif

namespace {


constexpr std::uint32_t bench_clock = 820'000'000;  // a fixed instrument clock (2025-12-26)

// The process's CPU time: the instrument runs in this one thread, and on a machine shared
// with builds the CPU time says what the work costs where the wall clock would not.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename F>
double seconds_of(F&& f) {
    const double start = cpu_seconds();
    f();
    return cpu_seconds() - start;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Microseconds per call: the best of five batches of n calls, so that a busy machine
// disturbs the figure as little as possible.
template <typename F>
double us_per_call(int n, F&& f) {
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        const double s = seconds_of([&] {
            for (int i = 0; i < n; ++i) f(i);
        });
        best = std::min(best, s * 1e6 / n);
    }
    return best;
}

HeadlessOptions options_for(const BenchScript& script) {
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.config = script.config;
    o.clock = bench_clock;
    std::uint64_t at = 0;
    std::string error;
    if (!parse_key_script(script.keys, at, o.events, error)) {
        std::fprintf(stderr, "kora-bench: %s: %s\n", script.name, error.c_str());
        std::exit(2);
    }
    o.end_ms = at + 500;
    return o;
}

int presses(const HeadlessOptions& o) {
    return static_cast<int>(std::count_if(o.events.begin(), o.events.end(), [](const ScriptEvent& e) {
        return e.kind == ScriptEvent::Kind::Report && e.count == 1;
    }));
}

std::string png_path() {
    return (std::filesystem::temp_directory_path() / ("kora-bench-" + std::to_string(getpid()) + ".png")).string();
}

void run_scripts(const std::vector<std::string>& only, int runs_override) {
    std::printf("%-12s %9s %5s %10s %11s %9s %11s %9s\n", "script", "virtual s", "keys", "CPU ms", "x real time",
                "ms/key", "transcript", "PNG");
    const std::string png = png_path();
    for (const BenchScript& s : bench_scripts()) {
        if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
        const HeadlessOptions o = options_for(s);
        const int runs = runs_override > 0 ? runs_override : s.runs;
        headless_run(o);  // warms the caches and the instrument's memory
        std::vector<double> wall;
        HeadlessResult result{};
        for (int r = 0; r < runs; ++r) wall.push_back(seconds_of([&] { result = headless_run(o); }));
        const double real = median(wall);
        const double virtual_s = static_cast<double>(o.end_ms) / 1000.0;
        const int keys = presses(o);
        std::size_t text_size = 0;
        const double transcript_us = us_per_call(20, [&](int) { text_size += text_transcript().size(); });
        std::string error;
        const double png_us = us_per_call(10, [&](int) {
            if (!write_png(png, result.shown, error)) std::fprintf(stderr, "kora-bench: %s\n", error.c_str());
        });
        std::printf("%-12s %9.1f %5d %10.2f %11.0f %9.4f %8.3f ms %6.3f ms\n", s.name, virtual_s, keys, real * 1e3,
                    virtual_s / real, real * 1e3 / keys, transcript_us / 1e3, png_us / 1e3);
    }
    std::filesystem::remove(png);
}

#ifdef KORA_BENCH_WITH_QT
// What the window does at every paint: the composed display, drawn into the backing store.
double window_frame_us() {
    static ComposedFrame frame;
    static WindowImage pixels;
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), lcd_width, lcd_height,
                       lcd_width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
    QImage backing_store(lcd_width, lcd_height, QImage::Format_RGB32);
    return us_per_call(200, [&](int) {
        panel_state().display.compose(frame);
        paint_xrgb32(frame, pixels);
        QPainter p(&backing_store);
        p.drawImage(0, 0, image);
    });
}
#endif

void run_primitives() {
    // The main menu on page 0 is what compose and the window see; the drawing goes to the
    // second page's planes, which nobody shows meanwhile.
    BenchScript main_menu{"main menu", "POWER WAIT:8000", 2, 1};
    headless_run(options_for(main_menu));
    draw_page = 3;
    draw_layer = layer_overlay;
    const int plane = draw_page + 2;
    struct Row {
        const char* what;
        double us;
    };
    std::vector<Row> rows;
    rows.push_back({"clear a plane (lcd_fill 320 x 240)", us_per_call(2000, [&](int i) { lcd_fill(plane, 0, 0, 320, 240, i & 1); })});
    rows.push_back({"box (fill_box 200 x 100 at 13, 17)", us_per_call(2000, [](int i) { fill_box(13, 17, 200, 100, i & 1); })});
    rows.push_back({"highlight bar (fill_box 120 x 11)", us_per_call(5000, [](int i) { fill_box(151, 45, 120, 11, i & 1); })});
    rows.push_back({"line (hline 300)", us_per_call(5000, [](int i) { hline(7, 50, 300, i & 1); })});
    rows.push_back({"line (vline 200)", us_per_call(5000, [](int i) { vline(7, 20, 200, i & 1); })});
    rows.push_back({"line (diagonal 200 x 150)", us_per_call(5000, [&](int i) { lcd_line(plane, 3, 2, 203, 152, i & 1); })});
    rows.push_back({"clear band (11 rows)", us_per_call(5000, [](int i) { clear_band(static_cast<std::uint8_t>(20 + i % 100)); })});
    select_font(1);
    rows.push_back({"glyph (put_char, font 1)", us_per_call(200, [](int i) {
                        text_runs_reset();
                        text_x = 0;
                        text_y = static_cast<std::uint8_t>(12 * (i % 18));
                        text_run_open();
                        for (int k = 0; k < 40; ++k) put_char(static_cast<std::uint8_t>('A' + k % 26));
                        text_run_close();
                    }) / 40});
    rows.push_back({"picture (softkey frame 320 x 17)", us_per_call(2000, [](int) { softkey_frame(layer_overlay); })});
    text_runs_reset();
    draw_page = 0;
    draw_layer = layer_base;
    static ComposedImage composed;
    rows.push_back({"compose (planes to RGB frame)", us_per_call(500, [](int) { panel_state().display.compose(composed); })});
#ifdef KORA_BENCH_WITH_QT
    rows.push_back({"frame to window image (compose + paint)", window_frame_us()});
#endif
    for (const Row& r : rows) std::printf("%-42s %9.3f us\n", r.what, r.us);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef KORA_BENCH_WITH_QT
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
#endif
    bool primitives = false;
    int runs = 0;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--primitives") primitives = true;
        else if (a == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (a.starts_with("-")) {
            std::fprintf(stderr, "usage: kora-bench [--runs N] [SCRIPT...] | kora-bench --primitives\n");
            return 2;
        } else only.push_back(a);
    }
    if (primitives) run_primitives();
    else run_scripts(only, runs);
    return 0;
}
