// The instrument's serial character output. This build has no serial port: the characters go
// into a buffer that keeps the last ones sent, which the tests read.
#pragma once

#include <cstddef>

inline constexpr std::size_t serial_record_size = 16384;
extern char serialRecord[serial_record_size];
extern std::size_t serialRecorded;  // characters in serialRecord (the oldest dropped when full)

void serialPutChar(char c);
void serialRecordClear();
