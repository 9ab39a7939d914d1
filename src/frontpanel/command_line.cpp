/*
 * Reads an optional configuration digit from the front of one string, then at most one of two
 * options. join_arguments builds such a string, and configuration_for_digit interprets the digit.
 */
#include "frontpanel/command_line.h"

CommandLine parse_command_line(std::string_view line) {
    CommandLine cl;
    if (line.size() >= 2 && line[0] == '-' && line[1] >= '0' && line[1] <= '9') {
        cl.config_digit = line[1];
        // "-2 -dkeys.dat" becomes "-dkeys.dat"; without the blank the digit stays in front and
        // neither option matches.
        if (line.size() >= 3 && line[2] == ' ') line.remove_prefix(3);
    }
    // Both options look at the same start of the string, so at most one takes effect.
    if (line.substr(0, 2) == "-d") {
        cl.capture_mode = true;
        // A bare "-d" keeps the default file name.
        if (line.size() > 2) cl.init_keys_file = std::string(line.substr(2, max_file_name));
    } else if (line.substr(0, 2) == "-m" && line.size() > 2) {
        cl.movie_file = std::string(line.substr(2, max_file_name));
    }
    return cl;
}

std::string join_arguments(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        if (!line.empty()) line += ' ';
        line += a;
    }
    return line;
}

std::optional<int> configuration_for_digit(char digit) {
    if (digit >= '0' && digit <= '2') return digit - '0';
    return std::nullopt;
}
