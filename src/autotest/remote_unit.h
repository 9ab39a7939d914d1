// The remote unit at the far end of the pair, reached by request blocks over the line.
#pragma once

// Sends request `id` with its number to the remote unit (6 tone, 7 telephone, 9 restart).
void remoteRequest(int id, int num);
