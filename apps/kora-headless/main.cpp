// kora-headless: the instrument on a virtual clock, driven by key scripts, for tests,
// screenshots and automated demonstrations.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontpanel/headless/headless.h"
#include "frontpanel/headless/png_writer.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/clock_fields.h"
#include "frontpanel/transcript.h"
#include "shell/startup.h"

namespace {

constexpr const char* usage =
    "usage: kora-headless [--config 0|1|2] [--lang en|ru] [--clock YYYY-MM-DDTHH:MM:SS]\n"
    "                     [--keys SCRIPT]... [--keys-file FILE] [--movie FILE] [--init-keys FILE]\n"
    "                     [--run-ms N] [--png FILE] [--text] [--lamps]\n"
    "--movie FILE plays the movie's records once from power-off, each at its recorded tick,\n"
    "  without switching the instrument off at the end; the key script starts 300 ms after\n"
    "  the movie's last record. --init-keys FILE starts in capture mode with that init-key\n"
    "  file; the script word CONTINUE chooses Continue.\n";

struct Failure {
    std::string message;
};

std::uint32_t local_clock_now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return fields_to_clock({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

std::uint32_t parse_clock(const std::string& text) {
    ClockFields f{};
    char t = 0, d1 = 0, d2 = 0, c1 = 0, c2 = 0;
    std::istringstream in(text);
    in >> f.year >> d1 >> f.month >> d2 >> f.day >> t >> f.hour >> c1 >> f.minute >> c2 >> f.second;
    if (!in || !in.eof() || d1 != '-' || d2 != '-' || t != 'T' || c1 != ':' || c2 != ':' || f.year < 2000 ||
        f.year > 2099 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 23 || f.minute > 59 ||
        f.second > 59 || f.hour < 0 || f.minute < 0 || f.second < 0)
        throw Failure{"bad --clock: " + text + " (want YYYY-MM-DDTHH:MM:SS, 2000..2099)"};
    return fields_to_clock(f);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw Failure{"cannot read " + path};
    return s.str();
}

struct Options {
    HeadlessOptions run;
    std::string png;
    bool text = false;
    bool lamps = false;
    std::uint64_t run_ms = 500;
    std::string script;
    std::uint64_t movie_end_ms = 0;  // virtual time of the movie's last record
};

constexpr std::uint64_t max_movie_ms = 24ull * 3600 * 1000;

Options parse(int argc, char** argv) {
    Options o;
    o.run.instrument = instrumentMain;
    bool clock_given = false;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) throw Failure{std::string(argv[i]) + " needs a value"};
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--config") {
            const std::string v = value(i);
            if (v != "0" && v != "1" && v != "2") throw Failure{"bad --config: " + v};
            o.run.config = v[0] - '0';
        } else if (a == "--lang") {
            const std::string v = value(i);
            if (v == "en") o.run.language = 0;
            else if (v == "ru") o.run.language = 1;
            else throw Failure{"bad --lang: " + v};
        } else if (a == "--clock") {
            o.run.clock = parse_clock(value(i));
            clock_given = true;
        } else if (a == "--keys") {
            o.script += ' ' + value(i);
        } else if (a == "--keys-file") {
            o.script += ' ' + read_file(value(i));
        } else if (a == "--movie") {
            const std::string path = value(i);
            std::vector<std::uint8_t> bytes;
            if (!read_file_bytes(path, bytes)) throw Failure{"cannot read " + path};
            o.movie_end_ms = movie_end_ms(bytes);
            // Each virtual tick costs a few pumps: a file of stray bytes could ask for years.
            if (o.movie_end_ms > max_movie_ms) throw Failure{"movie longer than 24 hours: " + path};
            o.run.command_line.movie_file = path;
            o.run.play_movie = o.movie_end_ms > 0;
        } else if (a == "--init-keys") {
            const std::string path = value(i);
            std::vector<std::uint8_t> bytes;
            if (!read_file_bytes(path, bytes)) throw Failure{"cannot read " + path};
            o.run.command_line.capture_mode = true;
            o.run.command_line.init_keys_file = path;
        } else if (a == "--run-ms") {
            const std::string v = value(i);
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.run_ms);
            if (ec != std::errc{} || end != v.data() + v.size()) throw Failure{"bad --run-ms: " + v};
        } else if (a == "--png") {
            o.png = value(i);
        } else if (a == "--text") {
            o.text = true;
        } else if (a == "--lamps") {
            o.lamps = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << usage;
            std::exit(0);
        } else {
            throw Failure{"unknown option: " + a};
        }
    }
    if (!clock_given) o.run.clock = local_clock_now();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options o = parse(argc, argv);
        // The script follows the movie, as if the movie were one more word of it.
        std::uint64_t at = o.run.play_movie ? o.movie_end_ms + script_key_gap_ms : 0;
        std::string error;
        if (!parse_key_script(o.script, at, o.run.events, error)) throw Failure{error};
        o.run.end_ms = at + o.run_ms;
        const HeadlessResult result = headless_run(o.run);
        if (!o.png.empty() && !write_png(o.png, result.shown, error)) throw Failure{error};
        if (o.text) std::cout << text_transcript();
        if (o.lamps) std::cout << "MEAS " << (result.lamps[0] ? "on" : "off") << "\nREMOTE " << (result.lamps[1] ? "on" : "off") << "\n";
        return 0;
    } catch (const Failure& f) {
        std::cerr << "kora-headless: " << f.message << "\n";
        return 2;
    }
}
