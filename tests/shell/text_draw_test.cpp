// text_draw_test.cpp -- text areas (alignment, clip, backgrounds), scrolled text, colours,
// hints and carets, with the fixed font's exact widths.
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "platform/headless/harness.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_context.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/text_ops.h"
#include "tests/shell/draw_fixture.h"

namespace {

constexpr u16 BACKDROP = 0x1234;
constexpr u16 WHITE_565 = 0xFFFF;

class TextDrawTest : public ScreenTest {
 protected:
  void SetUp() override
  {
    ScreenTest::SetUp();
    FillPage(gBackSurface, BACKDROP);
    SetTextColorIndex(6);   // white
  }
};

// The first column of the glyph block of character k of a text whose first glyph cell is at x.
int GlyphColumn(int x, int k) { return x + 6 * k + 1; }

TEST_F(TextDrawTest, AreasPrintWithTheirAlignment)
{
  struct Case {
    int area;
    int textX;   // where the text starts
  } cases[] = {
      {1, 86},                            // left: x1
      {2, 86 + (712 - 86) / 2 - 12 / 2},  // centred on the area
      {3, 712 - 12},                      // right: ends at x2
      {10, 600 - 60},                     // right, wider than the area: starts left of x1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    FillPage(gBackSurface, BACKDROP);
    const char* text = c.area == 10 ? "ABCDEFGHIJ" : "AB";
    PrintInArea(c.area, "%s", text);
    const int y = gTextAreas[c.area].y1 + 3;
    EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(c.textX, 0), y), WHITE_565);
    EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(c.textX, 1) + 3, y + 7), WHITE_565);
    EXPECT_EQ(PixelAt(gBackSurface, gTextAreas[c.area].x2 - 1, y), 0x0000);   // cleared, colour 7
    // The shadow's lower-right pixel, one down and right of the last glyph pixel.
    EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(c.textX, 1) + 4, y + 8), 0x0000);
  }
  // The fill clears (x1, y1)-(x2, y2) with the right and bottom edge left out.
  EXPECT_EQ(PixelAt(gBackSurface, 599, 19), 0x0000);   // area 10: (560,2)-(600,20)
  EXPECT_EQ(PixelAt(gBackSurface, 599, 20), BACKDROP);
  EXPECT_EQ(PixelAt(gBackSurface, 600, 19), BACKDROP);
}

TEST_F(TextDrawTest, WrappedAreaClipsAtItsRectangle)
{
  // Area 9: (10,576)-(790,594), 19 pixels: the second line is cut at the area's bottom.
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += "WWWWW ";   // 36 pixels a word: 21 words to a 780-pixel line
  PrintInArea(9, "%s", text.c_str());
  EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(10, 0), 579), WHITE_565);   // line 1
  EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(10, 0), 593), WHITE_565);   // line 2, inside
  EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(10, 0), 595), BACKDROP);    // line 2, clipped
  EXPECT_EQ(PixelAt(gBackSurface, 10 + 21 * 36 + 1, 579), 0x0000);       // the 22nd word wrapped
}

TEST_F(TextDrawTest, ClearingFollowsTheBackgroundKind)
{
  // While the whole screen is about to be redrawn nothing is cleared.
  gRedrawScreen = 1;
  ClearTextArea(1);
  EXPECT_EQ(PixelAt(gBackSurface, 100, 10), BACKDROP);
  gRedrawScreen = 0;
  // An empty text on a centred area clears it and draws nothing.
  PrintInArea(2, "%s", "");
  EXPECT_EQ(PixelAt(gBackSurface, 400, 10), 0x0000);
  // Saved background.
  gBackgroundSurface->Fill(nullptr, 0x0BAD);
  ClearTextArea(11);   // (127,126)-(259,141)
  EXPECT_EQ(PixelAt(gBackSurface, 127, 126), 0x0BAD);
  EXPECT_EQ(PixelAt(gBackSurface, 259, 141), 0x0BAD);
  EXPECT_EQ(PixelAt(gBackSurface, 260, 141), BACKDROP);
  // A frame placed by its group: STAZR frame 0 lies at (0,0) behind area 98.
  std::vector<TestFrame> start{TestFrame(800, 600, 0x0EE0)};
  ASSERT_TRUE(LoadTestShapes(start, gStartShapes));
  ClearDirtyRects();
  ClearTextArea(98);   // (85,479)-(110,499)
  EXPECT_EQ(PixelAt(gBackSurface, 85, 479), 0x0EE0);
  EXPECT_EQ(PixelAt(gBackSurface, 110, 499), 0x0EE0);
  EXPECT_EQ(PixelAt(gBackSurface, 111, 499), BACKDROP);
  ASSERT_EQ(gDirtyRectCount, 1);   // only the area, not the whole frame
  EXPECT_EQ(gDirtyRects[0].right, 112);
  // Areas 203-244 name shape 67, which has no frame: not cleared.
  ClearTextArea(204);
  EXPECT_EQ(PixelAt(gBackSurface, 54, 61), BACKDROP);
  // Bad areas do nothing.
  ClearTextArea(-1);
  ClearTextArea(MAX_TEXT_AREAS);
  PrintInArea(MAX_TEXT_AREAS, "%s", "x");
}

TEST_F(TextDrawTest, TextFromLineStartsAtALineStart)
{
  const DrawContext narrow{0, 0, 29, 99, gBackSurface};   // 30 pixels: five characters
  const char* text = "AAA BBB CCC";
  EXPECT_EQ(CountTextLines(text, &narrow), 3);
  EXPECT_EQ(TextFromLine(text, 0, &narrow), text);
  EXPECT_EQ(TextFromLine(text, 99, &narrow), text);
  EXPECT_STREQ(TextFromLine(text, 1, &narrow), "BBB CCC");
  EXPECT_STREQ(TextFromLine(text, 2, &narrow), "CCC");
  // A short last line does not pull the start into the line before.
  const char* uneven = "AAAA BBBB C";
  EXPECT_STREQ(TextFromLine(uneven, 2, &narrow), "C");
  EXPECT_STREQ(TextFromLine(uneven, 1, &narrow), "BBBB C");
}

TEST_F(TextDrawTest, MeasuringAndColours)
{
  EXPECT_EQ(MeasureTextWidth("ABC"), 18);
  int width = 0, height = 0, lines = 0;
  MeasureText("AAA BBB", &width, &height, &lines, plat::Rect{0, 0, 30, 1000});
  EXPECT_EQ(width, 18);
  EXPECT_EQ(height, 2 * 14 + 3);
  EXPECT_EQ(lines, 2);
  SetTextColorIndex(14);
  EXPECT_EQ(gTextColor.r, 251);
  SetTextColorIndex(-1);
  EXPECT_EQ(gTextColor.b, 153);
  EXPECT_EQ(GetTextColor16(3), 0xF800);
  EXPECT_EQ(GetTextColor16(99), GetTextColor16(0));
}

TEST_F(TextDrawTest, HintsArePlacedCutAndGivenASlot)
{
  EXPECT_EQ(ShowHint(0, 0, 0, "%s", "help"), 1);
  EXPECT_EQ(int(gHints[0].x), 2);
  EXPECT_EQ(int(gHints[0].y), 2);
  EXPECT_STREQ(gHints[0].text, "help");
  EXPECT_EQ(int(gHints[0].width), 24);
  const std::string longText(400, 'x');
  ShowHint(10, 10, 12, "%s", longText.c_str());   // past the slots: a free one
  EXPECT_TRUE(gHints[1].shown);
  EXPECT_EQ(std::strlen(gHints[1].text), size_t(HINT_TEXT_SIZE - 1));
  HideHint();
  EXPECT_FALSE(gHints[0].shown);
  EXPECT_EQ(ShowHint(0, 0, 0, nullptr), 0);
}

TEST_F(TextDrawTest, CaretBlinksAtMostEvery100Ms)
{
  gCaretOn = 0;
  gCaretTime = plat::TimeMs();
  PrintBlinkingCursor(1, "%s", "AB");
  EXPECT_EQ(gCaretOn, 0);
  EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(86, 2), 5), 0x0000);   // no caret yet
  plat::headless::AdvanceClock(101);
  PrintBlinkingCursor(1, "%s", "AB");
  EXPECT_EQ(gCaretOn, 1);
  EXPECT_EQ(PixelAt(gBackSurface, GlyphColumn(86, 2), 5), WHITE_565);   // "AB|"
  PrintBlinkingCursor(1, "%s", "AB");
  EXPECT_EQ(gCaretOn, 1);
}

}  // namespace

namespace {

TEST(TextOps, MapFileNameIsEditedInsideItsField)
{
  struct Case {
    const char* name;
    bool ok;
    const char* want;
  } cases[] = {
      {"europe.scn", true, "europe.map"},
      {"plain", true, "plain.map"},
      {"a.b.c", true, "a.b.map"},
      {"fifteen_chars_x", true, "fifteen_chars_x.map"},   // 19 characters: just fits
      {"sixteen_chars_xx", false, nullptr},
      {"../escape.scn", false, nullptr},
      {"dir/map.scn", false, nullptr},
      {"c:map.scn", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char field[20] = {};
    std::strncpy(field, c.name, sizeof field - 1);
    char before[20];
    std::memcpy(before, field, sizeof field);
    StartLogCapture();
    EXPECT_EQ(MakeMapFileName(field, sizeof field), c.ok);
    if (c.ok)
      EXPECT_STREQ(field, c.want);
    else
      EXPECT_EQ(std::memcmp(field, before, sizeof field), 0);
    StopLogCapture();
  }
  // A field filled to its end without a terminator is read no further.
  char full[20];
  std::memset(full, 'x', sizeof full);
  EXPECT_FALSE(MakeMapFileName(full, sizeof full));
}

TEST(TextOps, CountsAndResetsTexts)
{
  FreeAllText();
  const char texts[] = "one\ntwo\n\nthree\n";
  ASSERT_EQ(ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(texts), std::strlen(texts)), 3);
  EXPECT_EQ(CountTexts(TEXT_GUI), 3);
  EXPECT_EQ(CountTexts(9), 0);
  EXPECT_EQ(CountTexts(-1), 0);
  ResetUnitNames();
  EXPECT_STREQ(TextOf(TEXT_SCEN_UNITS, 0), "dummy");
  ResetUnitNames();   // replaces, never leaks or doubles
  EXPECT_EQ(CountTexts(TEXT_SCEN_UNITS), 1);
  FreeAllText();
}

}  // namespace
