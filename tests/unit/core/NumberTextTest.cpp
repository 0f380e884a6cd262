#include <gtest/gtest.h>

#include "platform/core/NumberText.h"

namespace {

// The browser build has its own implementation (core/web/NumberText.cpp) held to the same
// cases: the scenario scripts' numbers all pass through it under node.
TEST(NumberText, ReadsOnlyAWholeFiniteDecimal) {
    const std::pair<const char*, double> good[] = {{"2", 2},      {"-0.5", -0.5}, {"1e3", 1000},
                                                   {".25", 0.25}, {"3.", 3},      {"0", 0}};
    for (const auto& [text, value] : good) {
        ASSERT_TRUE(ParseFiniteNumber(text)) << text;
        EXPECT_DOUBLE_EQ(*ParseFiniteNumber(text), value) << text;
    }
    for (const char* bad :
         {"", " 1", "+1", "1 ", "0x10", "1e999", "inf", "nan", "1,5", "--1", "e3"})
        EXPECT_FALSE(ParseFiniteNumber(bad)) << bad;
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
    EXPECT_EQ(ShortestText(50.f), "50");
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(123456.7f), "123456.7");
    EXPECT_EQ(ShortestText(1e-7f), "1e-07");
    EXPECT_EQ(ShortestText(1e10f), "1e+10");
    for (float value : {49.9998f, 1.f / 3.f, 1e-7f, 123456.7f})
        EXPECT_EQ(std::stof(ShortestText(value)), value) << ShortestText(value);
}

}  // namespace
