// The monkey of the suite at scale: millions of random keys over any seeds, in parallel
// processes, for every configuration and language asked for. A failing run is shrunk to a
// short key script and written where kora-headless --keys-file replays it.
//
//   monkey [--config 0|1|2|all] [--lang en|ru|all] [--seeds FIRST:COUNT] [--keys N]
//          [--jobs J] [--out DIR] [--watchdog SECONDS] [--shrink-runs R]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/monkey.h"

namespace {

// Defaults give 3 configurations x 2 languages x 100 seeds, so 600 cases of 2000 keys. Language 0
// is English and 1 is Russian.
struct Options {
    std::vector<int> configs{0, 1, 2};
    std::vector<int> languages{0, 1};
    std::uint64_t first_seed = 1;
    std::uint64_t seed_count = 100;
    int keys = 2000;
    int jobs = 8;
    std::string out = "monkey-failures";
    double watchdog = 5;
    int shrink_runs = 400;
};

// Exits with status 2, which keeps a run that could not start apart from status 1, where cases
// failed.
[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr,
                 "monkey: %s\nusage: monkey [--config 0|1|2|all] [--lang en|ru|all] [--seeds FIRST:COUNT] [--keys N]\n"
                 "              [--jobs J] [--out DIR] [--watchdog SECONDS] [--shrink-runs R]\n",
                 why.c_str());
    std::exit(2);
}

// Every option takes a value, so the arguments are read in pairs. The number conversions throw on
// text they cannot read, and the catch turns that into a usage message.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usage(a + " needs a value");
        const std::string v = argv[++i];
        try {
            if (a == "--config") o.configs = v == "all" ? std::vector<int>{0, 1, 2} : std::vector<int>{std::stoi(v)};
            else if (a == "--lang") o.languages = v == "all" ? std::vector<int>{0, 1} : std::vector<int>{v == "ru" ? 1 : 0};
            else if (a == "--seeds") {
                const std::size_t colon = v.find(':');
                if (colon == std::string::npos) usage("--seeds wants FIRST:COUNT");
                // "5:3" gives first seed 5 and count 3, so seeds 5, 6 and 7 run.
                o.first_seed = std::stoull(v.substr(0, colon));
                o.seed_count = std::stoull(v.substr(colon + 1));
            } else if (a == "--keys") o.keys = std::stoi(v);
            else if (a == "--jobs") o.jobs = std::max(1, std::stoi(v));
            else if (a == "--out") o.out = v;
            else if (a == "--watchdog") o.watchdog = std::stod(v);
            else if (a == "--shrink-runs") o.shrink_runs = std::stoi(v);
            else usage("unknown option " + a);
        } catch (const std::exception&) {
            usage("bad value for " + a + ": " + v);
        }
    }
    return o;
}

// One child process's work. The key count is the same for all cases and stays in Options.
struct Case {
    MonkeyOptions how;
    std::uint64_t seed;
};

// One case in a process of its own; the exit status says whether it passed.
[[noreturn]] void run_case(const Options& o, const Case& c) {
    // Only the seed and the key count go in, so a seed means the same words in every configuration
    // and language.
    const std::vector<std::string> words = monkey_words(c.seed, o.keys);
    const MonkeyOutcome first = monkey_run(c.how, words);
    // _exit leaves out the exit handlers and stdio buffers that the child took over from the
    // parent at the fork.
    if (first.verdict == MonkeyVerdict::passed) _exit(0);
    const std::vector<std::string> small = monkey_shrink(c.how, words, first.verdict, o.shrink_runs);
    // The shrunk script runs once more because the text file must describe what that script does,
    // not the longer original.
    const MonkeyOutcome again = monkey_run(c.how, small);
    // Configuration, language and seed together make the name unique within a run, so parallel
    // children never write to the same file.
    const std::string name = "config" + std::to_string(c.how.config) + (c.how.language ? "-ru" : "-en") + "-seed" +
                             std::to_string(c.seed);
    std::filesystem::create_directories(o.out);
    const std::filesystem::path keys = std::filesystem::path(o.out) / (name + ".keys");
    // The unnamed streams close at the end of their statements, so both files are complete before
    // _exit.
    std::ofstream(keys) << monkey_script(small) << "\n";
    std::ofstream(std::filesystem::path(o.out) / (name + ".txt"))
        << monkey_verdict_name(again.verdict) << "\n"
        << again.detail << "\n\nreplay: " << monkey_replay_command(c.how, keys.string()) << "\n";
    std::printf("FAIL %s: %s, shrunk from %zu to %zu words: %s\n", name.c_str(), monkey_verdict_name(first.verdict),
                words.size(), small.size(), keys.c_str());
    // Needed because _exit does not flush stdout and the FAIL line would be lost.
    std::fflush(stdout);
    _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    std::vector<Case> cases;
    for (int config : o.configs)
        for (int language : o.languages)
            for (std::uint64_t s = 0; s < o.seed_count; ++s)
                cases.push_back({{config, language, o.watchdog}, o.first_seed + s});
    // A run without words first: it also takes the main menus to compare with, once.
    for (int config : o.configs) {
        // Runs in the parent before any fork, so the children start with what it leaves in memory.
        const MonkeyOutcome plain = monkey_run({config, 0, o.watchdog}, {});
        if (plain.verdict != MonkeyVerdict::passed) usage("power-on alone fails: " + plain.detail);
    }

    const auto start = std::chrono::steady_clock::now();
    std::size_t next = 0, running = 0, failed = 0;
    // Keeps up to o.jobs children going: fill the free slots, then block until one child ends. The
    // loop goes on after the last case has started until all children are collected.
    while (next < cases.size() || running > 0) {
        while (running < static_cast<std::size_t>(o.jobs) && next < cases.size()) {
            // Empties the buffers before the fork, or a child's own flush would print the parent's
            // pending text again.
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) run_case(o, cases[next]);
            if (pid < 0) usage("fork failed");
            ++next;
            ++running;
        }
        int status = 0;
        if (wait(&status) > 0) {
            --running;
            // A child killed by a signal counts as failed too, though it may have written no
            // script.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Counts the keys asked for, so the extra runs spent on shrinking lower the rate shown.
    const double keys = static_cast<double>(cases.size()) * o.keys;
    std::printf("%zu runs of %d keys (%.0f keys) in %.1f s with %d jobs: %.0f keys/s; %zu failed%s\n", cases.size(), o.keys,
                keys, seconds, o.jobs, keys / seconds, failed, failed ? (", scripts in " + o.out).c_str() : "");
    return failed ? 1 : 0;
}
