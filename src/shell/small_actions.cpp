// The small actions of the menus: telephone, tone, remote reset and PC control.
#include <cstring>

#include "autotest/remote_unit.h"
#include "core/core_texts.h"
#include "core/hardware_config.h"
#include "core/help.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "shell/line_hardware.h"
#include "shell/menus.h"

namespace {

// Remote-unit requests over the pair.
constexpr int request_tone = 6;
constexpr int request_telephone = 7;
constexpr int request_restart = 9;

constexpr int circuit_line_receiver = 8;
constexpr int circuit_receiver = 0;
constexpr int filter_telephone = 260;
constexpr int filter_tone = 261;

void text_at(std::uint32_t id, int x, std::uint8_t y) {
    text_x = static_cast<std::uint32_t>(x);
    text_y = y;
    print_text(id);
}

void centred(std::uint32_t id, std::uint8_t y) {
    text_x = 160;
    text_y = y;
    print_text_centred(id);
}

}  // namespace

std::uint8_t pcControlAction() {
    clear_layer(layer_base);
    clear_layer(layer_inverse);  // no soft keys while the PC has control
    draw_layer = layer_base;
    centred(txt_pc_control, 50);
    while (get_key() != KEY_ESC) {
    }
    return menu_stay;
}

std::uint8_t telephoneAction() {
    clear_layer(layer_base);
    draw_layer = layer_base;
    centred(txt_telephone, 100);
    text_at(txt_line_, 135, 120);
    text_x = 135 + static_cast<std::uint32_t>(text_width(txt_line_)) + 3;
    print_text(txt_l1);
    softkey_label(4, txt_ring);
    softkey_label(6, txt_mic);
    remoteRequest(request_telephone, 0);
    receiverConnect(circuit_line_receiver, filter_telephone);
    bool microphone = false;
    for (;;) {
        const std::uint8_t key = get_key();
        if (key == KEY_ESC) break;
        if (key == KEY_HELP) showHelp(2068);
        if (key == KEY_F6) {
            microphone = !microphone;
            microphoneSpeaker(microphone);
        }
        if (key == KEY_F4) {
            ringingBurst();
        }
    }
    signalProcessorStop();
    suppliesOff();
    remoteRequest(request_tone, 1);
    return menu_stay;
}

std::uint8_t toneAction() {
    clear_layer(layer_base);
    draw_layer = layer_base;
    text_at(txt_acoustic_pair_detection, 70, 50);
    text_at(txt_line_, 130, 80);
    text_at(txt_l1, 165, 80);
    text_at(txt_tone, 146, 212);
    softkey_label(3, txt_on);
    softkey_label(4, txt_off);
    receiverConnect(circuit_receiver, filter_tone);
    for (;;) {
        const std::uint8_t key = get_key();
        if (key == KEY_ESC) break;
        if (key == KEY_HELP) showHelp(2069);
        if (key == KEY_F3 || key == KEY_F4) {
            remoteRequest(request_tone, key == KEY_F3 ? 1 : 0);
            receiverConnect(circuit_receiver, filter_tone);
        }
    }
    signalProcessorStop();
    suppliesOff();
    return menu_stay;
}

std::uint8_t remoteResetAction() {
    if (std::strcmp(hardwareConfig.EditionName, "KORAXT") != 0) return menu_keep;
    remoteRequest(request_restart, 0);
    return menu_stay;
}
