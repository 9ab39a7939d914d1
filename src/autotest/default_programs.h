// The ten demonstration programs written into the result memory at every power-on.
#pragma once

inline constexpr int default_program_count = 10;

// The program names, in writing order.
extern const char* const defaultProgramNames[default_program_count];

// Builds default program i in the current test program, ready to be stored.
void buildDefaultProgram(int i);
// Writes the ten programs into the first free automatic-test slots; those that find no free
// slot are not written.
void writeDefaultTestPrograms();
