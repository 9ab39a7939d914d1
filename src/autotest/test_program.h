// The test program screen of the master: the test table of the loaded system, the slave's
// state from the poll, and the runs started with START.
#pragma once

#include <cstdint>

// Whether this instrument measures capacitance, insulation and loop resistance (its card).
extern bool instrumentDcOption;

// The whole master screen for the current test program; returns 0 when left with ESC.
std::uint8_t runTestProgram(int program_kind);
// The ENTER action of a system item: the program screen for the system it loaded.
std::uint8_t testProgramAction();

// The table the screen shows, for tests and the help page choice.
struct ProgramTable {
    int rows;        // 9, or 11 with FEXT and NEXT
    bool dc;         // CAPAC., INSUL., LOOP R. rows
    bool multi;      // REMOTE/CENTRAL rows and F5 MASTER; else MASTER/SLAVE and F4 LINE
    bool two_pairs;  // the L2 column
};
extern ProgramTable programTable;

// What a DISCRETE run measured: one kind at one pair, the far end's and the near end's
// values (520 each, -20000 where none came); single-sided kinds fill only buffers[0].
struct DiscreteResult {
    int kind;
    int pair;
    bool two_sided;
    bool master_at_central;
    const std::int16_t* buffers[2];  // [0] the master's buffer at the remote end, [1] the other
    int counts[2];
};
// Where a run's results go instead of their screens: null shows the result page (DISCRETE) or
// the short form; a test puts its own observer here to see what the run left.
extern void (*discreteResultScreen)(const DiscreteResult& result);
extern void (*shortFormScreen)();
