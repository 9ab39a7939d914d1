// The walk runs the instrument once from power-on and forks at every screen it reaches: each
// child presses one more key (DOWN where a menu pointer shows, ENTER, every labelled soft key)
// and goes on from there, so no screen costs a power-on of its own. Screens are told apart by
// their transcript and pixels; a folder of marks shared by the processes of a walk keeps each
// screen to the first key script that reached it. The walk goes depth first, one process at a
// time, so the same build always writes the same atlas.
#include "atlas.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "frontpanel/headless/headless.h"
#include "frontpanel/headless/png_writer.h"
#include "frontpanel/panel.h"
#include "layout_check.h"
#include "shell/startup.h"
#include "frontpanel/transcript.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* power_on = "POWER WAIT:8000";
constexpr std::uint64_t settle_ms = 500;  // kora-headless's default --run-ms
constexpr int max_depth = 12;             // ENTER and soft keys on the way from the main menu
constexpr std::size_t max_keys = 60;      // with the DOWN keys along menus
constexpr int max_screens = 4000;         // a walk that finds more has screens that never settle
constexpr const char* pointer = "\u25B6";
constexpr int softkey_row = 227;
constexpr int softkey_tab = 53;

struct Walk {
    fs::path dir;
    std::vector<std::string> keys;  // pressed after power_on, one per screen on the way
    int depth = 0;
    pid_t root = 0;
    int* counter = nullptr;  // shared by the walk's processes
};

Walk walk;

std::string script_of(const std::vector<std::string>& keys) {
    std::string s = power_on;
    for (const std::string& k : keys) s += " WAIT:" + std::to_string(settle_ms) + " " + k;
    return s;
}

std::string walk_name(int config, int language) {
    return "config" + std::to_string(config) + (language == 1 ? "-ru" : "-en");
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// The first process to reach a screen claims it.
bool claim(std::uint64_t hash) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    const int fd = open((walk.dir / ".seen" / name).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0) return false;
    close(fd);
    return true;
}

void append(const fs::path& file, const std::string& line) {
    // One write per line: the walk's processes append to the same files.
    const int fd = open(file.c_str(), O_CREAT | O_APPEND | O_WRONLY, 0644);
    if (fd < 0) return;
    const std::string l = line + "\n";
    if (write(fd, l.data(), l.size()) < 0) {
    }
    close(fd);
}

// One line per finding: id, the fault, the run, the other run or layer, its position.
std::string finding_line(const std::string& id, const LayoutFinding& f) {
    return id + "\t" + layout_fault_name(f.fault) + "\t" + f.text + "\t" + f.other + "\t" + std::to_string(f.x) + "\t" +
           std::to_string(f.y);
}

// Writes the shown screen under an id: PNG, transcript, key script, findings.
void record(const std::string& id, const std::string& script, const std::vector<TranscriptRun>& runs) {
    const HeadlessResult shown = headless_snapshot();
    std::string error;
    write_png((walk.dir / (id + ".png")).string(), shown.shown, error, 1);  // hundreds of them: fast over small
    std::ofstream(walk.dir / (id + ".txt")) << text_transcript();
    std::ofstream(walk.dir / (id + ".keys")) << script << "\n";
    append(walk.dir / "screens.tsv", id + "\t" + script);
    for (const LayoutFinding& f : check_layout(panel_state().display, runs, overwritten_runs()))
        append(walk.dir / "findings.tsv", finding_line(id, f));
}

// The screen by its texts and the planes of the shown page, without composing the picture.
std::uint64_t screen_hash(const std::vector<TranscriptRun>& runs) {
    const DisplayPlanes& d = panel_state().display;
    std::uint64_t h = 14695981039346656037ull;
    for (const TranscriptRun& r : runs) h = fnv1a(std::to_string(r.x) + "," + std::to_string(r.y) + "," + r.text + "\n", h);
    for (int layer = 0; layer < layers_per_page; ++layer) {
        const Plane& p = d.plane(3 * d.page() + layer);
        if (d.layer_visible(layer)) h = fnv1a(std::string_view(reinterpret_cast<const char*>(p.words.data()), sizeof p.words), h);
        h = (h ^ static_cast<std::uint64_t>(layer)) * 1099511628211ull;
    }
    return (h ^ (d.light ? 1u : 0u) ^ (d.dim ? 2u : 0u)) * 1099511628211ull;
}

// The keys to try on a screen: DOWN along a menu, ENTER, and the soft keys that have labels.
std::vector<std::string> keys_to_try(const std::vector<TranscriptRun>& runs) {
    std::vector<std::string> keys;
    bool menu = false;
    std::set<int> labelled;
    for (const TranscriptRun& r : runs) {
        menu = menu || r.text == pointer;
        if (r.y == softkey_row && r.x < 6 * softkey_tab) labelled.insert(static_cast<int>(r.x) / softkey_tab + 1);
    }
    if (menu) keys.push_back("DOWN");
    keys.push_back("ENTER");
    for (int k : labelled) keys.push_back("F" + std::to_string(k));
    return keys;
}

// A child's work ends with its screen; only the walk's first process ends its run as runs end.
bool done() {
    if (getpid() != walk.root) _exit(0);
    return false;
}

bool at_screen() {
    const std::vector<TranscriptRun> runs = transcript_runs();
    if (!claim(screen_hash(runs))) return done();
    const int n = __atomic_add_fetch(walk.counter, 1, __ATOMIC_SEQ_CST);
    if (n > max_screens) {
        append(walk.dir / "stopped.txt", "the walk stopped at " + std::to_string(max_screens) + " screens");
        return done();
    }
    char id[16];
    std::snprintf(id, sizeof id, "%04d", n);
    record(id, script_of(walk.keys), runs);
    if (walk.keys.size() >= max_keys) return done();
    for (const std::string& key : keys_to_try(runs)) {
        if (key != "DOWN" && walk.depth >= max_depth) continue;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            walk.keys.push_back(key);
            if (key != "DOWN") ++walk.depth;
            std::string error;
            return headless_continue(key, settle_ms, error);
        }
        if (child > 0) waitpid(child, nullptr, 0);
    }
    return done();
}

HeadlessOptions options_for(int config, int language, std::uint32_t clock, const std::string& script) {
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.config = config;
    o.language = language;
    o.clock = clock;
    std::uint64_t at = 0;
    std::string error;
    parse_key_script(script, at, o.events, error);
    o.end_ms = at + settle_ms;
    return o;
}

// In a process of its own: walks one configuration in one language.
[[noreturn]] void run_walk(const fs::path& dir, int config, int language, std::uint32_t clock) {
    walk.dir = dir;
    walk.root = getpid();
    walk.counter = static_cast<int*>(mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    *walk.counter = 0;
    HeadlessOptions o = options_for(config, language, clock, power_on);
    o.at_end = at_screen;
    headless_run(o);
    _exit(0);  // every process of the walk ends here, the first one last
}

// Scripts one walk did not reach, shown in its language for the side-by-side index: each in
// a process of its own, from power-on, as kora-headless would show it.
[[noreturn]] void render(const fs::path& dir, int config, int language, std::uint32_t clock,
                         const std::vector<std::pair<std::string, std::string>>& scripts) {
    walk.dir = dir;
    for (const auto& [id, script] : scripts) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            headless_run(options_for(config, language, clock, script));
            record(id, script, transcript_runs());
            _exit(0);
        }
        if (child > 0) waitpid(child, nullptr, 0);
    }
    _exit(0);
}

std::vector<std::pair<std::string, std::string>> read_tsv2(const fs::path& file) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) rows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

struct Finding {
    std::string id, fault, text, other;
    int x, y;
};

std::vector<Finding> read_findings(const fs::path& file) {
    std::vector<Finding> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::istringstream s(line);
        for (std::string part; std::getline(s, part, '\t');) f.push_back(part);
        if (f.size() == 6) out.push_back({f[0], f[1], f[2], f[3], std::stoi(f[4]), std::stoi(f[5])});
    }
    return out;
}

LayoutFault fault_of(const std::string& name) {
    for (LayoutFault f : {LayoutFault::leaves_display, LayoutFault::overlap, LayoutFault::crosses_box, LayoutFault::crosses_line})
        if (name == layout_fault_name(f)) return f;
    return LayoutFault::overlap;
}

std::string html_escape(const std::string& s) {
    std::string o;
    for (const char c : s) {
        if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else if (c == '&') o += "&amp;";
        else o += c;
    }
    return o;
}

template <typename Run>
void run_in_parallel(std::vector<Run>& runs, int jobs) {
    std::size_t next = 0;
    int running = 0;
    while (next < runs.size() || running > 0) {
        while (running < jobs && next < runs.size()) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) runs[next]();
            ++next;
            if (pid > 0) ++running;
        }
        if (running > 0 && wait(nullptr) > 0) --running;
    }
}

}  // namespace

bool write_atlas(const AtlasOptions& options, AtlasSummary& summary, std::string& error) {
    const fs::path root = options.dir;
    std::error_code ec;
    fs::create_directories(root, ec);
    for (int c : options.configs) {
        for (int l : options.languages) {
            const fs::path d = root / walk_name(c, l);
            fs::remove_all(d, ec);
            fs::create_directories(d / ".seen", ec);
            if (ec) return error = "cannot write " + message_word(d.string(), 120), false;
        }
    }
    // The walks, a few at a time.
    std::vector<std::function<void()>> walks;
    for (int c : options.configs)
        for (int l : options.languages) walks.push_back([&, c, l] { run_walk(root / walk_name(c, l), c, l, options.clock); });
    run_in_parallel(walks, options.jobs);

    // Every script found in one language, shown in the others too.
    std::map<int, std::vector<std::string>> scripts;  // by configuration, in the order first found
    std::map<std::pair<int, int>, std::map<std::string, std::string>> id_of;  // (config, language) -> script -> id
    for (int c : options.configs) {
        for (int l : options.languages) {
            for (const auto& [id, script] : read_tsv2(root / walk_name(c, l) / "screens.tsv")) {
                id_of[{c, l}][script] = id;
                if (std::find(scripts[c].begin(), scripts[c].end(), script) == scripts[c].end()) scripts[c].push_back(script);
            }
        }
    }
    std::vector<std::function<void()>> renders;
    for (int c : options.configs) {
        for (int l : options.languages) {
            std::vector<std::pair<std::string, std::string>> missing;
            for (const std::string& s : scripts[c]) {
                if (id_of[{c, l}].count(s)) continue;
                const std::string id = "x" + std::to_string(missing.size() + 1);
                missing.emplace_back(id, s);
                id_of[{c, l}][s] = id;
            }
            if (!missing.empty())
                renders.push_back([&, c, l, missing] { render(root / walk_name(c, l), c, l, options.clock, missing); });
        }
    }
    run_in_parallel(renders, options.jobs);

    // Findings, with the Russian ones the English screen does not have marked.
    std::map<std::pair<int, int>, std::map<std::string, std::vector<Finding>>> by_id;
    for (int c : options.configs)
        for (int l : options.languages)
            for (const Finding& f : read_findings(root / walk_name(c, l) / "findings.tsv")) by_id[{c, l}][f.id].push_back(f);
    std::ofstream report(root / "layout.txt");
    for (int c : options.configs) {
        for (int l : options.languages) {
            if (!fs::exists(root / walk_name(c, l) / "stopped.txt")) continue;
            const std::string line = "the walk stopped at " + std::to_string(max_screens) + " screens: some screens never settle";
            report << walk_name(c, l) << ": " << line << "\n";
            summary.findings.push_back({{c, l, "", ""}, line, "", false});
        }
    }
    for (int c : options.configs) {
        for (const std::string& s : scripts[c]) {
            for (int l : options.languages) {
                const std::string id = id_of[{c, l}][s];
                summary.screens.push_back({c, l, id, s});
                for (const Finding& f : by_id[{c, l}][id]) {
                    AtlasFinding a{{c, l, id, s}, f.fault + ": \"" + f.text + "\"" + (f.other.empty() ? "" : " / " + f.other) +
                                                      " at " + std::to_string(f.x) + "," + std::to_string(f.y), "", false};
                    const LayoutFinding lf{fault_of(f.fault), f.text, f.other, f.x, f.y};
                    if (const char* why = layout_exception(lf)) a.excused = why;
                    if (l == 1 && id_of[{c, 0}].count(s)) {
                        bool in_english = false;
                        for (const Finding& e : by_id[{c, 0}][id_of[{c, 0}][s]]) in_english = in_english || (e.fault == f.fault && e.y == f.y);
                        a.russian_only = !in_english;
                    }
                    report << walk_name(c, l) << "/" << id << ": " << a.finding << (a.russian_only ? " (Russian only)" : "")
                           << (a.excused.empty() ? "" : " (excused: " + a.excused + ")") << "\n    keys: " << s << "\n";
                    summary.findings.push_back(a);
                }
            }
        }
    }

    // The index: per configuration, one row per key script, the languages side by side.
    std::ofstream html(root / "index.html");
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>KORA+ screen atlas</title>\n"
            "<style>body{font-family:sans-serif}td{vertical-align:top;padding:4px}img{image-rendering:pixelated;"
            "width:640px;border:1px solid #888}.keys{font-family:monospace;font-size:small;max-width:320px}"
            ".fault{color:#b00}</style></head><body>\n<h1>KORA+ screen atlas</h1>\n"
            "<p>Every screen the menus and soft keys reach from power-on. Each key script replays with "
            "<code>kora-headless --config N --lang L --keys-file FILE</code>.</p>\n";
    for (int c : options.configs) {
        html << "<h2>Configuration " << c << "</h2>\n<table>\n<tr><th>keys</th>";
        for (int l : options.languages) html << "<th>" << (l == 1 ? "Russian" : "English") << "</th>";
        html << "</tr>\n";
        for (const std::string& s : scripts[c]) {
            html << "<tr><td class=\"keys\">" << html_escape(s) << "</td>";
            for (int l : options.languages) {
                const std::string id = id_of[{c, l}][s];
                const std::string base = walk_name(c, l) + "/" + id;
                html << "<td><a href=\"" << base << ".txt\"><img src=\"" << base << ".png\" alt=\"" << base << "\"></a>";
                for (const Finding& f : by_id[{c, l}][id])
                    html << "<div class=\"fault\">" << html_escape(f.fault + ": " + f.text + (f.other.empty() ? "" : " / " + f.other))
                         << "</div>";
                html << "</td>";
            }
            html << "</tr>\n";
        }
        html << "</table>\n";
    }
    html << "</body></html>\n";
    if (!html || !report) return error = "cannot write " + message_word(root.string(), 120), false;
    return true;
}
