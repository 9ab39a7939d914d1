/*
 * Sends one measurement as a request over the line and copies the readings that come back into the
 * caller's 16-bit buffer.
 */
#include "autotest/auto_measure.h"

#include <algorithm>

#include "autotest/demo_curves.h"
#include "autotest/exchange.h"
#include "autotest/far_end.h"

bool measureLoopFault = false;

int measureKind(int kind, int pair, int end, std::int16_t* buffer) {
    RequestBlock request{};
    request.id = request_receive;
    request.num = demoCurvePoints(kind);
    request.num1 = 1;
    request.avg = 1;
    request.reserved[request_word_kind] = kind;
    request.reserved[request_word_pair] = pair;
    request.reserved[request_word_end] = end;
    AnswerBlock answer;
    const int delivered = sendRequest(request, answer);
    // Only raised here, so a fault outlasts later measurements without one.
    if (delivered > 0 && (answer.flags & answer_flag_loop_fault)) measureLoopFault = true;
    const int count = std::min(trustedReadings(answer, delivered), measure_buffer_values);
    // A reading beyond 16 bits saturates, so 40000 becomes 32767.
    for (int i = 0; i < count; ++i)
        buffer[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(answer.readings[i], -32768, 32767));
    return count;
}
