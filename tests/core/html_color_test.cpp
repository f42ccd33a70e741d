/*
 * Checks that a colour number, whose lowest byte is red, becomes #RRGGBB text: first on a table,
 * then on random values against snprintf. The last test runs ShowColorDialog on a ScriptedHost,
 * which hands out its queued answers in order.
 */
#include "core/html_color.h"

#include <cstdio>
#include <random>

#include <gmock/gmock.h>

#include "support/scripted_host.h"

namespace tavrik {
namespace {

using ::testing::ElementsAre;

TEST(HtmlColorTest, ColorsReadRedGreenBlue) {
  struct Case {
    std::uint32_t colour;
    const char* html;
  };
  const Case cases[] = {
      {kPureRed, "#FF0000"}, {0xFF0000, "#0000FF"},   {0x00FF00, "#00FF00"},
      {0, "#000000"},        {0x102030, "#302010"},   {0xFFFFFF, "#FFFFFF"},
      {0x0A0B0C, "#0C0B0A"}, {0xAB0000FF, "#FF0000"},  // the highest byte is no colour
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToHTML(c.colour), c.html) << c.colour;
}

TEST(HtmlColorTest, EveryColorMatchesAPlainFormatting) {
  std::mt19937 random(20261222);
  for (int i = 0; i < 1000; ++i) {
    // All 32 bits are random, so the unused highest byte is usually set and must not reach the
    // text.
    const std::uint32_t colour = random();
    char expected[8];
    std::snprintf(expected, sizeof expected, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    ASSERT_EQ(ColorToHTML(colour), expected) << colour;
  }
}

TEST(HtmlColorTest, TheDialogSpeaksRGBAndTheAnswerComesBackAsAColorValue) {
  ScriptedHost host;
  host.QueueColor(0x0000FF);  // blue, as the dialog says it
  host.QueueColor(0x302010);
  host.QueueColor(std::nullopt);
  EXPECT_EQ(ShowColorDialog(host, kPureRed), 0xFF0000);
  EXPECT_EQ(ShowColorDialog(host, 0x102030), 0x102030);
  // A dialog closed without a choice gives -1, which no 24-bit colour can equal.
  EXPECT_EQ(ShowColorDialog(host, 0), -1);
  // The start colour is swapped on its way in too: 0x102030 reaches the host as the decimal text
  // of 0x302010.
  EXPECT_THAT(host.Texts(HostCall::Kind::Color),
              ElementsAre(std::to_string(0xFF0000), std::to_string(0x302010), "0"));
  EXPECT_TRUE(host.unexpected.empty());
}

}  // namespace
}  // namespace tavrik
