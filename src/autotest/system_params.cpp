/*
 * Seals and checks the test program header by checksum, joins a system's name from its text parts,
 * and tells which group bytes a stored program may carry. The shared currentProgram record is
 * defined here too.
 */
#include "autotest/system_params.h"

#include <cstring>

#include "platform/catalogue.h"

TestProgram currentProgram;

void setHeaderChecksum(TestProgramHeader& header) {
    header.checksum = recordChecksum(&header, sizeof header, offsetof(TestProgramHeader, checksum));
}

bool headerChecksumValid(const TestProgramHeader& header) { return recordSumsToZero(&header, sizeof header); }

namespace {

void append_part(char* name, std::int16_t id) {
    if (id <= 0) return;
    char part[text_buffer_size];
    copy_text(static_cast<std::uint32_t>(id), part);
    // Forces an end, so the scan for the NUL below cannot leave part.
    part[text_buffer_size - 1] = 0;
    if (part[0] == 0) return;
    std::size_t used = std::strlen(name);
    if (used > 0 && used + 1 < system_name_size) name[used++] = ' ';
    // Stops at 33 characters so the NUL below still fits; a longer part is cut.
    for (const char* p = part; *p && used + 1 < system_name_size; ++p) name[used++] = *p;
    name[used] = 0;
}

}  // namespace

void buildSystemName(const SystemParameters& system, char* name) {
    std::memset(name, 0, system_name_size);
    for (int i = 0; i < 3; ++i) append_part(name, system.name_id[i]);
    if (system.kind == kind_multi_tone) append_part(name, system.name_id4);
}

bool isStoredProgramGroup(std::uint8_t group) {
    switch (group) {
    case 1: case 2: case 3: case 6: case 7: case 9: case 10: case 11: case 12: case 13: case 14:
        return true;
    default:
        return false;
    }
}
