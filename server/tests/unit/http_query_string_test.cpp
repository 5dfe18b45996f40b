/*
 * query_value finds a parameter in a request target and percent-decodes it. A name without "="
 * gives empty text, and a missing name or missing query gives no value. is_utf8 applied to
 * percent_decode output accepts only well-formed, shortest-form UTF-8 up to U+10FFFF.
 */
#include "http/query_string.h"

#include <gtest/gtest.h>

namespace {

using gastrovia::http::is_utf8;
using gastrovia::http::percent_decode;
using gastrovia::http::query_value;

TEST(RealtimeQueryString, DecodesTheParameterAsTheClientEncodedIt) {
    // "%2B" decodes to "+", while a literal "+" becomes a space, so "a%2Bb%3D%3D+c" gives "a+b==
    // c". The invalid escape "%zz" is returned as written.
    const char* target = "/realtime/v1/websocket?apikey=a%2Bb%3D%3D+c&vsn=2.0.0&flag&bad=%zz";
    EXPECT_EQ(query_value(target, "apikey"), "a+b== c");
    EXPECT_EQ(query_value(target, "vsn"), "2.0.0");
    EXPECT_EQ(query_value(target, "flag"), "");
    EXPECT_EQ(query_value(target, "bad"), "%zz");
    EXPECT_FALSE(query_value(target, "log_level"));
    EXPECT_FALSE(query_value("/realtime/v1/websocket", "apikey"));
}

TEST(DecodedNames, OnlyStrictUtf8Passes) {
    struct Case {
        const char* encoded;
        bool valid;
    };
    // Refused cases: overlong encodings of "/" (the two-byte one could let ".." segments slip past
    // a check made on plain "/"), a UTF-16 surrogate, a code point above U+10FFFF, a sequence cut
    // short, a bad continuation byte, and the byte 0xff.
    const Case cases[] = {
        {"menu/p%C3%A3o.png", true}, // ã
        {"%E2%82%AC", true},         // €
        {"%F0%9F%8D%94", true},      // 🍔
        {"..%c0%af..", false},       // "/" written in two bytes
        {"%e0%80%af", false},        // "/" written in three bytes
        {"%ed%a0%80", false},        // a lone surrogate
        {"%f4%90%80%80", false},     // past U+10FFFF
        {"%C3", false},              // cut short
        {"%C3%28", false},           // a continuation that is not one
        {"%ff", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_utf8(percent_decode(c.encoded, false)), c.valid) << c.encoded;
    }
}

} // namespace
