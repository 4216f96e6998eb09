// campaign_fuzz.cpp -- compiled campaign (.cam) files: an image is refused with gCampaign
// unchanged, or becomes a campaign whose every branch the progression can take lands on a
// block of the campaign or on its end, whose scenarios have paths, and which comes back
// unchanged through the file it is saved as.
#include <string>
#include <vector>

#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/game_files.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/campaign_fixture.h"

namespace {

Campaign gKitCampaign;   // every input is read over it

void SetUpCampaign()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  const std::vector<u8> kit = ReadKitFile("SCENZR/valmarcamp.cam");
  if (!ReadCampaignImage(kit.data(), kit.size(), "kit", &gKitCampaign))
    gKitCampaign = MakeTestCampaign(3);
}

void CheckAcceptedCampaign()
{
  const int count = gCampaign.blockCount;
  FuzzCheck(count >= 1 && count <= CAMPAIGN_MAX_BLOCKS, "a campaign of no or too many blocks");
  BeginCampaignProgress();
  for (int block = 0; block < count; ++block) {
    const CampaignBlock* entry = GetCampaignBlockPtr(block);
    FuzzCheck(entry != nullptr, "a block of the campaign cannot be looked up");
    if (entry == nullptr)
      continue;
    char path[GAME_PATH_SIZE];
    FuzzCheck(MakeScenPath(entry->scenario, path), "a block's scenario has no path");
    for (int result = 0; result < CAMPAIGN_OUTCOMES; ++result) {
      const s16 next = ChooseCampaignBranch(block, result);
      FuzzCheck((next >= 0 && next < count) || next == CAMPAIGN_BLOCK_WON || next == CAMPAIGN_BLOCK_LOST,
                "a branch leads out of the campaign");
    }
  }
  FuzzCheck(GetCampaignBlockPtr(count) == nullptr && GetCampaignBlockPtr(-1) == nullptr,
            "a block past the campaign can be looked up");
}

FuzzResult RunCampaign(const u8* data, size_t size)
{
  ClearFuzzLog();
  gCampaign = gKitCampaign;
  const std::vector<u8> before = FuzzBytesOf(&gCampaign, sizeof gCampaign);
  PutFuzzFile("SCENZR/fuzz.cam", data, size);
  const std::string path = FuzzScratchFolder() + "SCENZR/fuzz.cam";
  if (!LoadCampaignFile(path.c_str())) {
    CheckFuzzRefusalLogged("LoadCampaignFile");
    FuzzCheck(FuzzBytesOf(&gCampaign, sizeof gCampaign) == before, "a refused campaign changed gCampaign");
    return FUZZ_REFUSED;
  }
  FuzzCheck(FuzzBytesOf(&gCampaign, sizeof gCampaign) == std::vector<u8>(data, data + size),
            "an accepted campaign is not the file's image");
  CheckAcceptedCampaign();
  const std::vector<u8> loaded = FuzzBytesOf(&gCampaign, sizeof gCampaign);
  const std::string saved = FuzzScratchFolder() + "SCENZR/saved.cam";
  FuzzCheck(SaveCampaignFile(saved.c_str()), "an accepted campaign cannot be saved");
  gCampaign = gKitCampaign;
  FuzzCheck(LoadCampaignFile(saved.c_str()) && FuzzBytesOf(&gCampaign, sizeof gCampaign) == loaded,
            "a saved campaign does not come back as it was");
  return FUZZ_LOADED;
}

// The kit's campaign and the reader test's small one.
void CampaignSeeds(FuzzSeeds* out)
{
  if (std::vector<u8> kit = ReadKitFile("SCENZR/valmarcamp.cam"); !kit.empty())
    out->push_back(kit);
  const Campaign small = MakeTestCampaign(4);
  out->push_back(FuzzBytesOf(&small, sizeof small));
}

const FuzzRegistration gCampaignTarget{{"campaign", SetUpCampaign, RunCampaign, CampaignSeeds}};

}  // namespace
