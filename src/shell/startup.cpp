// The instrument's entry: brings the instrument up at every power-on and runs the top-level
// loop until the power key reaches it.
#include "shell/startup.h"

#include <cstring>

#include "autotest/default_programs.h"
#include "autotest/slave_mode.h"
#include "autotest/test_program.h"
#include "calibration/calibration_data.h"
#include "core/battery.h"
#include "core/cold_start.h"
#include "core/core_pictures.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "core/status_bar.h"
#include "data/text_ids.h"
#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "shell/hooks.h"
#include "shell/menus.h"
#include "cables/cable_data.h"
#include "singletest/single_test_settings.h"

namespace {

constexpr std::uint8_t lamp_remote = 8;
constexpr std::uint8_t lamp_master_mark = 64;  // no lamp of the panel shows it
constexpr std::int32_t dsp_configure = 0x0B0B;

void lampPortWrite(std::uint8_t value) { port_write(port_lamps, value); }

void configureSignalProcessor(int circuit, int txlevel, int impedance) {
    dsp_cmd.circuit = circuit;
    dsp_cmd.txlevel = txlevel;
    dsp_cmd.impedance = impedance;
    dsp_cmd.cmd = dsp_configure;
    dsp_send(false);
}

void draw_start_title() { print_text_centred_at(160, 25, txt_selftest); }

Picture edition_logo() {
    const char* name = hardwareConfig.EditionName;
    if (textContains(name, "XT")) {
        // Our card numbers mark the "A" series with an A after the board number.
        const bool a_series = std::strchr(instrumentIdentity.tdr_card, 'A') != nullptr;
        return a_series ? logo_kora_xt_a : logo_kora_xt;
    }
    if (std::strcmp(name, "KORA+") == 0) return logo_kora_plus;
    return logo_kora;
}

// The front panel hands over the PC's language once per program run; the user's own choice
// in the settings is kept across power cycles until a new language is handed over.
int handed_language = -1;

void take_panel_language() {
    if (panel_language == handed_language) return;
    handed_language = panel_language;
    settings.language = static_cast<std::uint8_t>(panel_language);
}

void progress_mark() { lcd_printf("#"); }

void show_versions() {
    print_text_right_at(175, 185, txt_software_version);
    text_at(190, 185);
    lcd_printf("%s", softwareVersion);
    print_text_right_at(175, 200, txt_hardware_version);
    text_at(190, 200);
    lcd_printf("%s", instrumentIdentity.hardware_version);
    if (!textContains(instrumentIdentity.hardware_version, "+5DBM")) lcd_printf("%s", hardwareConfig.LevelSuffix);
}

void self_test() {
    show_versions();
    applyPanelConfig(panel_config);
    if (settings.key_sound != 0 || hardwareConfig.UnitRole == unit_slave_only) settings.key_sound = 1;
    RawDisplayService = ServiceFlag;
    if (hardwareConfig.UnitRole == unit_slave_only) return;
    validateSingleTestSettings();
    checkCableData();
    text_at(138, 60);
    progress_mark();
    checkCalibrationData();
    progress_mark();
    validateStoredNames();
    validateProgramSelection();
    checkStore(store_auto);
    progress_mark();
    checkStore(store_single);
    progress_mark();
    checkStore(store_tdr);
    progress_mark();
    checkStore(store_meter);
    progress_mark();
    busyIndicatorAt(0, 0);
    print_text_centred_at(160, 90, txt_passed);
    delay_or_key(2000);
}

void run_master_menu_once() {
    hardwareConfig.UnitRole = unit_slave_in_menu;
    clear_layer(layer_base);
    runMenu(mainMenu);
    clear_layer(layer_base);
    hardwareConfig.UnitRole = unit_slave_only;
}

// The slave-only unit never returns from here: it is switched off by the power controller.
void slave_loop() {
    for (;;) {
        runSlavePass();
        if (last_key == KEY_POWER) return;
        if (last_key == key_leave_menu) run_master_menu_once();
        else if (last_key == KEY_ESC) slaveChargeShortcut();
        delay_or_key(1000);
    }
}

}  // namespace

void startUpColdStart() { handed_language = -1; }

void startUp() {
    // A run ended inside screens (the program closed, not the power key) leaves their
    // drawing state and menu levels behind.
    powerOnReset();
    installInstrumentHooks();
    availabilityRule = menuAvailability;
    hardwareConfig.UnitRole = unit_master;
    take_panel_language();
    validateSettings();
    language = settings.language;
    select_font(1);
    tick_reset();
    if (std::strcmp(instrumentIdentity.device_name, "KORAS") == 0) lampPortWrite(lamp_remote);
    light_state = 1;
    light_restore();
    ServiceFlag = false;
    draw_picture(start_picture, 0, 0, layer_base);
    hardwareConfig.TdrPresent = true;
    writeBuildIdentity();
    deriveHardwareConfig();
    instrumentDcOption = hardwareConfig.DcOption;
    configureSignalProcessor(hardwareConfig.BoardVariant, hardwareConfig.MaxTransmitLevel, hardwareConfig.SpecialImpedance);
    lampPortWrite(hardwareConfig.UnitRole == unit_slave_only ? lamp_remote : lamp_master_mark);
    draw_picture(edition_logo(), 0, 174, layer_base);
    delay_or_key(1500);
    last_key = 0;
    batterySimulationStart();
    softkey_frame(layer_inverse);
    clear_layer(layer_base);
    draw_start_title();
    if (hardwareConfig.UnitRole != unit_slave_only) busyIndicatorAt(125, 60);
    if (hardwareConfig.UnitRole == unit_slave_only) {
        slaveBatteryDisplay();
    } else if (!batteryStartCheck()) {
        if (switchedOff()) return;  // a battery process switched the instrument off
        clear_layer(layer_base);
        draw_start_title();
    }
    draw_start_title();
    self_test();
}

void instrumentMain() {
    startUp();
    if (switchedOff()) return;
    if (hardwareConfig.UnitRole == unit_slave_only) {
        slave_loop();
        return;
    }
    writeDefaultTestPrograms();
    for (;;) {
        runMenu(mainMenu);
        if (last_key == KEY_POWER) return;
        if (last_key == key_leave_menu) {
            run_master_menu_once();
            slave_loop();
            return;
        }
    }
}
