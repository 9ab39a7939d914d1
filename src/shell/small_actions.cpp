// The small actions of the menus: telephone, tone, remote reset and PC control.
#include "autotest/exchange.h"
#include "autotest/remote_unit.h"
#include "core/hardware_config.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "shell/line_hardware.h"
#include "shell/menus.h"

namespace {

constexpr int circuit_line_receiver = 8;
constexpr int circuit_receiver = 0;
constexpr int filter_telephone = 260;
constexpr int filter_tone = 261;

constexpr std::int32_t help_telephone = 2068;
constexpr std::int32_t help_tone = 2069;

}  // namespace

std::uint8_t pcControlAction() {
    const Screen screen{ScreenClear::BaseInverse, txt_pc_control, 50, nullptr, 0, nullptr, nullptr};
    screenFrame(screen);
    screenKeyLoop(screen);
    return menu_stay;
}

namespace {

// The telephone's microphone (true) or speaker.
std::uint8_t toggle_microphone(void* context) {
    bool& microphone = *static_cast<bool*>(context);
    microphone = !microphone;
    microphoneSpeaker(microphone);
    return screen_stay;
}

std::uint8_t ring(void*) {
    ringingBurst();
    return screen_stay;
}

constexpr ScreenKey telephone_keys[] = {
    {KEY_F4, txt_ring, ring, nullptr},
    {KEY_F6, txt_mic, toggle_microphone, nullptr},
    {},
};

// F3 switches the remote unit's tone on, F4 off.
std::uint8_t remote_tone(void*) {
    remoteRequest(request_tone, last_key == KEY_F3 ? 1 : 0);
    receiverConnect(circuit_receiver, filter_tone);
    return screen_stay;
}

constexpr ScreenKey tone_keys[] = {
    {KEY_F3, txt_on, remote_tone, nullptr},
    {KEY_F4, txt_off, remote_tone, nullptr},
    {},
};

}  // namespace

std::uint8_t telephoneAction() {
    bool microphone = false;
    const Screen screen{ScreenClear::Base, txt_telephone, 100, telephone_keys, help_telephone, nullptr, &microphone};
    screenFrame(screen);
    print_text_at(135, 120, txt_line_);
    text_x = 135 + static_cast<std::uint32_t>(text_width(txt_line_)) + 3;
    print_text(txt_l1);
    remoteRequest(request_telephone, 0);
    receiverConnect(circuit_line_receiver, filter_telephone);
    screenKeyLoop(screen);
    signalProcessorStop();
    suppliesOff();
    remoteRequest(request_tone, 1);
    return menu_stay;
}

std::uint8_t toneAction() {
    const Screen screen{ScreenClear::Base, 0, 0, tone_keys, help_tone, nullptr, nullptr};
    screenFrame(screen);
    print_text_at(70, 50, txt_acoustic_pair_detection);
    print_text_at(130, 80, txt_line_);
    print_text_at(165, 80, txt_l1);
    print_text_at(146, 212, txt_tone);
    receiverConnect(circuit_receiver, filter_tone);
    screenKeyLoop(screen);
    signalProcessorStop();
    suppliesOff();
    return menu_stay;
}

std::uint8_t remoteResetAction() {
    if (!isOperatorEdition()) return menu_keep;
    remoteRequest(request_restart, 0);
    return menu_stay;
}
