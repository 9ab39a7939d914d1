// The signal processor's line modem and the line hardware of the slave: blocks of words
// travel over the pair between this instrument and the unit at the far end. Listening (4611)
// lets the next block the pair carries into the processor, which reports it as a result:
// `res` 1, the block's first word in rxlevel[0], its length in `length`, its words in data
// memory from line_block_address on. 4613 prepares an answer; the firmware writes its words
// to data memory from the same address, sets `length` and sends it with 4612.
//
// The pair of this build is simulated: what the far end sends waits in a queue and arrives at
// the next listen; what this end sends is kept and handed to whoever listens at the far end.
#pragma once

#include <cstdint>

#include "hwlink/dsp_link.h"

enum : std::int32_t {
    dsp_cmd_line_listen = 4611,
    dsp_cmd_line_send = 4612,
    dsp_cmd_line_prepare = 4613,
};

inline constexpr int line_block_max = 532;  // words of the longest block (an answer)
inline constexpr std::uint32_t line_block_address = dsp_data_memory;
inline constexpr int line_queue_size = 8;
inline constexpr int line_log_size = 128;

// Line relay positions.
enum : int {
    line_relay_rest = 0,
    line_relay_loop = 1,
    line_relay_listen = 13,
};

struct LineBlock {
    int words;
    std::int32_t data[line_block_max];
};

struct LineModem {
    // The processor's side.
    bool listening;        // a listen was issued and nothing has arrived since
    bool prepared;          // an answer may be written
    LineBlock received;     // the block the processor holds (words 0: none)
    std::int32_t outgoing[line_block_max];  // the answer being written
    // The pair: blocks on their way here, one taken at each listen.
    int queued;
    LineBlock queue[line_queue_size];
    // What this end sent last.
    LineBlock sent;
    // Called for every block this end sends (the far end listening); null: nobody.
    void (*farSide)(const LineBlock& block);
    // The line hardware around the modem.
    int relay;           // line relay position
    int frontEndMode;    // 0 off, 2 transmit path, 3 receive path
    bool lineHardware;   // the line interface powered
    bool microphone;     // the telephone's microphone path (else the speaker)
    bool adapter;        // the far-end adapter switched
    // Every command the processor took, the last line_log_size of them.
    int logged;
    DspCommandBlock log[line_log_size];
};
// The logged command `back` places before the last (0: the last); null when not kept.
const DspCommandBlock* line_logged(int back);
extern LineModem lineModem;

void line_modem_cold_start();
// The far end sends a block of `words` words (at most line_block_max; longer ones are cut, as
// the modem takes no more); false when the pair's queue is full.
bool line_deliver(const std::int32_t* words, int count);
void line_relay(int position);
void line_front_end_mode(int mode);
void line_hardware(bool on);
void line_microphone(bool on);

// The simulated processor's parts of the modem (dsp_sim.cpp calls them). Every command passes
// here, so the log holds them all.
void line_modem_command(std::int32_t command, const DspCommandBlock& block);
// A look at the result register while listening takes the next block off the pair.
void line_modem_poll(std::int32_t* result_words);
// Data-memory words while a block or an answer is there; false: not the modem's.
bool line_modem_read(std::uint32_t word, std::int32_t& value);
bool line_modem_write(std::uint32_t word, std::int32_t value);
