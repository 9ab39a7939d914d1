// kora-headless: the instrument on a virtual clock, driven by key scripts, for tests,
// screenshots and automated demonstrations.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "atlas.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/headless/png_writer.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/clock_fields.h"
#include "frontpanel/transcript.h"
#include "shell/startup.h"

namespace {

// Arguments become one Options value, and a bad one ends as a Failure that main turns into a
// message on standard error and exit code 2. With --atlas, write_atlas does the work and of the
// run's settings only clock, configuration and language count. Otherwise the key script becomes
// timed events, headless_run plays them to a computed end, and picture, transcript and lamps are
// taken from what that run leaves. Options, input files and script are checked before the
// instrument starts.
constexpr const char* usage =
    "usage: kora-headless [--config 0|1|2] [--lang en|ru] [--clock YYYY-MM-DDTHH:MM:SS]\n"
    "                     [--keys SCRIPT]... [--keys-file FILE] [--movie FILE] [--init-keys FILE]\n"
    "                     [--run-ms N] [--png FILE] [--text] [--lamps]\n"
    "       kora-headless --atlas DIR [--config 0|1|2] [--lang en|ru] [--clock ...]\n"
    "--movie FILE plays the movie's records once from power-off, each at its recorded tick,\n"
    "  without switching the instrument off at the end; the key script starts 300 ms after\n"
    "  the movie's last record. --init-keys FILE starts in capture mode with that init-key\n"
    "  file; the script word CONTINUE chooses Continue.\n"
    "--atlas DIR walks every screen the menus and soft keys reach, in every configuration\n"
    "  and language (or those given), and writes each screen's PNG, transcript and key script,\n"
    "  DIR/index.html with the languages side by side and DIR/layout.txt with the layout check.\n"
    "Limits: the whole run (movie, script and --run-ms) at most 30 virtual days; scripts,\n"
    "  key files, movies and init-key files at most 4 MiB each, scripts 4 MiB in all.\n";

// Holds the bare message: main adds the program's name in front and the line end.
struct Failure {
    std::string message;
};

// Paths and values are outside input: shown escaped and cut, so a message stays one line.
std::string shown(std::string_view text) { return message_word(text, 120); }

// The tm fields count years from 1900 and months from 0, so tm_year 126 with tm_mon 0 becomes
// 2026, month 1. A leap second, 23:59:60, is taken as 23:59:59.
std::uint32_t local_clock_now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    ClockFields f{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    // The instrument's clock covers 2000..2099 and has no leap second.
    if (f.year < 2000 || f.year > 2099) f = {2000, 1, 1, 0, 0, 0};
    if (f.second > 59) f.second = 59;
    return fields_to_clock(f);
}

std::uint32_t parse_clock(std::string_view text) {
    std::uint32_t seconds = 0;
    if (!parse_clock_text(text, seconds))
        throw Failure{"bad --clock: " + shown(text) + " (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"};
    return seconds;
}

// An unreadable file leaves the switch and meets the throw below it, so no path returns a partly
// filled vector.
std::vector<std::uint8_t> read_input(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    switch (read_file_bytes(path, bytes)) {
    case FileRead::ok: return bytes;
    case FileRead::too_large: throw Failure{shown(path) + " is larger than 4 MiB"};
    case FileRead::unreadable: break;
    }
    throw Failure{"cannot read " + shown(path)};
}

std::uint64_t parse_run_ms(std::string_view v) {
    std::uint64_t ms = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
    // from_chars stops at the first character that is no digit, so the end test is what refuses
    // "500ms"; a sign or leading blank fails at once, and a number too big for 64 bits sets ec.
    if (v.empty() || ec != std::errc{} || end != v.data() + v.size()) throw Failure{"bad --run-ms: " + shown(v)};
    if (ms > max_run_ms) throw Failure{"--run-ms " + shown(v) + " is longer than 30 virtual days"};
    return ms;
}

// What headless_run needs sits in run; the rest is used before or after it. run_ms stays apart
// because the end time is known only once the whole script has been timed.
struct Options {
    HeadlessOptions run;
    std::string png;
    bool text = false;
    bool lamps = false;
    std::uint64_t run_ms = 500;
    std::string script;
    std::uint64_t movie_end_ms = 0;  // virtual time of the movie's last record
    bool help = false;
    std::string atlas;  // the atlas's folder
    // run.config and run.language hold a value either way, so these flags alone tell "--config 0"
    // from no option at all.
    bool config_given = false, lang_given = false;
};

// Options are taken from left to right: a repeated one replaces the earlier value, while --keys
// and --keys-file add to one script in the order given. --help returns at once, so a bad option
// before it still fails and one after it is not looked at.
Options parse(int argc, char** argv) {
    Options o;
    o.run.instrument = instrumentMain;
    bool clock_given = false;
    // Moves the caller's index on, so the loop does not read the value as the next option.
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) throw Failure{shown(argv[i]) + " needs a value"};
        return argv[++i];
    };
    auto add_script = [&](std::string_view words) {
        if (words.size() > max_key_file_bytes - o.script.size()) throw Failure{"key scripts larger than 4 MiB in all"};
        // The blank keeps pieces apart: "--keys ENTER --keys F1" gives " ENTER F1", not one joined
        // word.
        o.script += ' ';
        o.script += words;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--config") {
            const std::string v = value(i);
            if (v != "0" && v != "1" && v != "2") throw Failure{"bad --config: " + shown(v)};
            o.run.config = v[0] - '0';
            o.config_given = true;
        } else if (a == "--lang") {
            const std::string v = value(i);
            if (v == "en") o.run.language = 0;
            else if (v == "ru") o.run.language = 1;
            else throw Failure{"bad --lang: " + shown(v)};
            o.lang_given = true;
        } else if (a == "--clock") {
            o.run.clock = parse_clock(value(i));
            clock_given = true;
        } else if (a == "--keys") {
            add_script(value(i));
        } else if (a == "--keys-file") {
            const std::vector<std::uint8_t> bytes = read_input(value(i));
            add_script(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } else if (a == "--movie") {
            const std::string path = value(i);
            // The content is read here for its end time; the run itself gets only the path.
            o.movie_end_ms = movie_end_ms(read_input(path));
            if (o.movie_end_ms > max_run_ms) throw Failure{"movie runs past 30 virtual days: " + shown(path)};
            o.run.command_line.movie_file = path;
            // A movie whose end comes out as 0 is not played, and the script then starts at 0.
            o.run.play_movie = o.movie_end_ms > 0;
        } else if (a == "--init-keys") {
            const std::string path = value(i);
            // The bytes are dropped: this read only makes an unreadable or oversized file fail
            // before the run.
            read_input(path);
            o.run.command_line.capture_mode = true;
            o.run.command_line.init_keys_file = path;
        } else if (a == "--run-ms") {
            o.run_ms = parse_run_ms(value(i));
        } else if (a == "--png") {
            o.png = value(i);
            // An empty name later means that no picture is wanted, so it is refused here instead
            // of being silently ignored.
            if (o.png.empty()) throw Failure{"--png needs a file name"};
        } else if (a == "--text") {
            o.text = true;
        } else if (a == "--lamps") {
            o.lamps = true;
        } else if (a == "--atlas") {
            o.atlas = value(i);
            if (o.atlas.empty()) throw Failure{"--atlas needs a folder name"};
        } else if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        } else {
            throw Failure{"unknown option: " + shown(a)};
        }
    }
    // The atlas shows the same clock every time unless asked otherwise.
    if (!clock_given) o.run.clock = o.atlas.empty() ? local_clock_now() : fields_to_clock({2026, 1, 15, 10, 30, 0});
    return o;
}

// Standard output may be full, closed or a pipe whose reader left: each is an error.
void write_stdout(const std::string& text) {
    // fwrite may only fill the buffer, so a full disk can first show at the flush.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw Failure{"cannot write standard output"};
}

int atlas(const Options& o) {
    AtlasOptions a;
    a.dir = o.atlas;
    a.clock = o.run.clock;
    // Without the option the defaults of AtlasOptions stand, which are all three configurations
    // and both languages.
    if (o.config_given) a.configs = {o.run.config};
    if (o.lang_given) a.languages = {o.run.language};
    AtlasSummary summary;
    std::string error;
    if (!write_atlas(a, summary, error)) throw Failure{error};
    std::size_t excused = 0;
    for (const AtlasFinding& f : summary.findings) excused += !f.excused.empty();
    // Excused findings are taken out of the first number: 10 findings with 3 excused read "7
    // layout findings (3 excused)". Findings do not change the exit code.
    write_stdout(std::to_string(summary.screens.size()) + " screens in " + o.atlas + "/index.html; " +
                 std::to_string(summary.findings.size() - excused) + " layout findings (" + std::to_string(excused) +
                 " excused) in " + o.atlas + "/layout.txt\n");
    return 0;
}

int run(int argc, char** argv) {
    Options o = parse(argc, argv);
    if (o.help) {
        write_stdout(usage);
        return 0;
    }
    if (!o.atlas.empty()) return atlas(o);
    // The script follows the movie, as if the movie were one more word of it.
    std::uint64_t at = o.run.play_movie ? o.movie_end_ms + script_key_gap_ms : 0;
    std::string error;
    // at goes in as the script's start and is read afterwards as its end: a script that ends at
    // 2000 with the default run_ms of 500 gives an end_ms of 2500.
    if (!parse_key_script(o.script, at, o.run.events, error)) throw Failure{error};
    // The first test must come first, or max_run_ms - at would wrap below zero; subtracting also
    // avoids a sum that could overflow.
    if (at > max_run_ms || o.run_ms > max_run_ms - at) throw Failure{"the run would last longer than 30 virtual days"};
    o.run.end_ms = at + o.run_ms;
    const HeadlessResult result = headless_run(o.run);
    if (!o.png.empty() && !write_png(o.png, result.shown, error)) throw Failure{error};
    std::string out;
    // The transcript is read from the state the run left, not from result, so this must stay after
    // headless_run.
    if (o.text) out += text_transcript();
    if (o.lamps) out += std::string("MEAS ") + (result.lamps[0] ? "on" : "off") + "\nREMOTE " + (result.lamps[1] ? "on" : "off") + "\n";
    if (!out.empty()) write_stdout(out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that left the pipe is a write error like any other, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const Failure& f) {
        std::fprintf(stderr, "kora-headless: %s\n", f.message.c_str());
        return 2;
    }
}
