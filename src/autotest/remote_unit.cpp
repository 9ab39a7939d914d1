#include "autotest/remote_unit.h"

#include "autotest/exchange.h"

// Tone, telephone and restart send no answer: the request is all there is.
void remoteRequest(int id, int num) {
    RequestBlock request{};
    request.id = id;
    request.num = num;
    AnswerBlock answer;
    sendRequest(request, answer);
}
