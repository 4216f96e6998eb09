// campaign_script_fuzz.cpp -- the campaign script compiler: a script with a fault is
// reported with an "ERROR" line and writes nothing (gCampaign and the .cam file stay as
// they were); one without becomes a campaign the loader accepts, written as the .cam file.
#include <string>
#include <vector>

#include "game/campaign.h"
#include "game/campaign_script.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/campaign_fixture.h"

namespace {

std::vector<u8> gOldFile;   // the .cam file every compile would replace

void SetUpCampaignScript()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
  const Campaign old = MakeTestCampaign(2);
  gOldFile = FuzzBytesOf(&old, sizeof old);
}

FuzzResult RunCampaignScript(const u8* data, size_t size)
{
  ClearFuzzLog();
  static Campaign compiled;
  const int faults = CompileCampaignImage(reinterpret_cast<const char*>(data), size, "fuzz", &compiled);
  FuzzCheck(faults >= 0, "a negative count of faults");
  if (faults > 0)
    CheckFuzzRefusalLogged("CompileCampaignImage");
  else
    FuzzCheck(CheckCampaign(compiled, "fuzz"), "a script without a fault compiled to a campaign the loader refuses");
  // The file half, as mkdata compiles the kit: the same verdict, and nothing written after a fault.
  PutFuzzFile("SCENZR/fuzz.txt", data, size);
  PutFuzzFile("SCENZR/fuzz.cam", gOldFile);
  gCampaign = MakeTestCampaign(2);
  const std::vector<u8> before = FuzzBytesOf(&gCampaign, sizeof gCampaign);
  const std::string script = FuzzScratchFolder() + "SCENZR/fuzz.txt";
  const std::string cam = FuzzScratchFolder() + "SCENZR/fuzz.cam";
  ClearFuzzLog();
  const bool written = CompileCampaignScriptFile(script.c_str(), cam.c_str());
  FuzzCheck(written == (faults == 0), "the file and the image of a script are judged apart");
  if (!written) {
    CheckFuzzRefusalLogged("CompileCampaignScriptFile");
    FuzzCheck(FuzzBytesOf(&gCampaign, sizeof gCampaign) == before, "a faulty script changed gCampaign");
    FuzzCheck(ReadFuzzFile("SCENZR/fuzz.cam") == gOldFile, "a faulty script changed the .cam file");
    return FUZZ_REFUSED;
  }
  FuzzCheck(FuzzBytesOf(&gCampaign, sizeof gCampaign) == FuzzBytesOf(&compiled, sizeof compiled),
            "the file and the image of a script compile apart");
  FuzzCheck(ReadFuzzFile("SCENZR/fuzz.cam") == FuzzBytesOf(&compiled, sizeof compiled),
            "the .cam file is not the compiled campaign");
  return FUZZ_LOADED;
}

// The kit's campaign script and the compiler test's, which uses every statement.
void CampaignScriptSeeds(FuzzSeeds* out)
{
  if (std::vector<u8> text = ReadSourceFile("data/campaign/valmarcamp.txt"); !text.empty())
    out->push_back(text);
  const std::string every =
      "start_prestige 800\ngeneric_win_cine Camp_Win.AVI\ngeneric_loss_cine camp_loss.avi\n"
      "description CampDesc\nplayer_nation US\n"
      "begin_campaign b0\n scenario First\n open_cine camp_open.avi\n open_text b0open\n open_voice b0voice\n"
      " prestige_mod 10\n prestige_cap 900\n"
      " victory\n  reward 300\n  victory_cine camp_win.avi\n  victory_text b0win\n  victory_voice b0winv\n"
      "  branch b2 if b1 else b3\n end\n"
      " lost\n  reward 200\n  branch b1\n  branch b3\n  game_over_lost camp_lost.avi\n end\n"
      "end_campaign\n"
      "begin_campaign b1\n scenario second\n brilliant_victory reward 5 game_over_won camp_won.avi end\nend\n"
      "begin_campaign b2 scenario third end\nbegin_campaign b3 scenario fourth end\n";
  out->push_back(std::vector<u8>(every.begin(), every.end()));
}

const FuzzRegistration gCampaignScript{
    {"campaign_script", SetUpCampaignScript, RunCampaignScript, CampaignScriptSeeds}};

}  // namespace
