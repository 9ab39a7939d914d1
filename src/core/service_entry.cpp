/*
 * Reads a hidden number and starts the service function whose code it matches. The position of the
 * code in settings.service_codes picks the entry in service_functions, so that table must keep the
 * order of ServiceFunction. Functions that belong to higher layers go through serviceHooks, where
 * an unset hook is skipped.
 */
#include "core/service_entry.h"

#include <cstdlib>

#include "core/battery.h"
#include "core/battery_service.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "core/status_screen.h"
#include "core/test_menus.h"
#include "platform/catalogue.h"
#include "platform/text.h"
#include "platform/widgets.h"

ServiceHooks serviceHooks{};

namespace {

// Typing the same code again returns to mode 0, while the other mode's code switches straight
// over: from 2 this gives 1, then 0.
std::uint8_t eselMode1() {
    EselModeByte = EselModeByte == 1 ? 0 : 1;
    return menu_stay;
}

std::uint8_t eselMode2() {
    EselModeByte = EselModeByte == 2 ? 0 : 2;
    return menu_stay;
}

std::uint8_t softwareInfo() {
    showSoftwareInfo(true);
    return menu_stay;
}

std::uint8_t reloadCalibration() {
    if (serviceHooks.reloadCalibration) serviceHooks.reloadCalibration();
    showSoftwareInfo(false);
    return menu_stay;
}

std::uint8_t batteryDischarge() {
    dischargeAndDisconnect();
    return menu_stay;
}

std::uint8_t rawDisplay() {
    RawDisplayService = !RawDisplayService;
    return menu_stay;
}

std::uint8_t defaultPrograms() {
    if (!serviceHooks.writeDefaultPrograms) return menu_stay;
    return serviceHooks.writeDefaultPrograms();
}

std::uint8_t serviceFlagToggle() {
    ServiceFlag = !ServiceFlag;
    return menu_stay;
}

// By ServiceFunction.
constexpr MenuAction service_functions[service_function_count] = {
    eselMode1,     eselMode2,         testModeMenuAction, secondTestMenuAction, textTestMenuAction,
    softwareInfo,  reloadCalibration, reloadCalibration,  batteryDischarge,     rawDisplay,
    factoryReset,  defaultPrograms,   serviceFlagToggle,
};

}  // namespace

// The reset has to be complete before switchOff, since validation only follows at the next
// power-on.
std::uint8_t factoryReset() {
    resetSettingsKeepingCodes();
    if (serviceHooks.resetModeSettings) serviceHooks.resetModeSettings();
    switchOff();
    return menu_stay;
}

std::uint8_t runServiceCode(std::uint32_t typed) {
    // The first match wins, which is enough because validateSettings keeps the codes distinct.
    for (int i = 0; i < service_function_count; ++i)
        if (isAccessCode(typed, settings.service_codes[i])) return service_functions[i]();
    return menu_stay;
}

std::uint8_t serviceCodeEntry() {
    // The font depends on the language, so it is selected again after each change of language.
    const std::uint8_t saved = language;
    language = 0;
    select_font(current_font);
    std::uint8_t result = menu_stay;
    const bool entered = number_entry(273, 212, 6, entry_hidden);
    // An empty field reads as 0, which is never a code.
    const std::uint32_t typed = static_cast<std::uint32_t>(std::strtoul(entry_buffer, nullptr, 10));
    if (entered) result = runServiceCode(typed);
    // After a function that switched off, such as the factory reset, the language saved before it
    // is not put back.
    if (!switchedOff()) {
        language = saved;
        select_font(current_font);
    }
    return result;
}
