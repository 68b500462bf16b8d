/*
 * Checks how form fields become the body of a form post: encodeFormText encodes one piece of text,
 * encodeForm joins names and values with '=' and '&'.
 */
#include <gtest/gtest.h>

#include "engine/net/FormFields.hpp"

using namespace engine;

TEST(FormFieldsTest, TextIsEncodedForAForm) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"plain-text_1.0*", "plain-text_1.0*"},
        {"two words", "two+words"},
        {"a&b=c+d", "a%26b%3Dc%2Bd"},
        {"100%/~?#", "100%25%2F%7E%3F%23"},
        {"علی", "%D8%B9%D9%84%DB%8C"},  // UTF-8, byte for byte
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(encodeFormText(c.text), c.encoded) << c.text;
}

TEST(FormFieldsTest, FieldsKeepTheirOrder) {
    EXPECT_EQ(encodeForm({{"id", "7"}, {"name", "a b"}, {"coin", "100"}, {"x", ""}}),
              "id=7&name=a+b&coin=100&x=");
    // The names are out of alphabetical order, so sorted fields would give "a=2&b=1" and fail.
    EXPECT_EQ(encodeForm({{"b", "1"}, {"a", "2"}}), "b=1&a=2");
    EXPECT_EQ(encodeForm({}), "");
}
