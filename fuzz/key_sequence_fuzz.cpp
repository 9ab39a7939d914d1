// Any bytes as what the front panel feeds the instrument: key reports (with any repeat count),
// held keys, waits short and long, raw queue codes. The instrument is switched on first. After
// the input has settled, a running instrument must switch off at POWER, and POWER with the
// start-up time must then show the main menu (the input's own POWER keys may have left it off).
//
// Byte layout: the first byte picks the configuration (low bits, mod 3) and the language
// (bit 7); then
// each byte is one step, its top three bits the kind and its low five bits the argument:
//   0..2  press key (argument mod 28), 300 ms later the next step
//   3     hold an arrow (argument mod 4) for (next byte) x 20 ms
//   4     wait (argument + 1) x 100 ms; argument 31: (next byte) x 10 s
//   5     queue code (next two bytes, little-endian) as it comes, no report
//   6     report key (argument mod 28) with repeat count (next byte)
//   7     let 20 ms pass (keys queue up faster than screens take them)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "shell/cold_start.h"
#include "shell/startup.h"
#include "frontpanel/transcript.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// The main-menu check shows what was there instead.
void check_main_menu(bool ok, const std::string& shown) {
    if (!ok) std::fprintf(stderr, "not the main menu after POWER, POWER:\n%s", shown.c_str());
    check(ok);
}

constexpr std::uint64_t start_up_ms = 9000;

HeadlessOptions on(int config, int language, std::uint64_t& at) {
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.config = config;
    o.language = language;
    o.clock = 830000000;
    o.events.push_back({0, ScriptEvent::Kind::Report, 0, 1});
    at = start_up_ms;
    return o;
}

// The main menu of each configuration in both languages, as a fresh instrument shows it.
std::string main_menus[3][2];

void steps(std::span<const std::uint8_t> bytes, std::uint64_t& at, std::vector<ScriptEvent>& out) {
    auto next = [&](std::size_t& i) -> std::uint8_t { return ++i < bytes.size() ? bytes[i] : 0; };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int kind = bytes[i] >> 5, arg = bytes[i] & 31;
        switch (kind) {
        case 0: case 1: case 2:
            out.push_back({at, ScriptEvent::Kind::Report, arg % 28, 1});
            at += script_key_gap_ms;
            break;
        case 3: {
            static const int arrows[] = {20, 22, 24, 26};
            const std::uint64_t ms = next(i) * 20u;
            out.push_back({at, ScriptEvent::Kind::Hold, arrows[arg % 4], 1, ms});
            at += ms + script_key_gap_ms;
            break;
        }
        case 4: at += arg == 31 ? next(i) * 10000u : (arg + 1) * 100u; break;
        case 5: {
            const std::uint32_t low = next(i);
            const std::uint32_t code = low | static_cast<std::uint32_t>(next(i)) << 8;
            out.push_back({at, ScriptEvent::Kind::QueueCode, static_cast<int>(code), 1});
            break;
        }
        case 6: {
            const int count = next(i);
            out.push_back({at, ScriptEvent::Kind::Report, arg % 28, count});
            at += script_key_gap_ms;
            break;
        }
        default: at += 20; break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int config = 0; config < 3; ++config) {
        for (int language : {0, 1}) {
            instrumentColdStart();
            std::uint64_t at = 0;
            HeadlessOptions o = on(config, language, at);
            o.end_ms = at + 500;
            headless_run(o);
            main_menus[config][language] = text_transcript();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int config = (data[0] & 0x7F) % 3, language = data[0] >> 7;
    // Each input from the state a new program run has, so that a finding replays alone.
    instrumentColdStart();
    std::uint64_t at = 0;
    HeadlessOptions o = on(config, language, at);
    steps(std::span<const std::uint8_t>(data + 1, size - 1), at, o.events);
    // The unwind check, once a power key of the input has had its start-up time to act.
    o.end_ms = at + start_up_ms;
    int stage = 0;
    o.at_end = [&] {
        std::string error;
        const FirmwareState state = panel_state().firmware;
        switch (stage++) {
        case 0:
            if (state == FirmwareState::Stopped) break;
            return headless_continue("POWER WAIT:1000", 0, error);
        case 1: check(state == FirmwareState::Stopped); break;
        default: return false;
        }
        stage = 2;
        return headless_continue("POWER", start_up_ms, error);
    };
    headless_run(o);
    const std::string shown = text_transcript();
    check_main_menu(shown == main_menus[config][0] || shown == main_menus[config][1], shown);
    return 0;
}
