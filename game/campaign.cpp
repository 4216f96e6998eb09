// campaign.cpp -- the compiled campaign and its .cam files.
//
// Owns gCampaign. A file is read into a scratch record and checked whole; only a campaign
// that passes replaces gCampaign, so a damaged file never leaves half a campaign behind.
#include "game/campaign.h"

#include <cstring>

#include "game/game_files.h"
#include "platform/debug_log.h"

// Reads, checks and saves the campaign record. Loading runs from file to image buffer to scratch
// record, and the checks work on the scratch copy from the header down through blocks, outcomes
// and branches. The caller's record is written only after all of them pass. Both buffers are
// shared by every load, so loads must not overlap.
Campaign gCampaign;

namespace {

Campaign gCampaignScratch;   // 32 KB: kept off the stack
u8 gCampaignFileImage[CAMPAIGN_FILE_SIZE];

// A name field that becomes a path: terminated inside its 20 bytes, and empty or plain.
bool IsCampaignName(const char (&name)[CAMPAIGN_NAME_SIZE], bool required)
{
  // A field with no zero in its 20 bytes gives a length of 20 and is refused before it is used as
  // a string.
  if (strnlen(name, CAMPAIGN_NAME_SIZE) >= size_t(CAMPAIGN_NAME_SIZE))
    return false;
  if (name[0] == 0)
    return !required;
  return IsPlainFileName(name, CAMPAIGN_NAME_SIZE);
}

// Block 0 is excluded because 0 means none in a branch, so no branch can lead back to the first
// block. With 12 blocks, 1 to 11 pass.
bool IsUsedBlock(int block, int count) { return block >= 1 && block < count; }

// The two end markers, 254 and 255, lie far above the 50-block limit and cannot be mistaken for a
// block.
bool IsJump(int target, int count)
{
  return IsUsedBlock(target, count) || target == CAMPAIGN_BLOCK_WON || target == CAMPAIGN_BLOCK_LOST;
}

bool IsEmptyBranch(const CampaignBranch& branch)
{
  return branch.target == 0 && branch.condition == 0 && branch.alternative == 0;
}

// One outcome's branch list: jumps and conditions inside the campaign, nothing after the end.
bool CheckCampaignBranches(const CampaignBranch (&branches)[CAMPAIGN_BRANCHES], int count)
{
  bool ended = false;
  for (const CampaignBranch& branch : branches) {
    if (IsEmptyBranch(branch)) {
      ended = true;
      continue;
    }
    // A used branch after an empty one is refused. A branch with target 0 but a condition or
    // alternative is not empty, so it fails the jump test. A list with all five branches used
    // needs no empty one.
    if (ended || !IsJump(branch.target, count))
      return false;
    if (branch.condition != 0 && !IsUsedBlock(branch.condition, count))
      return false;
    if (branch.alternative != 0 && !IsJump(branch.alternative, count))
      return false;
  }
  return true;
}

bool CheckCampaignOutcome(const CampaignOutcome& outcome)
{
  return outcome.reward >= 0 && IsCampaignName(outcome.victoryMovie, false)
      && IsCampaignName(outcome.victoryVoice, false) && IsCampaignName(outcome.victoryText, false)
      && IsCampaignName(outcome.gameOverMovie, false);
}

bool CheckCampaignBlock(const CampaignBlock& block, int count)
{
  if (!IsCampaignName(block.scenario, true) || !IsCampaignName(block.openMovie, false)
      || !IsCampaignName(block.openVoice, false) || !IsCampaignName(block.openText, false))
    return false;
  for (int r = 0; r < CAMPAIGN_OUTCOMES; ++r)
    if (!CheckCampaignOutcome(block.outcomes[r]) || !CheckCampaignBranches(block.branches[r], count))
      return false;
  return true;
}

}  // namespace

bool CheckCampaign(const Campaign& campaign, const char* where)
{
  const char* name = where != nullptr ? where : "";
  const int count = campaign.blockCount;
  // The count is checked before anything else, because it bounds the block loop below and every
  // jump test.
  if (count < 1 || count > CAMPAIGN_MAX_BLOCKS || campaign.startPrestige < 0) {
    DebugPrint("ERROR : campaign %s has %d blocks, start prestige %d \n", name, count, campaign.startPrestige);
    return false;
  }
  if (campaign.playerNation < 1 || campaign.playerNation > 20 || !IsCampaignName(campaign.descriptionName, true)
      || !IsCampaignName(campaign.winMovie, false) || !IsCampaignName(campaign.lossMovie, false)) {
    DebugPrint("ERROR : campaign %s player nation %d or a name is damaged \n", name, campaign.playerNation);
    return false;
  }
  for (int b = 0; b < count; ++b) {
    if (!CheckCampaignBlock(campaign.blocks[b], count)) {
      DebugPrint("ERROR : campaign %s block %d is damaged \n", name, b);
      return false;
    }
  }
  return true;
}

bool ReadCampaignImage(const u8* image, size_t size, const char* where, Campaign* out)
{
  if (image == nullptr || out == nullptr || size != size_t(CAMPAIGN_FILE_SIZE)) {
    DebugPrint("ERROR : LoadCampaignFile %s holds %zu bytes, a campaign %d \n", where != nullptr ? where : "", size,
               CAMPAIGN_FILE_SIZE);
    return false;
  }
  // memcpy must not get overlapping ranges, so the copy is skipped when the image is the scratch
  // record itself; the copy out below follows the same rule.
  if (image != reinterpret_cast<const u8*>(&gCampaignScratch))
    std::memcpy(&gCampaignScratch, image, sizeof gCampaignScratch);
  if (!CheckCampaign(gCampaignScratch, where))
    return false;
  if (out != &gCampaignScratch)
    std::memcpy(out, &gCampaignScratch, sizeof *out);
  return true;
}

bool ReadCampaignFile(const char* path, Campaign* out)
{
  if (path == nullptr || out == nullptr)
    return false;
  // Starting at -1 makes a load that leaves the size unset count as a failure. Zero or any other
  // wrong size goes on to ReadCampaignImage, which refuses it.
  s64 size = -1;
  const u8* read = LoadGameFile(path, FOLDER_FULL_PATH, &size, gCampaignFileImage, sizeof gCampaignFileImage);
  if (size < 0) {
    DebugPrint("could not load %s scenario file \n", path);
    return false;
  }
  return ReadCampaignImage(read, size_t(size), path, out);
}

bool LoadCampaignFile(const char* path) { return ReadCampaignFile(path, &gCampaign); }

bool SaveCampaignFile(const char* path)
{
  // The record is written as its raw bytes, so its packed layout is the file format and changing a
  // field changes the files.
  return path != nullptr && SaveGameFile(path, &gCampaign, sizeof gCampaign);
}

const CampaignBlock* GetCampaignBlockPtr(int block)
{
  // Before the first load blockCount is 0, so every index gives null. The second upper limit keeps
  // the index inside the array whatever blockCount holds.
  if (block < 0 || block >= gCampaign.blockCount || block >= CAMPAIGN_MAX_BLOCKS)
    return nullptr;
  return &gCampaign.blocks[block];
}
