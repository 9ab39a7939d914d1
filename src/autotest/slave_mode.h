// Slave mode: the unit at the far end of the pair that carries out its half of each of the
// master's measurements and answers over the line.
#pragma once

#include <cstdint>

#include "autotest/exchange.h"
#include "autotest/line_executors.h"

// What the accessory check finds at the line socket.
enum class SlaveAccessory : std::uint8_t { none, line_adapter, hook };

struct SlaveState {
    SlaveAccessory accessory;  // found at the start of the pass
    bool tone;        // the identification tone is on
    bool telephone;   // telephone mode
    bool looped;      // the line is terminated and looped
    bool offHook;     // hook mode: the line check found the line taken
    std::uint32_t loopTick;     // when the loop was made
    std::uint32_t requestTick;  // when the last request came
    int requests;               // requests taken in this pass
    RequestBlock request;       // the last one taken
};
extern SlaveState slaveState;

// The accessory check: this build's line socket has nothing plugged in. Tests may change it.
extern SlaveAccessory slaveAccessoryFitted;

// One pass of the slave loop: listens and serves requests until ESC, the menu key (80) or
// the power key, then restores the line and returns with last_key set to that key.
void runSlavePass();
// The main menu's SLAVE item.
std::uint8_t slaveModeAction();

// The slave's half of one request (both ends' executors are those of line_executors.h); the
// answer's header is filled for every request that is answered.
LineOutcome slaveExecute(const RequestBlock& request, AnswerBlock& answer);
// The slave's answer to a poll: its identity, version and options.
void slaveIdentity(const RequestBlock& request, AnswerBlock& answer);
// The slave state as a new program run has it.
void slaveColdStart();
