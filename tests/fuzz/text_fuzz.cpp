// text_fuzz.cpp -- text files: any bytes make at most 1000 texts, each a run of 1-255 text
// characters; a scenario's texts come back the same through the files the editor writes;
// a text printed as a format prints whatever conversions it holds without reading an
// argument that is not there; a title and a campaign description are texts too.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/text_table.h"
#include "screens/screen_text.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr int TEXTS_FORMATTED = 64;

void SetUpText()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
}

std::vector<std::string> SlotTexts(int slot)
{
  std::vector<std::string> texts;
  for (int i = 0; i < TEXTS_PER_SLOT; ++i)
    texts.push_back(gTextTable[slot][i] != nullptr ? gTextTable[slot][i] : "");
  return texts;
}

FuzzResult RunText(const u8* data, size_t size)
{
  ClearFuzzLog();
  const std::vector<u8> image(data, data + size);
  const int count = ReadTextImage(TEXT_MISC, image.data(), image.size());
  FuzzCheck(count >= 0 && count <= TEXTS_PER_SLOT, "a text count outside the slot");
  CheckFuzzTextSlot(TEXT_MISC, count);
  char out[128];
  for (int i = 0; i < count && i < TEXTS_FORMATTED; ++i) {
    FormatText(out, sizeof out, TEXT_MISC, i, "ds", 7, "name");
    FormatText(out, sizeof out, TEXT_MISC, i, "");
    FuzzCheck(std::strlen(out) < sizeof out, "a formatted text past its buffer");
  }
  // The scenario's texts: through the _m and _u files and back.
  const std::string scenario = FuzzScratchFolder() + "USERZR/text.scn";
  PutFuzzFile("USERZR/text_m.txt", image);
  PutFuzzFile("USERZR/text_u.txt", image);
  FuzzCheck(LoadScenarioText(scenario.c_str()), "a scenario's texts do not load");
  CheckFuzzTextSlot(TEXT_SCENARIO, -1);
  const std::vector<std::string> loaded = SlotTexts(TEXT_SCENARIO);
  FuzzCheck(SaveScenarioText(scenario.c_str()), "a scenario's texts cannot be saved");
  FuzzCheck(LoadScenarioText(scenario.c_str()), "saved scenario texts do not load");
  const std::vector<std::string> again = SlotTexts(TEXT_SCENARIO);
  bool same = true;
  for (int i = 0; i < TEXTS_PER_SLOT && same; ++i)
    same = loaded[i] == again[i] || (loaded[i].empty() && again[i] == "-");
  FuzzCheck(same, "a scenario text changed through its files");
  char title[32];
  if (LoadScenarioTitle(scenario.c_str(), title, sizeof title))
    FuzzCheck(std::strlen(title) < sizeof title, "a title past its buffer");
  // A campaign description: a title run and the body after it.
  PutFuzzFile("USERZR/text.txt", image);
  const std::string campaign = FuzzScratchFolder() + "USERZR/text.cam";
  if (LoadCampaignText(campaign.c_str()) && gCampaignTitle != nullptr)
    FuzzCheck(std::strlen(gCampaignTitle) <= size_t(MAX_TEXT_RUN), "a campaign title longer than a text");
  if (gCampaignBody != nullptr)
    FuzzCheck(std::strlen(gCampaignBody) <= size, "a campaign body longer than its file");
  std::free(gCampaignTitle);
  std::free(gCampaignBody);
  gCampaignTitle = gCampaignBody = nullptr;
  return FUZZ_LOADED;
}

// The kit's text files in the three languages, and a scenario's two files.
void TextSeeds(FuzzSeeds* out)
{
  for (const char* name : {"ZRGui.txt", "ZRGui.deu", "ZRGui.fra", "ZRMisc.txt", "ZRNAME.txt", "ZRTips.fra",
                           "ZRequip.txt", "SCENZR/valmar_m.txt", "SCENZR/signal_u.deu", "SCENZR/signaldesc.txt"})
    if (std::vector<u8> text = ReadKitFile(name); !text.empty())
      out->push_back(text);
}

const FuzzRegistration gText{{"text", SetUpText, RunText, TextSeeds}};

}  // namespace
