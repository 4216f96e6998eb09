// text_page_fuzz.cpp -- the text pages the message window shows (a campaign's briefings, a
// scenario's help): the page file as the game reads it, laid out at any width and drawn.
// The page comes back as the file holds it up to its first zero byte; every line lies inside
// the text after the one before, is no wider than the width unless it holds a single
// character after its leading blanks, and only blanks and line ends are left between lines;
// the drawing stays inside its rectangle.
//
// Input: a width byte (the width is 1 + 3 x the byte, in pixels), then the page.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/text.h"
#include "screens/start_menu.h"
#include "shell/shape.h"
#include "shell/text_draw.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/surface_pixels.h"

namespace {

constexpr int MAX_LINES = 1024;
constexpr int CANVAS_WIDTH = 800;
constexpr int CANVAS_HEIGHT = 120;
constexpr int MARGIN = 8;

void SetUpTextPage()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  if (!plat::IsDisplayOpen())
    plat::OpenDisplay(800, 600, 16);
}

bool IsLeftOut(char c)
{
  return c == ' ' || c == '\n' || c == '\r';
}

void CheckLayout(std::string_view page, int width, bool wordBreak)
{
  static plat::TextLine lines[MAX_LINES];
  const int count = plat::LayoutText(page, width, wordBreak, lines, MAX_LINES);
  FuzzCheck(count >= 0, "a negative count of lines");
  if (count > MAX_LINES)
    return;   // not every line was written
  size_t covered = 0;
  for (int k = 0; k < count; ++k) {
    const plat::TextLine& line = lines[k];
    FuzzCheck(line.begin >= covered && line.begin <= line.end && line.end <= page.size(),
              "a line outside the text or before the one above it");
    for (size_t at = covered; at < line.begin && at < page.size(); ++at)
      FuzzCheck(IsLeftOut(page[at]), "a character left out between lines");
    const std::string_view run = page.substr(line.begin, line.end - line.begin);
    FuzzCheck(line.width == plat::TextWidth(run), "a line's width is not its text's");
    FuzzCheck(run.find('\n') == std::string_view::npos && run.find('\r') == std::string_view::npos,
              "a line holds a line end");
    const size_t lead = run.find_first_not_of(' ');
    FuzzCheck(!wordBreak || line.width <= width || (lead != std::string_view::npos && run.size() - lead == 1),
              "a line wider than the width holds more than one character");
    covered = line.end;
  }
  for (size_t at = covered; at < page.size(); ++at)
    FuzzCheck(IsLeftOut(page[at]), "a character left out after the last line");
}

void CheckDrawing(std::string_view page, int width)
{
  std::unique_ptr<plat::Surface> canvas;
  if (plat::CreateSurface(CANVAS_WIDTH, CANVAS_HEIGHT, canvas) != plat::DISPLAY_OK)
    return;
  plat::Rect rect{MARGIN, MARGIN, MARGIN + width, CANVAS_HEIGHT - MARGIN};
  plat::DrawTextOnSurface(canvas.get(), page, rect, plat::TEXT_WORDBREAK, 0xFFFF);
  const std::vector<u16> pixels = ReadPixels(canvas.get());
  bool inside = pixels.size() == size_t(CANVAS_WIDTH) * CANVAS_HEIGHT;
  for (int y = 0; inside && y < CANVAS_HEIGHT; ++y)
    for (int x = 0; inside && x < CANVAS_WIDTH; ++x)
      inside = pixels[size_t(y) * CANVAS_WIDTH + size_t(x)] == 0
               || (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom);
  FuzzCheck(inside, "text drawn outside its rectangle");
}

FuzzResult RunTextPage(const u8* data, size_t size)
{
  ClearFuzzLog();
  if (size == 0)
    return FUZZ_REFUSED;
  const int width = 1 + 3 * data[0];
  PutFuzzFile("SCENZR/fuzzpage.txt", data + 1, size - 1);
  if (!LoadHelpText("fuzzpage.txt"))
    return FUZZ_REFUSED;
  const std::string page(gHelpTextBuffer);
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  FuzzCheck(page == file.substr(0, file.find('\0')), "the page is not the file's text");
  CheckLayout(page, width, true);
  CheckLayout(page, width, false);
  if (width <= CANVAS_WIDTH - 2 * MARGIN)
    CheckDrawing(page, width);
  // The message window's own measure of the page.
  DrawContext context;
  context.x1 = width - 1;
  const int lines = CountTextLines(gHelpTextBuffer, &context);
  // A few lines, as scrolling asks for one at a time: each asks for the whole layout.
  for (const int line : {0, 1, lines / 2, lines - 1, lines, lines + 1}) {
    const char* from = TextFromLine(gHelpTextBuffer, line, &context);
    FuzzCheck(from >= gHelpTextBuffer && from <= gHelpTextBuffer + page.size(), "a line starts outside its page");
  }
  std::free(gHelpTextBuffer);
  gHelpTextBuffer = nullptr;
  return FUZZ_LOADED;
}

// A kit page of the campaign and one of a scenario, at the message window's width.
void TextPageSeeds(FuzzSeeds* out)
{
  for (const char* name : {"SCENZR/c1open.txt", "SCENZR/signaldesc.txt"})
    if (std::vector<u8> page = ReadKitFile(name); !page.empty()) {
      page.insert(page.begin(), u8(400 / 3));
      out->push_back(page);
    }
  const std::string lines = std::string(1, char(60)) + "A  first line,\r\nthen   words that wrap\rand\n\n   indented";
  out->push_back(std::vector<u8>(lines.begin(), lines.end()));
}

const FuzzRegistration gTextPage{{"text_page", SetUpTextPage, RunTextPage, TextPageSeeds}};

}  // namespace
