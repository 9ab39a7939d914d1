// The exchange with the far end: the master's poll and its evaluation, the bounds on what
// comes over the line, and the simulated far end.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "autotest/exchange.h"
#include "autotest/far_end.h"
#include "autotest/remote_unit.h"
#include "core/hardware_config.h"

namespace {

TEST(MasterPoll, FarEndModesGiveTheirAnswers) {
    // The transmit level agreed on is capped by this setting. The level of 500 expected below thus
    // also shows that the simulated far end offers no less than that.
    hardwareConfig.MaxTransmitLevel = 500;
    struct Case {
        FarEndMode mode;
        PollAnswer answer;
    } cases[] = {
        {FarEndMode::ready, poll_ready_dc},
        {FarEndMode::ready_without_dc, poll_ready},
        {FarEndMode::incompatible, poll_incompatible},
        {FarEndMode::silent, poll_none},
    };
    for (const Case& c : cases) {
        // The reset comes before the mode is set and empties the log, so that log[0] is the
        // request of this poll.
        farEndReset();
        farEnd.mode = c.mode;
        const PollResult r = pollSlave();
        EXPECT_EQ(r.answer, c.answer) << int(c.mode);
        // One request and no more, even when the far end is silent: the poll does not repeat
        // itself. It is asserted because log[0] is read next.
        ASSERT_EQ(farEnd.logged, 1);
        EXPECT_EQ(farEnd.log[0].id, request_poll);
        if (c.answer == poll_ready || c.answer == poll_ready_dc) {
            EXPECT_EQ(r.slave_number, 4712);
            EXPECT_STREQ(r.slave_serial, "KP10-0816");
            EXPECT_EQ(r.common_level, 500);
            EXPECT_FALSE(r.line_adapter);
        }
    }
    // Each request takes the next sequence number.
    farEndReset();
    pollSlave();
    pollSlave();
    EXPECT_EQ(farEnd.log[1].n, farEnd.log[0].n + 1);
}

// A ready answer with the identity, as a slave of version string `version` sends it.
AnswerBlock ready_answer(const char* version = "5.42dmo") {
    // The identity is filled in first and the version text written over it afterwards; in the
    // other order the identity would replace the version asked for. An answer built with true is
    // evaluated as ready with DC.
    AnswerBlock a;
    RequestBlock q{};
    farEndIdentity(a, q, true);
    putReadingsText(a, reading_version, version, identity_text_size);
    return a;
}

TEST(MasterPoll, EvaluationOfTheAnswer) {
    hardwareConfig.MaxTransmitLevel = 400;
    struct Case {
        const char* what;
        // Edits a fresh valid answer, so each row shows the effect of its own change. The lambdas
        // capture nothing and therefore convert to a plain function pointer.
        void (*change)(AnswerBlock&);
        int delivered;  // words; -1: the whole answer
        PollAnswer answer;
        // The lower of the cap and the level in the answer: 400 against a cap of 400, but 250 when
        // the answer says 250. Refused polls give 0, and so does version 5.22, although it is
        // accepted as ready.
        int level;
        bool adapter;
    } cases[] = {
        {"ready", [](AnswerBlock&) {}, -1, poll_ready_dc, 400, false},
        {"no readings", [](AnswerBlock& a) { a.count = 0; }, -1, poll_none, 0, false},
        {"header only delivered", [](AnswerBlock&) {}, answer_header_words, poll_none, 0, false},
        {"word 3 not 1", [](AnswerBlock& a) { a.first_register = 2; }, -1, poll_incompatible, 0, false},
        {"version 1999", [](AnswerBlock& a) { a.readings[22] = 1999; }, -1, poll_incompatible, 0, false},
        {"version 2000", [](AnswerBlock& a) { a.readings[22] = 2000; }, -1, poll_ready_dc, 400, false},
        {"version number cut off", [](AnswerBlock& a) { a.count = 22; }, -1, poll_incompatible, 0, false},
        {"old version string", [](AnswerBlock& a) { putReadingsText(a, reading_version, "5.22", 8); }, -1,
         poll_ready_dc, 0, false},
        {"level below the cap", [](AnswerBlock& a) { a.common_level = 250; }, -1, poll_ready_dc, 250, false},
        {"without DC", [](AnswerBlock& a) { a.flags = 0; }, -1, poll_ready, 400, false},
        {"line adapter", [](AnswerBlock& a) { a.flags = 2; }, -1, poll_ready, 400, true},
    };
    for (const Case& c : cases) {
        AnswerBlock a = ready_answer();
        c.change(a);
        // Computed after the change, so that a shortened count also shortens the delivery. With a
        // count of 22 the last reading is number 21, and the version number in reading 22 is
        // missing.
        const int delivered = c.delivered < 0 ? answer_header_words + a.count : c.delivered;
        const PollResult r = evaluatePollAnswer(a, delivered);
        EXPECT_EQ(r.answer, c.answer) << c.what;
        EXPECT_EQ(r.common_level, c.level) << c.what;
        EXPECT_EQ(r.line_adapter, c.adapter) << c.what;
    }
}

TEST(MasterPoll, OperatorEditionWantsTheSameEdition) {
    std::strcpy(hardwareConfig.EditionName, "KORAXT");
    AnswerBlock a = ready_answer();
    const int delivered = answer_header_words + a.count;
    EXPECT_EQ(evaluatePollAnswer(a, delivered).answer, poll_ready_dc) << "word 4 clear: no check";
    // Switches the comparison on. The answer does not yet carry the edition KORAXT, so the unit is
    // treated as if it had not answered, until the matching text is put in.
    a.edition_check = 1;
    EXPECT_EQ(evaluatePollAnswer(a, delivered).answer, poll_none);
    putReadingsText(a, reading_edition, "KORAXT", identity_text_size);
    EXPECT_EQ(evaluatePollAnswer(a, delivered).answer, poll_ready_dc);
    // With another edition on this side the texts are not compared, even though edition_check is
    // still set and they differ.
    std::strcpy(hardwareConfig.EditionName, "KORA+");
    putReadingsText(a, reading_edition, "OTHER", identity_text_size);
    EXPECT_EQ(evaluatePollAnswer(a, delivered).answer, poll_ready_dc) << "not the operator edition";
}

TEST(LineInput, AnswersAreBoundedByWhatWasDelivered) {
    AnswerBlock a = ready_answer();
    // The count comes from the line and is only a claim. It is limited by the size of the block
    // and by the words delivered less the header: 20 delivered words leave 8 readings, and 5 leave
    // none rather than a negative number.
    a.count = 100000;
    EXPECT_EQ(trustedReadings(a, answer_words), answer_readings);
    EXPECT_EQ(trustedReadings(a, 20), 8);
    EXPECT_EQ(trustedReadings(a, 5), 0);
    a.count = -3;
    EXPECT_EQ(trustedReadings(a, answer_words), 0);
    // A serial that fills its 16 bytes is still terminated; text past the readings is not read.
    a = ready_answer();
    putReadingsText(a, reading_serial, "ABCDEFGHIJKLMNOPQRST", identity_serial_size);
    // Puts text directly behind the 16 bytes of the serial, which fill four readings. Reading on
    // past the field would show as X characters after the P.
    std::memcpy(&a.readings[reading_serial + 4], "XXXX", 4);
    const PollResult r = evaluatePollAnswer(a, answer_words);
    EXPECT_STREQ(r.slave_serial, "ABCDEFGHIJKLMNOP");
    char text[identity_serial_size + 1];
    // With six valid readings only the first four bytes of the serial lie inside them, so the text
    // stops at "ABCD" although more follows in the block.
    readingsText(a, 6, reading_serial, text, identity_serial_size);
    EXPECT_STREQ(text, "ABCD");
    readingsText(a, answer_readings, answer_readings - 1, text, identity_serial_size);
    EXPECT_EQ(std::strlen(text), 0u);
}

TEST(LineInput, RequestsTheSlaveRefuses) {
    struct Case {
        const char* what;
        // Alters a request that is acceptable as it stands: 10 points of one register. The limits
        // are tested on both sides: 10 * 52 = 520 readings pass and 521 do not, and a negative
        // num1 counts by its size, so 4 * 131 = 524 is refused. 0x40000000 * 4 is 2^32, which
        // would wrap to 0 in 32 bits and look harmless.
        void (*change)(RequestBlock&);
        int delivered;
        bool accepted;
    } cases[] = {
        {"plain", [](RequestBlock&) {}, request_words, true},
        {"over-long", [](RequestBlock&) {}, request_words + 1, false},
        {"nothing delivered", [](RequestBlock&) {}, 0, false},
        {"unknown id", [](RequestBlock& q) { q.id = 11; }, request_words, false},
        {"negative id", [](RequestBlock& q) { q.id = -1; }, request_words, false},
        {"ten registers", [](RequestBlock& q) { q.num1 = 10; q.num = 52; }, request_words, true},
        {"eleven registers", [](RequestBlock& q) { q.num1 = 11; }, request_words, false},
        {"520 readings", [](RequestBlock& q) { q.num1 = 5; q.num = 104; }, request_words, true},
        {"521 readings", [](RequestBlock& q) { q.num1 = 1; q.num = 521; }, request_words, false},
        {"memory values", [](RequestBlock& q) { q.num1 = -4; q.num = 130; }, request_words, true},
        {"too many memory values", [](RequestBlock& q) { q.num1 = -4; q.num = 131; }, request_words, false},
        {"negative points", [](RequestBlock& q) { q.num = -1; }, request_words, false},
        {"list of 25", [](RequestBlock& q) { q.step = -1; q.num = 25; }, request_words, true},
        {"list of 26", [](RequestBlock& q) { q.step = -1; q.num = 26; }, request_words, false},
        {"huge product", [](RequestBlock& q) { q.num = 0x40000000; q.num1 = 4; }, request_words, false},
    };
    for (const Case& c : cases) {
        RequestBlock q{};
        q.n = 1;
        q.id = request_receive;
        q.num = 10;
        q.num1 = 1;
        q.avg = 1;
        c.change(q);
        EXPECT_EQ(requestAcceptable(q, c.delivered), c.accepted) << c.what;
    }
}

TEST(LineInput, RandomBlocksThroughBothParsers) {
    // Under the sanitizers: nothing read outside the blocks, strings always terminated.
    std::mt19937 rng(18);
    std::uniform_int_distribution<std::uint32_t> word;
    // The delivered length is made up as well, from negative values to 20 words beyond the block,
    // so that neither parser can rely on it.
    std::uniform_int_distribution<int> length(-5, answer_words + 20);
    hardwareConfig.MaxTransmitLevel = 500;
    for (int round = 0; round < 2000; ++round) {
        AnswerBlock a;
        for (int i = 0; i < answer_words; ++i) reinterpret_cast<std::uint32_t*>(&a)[i] = word(rng);
        // A fully random count is nearly always negative or far too large. Every third round takes
        // one from 0 to 599, so that plausible counts occur too.
        if (round % 3 == 0) a.count = static_cast<std::int32_t>(word(rng) % 600);
        const PollResult r = evaluatePollAnswer(a, length(rng));
        ASSERT_LE(std::strlen(r.slave_serial), static_cast<std::size_t>(identity_serial_size));
        ASSERT_LE(r.answer, poll_incompatible);
        ASSERT_LE(r.common_level, 500);
        RequestBlock q;
        // Odd rounds use words from 0 to 63, small enough for some requests to be accepted and
        // reach the checks below; even rounds use nearly the whole 32-bit range.
        for (int i = 0; i < request_words; ++i) reinterpret_cast<std::uint32_t*>(&q)[i] = word(rng) % (round % 2 ? 64 : 0xFFFFFFFFu);
        if (requestAcceptable(q, length(rng))) {
            // Multiplied as long, and a num1 of 0 counts as one register. An accepted request must
            // not ask for more readings than an answer can hold.
            ASSERT_LE(static_cast<long>(q.num) * std::max(std::labs(q.num1), 1L), answer_readings);
            ASSERT_LE(q.num1, request_registers);
        }
    }
}

}  // namespace

namespace {

TEST(RemoteUnit, TelToneAndResetGoOverTheExchangeUnanswered) {
    struct Case {
        int id, num;
    } cases[] = {{request_tone, 1}, {request_tone, 0}, {request_telephone, 0}, {request_restart, 0}};
    for (const Case& c : cases) {
        farEndReset();
        remoteRequest(c.id, c.num);
        ASSERT_EQ(farEnd.logged, 1);
        EXPECT_EQ(farEnd.log[0].id, c.id);
        EXPECT_EQ(farEnd.log[0].num, c.num);
        // The same request is then given to the far end directly: a result of 0 words means that
        // it sends no answer, so the sender must not wait for one.
        RequestBlock q{};
        q.id = c.id;
        AnswerBlock a;
        EXPECT_EQ(farEndExchange(q, a), 0) << c.id;
    }
}

}  // namespace
