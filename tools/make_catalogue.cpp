// Build-time tool: turns the readable text catalogue (UTF-8, one record per text id,
// English and Russian side by side) into the instrument's three text tables, English in the
// Western character set and Russian in Windows-1251, and the header of the text ids by name.
// Fails on a duplicate or out-of-range id, a missing, malformed or duplicate name, a missing
// language, a text over 51 characters or a character the fonts cannot draw.
//   make_catalogue CATALOGUE.txt FONT_CHARSET.txt TABLES.cpp TEXT_IDS.h
//
// Record:   ID NAME "ENGLISH" "RUSSIAN"     or   ID NAME "ENGLISH" =   (the same bytes in both)
// NAME becomes the constant txt_NAME: lower case letters, digits and '_', starting with a letter.
// Inside quotes \" and \\ stand for themselves and {name} for a spacer or symbol code
// ({sp1}..{sp8}, {deg}, {ohm}, {up}, ... below; {c:NNN} for any code); lines starting
// with # are comments.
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

constexpr int max_length = 51;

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

// Decodes one quoted text body into instrument codes.
std::string decode(const std::string& body, Column column, const std::set<int>& drawable) {
    std::string out;
    for (std::size_t i = 0; i < body.size();) {
        int code;
        if (body[i] == '\\') {
            if (i + 1 >= body.size() || (body[i + 1] != '"' && body[i + 1] != '\\')) throw Failure{"unknown escape \\" + body.substr(i + 1, 1)};
            code = body[i + 1];
            i += 2;
        } else if (body[i] == '{') {
            const std::size_t end = body.find('}', i);
            if (end == std::string::npos) throw Failure{"unclosed {"};
            const std::string name = body.substr(i + 1, end - i - 1);
            i = end + 1;
            if (name.rfind("c:", 0) == 0) {
                code = std::stoi(name.substr(2));
            } else if (auto it = named_codes.find(name); it != named_codes.end()) {
                code = it->second;
            } else {
                throw Failure{"unknown name {" + name + "}"};
            }
        } else {
            const char32_t cp = next_code_point(body, i);
            code = encode(cp, column);
            if (code < 0) throw Failure{"no font draws " + describe(cp) + (column == English ? " in English" : " in Russian")};
        }
        if (code < 1 || code > 255 || !drawable.count(code))
            throw Failure{"no font draws code " + std::to_string(code) + (column == English ? " in the Western set" : " in the Cyrillic set")};
        out.push_back(static_cast<char>(code));
    }
    if (out.size() > max_length) throw Failure{"text of " + std::to_string(out.size()) + " characters (at most 51)"};
    return out;
}

// Reads a quoted text at pos; returns its body with escapes kept.
bool quoted(const std::string& line, std::size_t& pos, std::string& body) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] != '"') return false;
    ++pos;
    body.clear();
    while (pos < line.size() && line[pos] != '"') {
        if (line[pos] == '\\' && pos + 1 < line.size()) body.push_back(line[pos++]);
        body.push_back(line[pos++]);
    }
    if (pos >= line.size()) throw Failure{"unclosed quote"};
    ++pos;
    return true;
}

// Reads the record's name at pos: a lower case letter, then lower case letters, digits and '_'.
std::string record_name(const std::string& line, std::size_t& pos, long id) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '"') ++pos;
    const std::string name = line.substr(start, pos - start);
    if (name.empty()) throw Failure{"id " + std::to_string(id) + " has no name"};
    const bool well_formed = name[0] >= 'a' && name[0] <= 'z' &&
                             name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    if (!well_formed) throw Failure{"id " + std::to_string(id) + ": name '" + name + "' is not lower case letters, digits and '_' starting with a letter"};
    return name;
}

bool id_in_range(long id) { return (id >= 0 && id <= 868) || (id >= 1000 && id <= 1935) || (id >= 2000 && id <= 2001); }

std::string literal(const std::string& bytes) {
    std::string s = "\"";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
            s.push_back(static_cast<char>(c));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            s += buf;
        }
    }
    return s + "\"";
}

struct Record {
    std::string name, english_source, english, russian;
};

bool write_text_ids(const std::map<long, Record>& texts, const char* path) {
    std::ofstream out(path);
    out << "// Generated by tools/make_catalogue from data/texts/catalogue.txt: do not edit.\n"
           "// The catalogue's text ids by the names of their records.\n"
           "#pragma once\n\n"
           "#include <cstdint>\n\n";
    for (const auto& [id, r] : texts)
        out << "inline constexpr std::uint32_t txt_" << r.name << " = " << id << ";  // \"" << r.english_source << "\"\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_catalogue CATALOGUE.txt FONT_CHARSET.txt TABLES.cpp TEXT_IDS.h\n";
        return 2;
    }
    const std::string source = argv[1];
    std::set<int> drawable[2];
    {
        std::ifstream in(argv[2]);
        if (!in) {
            std::cerr << "make_catalogue: cannot read " << argv[2] << "\n";
            return 1;
        }
        std::string set;
        int code;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            if (line.empty() || line[0] == '#' || !(s >> set >> code)) continue;
            drawable[set == "C" ? Russian : English].insert(code);
        }
    }
    std::ifstream in(source);
    if (!in) {
        std::cerr << "make_catalogue: cannot read " << source << "\n";
        return 1;
    }
    std::map<long, Record> texts;
    std::map<std::string, long> ids_by_name;
    std::string line;
    int line_no = 0, faults = 0;
    while (std::getline(in, line)) {
        ++line_no;
        std::size_t pos = 0;
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos == line.size() || line[pos] == '#') continue;
        try {
            std::size_t used = 0;
            const long id = std::stol(line.substr(pos), &used);
            pos += used;
            if (!id_in_range(id)) throw Failure{"id " + std::to_string(id) + " is outside 0..868, 1000..1935, 2000..2001"};
            if (texts.count(id)) throw Failure{"id " + std::to_string(id) + " is given twice"};
            const std::string name = record_name(line, pos, id);
            if (auto it = ids_by_name.find(name); it != ids_by_name.end())
                throw Failure{"name " + name + " is given twice (ids " + std::to_string(it->second) + " and " + std::to_string(id) + ")"};
            std::string en, ru;
            if (!quoted(line, pos, en)) throw Failure{"id " + std::to_string(id) + " has no English text"};
            const std::string en_bytes = decode(en, English, drawable[English]);
            std::string ru_bytes;
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
            if (pos < line.size() && line[pos] == '=') {
                ++pos;
                // The same bytes are read with the Cyrillic set: only codes below 192 may be shared.
                for (char c : en_bytes)
                    if (static_cast<unsigned char>(c) >= 192) throw Failure{"id " + std::to_string(id) + ": '=' with letters of the upper half"};
                ru_bytes = en_bytes;
            } else if (quoted(line, pos, ru)) {
                ru_bytes = decode(ru, Russian, drawable[Russian]);
            } else {
                throw Failure{"id " + std::to_string(id) + " has no Russian text"};
            }
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
            if (pos < line.size() && line[pos] != '#') throw Failure{"unexpected text after the record"};
            texts[id] = {name, en, en_bytes, ru_bytes};
            ids_by_name[name] = id;
        } catch (const Failure& f) {
            std::cerr << source << ":" << line_no << ": " << f.message << "\n";
            ++faults;
        } catch (const std::exception&) {
            std::cerr << source << ":" << line_no << ": a record starts with its text id\n";
            ++faults;
        }
    }
    if (faults) return 1;

    std::ofstream out(argv[3]);
    out << "// Generated by tools/make_catalogue from data/texts/catalogue.txt: do not edit.\n"
           "#include \"platform/catalogue_data.h\"\n";
    const struct {
        const char* name;
        long first, size;
    } ranges[] = {{"text_range0", 0, 869}, {"text_range1", 1000, 936}, {"text_range2", 2000, 2}};
    for (const auto& r : ranges) {
        out << "\nconst TextPair " << r.name << "[" << r.size << "] = {\n";
        for (long id = r.first; id < r.first + r.size; ++id) {
            auto it = texts.find(id);
            if (it == texts.end()) out << "    {{nullptr, nullptr}},  // " << id << "\n";
            else out << "    {{" << literal(it->second.english) << ", " << literal(it->second.russian) << "}},  // " << id << "\n";
        }
        out << "};\n";
    }
    if (!out) {
        std::cerr << "make_catalogue: cannot write " << argv[3] << "\n";
        return 1;
    }
    if (!write_text_ids(texts, argv[4])) {
        std::cerr << "make_catalogue: cannot write " << argv[4] << "\n";
        return 1;
    }
    return 0;
}
