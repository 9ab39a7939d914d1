/*
 * Sends single requests to the remote unit and reads its identity texts out of the answer to a
 * poll.
 */
#include "autotest/remote_unit.h"

#include "autotest/exchange.h"
#include "core/status_screen.h"

// Tone, telephone and restart send no answer: the request is all there is.
void remoteRequest(int id, int num) {
    // The fields not set here go out as zero.
    RequestBlock request{};
    request.id = id;
    request.num = num;
    AnswerBlock answer;
    sendRequest(request, answer);
}

bool remoteUnitStatus(RemoteStatus& status, std::uint32_t) {
    static AnswerBlock answer;
    int delivered = 0;
    const PollResult r = pollSlave(answer, delivered);
    // Both ready states carry the identity texts; on any other poll result status is left
    // untouched.
    if (r.answer != poll_ready && r.answer != poll_ready_dc) return false;
    const int count = trustedReadings(answer, delivered);
    readingsText(answer, count, reading_version, status.softwareVersion, identity_text_size);
    readingsText(answer, count, reading_hardware, status.hardwareVersion, identity_hardware_size - 1);
    readingsText(answer, count, reading_serial, status.serialNumber, identity_serial_size - 1);
    readingsText(answer, count, reading_device, status.deviceName, identity_device_size);
    return true;
}
