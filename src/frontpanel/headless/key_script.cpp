#include <charconv>

#include "frontpanel/headless/headless.h"
#include "frontpanel/key_hold.h"
#include "frontpanel/panel.h"
#include "frontpanel/key_table.h"

namespace {

bool parse_ms(std::string_view text, std::uint64_t& ms) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

bool parse_key_script(std::string_view script, std::uint64_t& at, std::vector<ScriptEvent>& out, std::string& error) {
    std::size_t pos = 0;
    while (pos < script.size()) {
        const std::size_t start = script.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos) break;
        std::size_t end = script.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view word = script.substr(start, end - start);
        pos = end;

        if (word.starts_with("WAIT:")) {
            std::uint64_t ms;
            if (!parse_ms(word.substr(5), ms)) return error = "bad wait: " + std::string(word), false;
            at += ms;
        } else if (word.starts_with("HOLD:")) {
            const std::string_view rest = word.substr(5);
            const std::size_t colon = rest.find(':');
            std::uint64_t ms;
            const int key = colon == std::string_view::npos ? -1 : key_index_by_name(rest.substr(0, colon));
            if (key < 0) return error = "unknown key: " + std::string(word), false;
            if (!parse_ms(rest.substr(colon + 1), ms)) return error = "bad hold time: " + std::string(word), false;
            for_each_hold_report(ms, [&](std::uint64_t t, int count) { out.push_back({at + t, ScriptEvent::Kind::Report, key, count}); });
            at += ms + script_key_gap_ms;
        } else if (word == "CONTINUE") {
            out.push_back({at, ScriptEvent::Kind::MenuCommand, cmd_continue, 1});
            at += script_key_gap_ms;
        } else {
            const int key = key_index_by_name(word);
            if (key < 0) return error = "unknown key: " + std::string(word), false;
            out.push_back({at, ScriptEvent::Kind::Report, key, 1});
            at += script_key_gap_ms;
        }
    }
    return true;
}
