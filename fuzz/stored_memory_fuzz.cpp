// Any bytes as the instrument's non-volatile memory: settings, identity, the slot counts, the
// four directories, the banks with the payloads and the user systems, all filled from the
// input. The stores' operations must hold with whatever slot counts are there; then power-on
// must clean up, the lists, a recall and a delete must run, and POWER, POWER must show the main
// menu with every store packed and valid and the settings valid.
//
// Byte layout: a flags byte, then the bytes that fill every area in turn, repeated when the
// input is shorter. Flags: bit 0 makes every used entry's checksum add up, bit 1 makes every
// type byte one its store takes, bit 2 makes the user systems add up, bits 6..7 the
// configuration (mod 3).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "frontpanel/headless/headless.h"
#include "shell/cold_start.h"
#include "shell/startup.h"
#include "frontpanel/transcript.h"
#include "support/stored_memory.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// The main-menu check shows what was there instead.
void check_main_menu(bool ok, const std::string& shown) {
    if (!ok) std::fprintf(stderr, "not the main menu after POWER, POWER:\n%s", shown.c_str());
    check(ok);
}

void fill_areas(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    for (const StoredArea& a : stored_areas())
        for (std::size_t i = 0; i < a.size; ++i, ++at) a.bytes[i] = bytes.empty() ? 0 : bytes[at % bytes.size()];
}

// Entries the checks would take: a valid type, a checksum that adds up, or both.
void mend_entries(bool types, bool sums) {
    for (int store = 0; store < result_store_count; ++store) {
        for (int slot = 0; slot < storeSlots(store); ++slot) {
            std::size_t size = 0;
            std::uint8_t* e = directory_entry(store, slot, size);
            if (e[0] == 0) continue;
            if (types && !storeTypeValid(store, e[0])) e[0] = valid_type(store, e[0]);
            if (sums) make_entry_sum(store, e);
        }
    }
}

void mend_user_systems() {
    for (int slot = 0; slot < user_system_slots; ++slot) {
        UserSystemRecord u;
        bankRead(0, user_systems_offset + slot * sizeof u, &u, sizeof u);
        writeUserSlot(slot, u);
    }
}

// The store operations with the slot counts as the bytes left them, before any power-on.
void operate_stores() {
    for (int store = 0; store < result_store_count; ++store) {
        const int used = storeUsed(store);
        check(used >= 0 && used <= storeSlots(store));
        if (used > 0) {
            loadResult(store, used - 1);
            deleteResult(store, 0);
        }
        loadResult(store, storeSlots(store));  // past the end: refused
    }
}

void check_stores() {
    for (int store = 0; store < result_store_count; ++store) {
        const int used = storeUsed(store);
        for (int s = 0; s < storeSlots(store); ++s) {
            std::size_t size = 0;
            const std::uint8_t* e = directory_entry(store, s, size);
            if (s < used) check(entry_valid(store, std::vector<std::uint8_t>(e, e + size)));
            else check(e[0] == 0);
        }
    }
}

void check_settings() {
    check(settings.language <= 1);
    bool listed = false;
    for (std::uint16_t t : power_off_times) listed = listed || t == settings.power_off_time;
    check(listed);
    check(settings.program_number >= 0 && settings.program_number <= 6);
    check(settings.program_subnumber >= 0 && settings.program_subnumber <= 4);
    check(strnlen(settings.operator_name, sizeof settings.operator_name) < sizeof settings.operator_name);
    check(strnlen(settings.object_name, sizeof settings.object_name) < sizeof settings.object_name);
    check(hardwareConfig.AutoResultSlots == 28 && hardwareConfig.TdrResultSlots == 30);
}

HeadlessOptions script(int config, const std::string& keys) {
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.config = config;
    o.clock = 830000000;
    std::uint64_t at = 0;
    std::string error;
    check(parse_key_script(keys, at, o.events, error));
    o.end_ms = at + 500;
    return o;
}

constexpr const char* power_on = "POWER WAIT:9000";

// The main menu of each configuration in both languages, as a fresh instrument shows it; the
// language setting comes from the input too.
std::string main_menus[3][2];

bool shows_main_menu(int config, const std::string& shown) {
    return shown == main_menus[config][0] || shown == main_menus[config][1];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int config = 0; config < 3; ++config) {
        for (int language : {0, 1}) {
            instrumentColdStart();
            HeadlessOptions o = script(config, power_on);
            o.language = language;
            headless_run(o);
            main_menus[config][language] = text_transcript();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const int config = (flags >> 6) % 3;
    // Each input from the state a new program run has, so that a finding replays alone.
    instrumentColdStart();
    fill_areas(std::span<const std::uint8_t>(data + 1, size - 1));
    mend_entries(flags & 2, flags & 1);
    if (flags & 4) mend_user_systems();
    operate_stores();
    // Power-on, every list with a recall and a delete, then off and on again.
    std::string keys = power_on;
    keys += " DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER";
    for (int list = 0; list < 4; ++list) {
        keys += " ENTER ENTER WAIT:500 ESC ESC";           // recall the first result and back
        keys += " ENTER DOWN F3 ENTER F6 F5 ESC DOWN";      // delete the second, page, leave
    }
    keys += " POWER WAIT:1000 POWER WAIT:9000";
    headless_run(script(config, keys));
    check_stores();
    check_settings();
    const std::string shown = text_transcript();
    check_main_menu(shows_main_menu(config, shown), shown);
    return 0;
}
