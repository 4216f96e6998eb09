// Tests of text layout and drawing (fixed font for exact numbers, the TrueType face for real
// pixels), lines, and CP1252.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/headless/harness.h"
#include "platform/text.h"
#include "tests/support/surface_pixels.h"

using namespace plat;

namespace {

constexpr u16 BACKGROUND = 0x1234;
constexpr u16 INK = 0xF800;

struct TextFixture : ::testing::Test {
  void SetUp() override
  {
    headless::Reset();
    CloseDisplay();
    ASSERT_EQ(OpenDisplay(800, 600, 16), DISPLAY_OK);
    OpenGameFont(true);
  }
  void TearDown() override
  {
    CloseGameFont();
    CloseDisplay();
  }
  std::unique_ptr<Surface> MakeCanvas(s32 w, s32 h)
  {
    std::unique_ptr<Surface> surface;
    EXPECT_EQ(CreateSurface(w, h, surface), DISPLAY_OK);
    EXPECT_EQ(surface->Fill(nullptr, BACKGROUND), DISPLAY_OK);
    return surface;
  }
};

// What the fixed font should leave: the background with the given ink blocks, clipped.
std::vector<u16> ExpectedBlocks(s32 w, s32 h, const std::vector<std::pair<s32, s32>>& glyphOrigins, const Rect& clip)
{
  std::vector<u16> out(static_cast<size_t>(w) * h, BACKGROUND);
  for (auto [gx, gy] : glyphOrigins)
    for (s32 y = gy + 3; y < gy + 11; ++y)
      for (s32 x = gx + 1; x < gx + 5; ++x)
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom && x >= 0 && x < w && y >= 0
            && y < h)
          out[y * w + x] = INK;
  return out;
}

std::vector<std::string> LaidOut(std::string_view text, int width, bool wordBreak, std::vector<int>* widths = nullptr)
{
  TextLine lines[16];
  const int count = LayoutText(text, width, wordBreak, lines, 16);
  std::vector<std::string> out;
  for (int i = 0; i < count && i < 16; ++i) {
    out.emplace_back(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    if (widths != nullptr)
      widths->push_back(lines[i].width);
  }
  return out;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(TextFixture, FixedFontLayoutTable)
{
  struct Case {
    const char* text;
    int width;
    bool wordBreak;
    Lines expected;
  };
  const Case cases[] = {
      {"", 100, true, {}},
      {"aaa bbb ccc", 42, true, {"aaa bbb", "ccc"}},        // 7 characters fit exactly
      {"aaa bbb ccc", 41, true, {"aaa", "bbb", "ccc"}},     // one pixel short
      {"aaa    bbb", 30, true, {"aaa", "bbb"}},             // the spaces at a break vanish
      {"  lead in", 100, true, {"  lead in"}},              // leading spaces are kept
      {"abcdefghij", 24, true, {"abcd", "efgh", "ij"}},     // a long word is cut
      {"ab cdefghij", 24, true, {"ab", "cdef", "ghij"}},    // ... on a line of its own
      {"abc", 0, true, {"a", "b", "c"}},                    // at least one character a line
      {"ab\ncd", 100, false, {"ab", "cd"}},
      {"ab\r\ncd", 100, false, {"ab", "cd"}},              // one break, not two
      {"ab\rcd", 100, true, {"ab", "cd"}},
      {"a\n\nb", 100, true, {"a", "", "b"}},
      {"abc\n", 100, true, {"abc"}},                        // a closing break adds no line
      {"aaa bbb ccc", 12, false, {"aaa bbb ccc"}},          // no word break: one line however wide
      {"aa bb\ncc dd ee", 30, true, {"aa bb", "cc dd", "ee"}},
      {"   ", 100, true, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" width " << c.width);
    EXPECT_EQ(LaidOut(c.text, c.width, c.wordBreak), c.expected);
  }
  std::vector<int> widths;
  LaidOut("  lead in\nx", 100, true, &widths);
  EXPECT_EQ(widths, (std::vector<int>{54, 6}));
  EXPECT_EQ(TextWidth("abc\tde"), 30);   // a tab is 0 wide
  TextLine one[1];
  EXPECT_EQ(LayoutText("a\nb\nc", 100, false, one, 1), 3);   // counts past the array it fills
  EXPECT_EQ(one[0].end, 1u);
}

TEST_F(TextFixture, AlignsLinesAndReturnsTheHeight)
{
  struct Case {
    u32 format;
    s32 firstX;   // where the first line's glyphs start
  };
  // "ab" is 12 wide in the rectangle (10, 5)-(70, 40): left 10, centred 10 + 24, right 70 - 12.
  const Case cases[] = {{TEXT_LEFT, 10}, {TEXT_CENTRE, 34}, {TEXT_RIGHT, 58}};
  for (const Case& c : cases) {
    auto canvas = MakeCanvas(80, 50);
    Rect rect{10, 5, 70, 40};
    EXPECT_EQ(DrawTextOnSurface(canvas.get(), "ab\nc", rect, c.format, INK), 28);
    const s32 secondX = c.format == TEXT_LEFT ? 10 : c.format == TEXT_CENTRE ? 37 : 64;
    EXPECT_EQ(ReadPixels(canvas.get()),
              ExpectedBlocks(80, 50, {{c.firstX, 5}, {c.firstX + 6, 5}, {secondX, 19}}, rect))
        << "format " << c.format;
  }
}

TEST_F(TextFixture, ClipsToTheRectangleAndTheSurface)
{
  auto canvas = MakeCanvas(30, 30);
  // The second glyph straddles the right edge; the second line the bottom edge.
  Rect rect{0, 0, 9, 20};
  DrawTextOnSurface(canvas.get(), "ab\ncd", rect, TEXT_LEFT, INK);
  EXPECT_EQ(ReadPixels(canvas.get()), ExpectedBlocks(30, 30, {{0, 0}, {6, 0}, {0, 14}, {6, 14}}, rect));

  // A rectangle reaching past every edge of the surface draws only what lies on it.
  auto small = MakeCanvas(10, 10);
  Rect wide{-4, -6, 40, 40};
  DrawTextOnSurface(small.get(), "abc", wide, TEXT_LEFT, INK);
  EXPECT_EQ(ReadPixels(small.get()), ExpectedBlocks(10, 10, {{-4, -6}, {2, -6}, {8, -6}}, Rect{0, 0, 10, 10}));

  auto far = MakeCanvas(10, 10);
  Rect outside{50, 50, 90, 90};
  EXPECT_EQ(DrawTextOnSurface(far.get(), "abc", outside, TEXT_LEFT, INK), 14);
  EXPECT_EQ(ReadPixels(far.get()), std::vector<u16>(100, BACKGROUND));
}

TEST_F(TextFixture, MeasuresWithoutDrawingAndDrawsNothingOnALockedSurface)
{
  auto canvas = MakeCanvas(100, 60);
  Rect rect{5, 7, 47, 100};   // 42 wide: seven characters a line
  EXPECT_EQ(DrawTextOnSurface(canvas.get(), "aaa bbb ccc", rect, TEXT_WORDBREAK | TEXT_MEASURE, INK), 28);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.right, 5 + 42);
  EXPECT_EQ(rect.bottom, 7 + 28);
  Rect none{0, 0, 50, 50};
  EXPECT_EQ(DrawTextOnSurface(nullptr, "", none, TEXT_MEASURE, INK), 0);
  EXPECT_EQ(none.right, 0);
  EXPECT_EQ(none.bottom, 0);
  EXPECT_EQ(ReadPixels(canvas.get()), std::vector<u16>(6000, BACKGROUND));

  LockedRect locked;
  ASSERT_EQ(canvas->Lock(nullptr, locked), DISPLAY_OK);
  Rect box{0, 0, 100, 60};
  EXPECT_EQ(DrawTextOnSurface(canvas.get(), "abc", box, TEXT_LEFT, INK), 0);
  ASSERT_EQ(canvas->Unlock(), DISPLAY_OK);
  EXPECT_EQ(ReadPixels(canvas.get()), std::vector<u16>(6000, BACKGROUND));
}

TEST_F(TextFixture, TrueTypeGlyphsPaintOnlyTheInkInsideTheirRectangle)
{
  EXPECT_FALSE(OpenGameFont(false));   // the fixed font stays until closed
  EXPECT_TRUE(IsFixedFont());
  CloseGameFont();
  ASSERT_TRUE(OpenGameFont(false)) << "Liberation Sans should be installed";
  EXPECT_FALSE(IsFixedFont());
  EXPECT_EQ(TextWidth("AV"), TextWidth("A") + TextWidth("V"));   // no kerning
  EXPECT_GT(TextWidth("Hello"), TextWidth("Hell"));

  auto canvas = MakeCanvas(120, 40);
  Rect rect{10, 10, 100, 24};
  EXPECT_EQ(DrawTextOnSurface(canvas.get(), "Hello \x80", rect, TEXT_LEFT, INK), 14);
  const std::vector<u16> pixels = ReadPixels(canvas.get());
  int inked = 0, top = 40, bottom = -1, right = -1;
  for (s32 y = 0; y < 40; ++y)
    for (s32 x = 0; x < 120; ++x) {
      const u16 p = pixels[y * 120 + x];
      ASSERT_TRUE(p == BACKGROUND || p == INK) << "blended pixel at " << x << "," << y;
      if (p != INK)
        continue;
      ASSERT_TRUE(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) << x << "," << y;
      ++inked;
      top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
    }
  EXPECT_GT(inked, 40);
  EXPECT_GE(bottom - top, 7);   // capitals stand most of the line box high
  EXPECT_GT(right, 10 + TextWidth("Hello "));   // the euro sign was drawn too

  // Cut off at the rectangle's right edge, nothing beyond it.
  auto narrow = MakeCanvas(120, 40);
  Rect cut{10, 10, 20, 24};
  DrawTextOnSurface(narrow.get(), "WWWW", cut, TEXT_LEFT, INK);
  const std::vector<u16> clipped = ReadPixels(narrow.get());
  int inside = 0;
  for (s32 y = 0; y < 40; ++y)
    for (s32 x = 0; x < 120; ++x)
      if (clipped[y * 120 + x] == INK) {
        ++inside;
        EXPECT_TRUE(x >= 10 && x < 20) << x;
      }
  EXPECT_GT(inside, 0);
}

TEST_F(TextFixture, LinesExcludeTheirEndPointAndClipToTheSurface)
{
  struct Case {
    s32 x0, y0, x1, y1;
    std::vector<std::pair<s32, s32>> expected;
  };
  const Case cases[] = {
      {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {4, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {1, 0, 2, 4, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
      {2, 2, 2, 2, {}},                                      // nothing from a point to itself
      {-44, 2, 10, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},   // starts off the left edge
      {-5, -5, -1, 40, {}},                                  // wholly off the surface
      {3, -2, 3, 9, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
    auto canvas = MakeCanvas(6, 6);
    EXPECT_TRUE(DrawLineOnSurface(canvas.get(), c.x0, c.y0, c.x1, c.y1, INK));
    std::vector<u16> expected(36, BACKGROUND);
    for (auto [x, y] : c.expected)
      expected[y * 6 + x] = INK;
    EXPECT_EQ(ReadPixels(canvas.get()), expected);
  }
  auto canvas = MakeCanvas(6, 6);
  LockedRect locked;
  ASSERT_EQ(canvas->Lock(nullptr, locked), DISPLAY_OK);
  EXPECT_FALSE(DrawLineOnSurface(canvas.get(), 0, 0, 5, 5, INK));
  canvas->Unlock();
  EXPECT_FALSE(DrawLineOnSurface(nullptr, 0, 0, 5, 5, INK));
}

TEST(Cp1252, MapsTheHighBlockBothWays)
{
  const u32 high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(UnicodeFromCp1252(static_cast<u8>(0x80 + i)), high[i]) << std::hex << 0x80 + i;
  EXPECT_EQ(UnicodeFromCp1252('A'), u32{'A'});
  EXPECT_EQ(UnicodeFromCp1252(0xE9), 0xE9u);

  char utf8[16];
  EXPECT_TRUE(Utf8FromCp1252("\x80\x9F\xE9" "A", utf8, sizeof utf8));
  EXPECT_STREQ(utf8, "\xE2\x82\xAC\xC5\xB8\xC3\xA9" "A");   // euro, Y diaeresis, e acute
  char back[16];
  EXPECT_TRUE(Cp1252FromUtf8(utf8, back, sizeof back));
  EXPECT_STREQ(back, "\x80\x9F\xE9" "A");

  // Every assigned byte survives the round trip.
  std::string all;
  for (int c = 1; c < 256; ++c)
    if (UnicodeFromCp1252(static_cast<u8>(c)) != 0)
      all.push_back(static_cast<char>(c));
  EXPECT_EQ(all.size(), 250u);
  std::vector<char> wide(all.size() * 3 + 1), narrow(all.size() + 1);
  EXPECT_TRUE(Utf8FromCp1252(all, wide.data(), wide.size()));
  EXPECT_TRUE(Cp1252FromUtf8(wide.data(), narrow.data(), narrow.size()));
  EXPECT_EQ(std::string(narrow.data()), all);
}

TEST(Cp1252, DropsWhatItCannotConvertAndNeverOverruns)
{
  char out[16];
  EXPECT_FALSE(Utf8FromCp1252("a\x81" "b", out, sizeof out));   // unassigned byte
  EXPECT_STREQ(out, "ab");
  struct Case {
    const char* utf8;
    const char* expected;
  };
  const Case cases[] = {
      {"x\xE2\x98\xBAy", "xy"},      // a smiley has no CP1252 byte
      {"x\xC2\x85y", "xy"},          // a C1 control is not the byte 0x85 (an ellipsis)
      {"x\xC3", "x"},                // cut short
      {"x\xC0\xAFy", "xy"},          // overlong slash
      {"x\xED\xA0\x80y", "xy"},      // a surrogate
      {"\xFF" "z", "z"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Cp1252FromUtf8(c.utf8, out, sizeof out)) << c.utf8;
    EXPECT_STREQ(out, c.expected);
  }
  char tiny[3];
  EXPECT_FALSE(Utf8FromCp1252("\xE9\xE9", tiny, sizeof tiny));   // room for one character only
  EXPECT_STREQ(tiny, "\xC3\xA9");
  EXPECT_FALSE(Cp1252FromUtf8("abcd", tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "ab");
}

TEST(Cp1252, CharacterClassesCoverEveryPrintableByteOnce)
{
  for (int i = 0; i < 256; ++i) {
    const u8 c = static_cast<u8>(i);
    const int classes = IsAlpha1252(c) + IsDigit1252(c) + IsPunct1252(c) + (c == ' ' || c == 0xA0);
    EXPECT_EQ(classes, IsPrint1252(c) ? 1 : 0) << std::hex << i;
  }
  for (u8 c : {u8{'a'}, u8{'Z'}, u8{0x8A}, u8{0x9F}, u8{0xC0}, u8{0xE9}, u8{0xFF}, u8{0xDF}})
    EXPECT_TRUE(IsAlpha1252(c)) << std::hex << int(c);
  for (u8 c : {u8{'!'}, u8{0x80}, u8{0x85}, u8{0xD7}, u8{0xF7}, u8{0xB2}, u8{0xA9}})
    EXPECT_TRUE(IsPunct1252(c)) << std::hex << int(c);
  EXPECT_TRUE(IsDigit1252('7'));
  EXPECT_FALSE(IsDigit1252(0xB2));   // a superscript is no digit to the parsers
  for (u8 c : {u8{' '}, u8{'\t'}, u8{'\n'}, u8{'\r'}, u8{0xA0}})
    EXPECT_TRUE(IsSpace1252(c));
  for (u8 c : {u8{0x00}, u8{0x1F}, u8{0x7F}, u8{0x81}, u8{0x8D}, u8{0x8F}, u8{0x90}, u8{0x9D}})
    EXPECT_FALSE(IsPrint1252(c)) << std::hex << int(c);
}
