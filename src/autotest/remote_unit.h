// The remote unit at the far end of the pair, reached by request blocks over the line.
#pragma once

#include <cstdint>

struct RemoteStatus;

// Sends request `id` with its number to the remote unit (6 tone, 7 telephone, 9 restart).
void remoteRequest(int id, int num);
// The status screen's question to the remote unit: a poll, its identity read from the answer;
// false when no ready unit answers. The far end answers at once, so the timeout never runs
// out here.
bool remoteUnitStatus(RemoteStatus& status, std::uint32_t timeout_ms);
