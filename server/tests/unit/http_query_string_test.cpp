#include "http/query_string.h"

#include <gtest/gtest.h>

namespace {

using gastrovia::http::query_value;

TEST(RealtimeQueryString, DecodesTheParameterAsTheClientEncodedIt) {
    const char* target = "/realtime/v1/websocket?apikey=a%2Bb%3D%3D+c&vsn=2.0.0&flag&bad=%zz";
    EXPECT_EQ(query_value(target, "apikey"), "a+b== c");
    EXPECT_EQ(query_value(target, "vsn"), "2.0.0");
    EXPECT_EQ(query_value(target, "flag"), "");
    EXPECT_EQ(query_value(target, "bad"), "%zz");
    EXPECT_FALSE(query_value(target, "log_level"));
    EXPECT_FALSE(query_value("/realtime/v1/websocket", "apikey"));
}

} // namespace
