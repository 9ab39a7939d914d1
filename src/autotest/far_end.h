// The simulated far end of the pair: in place of line and slave it takes the master's
// request blocks and answers them. Tests choose how it behaves and read what it was asked.
#pragma once

#include <cstdint>

#include "autotest/exchange.h"

enum class FarEndMode : std::uint8_t {
    ready,             // answers polls with 2: ready, with the DC option
    ready_without_dc,  // answers 1
    incompatible,      // a version below 2000
    silent,            // never answers
    loop_fault,        // ready, but every measurement reports a loop fault and no readings
};

// Flag word bit of a measurement answer: the line loop failed.
inline constexpr std::int32_t answer_flag_loop_fault = 4;

inline constexpr int far_end_log_size = 64;

struct FarEnd {
    FarEndMode mode;
    int empty_kind;  // a test kind answered with no readings; 0: none
    int logged;  // requests taken so far; the log keeps the first far_end_log_size
    RequestBlock log[far_end_log_size];
    std::int32_t level_offered;  // the common transmit level of its polls; 0: far_end_level
    int reading_limit;           // > 0: measurement answers cut to this many readings
};

extern FarEnd farEnd;

// The slave's identity in the far end's answers.
inline constexpr std::uint16_t far_end_number = 4712;
inline constexpr const char* far_end_serial = "KP10-0816";
inline constexpr const char* far_end_version = "5.42dmo";
inline constexpr const char* far_end_hardware = "PCDEMO";
inline constexpr const char* far_end_device = "KORA+";
inline constexpr std::int32_t far_end_version_number = 2010;
inline constexpr std::int32_t far_end_level = 500;

void farEndReset();
// Measurement requests of this build name the kind, pair and end whose built-in curve
// answers them in the reserved words 19..21.
enum : int { request_word_kind = 0, request_word_pair = 1, request_word_end = 2 };

// Takes one request; fills the answer and returns its length in words, 0 for none.
int farEndExchange(const RequestBlock& request, AnswerBlock& answer);
// The identity answer of a ready slave.
void farEndIdentity(AnswerBlock& answer, const RequestBlock& request, bool dc_option);
