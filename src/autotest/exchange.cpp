/*
 * Numbers and sends requests to the far end and judges what comes back. An answer's own count is
 * never taken alone: trustedReadings cuts it to the words delivered, and evaluatePollAnswer reads
 * the optional fields by that figure. requestAcceptable is the counterpart for a request that has
 * been received.
 */
#include "autotest/exchange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "autotest/far_end.h"
#include "core/hardware_config.h"

std::int32_t requestCounter = 0;

namespace {

constexpr std::int32_t min_version_number = 2000;
constexpr double min_level_version = 5.23;

const std::uint8_t* reading_bytes(const AnswerBlock& a, int reading) {
    return reinterpret_cast<const std::uint8_t*>(&a.readings[reading]);
}

}  // namespace

// Text lies four characters to a reading: with first 10, character 5 is byte 1 of reading 11. It
// ends at a zero byte, at count or at size, and out needs size + 1 bytes for the closing zero. A
// negative first gives an empty string.
void readingsText(const AnswerBlock& answer, int count, int first, char* out, int size) {
    int n = 0;
    if (first >= 0)
        for (; n < size; ++n) {
            const int reading = first + n / 4;
            if (reading >= count || reading >= answer_readings) break;
            const char c = static_cast<char>(reading_bytes(answer, reading)[n % 4]);
            if (c == 0) break;
            out[n] = c;
        }
    out[n] = 0;
}

void putReadingsText(AnswerBlock& answer, int first, const char* text, int size) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&answer.readings[first]);
    const int room = (answer_readings - first) * 4;
    // first must lie inside the block, as room is counted from it. Clearing the field first pads a
    // short text with zeros; a text that fills the field gets no closing zero.
    std::memset(bytes, 0, static_cast<std::size_t>(std::min(size, room)));
    for (int i = 0; i < size && i < room && text[i]; ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
}

int trustedReadings(const AnswerBlock& answer, int delivered_words) {
    // A count of 23 with only 10 readings delivered after the header gives 10; a delivery of 0 or
    // less gives 0.
    const int delivered = std::clamp(delivered_words - answer_header_words, 0, answer_readings);
    return std::clamp<int>(answer.count, 0, delivered);
}

PollResult evaluatePollAnswer(const AnswerBlock& answer, int delivered_words) {
    PollResult r{};
    const int count = trustedReadings(answer, delivered_words);
    if (count == 0) return r;
    if (isOperatorEdition() && answer.edition_check != 0) {
        char edition[identity_text_size + 1];
        readingsText(answer, count, reading_edition, edition, identity_text_size);
        char own[identity_text_size + 1];
        std::strncpy(own, hardwareConfig.EditionName, identity_text_size);
        // strncpy writes no closing zero when the name fills the buffer.
        own[identity_text_size] = 0;
        if (std::strcmp(edition, own) != 0) return r;
    }
    // The identity is taken before the version is checked, so an incompatible slave can still be
    // named.
    if (count > 4) {
        r.has_identity = true;
        // The number is the upper half of the word: 0x00120005 gives 18.
        r.slave_number = static_cast<std::uint16_t>(static_cast<std::uint32_t>(answer.readings[reading_identity_number]) >> 16);
        readingsText(answer, count, reading_serial, r.slave_serial, identity_serial_size);
    }
    // An answer too short to hold the version counts as version 0 and is therefore incompatible.
    const std::int32_t version_number = count > reading_version_number ? (answer.readings[reading_version_number] & 0xFFFF) : 0;
    if (answer.first_register != 1 || version_number < min_version_number) {
        r.answer = poll_incompatible;
        return r;
    }
    char version[identity_text_size + 1];
    readingsText(answer, count, reading_version, version, identity_text_size);
    const bool levels_known = std::strtod(version, nullptr) >= min_level_version;
    r.common_level = levels_known ? std::min<std::int32_t>(answer.common_level, hardwareConfig.MaxTransmitLevel) : 0;
    r.line_adapter = (answer.flags & 2) != 0;
    r.answer = (answer.flags & 1) ? poll_ready_dc : poll_ready;
    return r;
}

bool requestAcceptable(const RequestBlock& q, int delivered_words) {
    if (delivered_words <= 0 || delivered_words > request_words) return false;
    if (q.id < request_poll || q.id > request_relay) return false;
    if (q.num < 0 || q.num1 > request_registers || q.num1 < -answer_readings) return false;
    // A negative num1 counts by its size and 0 counts as 1, so 255 points with num1 of -2 need 510
    // readings.
    const long per_point = std::max(std::labs(q.num1), 1L);
    if (static_cast<long>(q.num) * per_point > answer_readings) return false;
    if (q.step == -1 && q.num > request_list_entries) return false;
    if (q.avg < 0) return false;
    return true;
}

int sendRequest(RequestBlock& request, AnswerBlock& answer) {
    request.n = ++requestCounter;
    // Clearing the block keeps readings of an earlier exchange from passing as new ones.
    std::memset(&answer, 0, sizeof answer);
    return farEndExchange(request, answer);
}

PollResult pollSlave(AnswerBlock& answer, int& delivered) {
    RequestBlock request{};
    request.id = request_poll;
    delivered = sendRequest(request, answer);
    return evaluatePollAnswer(answer, delivered);
}

PollResult pollSlave() {
    AnswerBlock answer;
    int delivered = 0;
    return pollSlave(answer, delivered);
}
