// settings_fuzz.cpp -- the settings file: a file is refused whole (the defaults stay), or
// taken as it stands with both volumes 0-100.
#include <vector>

#include "shell/app_state.h"
#include "shell/settings.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void SetUpSettings()
{
  ClearFuzzLog();
  UseFuzzProgramFolder();
}

FuzzResult RunSettings(const u8* data, size_t size)
{
  ClearFuzzLog();
  PutFuzzFile(SETTINGS_FILE_NAME, data, size);
  Settings defaults;
  SetDefaultSettings(&defaults);
  if (LoadSettings() == 0) {
    CheckFuzzRefusalLogged("LoadSettings");
    FuzzCheck(FuzzBytesOf(&gSettings, sizeof gSettings) == FuzzBytesOf(&defaults, sizeof defaults),
              "a refused settings file left more than the defaults");
    return FUZZ_REFUSED;
  }
  FuzzCheck(size == sizeof(Settings) && FuzzBytesOf(&gSettings, sizeof gSettings) == std::vector<u8>(data, data + size),
            "the settings taken are not the file's");
  FuzzCheck(gSettings.musicVolume >= 0 && gSettings.musicVolume <= 100 && gSettings.effectsVolume >= 0
                && gSettings.effectsVolume <= 100, "a volume outside 0-100");
  return FUZZ_LOADED;
}

// The file as the game writes it, from the defaults and from changed settings.
void SettingsSeeds(FuzzSeeds* out)
{
  Settings settings;
  SetDefaultSettings(&settings);
  out->push_back(FuzzBytesOf(&settings, sizeof settings));
  settings.musicVolume = 40;
  settings.effectsVolume = 75;
  settings.showHexGrid = 1;
  settings.showBriefingTip = 0;
  out->push_back(FuzzBytesOf(&settings, sizeof settings));
}

const FuzzRegistration gSettingsTarget{{"settings", SetUpSettings, RunSettings, SettingsSeeds}};

}  // namespace
