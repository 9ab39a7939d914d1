/*
 * Splits a script at blanks and turns each word except WAIT into one event stamped with the
 * running time `at`. The time moves on before the event is appended, so a word that would pass the
 * longest run adds nothing. Parsing stops at the first bad word, but `at` and the events of the
 * words before it stay changed, so a caller that must not keep half a script parses into locals,
 * as headless_continue does.
 */
#include <charconv>

#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "frontpanel/key_table.h"

namespace {

bool parse_ms(std::string_view text, std::uint64_t& ms) {
    if (text.empty()) return false;
    // from_chars takes neither a sign nor leading blanks for an unsigned value and reports
    // overflow; the end check rejects trailing characters, as in "12x".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Moves the script's clock on, refusing to pass the longest run (so no sum can wrap).
bool advance(std::uint64_t& at, std::uint64_t ms) {
    // `at` is tested first because max_run_ms - at would wrap for a larger value; landing exactly
    // on the limit is accepted.
    if (at > max_run_ms || ms > max_run_ms - at) return false;
    at += ms;
    return true;
}

}  // namespace

std::string message_word(std::string_view word, std::size_t max_chars) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t shown = 0;
    for (const char c : word) {
        // The limit counts input bytes, and an escaped byte takes four characters, so the result
        // can be longer than max_chars.
        if (shown == max_chars) return out + "...";
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        ++shown;
    }
    return out;
}

bool parse_key_script(std::string_view script, std::uint64_t& at, std::vector<ScriptEvent>& out, std::string& error) {
    constexpr const char* blanks = " \t\r\n";
    const auto too_long = [&](std::string_view word) {
        error = "key script runs past 30 virtual days at " + message_word(word);
        return false;
    };
    std::size_t pos = 0;
    while (pos < script.size()) {
        const std::size_t start = script.find_first_not_of(blanks, pos);
        if (start == std::string_view::npos) break;
        std::size_t end = script.find_first_of(blanks, start);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view word = script.substr(start, end - start);
        pos = end;

        if (word.starts_with("WAIT:")) {
            std::uint64_t ms;
            if (!parse_ms(word.substr(5), ms)) return error = "bad wait: " + message_word(word), false;
            if (!advance(at, ms)) return too_long(word);
        } else if (word.starts_with("HOLD:")) {
            const std::string_view rest = word.substr(5);
            const std::size_t colon = rest.find(':');
            std::uint64_t ms;
            // Without a second colon the key is -1, so the substr after the colon below is reached
            // only when there is one.
            const int key = colon == std::string_view::npos ? -1 : key_index_by_name(rest.substr(0, colon));
            if (key < 0) return error = "unknown key: " + message_word(word), false;
            if (!parse_ms(rest.substr(colon + 1), ms)) return error = "bad hold time: " + message_word(word), false;
            const std::uint64_t pressed = at;
            // HOLD:NAME:1000 at time 0 is pressed at 0, and the next word starts at 1300.
            if (!advance(at, ms) || !advance(at, script_key_gap_ms)) return too_long(word);
            out.push_back({pressed, ScriptEvent::Kind::Hold, key, 1, ms});
        } else if (word == "CONTINUE") {
            const std::uint64_t chosen = at;
            if (!advance(at, script_key_gap_ms)) return too_long(word);
            out.push_back({chosen, ScriptEvent::Kind::MenuCommand, cmd_continue, 1});
        } else {
            const int key = key_index_by_name(word);
            if (key < 0) return error = "unknown key: " + message_word(word), false;
            const std::uint64_t pressed = at;
            if (!advance(at, script_key_gap_ms)) return too_long(word);
            out.push_back({pressed, ScriptEvent::Kind::Report, key, 1});
        }
    }
    return true;
}
