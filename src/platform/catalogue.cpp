#include "platform/catalogue.h"

#include <cstdio>
#include <cstring>

#include "platform/catalogue_data.h"

std::uint8_t language = 0;
char text_buffer[text_buffer_size];

namespace {

const TextPair* pair_of(std::uint32_t id) {
    if (id < text_range0_size) return &text_range0[id];
    if (id >= text_range1_first && id - text_range1_first < text_range1_size) return &text_range1[id - text_range1_first];
    if (id >= text_range2_first && id - text_range2_first < text_range2_size) return &text_range2[id - text_range2_first];
    return nullptr;
}

// An unused id is a programming error; the screen goes on with an empty text and the
// debug output names the id once (a screen that redraws it keeps quiet).
void report_unused(std::uint32_t id) {
    static std::uint32_t last_reported = 0xFFFFFFFF;
    if (id == last_reported) return;
    last_reported = id;
    std::fprintf(stderr, "catalogue: text id %u is not in use\n", static_cast<unsigned>(id));
}

}  // namespace

bool text_in_use(std::uint32_t id) {
    const TextPair* p = pair_of(id);
    return p != nullptr && p->text[0] != nullptr;
}

const char* catalogue_text(std::uint32_t id, int lang) {
    const TextPair* p = pair_of(id);
    if (p == nullptr || p->text[0] == nullptr) {
        report_unused(id);
        return "";
    }
    return p->text[lang == 0 ? 0 : 1];
}

void copy_text(std::uint32_t id, char* destination) {
    // Texts are at most 51 characters: the copy always fits the shared buffer.
    std::strcpy(destination, catalogue_text(id, language));
}
