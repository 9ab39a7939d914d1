/*
 * Simulates the pair through one shared lineModem: delivered blocks queue up, a listen command
 * arms the receiver, and the next poll moves the oldest block into received and fills the result
 * words. The other way, a prepare opens outgoing for writing, and a send copies it to sent and
 * hands that to farSide.
 */
#include "hwlink/line_modem.h"

#include <algorithm>
#include <cstring>

LineModem lineModem;

namespace {

// Result words the modem fills (word k is register 384 + k).
constexpr int res_word = 0;
constexpr int first_register_word = 1;
constexpr int addr_word = 11;
constexpr int length_word = 15;

}  // namespace

void line_modem_cold_start() {
    // Drops the queued blocks and the farSide callback too, so a far end must be hooked up again
    // afterwards.
    std::memset(&lineModem, 0, sizeof lineModem);
}

bool line_deliver(const std::int32_t* words, int count) {
    if (lineModem.queued >= line_queue_size) return false;
    LineBlock& b = lineModem.queue[lineModem.queued++];
    b.words = std::clamp(count, 0, line_block_max);
    // Words past the count stay zero, so reading beyond a short block gives 0, not leftovers of an
    // earlier one.
    std::memset(b.data, 0, sizeof b.data);
    std::memcpy(b.data, words, static_cast<std::size_t>(b.words) * sizeof(std::int32_t));
    return true;
}

void line_relay(int position) { lineModem.relay = position; }
void line_front_end_mode(int mode) { lineModem.frontEndMode = mode; }
void line_hardware(bool on) { lineModem.lineHardware = on; }
void line_microphone(bool on) { lineModem.microphone = on; }

const DspCommandBlock* line_logged(int back) {
    if (back < 0 || back >= lineModem.logged || back >= line_log_size) return nullptr;
    // With logged at 130, back 0 gives slot 129 % 128 = 1, the newest entry.
    return &lineModem.log[(lineModem.logged - 1 - back) % line_log_size];
}

void line_modem_command(std::int32_t command, const DspCommandBlock& block) {
    lineModem.log[lineModem.logged % line_log_size] = block;
    if (lineModem.logged < 1 << 30) ++lineModem.logged;
    switch (command) {
    case dsp_cmd_line_listen:
        lineModem.listening = true;
        lineModem.received.words = 0;
        break;
    case dsp_cmd_line_prepare:
        lineModem.listening = false;
        lineModem.prepared = true;
        std::memset(lineModem.outgoing, 0, sizeof lineModem.outgoing);
        break;
    case dsp_cmd_line_send: {
        // Each prepare allows one send; a send without it is logged but has no other effect.
        if (!lineModem.prepared) break;
        lineModem.prepared = false;
        LineBlock& s = lineModem.sent;
        s.words = std::clamp<std::int32_t>(block.length, 0, line_block_max);
        std::memcpy(s.data, lineModem.outgoing, sizeof s.data);
        for (int k = s.words; k < line_block_max; ++k) s.data[k] = 0;
        // Called last, once sent is complete and prepared is clear.
        if (lineModem.farSide) lineModem.farSide(s);
        break;
    }
    case dsp_cmd_stop: lineModem.listening = false; break;
    default: break;
    }
}

void line_modem_poll(std::int32_t* result) {
    if (!lineModem.listening || lineModem.queued == 0) return;
    lineModem.listening = false;
    lineModem.received = lineModem.queue[0];
    // The size uses the count already lowered: with 3 queued, 2 blocks move down.
    std::memmove(&lineModem.queue[0], &lineModem.queue[1], sizeof(LineBlock) * static_cast<std::size_t>(--lineModem.queued));
    result[res_word] = 1;
    result[first_register_word] = lineModem.received.data[0];
    result[addr_word] = static_cast<std::int32_t>(line_block_address);
    result[length_word] = lineModem.received.words;
}

bool line_modem_read(std::uint32_t word, std::int32_t& value) {
    if (word >= line_block_max) return false;
    // An answer being prepared hides the received block until it is sent.
    if (lineModem.prepared) value = lineModem.outgoing[word];
    else if (lineModem.received.words > 0) value = lineModem.received.data[word];
    else return false;
    return true;
}

bool line_modem_write(std::uint32_t word, std::int32_t value) {
    if (!lineModem.prepared || word >= line_block_max) return false;
    lineModem.outgoing[word] = value;
    return true;
}
