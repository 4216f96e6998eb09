// campaign_files.cpp -- .cam files and their text pages from the kit's campaign scripts.
#include "tools/mkdata/campaign_files.h"

#include <string>
#include <vector>

#include "game/campaign.h"
#include "game/campaign_script.h"
#include "platform/files.h"
#include "platform/debug_log.h"
#include "tools/mkdata/kit_source.h"

namespace {

// Fills the scenario folder with the campaign text pages, then compiles each campaign script and
// looks up the files that the result names. The pages must be copied before the scripts are
// handled, because the check expects descriptions and text pages in that same folder. Compiler and
// check meet in the global gCampaign, which is cleared after the last campaign. A fault ends the
// step at once and leaves the files written so far.
bool CopyCampaignPages(const std::string& pagesFolder, const std::string& scenFolder)
{
  for (const std::string& page : ListKitSources(pagesFolder)) {
    std::string text;
    if (!ReadKitFile(pagesFolder + page + ".txt", text) || !WriteKitFile(scenFolder + page + ".txt", text))
      return false;
  }
  return true;
}

// name (empty: nothing to find) with extension as the game reads it, in folder.
bool HasKitFile(const std::string& folder, const char* name, const char* extension, const std::string& campaign)
{
  if (name[0] == 0)
    return true;
  std::string file = name;
  // The extension is replaced, or added when there is no dot: with ".txt", both "intro.scn" and
  // "intro" become "intro.txt".
  if (extension != nullptr)
    file = file.substr(0, file.rfind('.')) + extension;
  // An empty file counts as missing too.
  if (plat::GetFileSize((folder + file).c_str()) > 0)
    return true;
  DebugPrint("ERROR : campaign %s names %s, which the kit does not hold in %s \n", campaign.c_str(), file.c_str(),
             folder.c_str());
  return false;
}

// Every file a compiled campaign names is in the program folder.
bool CheckCampaignFiles(const Campaign& c, const std::string& program, const std::string& name)
{
  const std::string scen = program + "/SCENZR/", cine = program + "/cine/", wav = program + "/WAVN/";
  bool ok = HasKitFile(scen, c.descriptionName, ".txt", name) && HasKitFile(cine, c.winMovie, nullptr, name)
         && HasKitFile(cine, c.lossMovie, nullptr, name);
  for (int b = 0; b < c.blockCount && b < CAMPAIGN_MAX_BLOCKS; ++b) {
    const CampaignBlock& block = c.blocks[b];
    // ok stands last so that every block is still checked after an earlier fault; within one chain
    // the first missing file hides the rest.
    ok = HasKitFile(scen, block.scenario, nullptr, name) && HasKitFile(cine, block.openMovie, nullptr, name)
      && HasKitFile(scen, block.openText, ".txt", name) && HasKitFile(wav, block.openVoice, nullptr, name) && ok;
    for (const CampaignOutcome& outcome : block.outcomes)
      ok = HasKitFile(cine, outcome.victoryMovie, nullptr, name) && HasKitFile(scen, outcome.victoryText, ".txt", name)
        && HasKitFile(wav, outcome.victoryVoice, nullptr, name) && HasKitFile(cine, outcome.gameOverMovie, nullptr, name)
        && ok;
  }
  return ok;
}

}  // namespace

bool WriteKitCampaigns(const char* dataFolder, const char* programFolder)
{
  const std::string source = std::string(dataFolder) + "/campaign/";
  const std::string scenFolder = std::string(programFolder) + "/SCENZR/";
  if (!CopyCampaignPages(source + "pages/", scenFolder))
    return false;
  const std::vector<std::string> names = ListKitSources(source);
  for (const std::string& name : names) {
    const std::string cam = scenFolder + name + ".cam";
    // The 4 is for ".cam": a name of 20 characters makes 24 and passes, one of 21 makes 25 and is
    // refused.
    if (name.size() + 4 >= 25) {
      DebugPrint("ERROR : campaign %s: a campaign file name has at most 24 characters \n", name.c_str());
      return false;
    }
    if (!CompileCampaignScriptFile((source + name + ".txt").c_str(), cam.c_str())
        || !CheckCampaignFiles(gCampaign, programFolder, name))
      return false;
  }
  gCampaign = Campaign{};
  DebugPrint("mkdata : %zu campaigns \n", names.size());
  // A kit without any campaign script fails the step.
  return !names.empty();
}
