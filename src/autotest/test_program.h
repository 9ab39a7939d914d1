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
