// The program's command line, read as one string the way the instrument's PC program does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
    std::optional<char> config_digit;  // '0'..'9' after a leading '-'
    bool capture_mode = false;         // "-d"
    std::string init_keys_file = "korinit.dat";
    std::string movie_file = "kormovie.dat";
};

inline constexpr std::size_t max_file_name = 259;

CommandLine parse_command_line(std::string_view line);
// The program's arguments joined by single blanks, so that "-2 -dkeys.dat" reads as on the PC.
std::string join_arguments(const std::vector<std::string>& args);
// The configuration a digit selects, or nothing when the digit names none (open the dialog).
std::optional<int> configuration_for_digit(char digit);
