// Build-time tool: turns the readable help texts (UTF-8, English and Russian per text number,
// mark-up written as named codes) into the instrument's three help text sets.
//   make_help TEXTS.txt FONT_CHARSET.txt OUTPUT.cpp
//
// Source: "=== NUMBER en" or "=== NUMBER ru" starts a text; the lines up to the next "==="
// are its body, each line end a line feed (trailing empty lines dropped). Lines starting with
// "##" are comments. Named codes in a body:
//   {tab:N} {vt:N} {margin:N}   cursor column, cursor row, left margin (N up to 999)
//   {small} {normal} {large}    fonts 0, 1, 2
//   {sp1}..{sp8}                blank spacers (no word break)
//   {up} {down} {right} {left} {rtri} {ltri} {mu} {delta} {ohm} {Delta} {phi} {approx} {deg}
//   {c:NNN}                     any code
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "instrument_charset.h"

namespace {

struct Failure {
    std::string message;
};

using charset::Column;
using charset::English;
using charset::Russian;
using charset::describe;
using charset::encode;
using charset::named_codes;

char32_t next_code_point(const std::string& s, std::size_t& i) {
    if (auto cp = charset::next_code_point(s, i)) return *cp;
    throw Failure{"bad UTF-8"};
}

std::string three_digits(int n) {
    if (n < 0 || n > 999) throw Failure{"number out of 0..999"};
    char buf[4];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

std::string decode(const std::string& body, Column column, const std::set<int>& drawable) {
    std::string out;
    for (std::size_t i = 0; i < body.size();) {
        if (body[i] == '\n') {
            out.push_back('\n');
            ++i;
            continue;
        }
        if (body[i] == '{') {
            const std::size_t end = body.find('}', i);
            if (end == std::string::npos) throw Failure{"unclosed {"};
            const std::string name = body.substr(i + 1, end - i - 1);
            i = end + 1;
            const std::size_t colon = name.find(':');
            const std::string key = name.substr(0, colon);
            if (colon != std::string::npos && key != "c") {
                const int n = std::stoi(name.substr(colon + 1));
                if (key == "tab") out += '\t' + three_digits(n);
                else if (key == "vt") out += '\v' + three_digits(n);
                else if (key == "margin") out += '\r' + three_digits(n);
                else throw Failure{"unknown code {" + name + "}"};
                continue;
            }
            if (name == "small") out += "\f1";
            else if (name == "normal") out += "\f2";
            else if (name == "large") out += "\f3";
            else {
                int code;
                if (key == "c") code = std::stoi(name.substr(2));
                else if (auto it = named_codes.find(name); it != named_codes.end()) code = it->second;
                else throw Failure{"unknown code {" + name + "}"};
                if (code < 1 || code > 255 || !drawable.count(code)) throw Failure{"no font draws code " + std::to_string(code)};
                out.push_back(static_cast<char>(code));
            }
            continue;
        }
        const char32_t cp = next_code_point(body, i);
        const int code = encode(cp, column);
        if (code < 0 || !drawable.count(code)) {
            throw Failure{"no font draws " + describe(cp) + (column == English ? " in English" : " in Russian")};
        }
        out.push_back(static_cast<char>(code));
    }
    return out;
}

std::string c_literal(const std::string& bytes) {
    std::string out = "\"";
    int column = 0;
    for (unsigned char c : bytes) {
        if (column > 90) {
            out += "\"\n    \"";
            column = 0;
        }
        if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
            out.push_back(static_cast<char>(c));
            ++column;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
            column += 4;
        }
    }
    return out + "\"";
}

struct Text {
    std::string body[2];
    bool present[2] = {false, false};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_help TEXTS.txt FONT_CHARSET.txt OUTPUT.cpp\n";
        return 2;
    }
    std::string where;
    try {
        std::set<int> drawable[2];
        {
            std::ifstream in(argv[2]);
            if (!in) throw Failure{std::string("cannot read ") + argv[2]};
            std::string set;
            int code;
            std::string line;
            while (std::getline(in, line)) {
                std::istringstream l(line);
                if (line.empty() || line[0] == '#' || !(l >> set >> code)) continue;
                drawable[set == "C" ? Russian : English].insert(code);
            }
        }
        std::ifstream in(argv[1]);
        if (!in) throw Failure{std::string("cannot read ") + argv[1]};
        std::map<int, Text> texts;
        Text* current = nullptr;
        int column = English;
        std::string line;
        int line_number = 0;
        while (std::getline(in, line)) {
            ++line_number;
            where = std::string(argv[1]) + ":" + std::to_string(line_number) + ": ";
            if (line.rfind("##", 0) == 0) continue;
            if (line.rfind("===", 0) == 0) {
                std::istringstream l(line.substr(3));
                int number = 0;
                std::string lang;
                if (!(l >> number >> lang) || (lang != "en" && lang != "ru")) throw Failure{"want \"=== NUMBER en|ru\""};
                if (number < 2001 || number > 2299) throw Failure{"text number outside 2001..2299"};
                column = lang == "en" ? English : Russian;
                current = &texts[number];
                if (current->present[column]) throw Failure{"text " + std::to_string(number) + " " + lang + " twice"};
                current->present[column] = true;
                continue;
            }
            if (current == nullptr) {
                if (line.find_first_not_of(" \t") == std::string::npos) continue;
                throw Failure{"text outside a record"};
            }
            current->body[column] += line + "\n";
        }
        std::ostringstream out;
        out << "// Generated by tools/make_help from " << argv[1] << "; do not edit.\n"
            << "#include \"core/help_texts.h\"\n\n";
        const int first[3] = {2001, 2101, 2201};
        const int last[3] = {2100, 2200, 2299};
        for (int set = 0; set < 3; ++set) {
            out << "const HelpText helpTextSet" << set + 1 << "[] = {\n";
            for (auto& [number, text] : texts) {
                if (number < first[set] || number > last[set]) continue;
                where = "text " + std::to_string(number) + ": ";
                if (!text.present[English] || !text.present[Russian]) throw Failure{"needs both en and ru"};
                out << "    {" << number;
                for (int c = 0; c < 2; ++c) {
                    std::string body = text.body[c];
                    while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.pop_back();
                    out << ",\n     " << c_literal(decode(body, static_cast<Column>(c), drawable[c]));
                }
                out << "},\n";
            }
            out << "    {0, nullptr, nullptr},\n};\n\n";
        }
        std::ofstream file(argv[3]);
        file << out.str();
        if (!file) throw Failure{std::string("cannot write ") + argv[3]};
        return 0;
    } catch (const Failure& f) {
        std::cerr << "make_help: " << where << f.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "make_help: " << where << e.what() << "\n";
        return 1;
    }
}
