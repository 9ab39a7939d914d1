// The two halves of a measurement over the pair: the same request runs at the slave with its
// command, circuit and impedance, and at the master with the master's. Each executor drives
// the signal processor point by point and appends its readings to an answer block.
#pragma once

#include <cstdint>

#include "autotest/exchange.h"

enum class LineSide : std::uint8_t { master, slave };

// How a command ended.
enum class LineOutcome : std::uint8_t {
    answered,    // completed; the answer goes back over the pair
    unanswered,  // completed; nothing goes back (loop, tone, telephone, restart)
    aborted,     // ESC or the power key (last_key says which), or the front end stopped
};

// The readings go into answer.readings (count and first_register kept up to date); the
// caller set n and id.
LineOutcome executeReceive(const RequestBlock& request, LineSide side, AnswerBlock& answer);
LineOutcome executeTimedReceive(const RequestBlock& request, LineSide side, AnswerBlock& answer);
LineOutcome executeTimedTransmit(const RequestBlock& request, LineSide side, AnswerBlock& answer);
// The slave's own commands.
LineOutcome executeMultimeter(const RequestBlock& request, AnswerBlock& answer);
LineOutcome executeAdapter(const RequestBlock& request);
LineOutcome executeRelay(const RequestBlock& request);

// The front-end mode a measurement command needs: 3 for the receiving commands, else 2.
int frontEndModeFor(std::int32_t command);

// Waits ms while watching the keys; false when ESC or the power key came (in last_key).
bool lineWait(std::uint32_t ms);
