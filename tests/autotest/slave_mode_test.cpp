// Slave mode from the pair's side: requests delivered to the simulated processor's line
// modem, the commands the slave gives the processor, the answers it sends back, and what
// its screen shows meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "autotest/auto_measure.h"
#include "autotest/demo_curves.h"
#include "autotest/exchange.h"
#include "autotest/far_end.h"
#include "autotest/free_sequence.h"
#include "autotest/slave_mode.h"
#include "autotest/system_catalogue.h"
#include "autotest/test_program.h"
#include "core/hardware_config.h"
#include "core/service_flags.h"
#include "frontpanel/backend.h"
#include "hwlink/line_modem.h"
#include "hwlink/status.h"
#include "platform/keypad.h"
#include "platform/text_field.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// One answer as the pair carried it, kept with the simulated clock and the screen at that moment,
// so a test can check timing and display for each answer after the run has ended.
struct Sent {
    std::uint64_t ms;
    LineBlock block;
    std::vector<ShownRun> shown;  // the screen as the answer left
};
// Shared by the whole file: record() appends and serve() clears, so it holds the answers of the
// latest serve() only, in the order they were sent.
std::vector<Sent> sent;

// Hooked into the line modem as its far side. It reads the screen inside the call, because by the
// end of the run the slave has long since redrawn it.
void record(const LineBlock& block) { sent.push_back({backend_now_ms(), block, shown_runs()}); }

// Builds a request whose fields are zero except n and id. The counter runs on across tests and
// starts at 1: each request gets its own n for matching answers, and n is never 0, which the slave
// takes as no request.
RequestBlock request(int id) {
    static int n = 0;
    RequestBlock q{};
    q.n = ++n;
    q.id = id;
    return q;
}

// Puts a request on the slave's queue before the run starts. The block is copied into a zeroed
// buffer of full line size, so a test may claim a length other than the request's own, such as
// request_words + 1, and still hand over defined words.
void deliver(const RequestBlock& q, int words = request_words) {
    std::int32_t w[line_block_max] = {};
    std::memcpy(w, &q, sizeof q);
    ASSERT_TRUE(line_deliver(w, words));
}

// Runs the slave with the requests delivered so far; the keys start at 100 ms.
HeadlessResult serve(std::string_view keys = "WAIT:2000 ESC") {
    // Answers of an earlier run would otherwise be counted with this one's. The hook on the next
    // line is set anew each time because the telephone screen test sets it to null.
    sent.clear();
    lineModem.farSide = record;
    return run_with_keys([] { runSlavePass(); }, keys);
}

// The commands the processor took with this code, oldest first.
std::vector<DspCommandBlock> commands(std::int32_t code) {
    std::vector<DspCommandBlock> out;
    // line_logged(0) is the newest command, so counting down gives the oldest first: with 3
    // logged, back runs 2, 1, 0. The log keeps the last line_log_size commands while logged counts
    // on, hence the min; a count taken here is complete only if the run logged no more than that.
    for (int back = std::min(lineModem.logged, line_log_size) - 1; back >= 0; --back)
        if (const DspCommandBlock* c = line_logged(back); c->cmd == code) out.push_back(*c);
    return out;
}

// Views the sent words as an answer without copying. The reference lies in the entry passed in, so
// it must not be used after the next serve() clears the list.
const AnswerBlock& answer_of(const Sent& s) { return *reinterpret_cast<const AnswerBlock*>(s.block.data); }

bool has(const std::vector<ShownRun>& runs, const char* text) { return find_run(runs, text).has_value(); }

TEST(SlaveMode, ListPointsStartWithASettlingPoint) {
    RequestBlock q = request(request_receive);
    q.num = 3;
    // A step of -1 makes the slave take its frequencies from list; a positive step counts up from
    // freq instead.
    q.step = -1;
    q.num1 = 2;
    q.avg = 5;
    q.slavecmd = 0x0B06;
    q.mastercmd = 0x0B04;
    q.slavecirc = 3;
    q.slaveimp = 2;
    q.list[0] = 1000;
    q.list[1] = 2000;
    q.list[2] = 3000;
    deliver(q);
    serve();
    const auto measured = commands(0x0B06);
    ASSERT_EQ(measured.size(), 4u);
    // Three points give four commands: the first frequency is measured twice, first with an
    // average of 1 to settle the line, then with the requested 5.
    const std::int32_t freqs[] = {1000, 1000, 2000, 3000};
    const std::int32_t averages[] = {1, 5, 5, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(measured[i].rxfreq, freqs[i]) << i;
        EXPECT_EQ(measured[i].txfreq, freqs[i]) << i;
        EXPECT_EQ(measured[i].average, averages[i]) << i;
        EXPECT_EQ(measured[i].circuit, 3);
        EXPECT_EQ(measured[i].impedance, 2);
    }
    EXPECT_TRUE(commands(0x0B04).empty()) << "the master's command is the master's";
    ASSERT_EQ(sent.size(), 1u);
    const AnswerBlock& a = answer_of(sent[0]);
    EXPECT_EQ(a.n, q.n);
    EXPECT_EQ(a.id, request_receive);
    EXPECT_EQ(a.count, 6);  // three points of two registers; the settling point dropped
    // The answer is sent only as long as its contents: the header plus 3 points times 2 registers,
    // not the full block.
    EXPECT_EQ(sent[0].block.words, answer_header_words + 6);
    // The processor's staircase: register 1 of the command 100 below register 0.
    EXPECT_EQ(a.readings[0], 0);
    EXPECT_EQ(a.readings[1], -34);
    // The screen was captured as the answer went out, so the slave must still show the measurement
    // at that point.
    EXPECT_TRUE(has(sent[0].shown, "MEASURING"));
}

TEST(SlaveMode, StepPointsAdvanceFromTheFirstFrequency) {
    RequestBlock q = request(request_receive);
    q.num = 3;
    q.step = 250;
    q.freq = 500;
    q.num1 = 1;
    q.avg = 1;
    q.slavecmd = 0x0B06;
    deliver(q);
    serve();
    const auto measured = commands(0x0B06);
    ASSERT_EQ(measured.size(), 4u);
    // 500, then 500 + 250 and 500 + 2 * 250; the leading extra 500 is the settling point, as with
    // a list.
    const std::int32_t freqs[] = {500, 500, 750, 1000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(measured[i].rxfreq, freqs[i]) << i;
}

// Three requests of one kind: (C - B) - (B - A) is what three more points take.
TEST(SlaveMode, TimedSlotsLastAvgTimesSixPlusSixteenMs) {
    for (const std::int32_t id : {request_timed_transmit, request_timed_receive}) {
        // Starts each request kind with an empty command log; the count at the end of the loop is
        // exact for one kind.
        instrumentColdStart();
        // The two one-point requests give the fixed cost of a request, B - A, which the
        // subtraction below takes out of C - B along with the first slot.
        for (const int num : {1, 1, 4}) {
            RequestBlock q = request(id);
            q.num = num;
            q.step = 10;
            q.num1 = 1;
            q.avg = 4;
            q.slavecmd = 0x0B06;
            deliver(q);
        }
        serve();
        ASSERT_EQ(sent.size(), 3u) << id;
        // The times are unsigned, so each difference is made signed before the second subtraction;
        // a result below zero would otherwise wrap to a huge number.
        const auto extra = static_cast<std::int64_t>(sent[2].ms - sent[1].ms) - static_cast<std::int64_t>(sent[1].ms - sent[0].ms);
        // With avg 4 a slot lasts 4 * 6 + 16 = 40 ms, so three more points take 120 ms, give or
        // take 2.
        EXPECT_NEAR(static_cast<double>(extra), 3 * 40, 2) << id;
        // Each request measures its points plus one settling point: 1 + 1, 1 + 1 and 4 + 1.
        EXPECT_EQ(commands(0x0B06).size(), 2u + 2u + 5u) << id;
    }
}

TEST(SlaveMode, ToneRequestsSwitchTheToneAndItsMark) {
    RequestBlock on = request(request_tone);
    on.num = 1;
    deliver(on);
    // A tone request gets no answer and so leaves no screen in sent; the poll after each one
    // supplies the capture that shows whether the mark is up.
    deliver(request(request_poll));
    RequestBlock off = request(request_tone);
    off.num = 0;
    deliver(off);
    deliver(request(request_poll));
    serve();
    ASSERT_EQ(sent.size(), 2u) << "tone requests are not answered";
    EXPECT_TRUE(has(sent[0].shown, "TONE"));
    EXPECT_FALSE(has(sent[1].shown, "TONE"));
    const auto listens = commands(dsp_cmd_line_listen);
    ASSERT_EQ(listens.size(), 5u);
    // The slave listens once at the start and again after each of the four requests. The listen
    // command carries the tone flag in txfreq: off at the start, on after the tone request and
    // still on after the poll, then off for the last two.
    const std::int32_t flags[] = {0, 1, 1, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(listens[i].txfreq, flags[i]) << i;
}

TEST(SlaveMode, LoopHoldsFourAndAHalfSecondsThenListensAgain) {
    RequestBlock loop = request(request_loop);
    loop.slaveimp = 3;
    deliver(loop);
    // Seven seconds cover the 4.5 s hold and leave time for the slave to return to listening
    // before ESC.
    const HeadlessResult r = serve("WAIT:7000 ESC");
    EXPECT_TRUE(r.returned);
    EXPECT_TRUE(sent.empty()) << "a loop is not answered";
    const auto listens = commands(dsp_cmd_line_listen);
    const auto selects = commands(0x0B01);
    ASSERT_EQ(listens.size(), 3u);
    ASSERT_EQ(selects.size(), 3u);
    // The three entries are waiting, looped and waiting again. Only the middle one takes the
    // request's impedance of 3 and sets word17; the others show the resting selection, circuit 8
    // and impedance 4.
    const std::int32_t circuits[] = {8, 0, 8};
    const std::int32_t impedances[] = {4, 3, 4};
    const std::int32_t loops[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(selects[i].circuit, circuits[i]) << i;
        EXPECT_EQ(selects[i].impedance, impedances[i]) << i;
        EXPECT_EQ(selects[i].word17, loops[i]) << i;
    }
}

TEST(SlaveMode, ARequestWhileLoopedEndsTheLoop) {
    deliver(request(request_loop));
    deliver(request(request_poll));
    // ESC comes well before the 4.5 s hold would run out, so an answer to the poll proves that the
    // request itself ended the loop.
    serve("WAIT:1000 ESC");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(has(sent[0].shown, "MEASURING"));
    EXPECT_FALSE(slaveState.looped);
    const auto selects = commands(0x0B01);
    // The start, the loop and the return each make a selection. Stopping here when there are fewer
    // also keeps back() from being called on an empty list.
    ASSERT_GE(selects.size(), 3u);
    EXPECT_EQ(selects.back().circuit, 8);
    EXPECT_EQ(selects.back().word17, 0);
}

TEST(SlaveMode, BlocksThatAreNoRequestAreIgnored) {
    // Each case spoils one thing in a request that is otherwise good, or only its length. The size
    // cases break the limits by product as well as by field: 261 points of 2 registers are 522
    // readings, and a num1 of -300 with 2 points counts as 600.
    struct Case {
        const char* what;
        void (*spoil)(RequestBlock&);
        int words;
    } cases[] = {
        {"too long", [](RequestBlock&) {}, request_words + 1},
        {"empty", [](RequestBlock&) {}, 0},
        {"zero first register", [](RequestBlock& q) { q.n = 0; }, request_words},
        {"unknown id", [](RequestBlock& q) { q.id = 11; }, request_words},
        {"negative id", [](RequestBlock& q) { q.id = -1; }, request_words},
        {"eleven registers", [](RequestBlock& q) { q.num1 = 11; }, request_words},
        {"more readings than an answer holds", [](RequestBlock& q) { q.num = 261; q.num1 = 2; }, request_words},
        {"memory readings past an answer", [](RequestBlock& q) { q.num = 2; q.num1 = -300; }, request_words},
        {"a list of 26", [](RequestBlock& q) { q.step = -1; q.num = 26; }, request_words},
        {"negative points", [](RequestBlock& q) { q.num = -1; }, request_words},
        {"negative average", [](RequestBlock& q) { q.avg = -1; }, request_words},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        RequestBlock bad = request(request_receive);
        bad.num = 1;
        bad.num1 = 1;
        bad.slavecmd = 0x0B06;
        // Must come after the good values are set, since the cases overwrite them.
        c.spoil(bad);
        deliver(bad, c.words);
        // A good poll behind the bad block shows that the slave dropped the block and went on to
        // the next, rather than merely staying silent.
        const RequestBlock poll = request(request_poll);
        deliver(poll);
        serve();
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(answer_of(sent[0]).n, poll.n) << c.what;
        // The request counter must not move for a dropped block, so only the poll counts.
        EXPECT_EQ(slaveState.requests, 1) << c.what;
        EXPECT_TRUE(commands(0x0B06).empty()) << c.what;
    }
}

TEST(SlaveMode, EscDuringACommandSendsNothingAndRestoresTheLine) {
    RequestBlock relay = request(request_relay);
    relay.num = 1;
    // The units are 25 ms, so 200 of them make 5 s; ESC after about a second lands in the middle
    // of the command.
    relay.num1 = 200;  // 5 s on relay 6
    deliver(relay);
    const HeadlessResult r = serve("WAIT:1000 ESC");
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(last_key, KEY_ESC);
    EXPECT_TRUE(sent.empty());
    // Leaving early must put back everything the command or the pass had switched: relay, front
    // end, line hardware and the REMOTE lamp.
    EXPECT_EQ(lineModem.relay, line_relay_rest);
    EXPECT_EQ(lineModem.frontEndMode, 0);
    EXPECT_FALSE(lineModem.lineHardware);
    EXPECT_FALSE(lamp_port_image & lamp_remote_bit);
    // back() on an empty vector is undefined, so the test stops here if the command was never
    // given.
    ASSERT_FALSE(commands(0x0B02).empty());
    EXPECT_EQ(commands(0x0B02).back().word17, 0);
}

TEST(SlaveMode, RelayAndAdapterCommandsAnswerWhenDone) {
    RequestBlock relay = request(request_relay);
    relay.num = 2;
    relay.num1 = 4;
    deliver(relay);
    RequestBlock adapter = request(request_adapter);
    adapter.num = 1;
    adapter.num1 = 10;
    deliver(adapter);
    serve();
    ASSERT_EQ(sent.size(), 2u);
    // The answers follow the order of delivery, and each repeats the id of its request, which is
    // how the two are told apart.
    EXPECT_EQ(answer_of(sent[0]).id, request_relay);
    EXPECT_EQ(answer_of(sent[1]).id, request_adapter);
    EXPECT_FALSE(lineModem.adapter);
}

TEST(SlaveMode, TelephoneModeRingsAndSwitchesTheMicrophone) {
    deliver(request(request_telephone));
    // The wait before the keys lets the slave take the request first, and the one after them
    // leaves time for the ring to finish and the next listen to be logged.
    serve("WAIT:500 F6 F4 WAIT:1500 ESC");
    const auto rings = commands(8717);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].txfreq, 4);
    EXPECT_EQ(rings[0].txlevel, 0);
    EXPECT_EQ(commands(2819).size(), 1u);
    EXPECT_TRUE(lineModem.microphone);
    // Still a telephone after the ring: the next listen carries flag 2.
    EXPECT_EQ(commands(dsp_cmd_line_listen).back().txfreq, 2);
}

TEST(SlaveMode, TelephoneScreen) {
    deliver(request(request_telephone));
    // serve() would end with ESC and the telephone screen would be gone before it could be read,
    // so the pass is run directly here.
    run_with_keys([] {
        // No answers are collected in this test; this drops the hook an earlier serve() may have
        // left.
        lineModem.farSide = nullptr;
        runSlavePass();
    }, "WAIT:500 HELP");  // a key the telephone does not take; the run ends with the screen up
    const auto runs = shown_runs();
    EXPECT_TRUE(has(runs, "TELEPHONE"));
    EXPECT_TRUE(has(runs, "RING"));
    EXPECT_TRUE(has(runs, "MIC"));
    EXPECT_TRUE(has(runs, "SLAVE MODE"));
}

TEST(SlaveMode, DebugPrintShowsTheRequest) {
    SlaveDebugFlag = true;
    RequestBlock q = request(request_receive);
    q.num = 1;
    q.num1 = 1;
    q.slavecmd = 0x0B06;
    q.txsetcmd = 0xABC;
    q.txlevel = -1234;
    deliver(q);
    serve();
    ASSERT_EQ(sent.size(), 1u);
    // The command fields are printed in lower case hex without a prefix, 0xABC as abc, while id,
    // num and level are decimal; num is padded, so the spaces are part of the match.
    for (const char* line : {"id: 2", "num:    1", "txlevel: -1234", "txsetcmd: abc", "slavecmd: b06"})
        EXPECT_TRUE(has(sent[0].shown, line)) << line;
    // The flag is global, so it is put back for the tests that follow.
    SlaveDebugFlag = false;
}

// The master's own blocks, as it sends them to the far end, served by the slave.
TEST(SlaveMode, LoopBackMasterAndSlaveAgree) {
    // Master and slave share one process, so what is set here as the instrument's identity is what
    // the slave reports in its poll answer and the master's evaluation should read back.
    hardwareConfig.MaxTransmitLevel = 500;
    copy_text_field(instrumentIdentity.serial_number, "KP10-0815");
    copy_text_field(softwareVersion, "5.42dmo");
    instrumentDcOption = true;
    pollSlave();
    std::int16_t buffer[measure_buffer_values];
    measureKind(18, 0, 0, buffer);
    // One block from pollSlave() and one from measureKind(), in that order; the indexes below rely
    // on it.
    ASSERT_EQ(farEnd.logged, 2);
    deliver(farEnd.log[0]);
    RequestBlock measure = farEnd.log[1];
    measure.slavecmd = 0x0B06;
    deliver(measure);
    serve();
    ASSERT_EQ(sent.size(), 2u);
    // The slave's answer goes through the master's own evaluation, so a difference in block layout
    // or meaning between the two halves shows up here.
    const PollResult poll = evaluatePollAnswer(answer_of(sent[0]), sent[0].block.words);
    EXPECT_EQ(poll.answer, poll_ready_dc);
    // The number is taken from the digits after the dash in the serial number: 0815 becomes 815.
    EXPECT_EQ(poll.slave_number, 815);
    EXPECT_STREQ(poll.slave_serial, "KP10-0815");
    EXPECT_EQ(poll.common_level, 500);
    const AnswerBlock& a = answer_of(sent[1]);
    EXPECT_EQ(a.n, farEnd.log[1].n);
    // The master must accept as many readings as the curve has points, so the settling point must
    // not be among them.
    EXPECT_EQ(trustedReadings(a, sent[1].block.words), demoCurvePoints(18));
}

TEST(SlaveMode, WaitingScreenAndEndingKeys) {
    // Both keys must end the pass and put out the REMOTE lamp, which is lamps[1] in the result.
    for (const char* key : {"ESC", "POWER"}) {
        instrumentColdStart();
        const HeadlessResult r = run_with_keys([] {
            runSlavePass();
        }, std::string("WAIT:500 ") + key);
        EXPECT_TRUE(r.returned) << key;
        EXPECT_FALSE(r.lamps[1]) << key;
    }
    // HELP does not end the pass, so the run stops with the waiting screen still up and the lamp
    // still lit.
    run_with_keys([] { runSlavePass(); }, "WAIT:500 HELP");
    const auto runs = shown_runs();
    EXPECT_TRUE(has(runs, "SLAVE MODE"));
    EXPECT_TRUE(has(runs, "WAITING"));
    EXPECT_TRUE(lamp_port_image & lamp_remote_bit);
}

// The master's half of the same request takes the master's command, circuit and impedance.
TEST(LineExecutors, EachSideTakesItsOwnFields) {
    struct Case {
        LineSide side;
        std::int32_t command, circuit, impedance;
    } cases[] = {{LineSide::master, 0x0B04, 5, 1}, {LineSide::slave, 0x0B06, 6, 2}};
    // The request carries different values for the two sides, so an executor that took a field of
    // the wrong side would fail on the command count, the circuit or the impedance.
    for (const Case& c : cases) {
        instrumentColdStart();
        RequestBlock q = request(request_receive);
        q.num = 2;
        q.num1 = 1;
        q.mastercmd = 0x0B04;
        q.slavecmd = 0x0B06;
        q.mastercirc = 5;
        q.slavecirc = 6;
        q.masterimp = 1;
        q.slaveimp = 2;
        for (auto run : {executeReceive, executeTimedReceive, executeTimedTransmit}) {
            static AnswerBlock a;
            // The block is static and shared by the three executors; clearing it keeps one run's
            // readings out of the next.
            std::memset(&a, 0, sizeof a);
            // The log runs on through the three executors, so each is judged by what it added: 2
            // points plus the settling point make 3.
            const std::int32_t before = static_cast<std::int32_t>(commands(c.command).size());
            LineOutcome outcome{};
            run_with_keys([&] { outcome = run(q, c.side, a); }, "");
            EXPECT_EQ(outcome, LineOutcome::answered);
            const auto measured = commands(c.command);
            ASSERT_EQ(static_cast<std::int32_t>(measured.size()) - before, 3);
            EXPECT_EQ(measured.back().circuit, c.circuit);
            EXPECT_EQ(measured.back().impedance, c.impedance);
        }
    }
}

// An adapter waits for three line levels above -70 dBm, a hook for one above -10 dBm, before
// the first listen; the simulated line is always there.
TEST(SlaveMode, AccessoriesCheckTheLineFirst) {
    struct Case {
        SlaveAccessory accessory;
        std::int32_t command;
        std::size_t checks;
        const char* mark;
        std::int32_t flags;  // of the poll answer
    } cases[] = {
        {SlaveAccessory::line_adapter, 2861, 3, "LINE", 2},
        {SlaveAccessory::hook, 2865, 1, "OFF-HOOK", 0},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        // Set after the cold start and before the pass, because the line is checked ahead of the
        // first listen.
        slaveAccessoryFitted = c.accessory;
        deliver(request(request_poll));
        serve();
        EXPECT_EQ(commands(c.command).size(), c.checks) << c.mark;
        ASSERT_EQ(sent.size(), 1u) << c.mark;
        EXPECT_TRUE(has(sent[0].shown, c.mark)) << c.mark;
        // Only the bit of value 2 is compared: it is set for an adapter and clear for a hook, and
        // other flags in the answer are left out.
        EXPECT_EQ(answer_of(sent[0]).flags & 2, c.flags) << c.mark;
    }
}

// The main menu's SLAVE: ESC goes back to the menu, the power key switches off from the
// waiting screen, and both leave the REMOTE lamp off.
TEST(SlaveMode, FromTheMainMenu) {
    // Each run_script starts from power on, so the second run walks the menu again and does not
    // depend on where the first one ended.
    const std::string slave = power_on + "DOWN DOWN DOWN DOWN ENTER WAIT:1000 ";
    HeadlessResult r = run_script(slave + "ESC WAIT:500");
    EXPECT_TRUE(shows("MAIN MENU"));
    EXPECT_FALSE(r.lamps[1]);
    r = run_script(slave + "POWER WAIT:2000");
    EXPECT_FALSE(shows("MAIN MENU"));
    EXPECT_FALSE(shows("SLAVE MODE"));
    EXPECT_FALSE(r.lamps[1]);
}

// STATUS & OPTIONS, F1: the remote unit's status comes over the line from the far end.
TEST(RemoteStatus, SlaveKeyAsksTheFarEnd) {
    struct Case {
        FarEndMode mode;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
    } cases[] = {
        {FarEndMode::ready, {"READY", "5.42dmo", "PCDEMO", "KP10-0816", "KORA+"}, {"NOT READY"}},
        {FarEndMode::ready_without_dc, {"READY", "KP10-0816"}, {"NOT READY"}},
        {FarEndMode::silent, {"NOT READY"}, {"READY", "KP10-0816"}},
        {FarEndMode::incompatible, {"NOT READY"}, {"READY"}},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        farEnd.mode = c.mode;
        run_script(power_on + "UP ENTER WAIT:1000 F1 WAIT:1000");
        const auto runs = shown_runs();
        for (const char* t : c.shown) EXPECT_TRUE(has(runs, t)) << int(c.mode) << " " << t;
        // Asking for READY to be absent while NOT READY is shown works because a run is matched as
        // a whole, not as part of a longer text.
        for (const char* t : c.absent) EXPECT_FALSE(has(runs, t)) << int(c.mode) << " " << t;
    }
}

}  // namespace

namespace {

// The power key's escapes unwind every state of the program screen and of slave mode: the
// screen returns, the rest of the escapes and the power code stay for the menus.
TEST(PowerKey, UnwindsTheProgramScreenAndSlaveMode) {
    struct Case {
        const char* what;
        void (*prepare)();
        bool slave;
        const char* keys;
    } cases[] = {
        {"program screen", [] {}, false, "WAIT:300"},
        {"range choice", [] {}, false, "WAIT:300 F6"},
        {"impedance choice", [] {}, false, "WAIT:300 F5"},
        {"600 ohm notice", [] { freeSequenceRange = 0; }, false, "WAIT:300 F5 WAIT:100"},
        {"help", [] {}, false, "WAIT:300 HELP"},
        {"LONG run", [] {}, false, "WAIT:300 F3 START"},
        {"waiting", [] {}, true, "WAIT:300"},
        {"looped", [] { deliver(request(request_loop)); }, true, "WAIT:300"},
        {"telephone", [] { deliver(request(request_telephone)); }, true, "WAIT:300"},
        {"relay command", [] {
             RequestBlock q = request(request_relay);
             q.num = 1;
             // 400 units of 25 ms are 10 s, so the relay command is still running when POWER
             // comes.
             q.num1 = 400;
             deliver(q);
         }, true, "WAIT:300"},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        c.prepare();
        const std::string keys = std::string(c.keys) + " POWER";
        const HeadlessResult r = c.slave ? run_with_keys([] { runSlavePass(); }, keys)
                                         : run_with_keys([] { testSequenceAction(); }, keys);
        EXPECT_TRUE(r.returned) << c.what;
        if (c.slave) {
            EXPECT_FALSE(r.lamps[1]) << c.what;
            // For the relay command this shows that the interrupted command let go of its relay.
            EXPECT_EQ(lineModem.relay, line_relay_rest) << c.what;
        }
    }
}

}  // namespace

namespace {

// Blocks of random words on the pair: the slave answers only the requests it may take, and
// its answers stay within their block.
TEST(SlaveMode, RandomBlocksOnThePair) {
    // A fixed seed gives the same blocks on every run, so a failure can be repeated.
    std::mt19937 random(18);
    int answered = 0;
    for (int batch = 0; batch < 8; ++batch) {
        instrumentColdStart();
        std::vector<std::int32_t> taken;
        // Fills the queue exactly; one block more would have no place, and line_deliver() is
        // required to succeed for each.
        for (int b = 0; b < line_queue_size; ++b) {
            std::int32_t w[line_block_max];
            for (std::int32_t& x : w) x = static_cast<std::int32_t>(random());
            // Small fields often enough that some blocks are requests.
            w[1] = static_cast<std::int32_t>(random() % 13) - 1;
            for (int k = 2; k <= 5; ++k)
                if (random() % 2) w[k] = static_cast<std::int32_t>(random() % 12) - 2;
            const int words = static_cast<int>(random() % 60);
            // The copy judged below must be the same as what the slave receives, so words past the
            // claimed length are cleared first.
            for (int k = std::max(words, 0); k < line_block_max; ++k) w[k] = 0;  // the pair carries no more
            RequestBlock q;
            std::memcpy(&q, w, sizeof q);
            // Uses the same acceptance rule as the slave, plus the nonzero first register, to note
            // which n may come back.
            if (w[0] != 0 && requestAcceptable(q, words)) taken.push_back(w[0]);
            ASSERT_TRUE(line_deliver(w, words));
        }
        serve("WAIT:3000 ESC");
        answered += static_cast<int>(sent.size());
        for (const Sent& s : sent) {
            EXPECT_LE(s.block.words, answer_words);
            // The check runs one way only: an answer must belong to an accepted request, but an
            // accepted one may stay unanswered, as tone and loop requests do.
            EXPECT_NE(std::find(taken.begin(), taken.end(), answer_of(s).n), taken.end());
        }
    }
    EXPECT_GT(answered, 0) << "no block was a request: the test shows nothing";
}

}  // namespace

namespace {

// Fifteen seconds after the last request the waiting screen is drawn afresh: the request's
// debug column goes.
TEST(SlaveMode, WaitingScreenIsRedrawnFifteenSecondsAfterARequest) {
    // One wait on each side of the 15 s limit: at 5 s the request's column must still be there, at
    // 16 s it must be gone, with WAITING shown both times.
    for (const int wait_ms : {5000, 16000}) {
        instrumentColdStart();
        SlaveDebugFlag = true;
        deliver(request(request_poll));
        run_with_keys([] { runSlavePass(); }, "WAIT:" + std::to_string(wait_ms) + " HELP");
        const auto runs = shown_runs();
        EXPECT_EQ(has(runs, "id: 0"), wait_ms < 15000) << wait_ms;
        EXPECT_TRUE(has(runs, "WAITING")) << wait_ms;
    }
    SlaveDebugFlag = false;
}

TEST(PowerKey, UnwindsTheParameterPages) {
    // One press of F6 and two, so that POWER is tried from different depths of the pages.
    for (const char* keys : {"WAIT:300 F6 POWER", "WAIT:300 F6 F6 POWER"}) {
        // Must come before the run, which takes the program kind from loadedProgramKind as it
        // stands when the lambda is called.
        loadStandardSystem(std_adsl_pots_fdd2, false);
        const HeadlessResult r = run_with_keys([] { runTestProgram(loadedProgramKind); }, keys);
        EXPECT_TRUE(r.returned) << keys;
    }
}

}  // namespace

namespace {

TEST(SlaveMode, AdapterChecksTheLineAgainAtEachRedraw) {
    slaveAccessoryFitted = SlaveAccessory::line_adapter;
    // No request is delivered, so the 15 s are counted from the start of the pass; 16 s take in
    // exactly one redraw.
    serve("WAIT:16000 ESC");
    EXPECT_EQ(commands(2861).size(), 6u);  // three readings at the start, three after 15 s
}

}  // namespace

namespace {

// A dedicated slave unit has no soft keys to spare: START switches the microphone, DOWN
// rings, and its REMOTE lamp stays on when a pass ends.
TEST(SlaveMode, DedicatedUnitKeysAndLamp) {
    // The role decides both the telephone's keys and the lamp at the end of the pass. It is global
    // and is set back to master below for the tests that follow.
    hardwareConfig.UnitRole = unit_slave_only;
    deliver(request(request_telephone));
    const HeadlessResult r = serve("WAIT:500 START DOWN WAIT:1500 ESC");
    EXPECT_TRUE(lineModem.microphone);
    EXPECT_EQ(commands(8717).size(), 1u);
    // The opposite of an ordinary unit, where ending the pass puts this lamp out.
    EXPECT_TRUE(r.lamps[1]);
    hardwareConfig.UnitRole = unit_master;
}

}  // namespace
