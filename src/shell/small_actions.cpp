// The small actions of the menus: telephone, tone, remote reset and PC control.
#include "autotest/exchange.h"
#include "autotest/remote_unit.h"
#include "core/hardware_config.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "shell/line_hardware.h"
#include "shell/menus.h"

namespace {

// The circuit of L1; drawListening adds the line index, so L2 is 9.
constexpr int circuit_line_receiver = 8;
constexpr int circuit_receiver = 0;
// By the rule in drawListening this is 256 + 4, volume 5, and the tone's 261 is volume 6.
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
    // The context is the address of telephoneAction's local flag, valid because the key loop runs
    // inside that call. The tone screen passes a null context, so this handler can't go into its
    // key list.
    bool& microphone = *static_cast<bool*>(context);
    microphone = !microphone;
    microphoneSpeaker(microphone);
    return screen_stay;
}

std::uint8_t ring(void*) {
    ringingBurst();
    return screen_stay;
}

// The empty entry closes the list; new keys go before it.
constexpr ScreenKey telephone_keys[] = {
    {KEY_F4, txt_ring, ring, nullptr},
    {KEY_F6, txt_mic, toggle_microphone, nullptr},
    {},
};

// F3 switches the remote unit's tone on, F4 off.
std::uint8_t remote_tone(void*) {
    // One handler serves both keys and tells them apart by last_key, so the key loop must have
    // stored the key there before the call.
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

// Holds the line for as long as screenKeyLoop runs: the remote unit is told first, then the
// receiver is connected, and on leaving the processor is stopped before the supplies go off.
std::uint8_t telephoneAction() {
    bool microphone = false;
    const Screen screen{ScreenClear::Base, txt_telephone, 100, telephone_keys, help_telephone, nullptr, &microphone};
    screenFrame(screen);
    print_text_at(135, 120, txt_line_);
    // Puts the line name 3 pixels behind the label however long the label is: a width of 27 gives
    // 165.
    text_x = 135 + static_cast<std::uint32_t>(text_width(txt_line_)) + 3;
    print_text(txt_l1);
    remoteRequest(request_telephone, 0);
    receiverConnect(circuit_line_receiver, filter_telephone);
    screenKeyLoop(screen);
    signalProcessorStop();
    suppliesOff();
    // The same request as F3 on the tone screen, so leaving the telephone asks the remote unit for
    // its tone.
    remoteRequest(request_tone, 1);
    return menu_stay;
}

// Connects the receiver on entry but sends no request of its own to the remote unit; that is left
// to F3 and F4.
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
    // In other editions nothing is sent, and the menu gets menu_keep instead of menu_stay.
    if (!isOperatorEdition()) return menu_keep;
    remoteRequest(request_restart, 0);
    return menu_stay;
}

namespace {

struct Listening {
    int line;    // 0 L1, 1 L2
    int volume;  // 1..8
    bool speaker, microphone;
};

// Redraws the values and also reconnects the receiver, so a change of line or volume takes effect
// only through this call. L2 at volume 4 gives circuit 9 and filter 259.
void drawListening(const Listening& l) {
    fill_box(163, 100, 40, 26, 0);
    print_text_at(163, 100, l.line == 0 ? txt_l1 : txt_l2);
    text_at(163, 114);
    lcd_printf("%d", l.volume);
    fill_box(0, 210, 100, 12, 0);
    print_text_at(20, 212, l.speaker ? txt_on : txt_off);
    print_text_at(70, 212, l.microphone ? txt_on : txt_off);
    // The volume is the filter word above 256.
    receiverConnect(circuit_line_receiver + l.line, l.volume - 1 + 256);
}

}  // namespace

std::uint8_t listeningAction() {
    clear_screen();
    print_text_centred_at(160, 25, txt_acoustic_pair_detection);
    print_text_right_at(160, 100, txt_line_);
    print_text_right_at(160, 114, txt_volume_);
    constexpr std::uint32_t labels[4] = {txt_speak, txt_mic, txt_sk_line, txt_sk_volume};
    for (int k = 0; k < 4; ++k) softkey_label(k + 1, labels[k]);
    Listening l{0, 4, false, false};
    for (;;) {
        drawListening(l);
        // ESC is not in the list, yet both loops end on it, so wait_keys has to return it unasked.
        const std::uint8_t key = wait_keys(4, KEY_F1, KEY_F2, KEY_F3, KEY_F4);
        if (key == KEY_ESC) break;
        if (key == KEY_F1) l.speaker = !l.speaker;
        if (key == KEY_F2) {
            l.microphone = !l.microphone;
            microphoneSpeaker(l.microphone);
        }
        if (key == KEY_F3) l.line ^= 1;
        if (key == KEY_F4) {
            // The volume field: UP louder, DOWN softer, ESC closes it.
            highlight_bar(163, 114, 16);
            // The key is kept in its own variable, so an ESC here closes the field and leaves the
            // outer loop running.
            for (;;) {
                const std::uint8_t k = wait_keys(2, KEY_UP, KEY_DOWN);
                if (k == KEY_ESC) break;
                // The limits 1 and 8 keep the filter word within 256..263.
                if (k == KEY_UP && l.volume < 8) ++l.volume;
                if (k == KEY_DOWN && l.volume > 1) --l.volume;
                drawListening(l);
            }
            highlight_bar(0, 0, 0);
        }
    }
    signalProcessorStop();
    suppliesOff();
    return menu_stay;
}
