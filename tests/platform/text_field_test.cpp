// Names in fixed fields of stored records: truncated to the field, the rest NUL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/text_field.h"

namespace {

TEST(TextField, KeepsWhatFitsAndClearsTheRestOfTheField) {
    struct Case {
        const char* text;
        std::string want;  // all six bytes of the field
    };
    const Case cases[] = {
        {"AB", std::string("AB\0\0\0\0", 6)},
        {"ABCDE", std::string("ABCDE\0", 6)},
        {"ABCDEFGH", std::string("ABCDE\0", 6)},
        {"", std::string(6, '\0')},
    };
    for (const Case& c : cases) {
        char field[6];
        std::memset(field, 'x', sizeof field);  // stale bytes of an older name
        copy_text_field(field, c.text);
        EXPECT_EQ(std::string(field, sizeof field), c.want) << c.text;
    }
    // A size passed by hand: the bytes past it stay as they were.
    char wider[8] = "xxxxxxx";
    copy_text_field(wider, 4, "ABCDEF");
    EXPECT_EQ(std::string(wider, sizeof wider), std::string("ABC\0xxx\0", 8));
}

}  // namespace
