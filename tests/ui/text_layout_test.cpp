// The line layout of a word-wrapping memo of the forms' font, measured by the
// font's advance widths.
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korva::ui {
namespace {

using Linhas = std::vector<std::string>;

TEST(TextLayout, WidthsOfTheFont) {
    EXPECT_EQ(CharWidth(U' '), 3);
    EXPECT_EQ(CharWidth(U'W'), 11);
    EXPECT_EQ(CharWidth(U'i'), 2);
    EXPECT_EQ(CharWidth(U'ã'), 6);
    EXPECT_EQ(CharWidth(U'\u20AC'), 6);  // the euro sign, 0x80
    EXPECT_EQ(CharWidth(U'\u4E2D'), CharWidth(U'?'));  // no CP1252 byte: written and measured as "?"
    EXPECT_EQ(TextWidth("Wii ã"), 11 + 2 + 2 + 3 + 6);
    EXPECT_EQ(MemoTextWidth(568), 562);
}

TEST(TextLayout, BreaksAtTheLastBlankThatFits) {
    // "aaaa" is 24 pixels, a blank 3: two words and their blank take 51.
    EXPECT_EQ(WrapLines("aaaa aaaa aaaa", 51), (Linhas{"aaaa aaaa", "aaaa"}));
    EXPECT_EQ(WrapLines("aaaa aaaa aaaa", 50), (Linhas{"aaaa", "aaaa", "aaaa"}));
    // the character that does not fit is the blank itself
    EXPECT_EQ(WrapLines("aaaa aaaa", 24), (Linhas{"aaaa", "aaaa"}));
    // extra blanks stay with the line they end
    EXPECT_EQ(WrapLines("aaaa   aaaa", 40), (Linhas{"aaaa  ", "aaaa"}));
}

TEST(TextLayout, WordWiderThanALineBreaksAfterWhatFits) {
    EXPECT_EQ(WrapLines("aaaaaaaaaa", 30), (Linhas{"aaaaa", "aaaaa"}));
    EXPECT_EQ(WrapLines("WWW", 5), (Linhas{"W", "W", "W"}));  // at least one character a line
}

TEST(TextLayout, LineBreaksStartNewLines) {
    EXPECT_EQ(WrapLines("um\r\ndois\rtres\nquatro", 562), (Linhas{"um", "dois", "tres", "quatro"}));
    EXPECT_EQ(WrapLines("um\r\n\r\ndois", 562), (Linhas{"um", "", "dois"}));
    EXPECT_EQ(WrapLines("", 562), Linhas{});
}

TEST(TextLayout, AccentedTextIsMeasuredByItsGlyphs) {
    // "ção " is 6+6+6+3 = 21 pixels, so three fit in 63 and the fourth wraps.
    EXPECT_EQ(WrapLines("ção ção ção ção", 63), (Linhas{"ção ção ção", "ção"}));
}

}  // namespace
}  // namespace korva::ui
