// The exchange over the pair between master and slave: the request and answer blocks, the
// master's poll and its evaluation. The blocks travel through the signal processor's line
// modem word by word; in this build the master's blocks go to the simulated far end.
#pragma once

#include <cstdint>

inline constexpr int request_words = 52;
inline constexpr int answer_header_words = 12;
inline constexpr int answer_readings = 520;
inline constexpr int answer_words = answer_header_words + answer_readings;
inline constexpr int request_list_entries = 25;
inline constexpr int request_registers = 10;  // result registers a point may copy

#pragma pack(push, 1)

struct RequestBlock {
    std::int32_t n;     // sequence number
    std::int32_t id;    // command number
    std::int32_t num;   // points
    std::int32_t step;  // frequency increment; -1: the list
    std::int32_t num1;  // readings per point: > 0 registers, <= 0 memory values
    std::int32_t avg;
    std::int32_t freq;
    std::int32_t resolution;
    std::int32_t lofreq;
    std::int32_t hifreq;
    std::int32_t txlevel;
    std::int32_t filter;
    std::int32_t txsetcmd;
    std::int32_t mastercmd;
    std::int32_t slavecmd;
    std::int32_t mastercirc;
    std::int32_t slavecirc;
    std::int32_t masterimp;
    std::int32_t slaveimp;
    std::int32_t reserved[8];
    std::int32_t list[request_list_entries];
};

struct AnswerBlock {
    std::int32_t n;
    std::int32_t id;
    std::int32_t count;           // readings
    std::int32_t first_register;  // of the last point
    std::int32_t edition_check;   // word 4: non-zero asks for the same operator edition
    std::int32_t reserved5;
    std::int32_t flags;           // word 6: bit 0 DC option, bit 1 line adapter
    std::int32_t common_level;    // word 7, 0.01 dBm
    std::int32_t reserved[4];
    std::int32_t readings[answer_readings];
};

#pragma pack(pop)

static_assert(sizeof(RequestBlock) == request_words * 4);
static_assert(sizeof(AnswerBlock) == answer_words * 4);

// Command numbers of the requests.
enum : std::int32_t {
    request_poll = 0,
    request_loop = 1,
    request_receive = 2,
    request_timed_receive = 3,
    request_timed_transmit = 4,
    request_multimeter = 5,
    request_tone = 6,
    request_telephone = 7,
    request_adapter = 8,
    request_restart = 9,
    request_relay = 10,
};

// Where the slave's identity lies in the readings of a poll answer.
enum : int {
    reading_identity_number = 0,  // upper half
    reading_serial = 5,           // 16 bytes, four a reading
    reading_version = 9,          // 8 bytes
    reading_edition = 13,         // 8 bytes
    reading_hardware = 15,        // 16 bytes
    reading_device = 19,          // 12 bytes
    reading_version_number = 22,  // low half
};
inline constexpr int identity_serial_size = 16;
inline constexpr int identity_text_size = 8;
inline constexpr int identity_hardware_size = 16;
inline constexpr int identity_device_size = 12;

// Answers of a poll.
enum PollAnswer : std::uint8_t {
    poll_none = 0,
    poll_ready = 1,
    poll_ready_dc = 2,
    poll_incompatible = 3,
};

struct PollResult {
    PollAnswer answer;
    std::int32_t common_level;  // 0.01 dBm, capped at MaxTransmitLevel
    bool line_adapter;
    bool has_identity;
    std::uint16_t slave_number;
    char slave_serial[identity_serial_size + 1];  // always terminated
};

// Bytes of the readings from `first` on, at most size bytes, within `count` readings; the
// result is always terminated.
void readingsText(const AnswerBlock& answer, int count, int first, char* out, int size);
void putReadingsText(AnswerBlock& answer, int first, const char* text, int size);

// The readings an answer of `delivered` words may hold: the count it claims, capped at 520
// and at what was delivered.
int trustedReadings(const AnswerBlock& answer, int delivered_words);

// The master's evaluation of a poll answer of `delivered_words` words.
PollResult evaluatePollAnswer(const AnswerBlock& answer, int delivered_words);

// Whether the slave may take a request of `delivered_words` words: a known id, at most 52
// words, a non-zero first register, at most 10 registers and 520 readings, a list of at most
// 25 entries.
bool requestAcceptable(const RequestBlock& request, int delivered_words);

// The master side: builds the request, hands it over the line and reads the answer into
// `answer`; returns the words delivered (0: no answer).
int sendRequest(RequestBlock& request, AnswerBlock& answer);
// One poll of the slave: a request with id 0, its answer evaluated.
PollResult pollSlave();
// The same, the answer and the words delivered kept for the caller.
PollResult pollSlave(AnswerBlock& answer, int& delivered);
// The request counter of the master.
extern std::int32_t requestCounter;
