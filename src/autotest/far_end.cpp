/*
 * Stands in for the line and the slave by turning a request block directly into an answer block.
 * An exchange logs the request, fills in the identity of the slave and, for anything but a poll,
 * replaces the count and readings with ESEL values or a built-in curve. Mode, log and overrides
 * are shared in farEnd, so a setting lasts until it is changed or farEndReset clears it.
 */
#include "autotest/far_end.h"

#include <algorithm>
#include <cstring>

#include "autotest/demo_curves.h"
#include "autotest/far_end_esel.h"

FarEnd farEnd;

void farEndReset() {
    // Zero is the neutral value of the overrides: no level offered, no reading limit, an empty
    // log.
    std::memset(&farEnd, 0, sizeof farEnd);
    farEnd.mode = FarEndMode::ready;
}

void farEndIdentity(AnswerBlock& answer, const RequestBlock& request, bool dc_option) {
    std::memset(&answer, 0, sizeof answer);
    answer.n = request.n;
    answer.id = request.id;
    // The version number at index 22 is the last reading used, so the count is 23 and a poll
    // answer has 12 + 23 = 35 words.
    answer.count = reading_version_number + 1;
    answer.first_register = 1;
    answer.flags = dc_option ? 1 : 0;
    answer.common_level = farEnd.level_offered != 0 ? farEnd.level_offered : far_end_level;
    // The shift is done unsigned, so a number with its top bit set would not overflow a signed
    // value.
    answer.readings[reading_identity_number] = static_cast<std::int32_t>(std::uint32_t{far_end_number} << 16);
    putReadingsText(answer, reading_serial, far_end_serial, identity_serial_size);
    putReadingsText(answer, reading_version, far_end_version, identity_text_size);
    putReadingsText(answer, reading_hardware, far_end_hardware, identity_hardware_size);
    putReadingsText(answer, reading_device, far_end_device, identity_device_size);
    // The version number in the low half; the DC bit also in bit 7 of its third byte.
    answer.readings[reading_version_number] = far_end_version_number | (dc_option ? 1 << 23 : 0);
}

int farEndExchange(const RequestBlock& request, AnswerBlock& answer) {
    // The counter runs on past 64 while the log keeps the first 64, so readers must cap it before
    // indexing.
    if (farEnd.logged < far_end_log_size) farEnd.log[farEnd.logged] = request;
    ++farEnd.logged;
    // Loop, tone, telephone and restart are never answered.
    // A crosstalk reading at the master's end loops the slave too; this build's master reads
    // its own half from the far end's answer.
    const bool unanswered = (request.id == request_loop && request.reserved[request_word_kind] != far_end_kind_xtalk) ||
                            request.id == request_tone || request.id == request_telephone ||
                            request.id == request_restart;
    switch (farEnd.mode) {
    case FarEndMode::silent: return 0;
    case FarEndMode::ready: farEndIdentity(answer, request, true); break;
    case FarEndMode::ready_without_dc: farEndIdentity(answer, request, false); break;
    case FarEndMode::loop_fault: farEndIdentity(answer, request, true); break;
    case FarEndMode::incompatible:
        farEndIdentity(answer, request, true);
        // Just below 2000; this overwrites the whole word, including the DC bit.
        answer.readings[reading_version_number] = 1999;
        break;
    }
    if (request.id != request_poll) {
        // Sequence number, id and level stay from the identity answer. Old identity readings
        // remain in the array beyond the count.
        answer.count = 0;
        answer.first_register = 0;
        const int kind = request.reserved[request_word_kind];
        std::int16_t curve[demo_curve_max];
        answer.flags = 0;
        if (farEnd.mode == FarEndMode::loop_fault) {
            answer.flags = answer_flag_loop_fault;
        } else if (kind == farEnd.empty_kind) {
        } else if (isFarEndEselKind(kind)) {
            answer.count = farEndEselAnswer(request, answer.readings);
            answer.first_register = answer.count > 0 ? answer.readings[answer.count - 1] : 0;
        } else if (demoCurvePoints(kind) > 0) {
            const int n = demoCurve(kind, request.reserved[request_word_pair] == 1 ? 1 : 0,
                                    request.reserved[request_word_end] == 1 ? 1 : 0, curve);
            answer.count = std::min(n, answer_readings);
            for (int i = 0; i < answer.count; ++i) answer.readings[i] = curve[i];
            answer.first_register = answer.count > 0 ? answer.readings[answer.count - 1] : 0;
        }
    }
    // Polls are exempt, since a cut could drop identity readings.
    if (request.id != request_poll && farEnd.reading_limit > 0 && answer.count > farEnd.reading_limit)
        answer.count = farEnd.reading_limit;
    // The block is already filled here, so callers must go by the returned length.
    if (unanswered) return 0;
    return answer_header_words + answer.count;
}
