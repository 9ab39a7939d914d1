/*
 * Plays random but repeatable key scripts on the instrument and checks that switching it off and
 * on afterwards still leads to the main menu. A seed gives a list of moves, which is wrapped
 * between a power-on and a closing power cycle and run in a forked child on the virtual clock. The
 * child reports through a pipe, with a first letter that says how the run ended, and the parent
 * turns that and the exit status into a verdict. A failing list can then be shrunk by running
 * parts of it again, and replayed with the headless program.
 */
#include "support/monkey.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <thread>

#include "frontpanel/headless/headless.h"
#include "frontpanel/clock_fields.h"
#include "shell/startup.h"
#include "frontpanel/transcript.h"

namespace {

// Long enough for the start pictures, the self test and the stores' checks.
constexpr const char* power_on = "POWER WAIT:9000";
// The first POWER switches off and the second on again. This only works if the instrument is on
// when the tail begins, so no move may leave it switched off.
constexpr const char* check_tail = "POWER WAIT:1000 POWER WAIT:10000";
constexpr std::uint64_t run_after_ms = 500;  // kora-headless's default --run-ms

// Plain multiplication and modulo on the engine's output: the same words on every library.
struct Dice {
    // The standard fixes this engine's output for a given seed but leaves the algorithms of its
    // distributions open, so a distribution could give other words elsewhere.
    std::mt19937_64 engine;
    explicit Dice(std::uint64_t seed) : engine(seed) {}
    std::uint64_t below(std::uint64_t n) { return engine() % n; }
    // Both ends are included: between(1, 6) is 1 + below(6), so 1 to 6.
    std::uint64_t between(std::uint64_t lo, std::uint64_t hi) { return lo + below(hi - lo + 1); }
};

enum class Move { Word, Digit, SoftKey, Hold, Wait, LongWait, PowerCycle };

// The weight is a share of the sum of all rows, 820 at present, so a power cycle comes up twice in
// 820 moves. The word counts only for Move::Word.
struct Weighted {
    int weight;
    Move move;
    const char* word;
};

// ENTER leads deeper and ESC back up: more of the first than of the second keeps the monkey
// in the deep screens; soft keys, digits and START act there.
constexpr Weighted moves[] = {
    {160, Move::Word, "ENTER"}, {110, Move::Word, "DOWN"},   {55, Move::Word, "UP"},     {30, Move::Word, "LEFT"},
    {30, Move::Word, "RIGHT"},  {45, Move::Word, "ESC"},     {40, Move::Word, "START"},  {25, Move::Word, "HELP"},
    {10, Move::Word, "MINUS"},  {6, Move::Word, "LIGHT"},    {4, Move::Word, "CONTRAST"}, {150, Move::SoftKey, ""},
    {90, Move::Digit, ""},      {25, Move::Hold, ""},        {35, Move::Wait, ""},       {3, Move::LongWait, ""},
    {2, Move::PowerCycle, ""},
};

// Summed from the table, so a new row needs no change here. Any change to the weights or their
// order does give existing seeds other scripts.
constexpr int total_weight() {
    int t = 0;
    for (const Weighted& w : moves) t += w.weight;
    return t;
}

void add_move(Dice& dice, std::vector<std::string>& out) {
    // Walks down the table, taking off each weight until the rest falls inside a row. A pick of
    // 300 loses 160 and 110, and the remaining 30 is below 55, so the move is UP. The pick is
    // below the sum, so the walk cannot run off the end.
    std::uint64_t pick = dice.below(total_weight());
    const Weighted* m = moves;
    while (pick >= static_cast<std::uint64_t>(m->weight)) pick -= static_cast<std::uint64_t>(m++->weight);
    static const char* const arrows[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    switch (m->move) {
    case Move::Word: out.emplace_back(m->word); break;
    case Move::Digit: out.push_back(std::to_string(dice.below(10))); break;
    case Move::SoftKey: out.push_back("F" + std::to_string(dice.between(1, 6))); break;
    case Move::Hold: out.push_back(std::string("HOLD:") + arrows[dice.below(4)] + ":" + std::to_string(dice.between(400, 3000))); break;
    case Move::Wait: out.push_back("WAIT:" + std::to_string(dice.between(50, 4000))); break;
    case Move::LongWait: out.push_back("WAIT:" + std::to_string(dice.between(10000, 180000))); break;
    case Move::PowerCycle:
        // Off and on again as one move, so that the instrument is on when the check comes,
        // however the words are cut or shrunk.
        out.push_back("POWER WAIT:" + std::to_string(dice.between(200, 3000)) + " POWER WAIT:9000");
        break;
    }
}

std::string join(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) {
        if (!s.empty()) s += ' ';
        s += w;
    }
    return s;
}

// The virtual time at which each word of the script starts.
std::vector<std::uint64_t> word_times(const std::vector<std::string>& script_words) {
    std::vector<std::uint64_t> at;
    std::uint64_t t = 0;
    std::vector<ScriptEvent> ignored;
    std::string error;
    for (const std::string& w : script_words) {
        at.push_back(t);
        // Parsing one word moves t on by the time that word takes; the events themselves are not
        // needed.
        parse_key_script(w, t, ignored, error);
        ignored.clear();
    }
    return at;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while ((pos = s.find_first_not_of(' ', pos)) != std::string::npos) {
        // The last word has no blank after it: find then gives npos, and the smaller value is the
        // end of the string.
        const std::size_t end = std::min(s.find(' ', pos), s.size());
        words.push_back(s.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// The history a report shows: the word being handled and the ones before it.
std::string history(const std::vector<std::string>& words, const std::vector<std::uint64_t>& at, std::uint64_t now_ms) {
    // Looks for the last word that had started by now_ms. It needs at least one word and one start
    // time for each.
    std::size_t current = 0;
    while (current + 1 < at.size() && at[current + 1] <= now_ms) ++current;
    // The test keeps the unsigned subtraction from wrapping around for the first 30 words.
    const std::size_t from = current > 30 ? current - 30 : 0;
    std::string h = "at virtual " + std::to_string(now_ms) + " ms, word " + std::to_string(current + 1) + " of " +
                    std::to_string(words.size()) + " (" + words[current] + "); keys before it:";
    for (std::size_t i = from; i < current; ++i) h += " " + words[i];
    return h;
}

HeadlessOptions run_options(const MonkeyOptions& how, const std::string& script, std::string& error) {
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.config = how.config;
    o.language = how.language;
    ClockFields f{};
    std::sscanf(monkey_clock, "%d-%d-%dT%d:%d:%d", &f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second);
    o.clock = fields_to_clock(f);
    // The parser leaves `at` at the end of the script. On a bad script the options come back
    // unfinished with the reason in error, so monkey_run looks at error before it runs them.
    std::uint64_t at = 0;
    if (!parse_key_script(script, at, o.events, error)) return o;
    o.end_ms = at + run_after_ms;
    return o;
}

// Runs body in a child; what it writes to the given descriptor comes back with its status.
struct ChildResult {
    // The raw status from waitpid, to be read with the WIF macros, or -1 if the child could not be
    // started.
    int status;
    std::string written;
};

// Runs body in its own process, so that a crash or an endless loop ends the child and not the test
// program, and nothing the run changes in memory carries over into the next one.
template <typename Body>
ChildResult in_child(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, "pipe failed"};
    // Empties the output buffers before the fork, as the child would otherwise inherit their
    // contents and could print them a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return {-1, "fork failed"};
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        // Leaves without the exit handlers and static destructors copied from the parent.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or read would never report the end of the
    // data.
    close(fds[1]);
    std::string written;
    char buffer[4096];
    // Reads to the end before waiting for the child. The other way round, a child with more to say
    // than the pipe holds would block while the parent waits for it.
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) written.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return {status, written};
}

void write_all(int fd, const std::string& s) {
    // A write may take only part of the data, so the loop goes on from there; on an error the rest
    // is dropped.
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The main menu as a fresh instrument shows it, in both languages, per configuration.
const std::vector<std::string>& main_menus(int config) {
    // The reference menus of a configuration cost two runs, so they are made once and kept for the
    // life of the program.
    static std::map<int, std::vector<std::string>> cache;
    auto& menus = cache[config];
    if (menus.empty()) {
        // Both languages are kept because random keys may change the language on the way, and
        // either menu is then a right ending.
        for (int language : {0, 1}) {
            const ChildResult r = in_child([&](int fd) {
                std::string error;
                headless_run(run_options({config, language, 0}, power_on, error));
                write_all(fd, text_transcript());
            });
            menus.push_back(r.written);
        }
    }
    return menus;
}

}  // namespace

const char* monkey_verdict_name(MonkeyVerdict v) {
    switch (v) {
    case MonkeyVerdict::passed: return "passed";
    case MonkeyVerdict::not_main_menu: return "no main menu after POWER, POWER";
    case MonkeyVerdict::hang: return "a key ran for seconds without pumping";
    case MonkeyVerdict::crashed: return "crashed";
    }
    return "?";
}

// The same seed and count give the same list, and a larger count only adds moves to its end. One
// element may hold several words, as a power cycle does.
std::vector<std::string> monkey_words(std::uint64_t seed, int count) {
    Dice dice(seed);
    std::vector<std::string> words;
    while (static_cast<int>(words.size()) < count) add_move(dice, words);
    return words;
}

std::string monkey_script(const std::vector<std::string>& words) {
    std::string s = power_on;
    if (!words.empty()) s += " " + join(words);
    return s + " " + check_tail;
}

MonkeyOutcome monkey_run(const MonkeyOptions& how, const std::vector<std::string>& words) {
    const std::vector<std::string>& menus = main_menus(how.config);
    // An empty reference means that the power-on run itself failed, and no verdict on the random
    // keys would then mean anything.
    for (const std::string& m : menus)
        if (m.empty()) return {MonkeyVerdict::crashed, "power-on alone shows no main menu to compare with"};
    const std::string script = monkey_script(words);
    // Splitting the finished script also takes the power cycles apart and includes the words
    // before and after the moves, so the history counts what was really played.
    const std::vector<std::string> script_words = split(script);  // the history shows single words
    const std::vector<std::uint64_t> at = word_times(script_words);
    const ChildResult r = in_child([&](int fd) {
        std::string error;
        const HeadlessOptions o = run_options(how, script, error);
        if (!error.empty()) {
            // The first letter tells the parent what follows: E a script error, H a hang with its
            // history, P a pass, M the screen shown instead of the menu.
            write_all(fd, "E" + error);
            return;
        }
        // The watchdog: a key handled for seconds of real time without one pump.
        std::thread([&, fd] {
            const auto limit = std::chrono::duration<double>(how.watchdog_seconds);
            // Waits in a script pass on the virtual clock, so real time without a new pump means
            // that the code is stuck in a key. Each change of the counter starts the limit afresh.
            std::uint64_t seen = headless_progress.pumps.load();
            auto since = std::chrono::steady_clock::now();
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                const std::uint64_t now = headless_progress.pumps.load();
                if (now != seen) {
                    seen = now;
                    since = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - since > limit) {
                    write_all(fd, "H" + history(script_words, at, headless_progress.now_ms.load()));
                    // Ends the whole process from this thread, since the main one is stuck and
                    // cannot return. Status 3 together with the H marks a hang.
                    _exit(3);
                }
            }
        }).detach();
        headless_run(o);
        const std::string shown = text_transcript();
        // The transcript must equal a reference menu completely; one extra or changed run of text
        // counts as a failure.
        const bool menu = std::find(menus.begin(), menus.end(), shown) != menus.end();
        write_all(fd, menu ? std::string("P") : "M" + shown);
        std::fflush(nullptr);
        // Ends the child at once, along with the watchdog thread, which has no other way to stop.
        _exit(0);
    });
    MonkeyOutcome out;
    const std::string tail = r.written.empty() ? "" : r.written.substr(1);
    // The letter alone is not enough: the child must also have exited with 0, so a crash after the
    // report is not taken for a pass. The outcome goes back as it was created, so its default has
    // to mean passed.
    if (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0 && !r.written.empty() && r.written[0] == 'P') return out;
    if (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0 && !r.written.empty() && r.written[0] == 'M') {
        out.verdict = MonkeyVerdict::not_main_menu;
        out.detail = "the screen after POWER, POWER:\n" + tail;
    } else if (WIFEXITED(r.status) && WEXITSTATUS(r.status) == 3 && !r.written.empty() && r.written[0] == 'H') {
        out.verdict = MonkeyVerdict::hang;
        out.detail = "no pump for " + std::to_string(how.watchdog_seconds) + " s of real time " + tail;
    } else {
        out.verdict = MonkeyVerdict::crashed;
        // Whatever fits none of the cases above lands here, including a script that did not parse:
        // it exits with 0, and its message is added below.
        out.detail = WIFSIGNALED(r.status) ? "killed by signal " + std::to_string(WTERMSIG(r.status))
                                           : "exit status " + std::to_string(WEXITSTATUS(r.status));
        if (!r.written.empty() && r.written[0] == 'E') out.detail += ": " + tail;
    }
    return out;
}

// Expects a list that already fails with the given verdict. A shorter one replaces it only after
// failing the same way, so the result still fails even if max_runs cuts the search short.
std::vector<std::string> monkey_shrink(const MonkeyOptions& how, std::vector<std::string> words, MonkeyVerdict verdict,
                                       int max_runs) {
    // Delta debugging: drop ever smaller chunks while the failure stays the same.
    std::size_t chunks = 2;
    int runs = 0;
    while (words.size() >= 2 && runs < max_runs) {
        // Rounded up, so the chunks cover every word: 5 words in 2 chunks give sizes 3 and 2.
        const std::size_t size = (words.size() + chunks - 1) / chunks;
        bool dropped = false;
        for (std::size_t start = 0; start < words.size() && runs < max_runs; start += size) {
            std::vector<std::string> candidate(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(start));
            // The last chunk may be shorter than size, so its end is held to the end of the list.
            candidate.insert(candidate.end(), words.begin() + static_cast<std::ptrdiff_t>(std::min(start + size, words.size())),
                             words.end());
            ++runs;
            if (monkey_run(how, candidate).verdict == verdict) {
                words = std::move(candidate);
                // One chunk is gone, so one fewer keeps the size about the same; there are never
                // fewer than two. The scan then begins again on the shorter list.
                chunks = std::max<std::size_t>(chunks - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            // With single elements tried and none of them dispensable, there is nothing left to
            // remove.
            if (size == 1) break;
            // Nothing could go at this size, so the chunks get smaller. For 10 words the counts 2,
            // 4, 8 and 10 give sizes 5, 3, 2 and 1.
            chunks = std::min(words.size(), chunks * 2);
        }
    }
    return words;
}

std::string monkey_replay_command(const MonkeyOptions& how, const std::string& keys_file) {
    // Configuration, language and clock must match those in run_options for the replay to take the
    // same path. No run time is passed, so run_after_ms has to agree with the program's default.
    return "kora-headless --config " + std::to_string(how.config) + " --lang " + (how.language == 1 ? "ru" : "en") +
           " --clock " + monkey_clock + " --keys-file " + keys_file + " --text";
}
