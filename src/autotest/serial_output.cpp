/*
 * Appends each character at the end of a flat buffer; once full, everything slides down one place
 * first.
 */
#include "autotest/serial_output.h"

#include <cstring>

char serialRecord[serial_record_size];
std::size_t serialRecorded = 0;

void serialPutChar(char c) {
    if (serialRecorded == serial_record_size) {
        std::memmove(serialRecord, serialRecord + 1, serial_record_size - 1);
        --serialRecorded;
    }
    serialRecord[serialRecorded++] = c;
}

void serialRecordClear() { serialRecorded = 0; }
