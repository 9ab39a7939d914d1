// The SLAVE status box of every screen that measures with a slave (the program screen, ESEL,
// quick crosstalk) and its poll: a 200 ms window a poll, the communication error after three
// misses.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "autotest/exchange.h"

struct SlaveWatch {
    int box_x;
    std::uint8_t box_y;
    bool esel_rule;  // a ready slave counts only with a common level of 5 dBm and bit 7
    int misses;
    bool accepted;  // the last answer was ready (and passed the rule)
    std::int32_t common_level;
    bool loop_fault;  // the last run's; the box keeps it until the next run
};

// A watch of the box at (x, y), no answer seen yet.
constexpr SlaveWatch slaveWatchAt(int x, std::uint8_t y, bool esel_rule = false) {
    return SlaveWatch{x, y, esel_rule, 0, false, 0, false};
}

// The box's frame and title.
void drawSlaveBox(const SlaveWatch& watch);
// The lines inside the box, the old ones erased.
void slaveBoxLines(const SlaveWatch& watch, std::initializer_list<std::uint32_t> lines);
// One poll and its 200 ms window (a key ends the wait early); the box shows the answer: READY,
// or PLEASE WAIT when it came after the window, INCOMPATIBLE, the loop fault or, after the third
// miss, the communication error. A slave's identity goes into the current program. Returns the
// answer for what the screen itself does with it.
PollResult pollSlaveStatus(SlaveWatch& watch);
// The ESEL screens' rule on a ready answer of `delivered` words.
bool eselSlaveAcceptable(const AnswerBlock& answer, int delivered, const PollResult& poll);
