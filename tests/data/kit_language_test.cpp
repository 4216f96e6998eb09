// kit_language_test.cpp -- the kit in each of its languages, read back through the game's
// loaders: every text file is there in German and French, in CP1252; every text English has,
// the campaign's description and pages included, the other languages have; format texts keep
// their conversions; every text fits the places on the screens that draw it; lang.cfg gives
// the whole game, the campaign included, in its language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "editor/scenario_dialogs.h"
#include "game/campaign.h"
#include "game/campaign_progress.h"
#include "game/dossier.h"
#include "game/equipment.h"
#include "game/equipment_import.h"
#include "game/game_files.h"
#include "game/scenario.h"
#include "game/text_table.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/text.h"
#include "screens/campaign_select.h"
#include "screens/scenario_select.h"
#include "screens/start_menu.h"
#include "shell/dialog.h"
#include "shell/game_mode.h"
#include "shell/message_window.h"
#include "shell/text_draw.h"
#include "tests/data/kit_folder.h"

namespace {

struct Language {
  s32 id;
  const char* name;
  const char* extension;
};
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

const Language kLanguages[] = {
    {LANGUAGE_ENGLISH, "English", ".txt"},
    {LANGUAGE_GERMAN, "German", ".deu"},
    {LANGUAGE_FRENCH, "French", ".fra"},
};

const int kGlobalSlots[] = {TEXT_EQUIPMENT, TEXT_GUI, TEXT_NAMES, TEXT_MISC, TEXT_TIPS};
const char* const kGlobalFiles[TEXT_SLOTS] = {"ZRequip", "", "ZRGui", "ZRNAME", "ZRMisc", "", "", "", "ZRTips"};

// One language's texts as the game's loaders read them.
struct LanguageTexts {
  std::vector<std::string> slot[TEXT_SLOTS];
  int tips = 0;
  struct Scenario {
    std::vector<std::string> texts;   // slot 5: the title, then the hex names
    std::vector<std::string> units;   // slot 7
    std::string description;
  };
  std::map<std::string, Scenario> scenarios;   // by file name
  struct CampaignTexts {
    std::string title, body;          // the campaign list's title and description
    std::vector<std::string> pages;       // the names of its text pages, in block order
    std::vector<std::string> scenarios;   // its blocks' scenario files
    int nation = 0;                       // the player's, whose new equipment it shows
  };
  std::map<std::string, CampaignTexts> campaigns;   // by .cam file name
  std::map<std::string, std::string> pages;          // the text pages, by name
  const std::string& Gui(int id) const { return slot[TEXT_GUI][size_t(id)]; }
};

std::vector<std::string> CopySlot(int slot)
{
  std::vector<std::string> texts;
  for (int index = 0; index < TEXTS_PER_SLOT; ++index)
    texts.push_back(TextOf(slot, index));
  while (!texts.empty() && texts.back().empty())
    texts.pop_back();
  return texts;
}

std::vector<std::string> KitFilesOf(const char* pattern)
{
  std::vector<std::string> names;
  plat::ListFolder((KitProgramFolder() + "SCENZR").c_str(), pattern, [](const char* name, bool folder, void* user) {
    if (!folder)
      static_cast<std::vector<std::string>*>(user)->push_back(name);
    return true;
  }, &names);
  return names;
}

std::vector<std::string> KitScenarioFiles() { return KitFilesOf("*.scn"); }

// The description and the pages a campaign names, read as the campaign screen and the
// campaign's briefings read them.
void LoadCampaignTexts(const std::string& file, LanguageTexts& texts)
{
  static Campaign campaign;   // 32 KB: kept off the stack
  const std::string path = KitProgramFolder() + "SCENZR/" + file;
  ASSERT_TRUE(ReadCampaignFile(path.c_str(), &campaign)) << path;
  LanguageTexts::CampaignTexts& entry = texts.campaigns[file];
  entry.nation = campaign.playerNation;
  char description[GAME_PATH_SIZE];
  ASSERT_TRUE(MakeScenPath(campaign.descriptionName, description));
  EXPECT_TRUE(LoadCampaignText(description)) << description;
  entry.title = gCampaignTitle != nullptr ? gCampaignTitle : "";
  entry.body = gCampaignBody != nullptr ? gCampaignBody : "";
  std::free(gCampaignTitle);
  std::free(gCampaignBody);
  gCampaignTitle = gCampaignBody = nullptr;
  for (int b = 0; b < campaign.blockCount; ++b) {
    entry.scenarios.push_back(campaign.blocks[b].scenario);
    std::vector<const char*> names = {campaign.blocks[b].openText};
    for (const CampaignOutcome& outcome : campaign.blocks[b].outcomes)
      names.push_back(outcome.victoryText);
    for (const char* name : names) {
      if (name[0] == 0 || texts.pages.count(name) != 0)
        continue;
      EXPECT_TRUE(LoadHelpText(name)) << file << " names the page " << name;
      texts.pages[name] = gHelpTextBuffer != nullptr ? gHelpTextBuffer : "";
      entry.pages.push_back(name);
      std::free(gHelpTextBuffer);
      gHelpTextBuffer = nullptr;
    }
  }
}

const LanguageTexts& TextsIn(s32 language)
{
  static std::map<s32, LanguageTexts> loaded;
  const auto found = loaded.find(language);
  if (found != loaded.end())
    return found->second;
  LanguageTexts& texts = loaded[language];
  gLanguageId = language;
  EXPECT_TRUE(InitGlobalText());
  for (const int slot : kGlobalSlots)
    texts.slot[slot] = CopySlot(slot);
  texts.slot[TEXT_GUI].resize(TEXTS_PER_SLOT);   // ids past the last text read as ""
  texts.tips = gTipCount;
  for (const std::string& file : KitScenarioFiles()) {
    const std::string path = KitProgramFolder() + "SCENZR/" + file;
    LanguageTexts::Scenario& scenario = texts.scenarios[file];
    EXPECT_TRUE(LoadScenarioText(path.c_str())) << path;
    scenario.texts = CopySlot(TEXT_SCENARIO);
    scenario.units = CopySlot(TEXT_SCEN_UNITS);
    char* description = LoadScenarioDescription(path.c_str(), nullptr);
    EXPECT_NE(description, nullptr) << path;
    scenario.description = description != nullptr ? description : "";
    std::free(description);
  }
  for (const std::string& file : KitFilesOf("*.cam"))
    LoadCampaignTexts(file, texts);
  FreeAllText();
  gLanguageId = LANGUAGE_ENGLISH;
  return texts;
}

std::string ReadWhole(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

bool IsMissing(const std::string& text) { return text.empty() || text == "-"; }

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \r") == std::string::npos; }

// A page or description in another language: a line for each English line, blank where it
// is blank, and not the English text again.
::testing::AssertionResult SameLinesTranslated(const std::string& translated, const std::string& english,
                                               const std::string& what)
{
  const std::vector<std::string> lines = Lines(translated), from = Lines(english);
  if (translated == english)
    return ::testing::AssertionFailure() << what << " is the English text";
  if (lines.size() != from.size())
    return ::testing::AssertionFailure() << what << " has " << lines.size() << " lines, English " << from.size();
  for (size_t n = 0; n < lines.size(); ++n)
    if (IsBlank(lines[n]) != IsBlank(from[n]) || lines[n] == "-")
      return ::testing::AssertionFailure() << what << " line " << n + 1 << ": \"" << lines[n] << "\" for \"" << from[n]
                                           << "\"";
  return ::testing::AssertionSuccess();
}

// The text as printf makes it of a format the screens pass these arguments; the format
// as it stands when its conversions do not match.
std::string Format(const std::string& format, const char* conversions, ...)
{
  if (KitTextConversions(format.c_str()) != conversions)
    return format;
  char out[TEXT_BUFFER_SIZE];
  va_list args;
  va_start(args, conversions);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vsnprintf(out, sizeof out, format.c_str(), args);
#pragma GCC diagnostic pop
  va_end(args);
  return out;
}

class KitLanguage : public ::testing::TestWithParam<Language> {
protected:
  void SetUp() override
  {
    ASSERT_FALSE(KitProgramFolder().empty()) << "mkdata failed";
    plat::SetProgramFolder(KitProgramFolder().c_str());
    ASSERT_TRUE(InitGamePaths());
    ASSERT_TRUE(LoadEquipmentFile((KitProgramFolder() + "ZRequip.eqp").c_str()));
  }
  void TearDown() override
  {
    ClearEquipmentTable();
    FreeAllText();
    gLanguageId = LANGUAGE_ENGLISH;
    plat::SetProgramFolder(nullptr);
  }
  const LanguageTexts& English() { return TextsIn(LANGUAGE_ENGLISH); }
  const LanguageTexts& Texts() { return TextsIn(GetParam().id); }
  // Where a text comes from, for the failure message.
  std::string FileOf(int slot) { return std::string(kGlobalFiles[slot]) + GetParam().extension; }
};

// The translations: German and French.
class KitTranslation : public KitLanguage {
protected:
  // The program started on the kit with lang.cfg naming the language; the kit's own
  // lang.cfg comes back after the test.
  void StartInTheLanguage()
  {
    const std::string word = GetParam().id == LANGUAGE_GERMAN ? "german\n" : "french\n";
    ASSERT_TRUE(plat::ReplaceFile(ConfigPath().c_str(), word.data(), word.size()));
    started = true;
    StartLogCapture();
    ASSERT_EQ(StartProgramOnKit(), 1);
    EXPECT_EQ(gLanguageId, GetParam().id);
  }
  void TearDown() override
  {
    if (started) {
      gCampaignActive = 0;
      gCampaignBlock = 0;
      StopLogCapture();
      StopProgramOnKit();
      static const char kEnglish[] = "english\n";
      EXPECT_TRUE(plat::ReplaceFile(ConfigPath().c_str(), kEnglish, sizeof kEnglish - 1));
    }
    KitLanguage::TearDown();
  }

private:
  static std::string ConfigPath() { return KitProgramFolder() + "lang.cfg"; }
  bool started = false;
};

// Every text file English has is there in the language, so the game never falls back to
// English; it is CP1252 (no UTF-8 left in it) and uses the language's letters.
TEST_P(KitTranslation, EveryTextFileIsThereInTheLanguageInCp1252)
{
  const Language& language = GetParam();
  std::vector<std::string> files;
  for (const std::string folder : {"", "SCENZR/"}) {
    std::vector<std::string> names;
    plat::ListFolder((KitProgramFolder() + folder).c_str(), "*.txt", [](const char* name, bool isFolder, void* user) {
      if (!isFolder)
        static_cast<std::vector<std::string>*>(user)->push_back(name);
      return true;
    }, &names);
    for (const std::string& name : names)
      if (name != EQUIPMENT_TABLE_FILE)
        files.push_back(folder + name.substr(0, name.size() - 4));
  }
  ASSERT_GE(files.size(), 5u + 3u * KitScenarioFiles().size());
  std::string letters;
  for (const std::string& file : files) {
    const std::string path = KitProgramFolder() + file + language.extension;
    char found[GAME_PATH_SIZE];
    ASSERT_TRUE(plat::FindFileNoCase(KitProgramFolder().c_str(), (file + language.extension).c_str(), found,
                                     sizeof found))
        << file << language.extension << " is missing";
    const std::string bytes = ReadWhole(path);
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
      const u8 lead = u8(bytes[i]), next = u8(bytes[i + 1]);
      ASSERT_FALSE(lead >= 0xC2 && lead <= 0xDF && next >= 0x80 && next <= 0xBF)
          << path << " holds UTF-8 at byte " << i;
    }
    for (const char c : bytes)
      if (u8(c) >= 0x80)
        letters += c;
    // French keeps its signs on the line of their word: a no-break space before them.
    if (language.id == LANGUAGE_FRENCH) {
      for (const char* sign : {" :", " ;", " !", " ?", " \xBB", "\xAB "})
        EXPECT_EQ(bytes.find(sign), std::string::npos) << path << " breaks a line before or after \"" << sign << "\"";
    }
  }
  if (language.id == LANGUAGE_GERMAN) {
    for (const char* c : {"\xE4", "\xF6", "\xFC", "\xDF", "\xC4\xD6\xDC"})   // a o u sz, and one capital umlaut
      EXPECT_NE(letters.find_first_of(c), std::string::npos) << "no " << c;
  } else if (language.id == LANGUAGE_FRENCH) {
    for (const char* c : {"\xE9", "\xE8", "\xEA", "\xE0", "\xE7", "\xC9"})   // e e e a c, and E acute
      EXPECT_NE(letters.find(c), std::string::npos) << "no " << c;
  }
}

// A text the screens use in English has a text in the language; a text added in English
// alone shows here with its id.
TEST_P(KitTranslation, EveryTextEnglishHasIsTranslated)
{
  const LanguageTexts& english = English();
  const LanguageTexts& texts = Texts();
  for (const int slot : kGlobalSlots) {
    ASSERT_GE(texts.slot[slot].size(), english.slot[slot].size()) << FileOf(slot);
    int same = 0, counted = 0;
    for (size_t id = 0; id < english.slot[slot].size(); ++id) {
      const std::string& from = english.slot[slot][id];
      if (IsMissing(from) || (slot == TEXT_EQUIPMENT && !(gEquipment[id].flags & EQUIP_VALID) && id != 0))
        continue;
      EXPECT_FALSE(IsMissing(texts.slot[slot][id])) << FileOf(slot) << " has no text " << id << " (\"" << from << "\")";
      ++counted;
      same += texts.slot[slot][id] == from;
    }
    // Most interface texts read differently in another language; the same file everywhere is a fault.
    if (slot == TEXT_GUI || slot == TEXT_MISC || slot == TEXT_TIPS) {
      EXPECT_LT(same * 5, counted) << FileOf(slot) << ": " << same << " of " << counted << " texts as in English";
    }
  }
  EXPECT_EQ(texts.tips, english.tips);
  ASSERT_EQ(texts.scenarios.size(), english.scenarios.size());
  for (const auto& [file, scenario] : english.scenarios) {
    const LanguageTexts::Scenario& translated = texts.scenarios.at(file);
    ASSERT_EQ(translated.texts.size(), scenario.texts.size()) << file;
    ASSERT_EQ(translated.units.size(), scenario.units.size()) << file;
    for (size_t i = 0; i < scenario.texts.size(); ++i)
      EXPECT_FALSE(IsMissing(translated.texts[i])) << file << " title or hex name " << i << " (\"" << scenario.texts[i] << "\")";
    for (size_t i = 1; i < scenario.units.size(); ++i)
      EXPECT_FALSE(IsMissing(translated.units[i])) << file << " unit name " << i << " (\"" << scenario.units[i] << "\")";
    const std::vector<std::string> paragraphs = Lines(translated.description);
    EXPECT_EQ(paragraphs.size(), Lines(scenario.description).size()) << file;
    for (const std::string& paragraph : paragraphs)
      EXPECT_FALSE(IsMissing(paragraph)) << file << " has a description paragraph without a text";
  }
  // The campaigns: the list's title and description, and every page the script names.
  ASSERT_EQ(texts.campaigns.size(), english.campaigns.size());
  ASSERT_FALSE(english.campaigns.empty());
  for (const auto& [file, campaign] : english.campaigns) {
    const LanguageTexts::CampaignTexts& translated = texts.campaigns.at(file);
    EXPECT_FALSE(IsMissing(translated.title)) << file << " has no title";
    EXPECT_NE(translated.title, campaign.title) << file << ": the title as in English";
    EXPECT_TRUE(SameLinesTranslated(translated.body, campaign.body, file + " description"));
    EXPECT_EQ(translated.pages, campaign.pages) << file;
  }
  ASSERT_FALSE(english.pages.empty());
  for (const auto& [name, page] : english.pages)
    EXPECT_TRUE(SameLinesTranslated(texts.pages.at(name), page, "page " + name));
}

// The screens pass a format text the arguments of the English one, in that order.
TEST_P(KitTranslation, FormatTextsHoldTheConversionsOfTheEnglishOnes)
{
  const LanguageTexts& english = English();
  const LanguageTexts& texts = Texts();
  for (const int slot : kGlobalSlots)
    for (size_t id = 0; id < texts.slot[slot].size(); ++id) {
      const std::string from = id < english.slot[slot].size() ? english.slot[slot][id] : "";
      EXPECT_EQ(KitTextConversions(texts.slot[slot][id].c_str()), KitTextConversions(from.c_str()))
          << FileOf(slot) << " text " << id << ": \"" << texts.slot[slot][id] << "\"";
    }
  // The quick-save names become file names.
  for (const int id : {449, 450}) {
    const std::string& name = texts.Gui(id);
    EXPECT_TRUE(!name.empty() && name.size() <= 20) << name;
    for (const char c : name)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << "GUI " << id << ": " << name;
  }
}

void ClickAt(int x, int y) { ClickOnKitScreen(x, y); }

// "german" or "french" in lang.cfg: the start menu, the scenario list and the scenario
// come in that language, and no file falls back to English.
TEST_P(KitTranslation, TheLanguageWordGivesTheWholeGameInTheLanguage)
{
  const LanguageTexts& texts = Texts();
  StartInTheLanguage();
  for (int id = 0; id < int(texts.slot[TEXT_GUI].size()); ++id)
    ASSERT_EQ(TextOf(TEXT_GUI, id), texts.Gui(id)) << id;
  EXPECT_EQ(TextOf(TEXT_EQUIPMENT, 1), texts.slot[TEXT_EQUIPMENT][1]);

  ClickAt(382, 555);   // Scenario
  ASSERT_EQ(gGameMode, GM_SCENARIO_SELECT);
  ASSERT_GE(gScenarioCount, 1);
  for (int i = 0; i < gScenarioCount; ++i) {
    const LanguageTexts::Scenario& scenario = texts.scenarios.at(gScenarioList[i].fileName);
    EXPECT_EQ(gScenarioList[i].title, scenario.texts[0]);
    EXPECT_STREQ(gScenarioList[i].description, scenario.description.c_str());
  }
  const std::string first = gScenarioList[0].fileName;
  ClickAt(100, 50);    // its title
  ClickAt(253, 556);   // Start
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  EXPECT_EQ(TextOf(TEXT_SCENARIO, 0), texts.scenarios.at(first).texts[0]);
  EXPECT_FALSE(LogContains("missing, reading"));
}

// The campaign screen lists the campaign with the language's title and description; its
// opening page and its first scenario come in the language too.
TEST_P(KitTranslation, TheLanguageWordGivesTheCampaignInTheLanguage)
{
  const LanguageTexts& texts = Texts();
  StartInTheLanguage();
  ClickAt(420, 555);   // Campaign
  ASSERT_EQ(gGameMode, GM_CAMPAIGN_SELECT);
  ASSERT_EQ(size_t(gCampaignCount), texts.campaigns.size());
  for (int i = 0; i < gCampaignCount; ++i) {
    const LanguageTexts::CampaignTexts& campaign = texts.campaigns.at(gCampaignList[i].fileName);
    EXPECT_STREQ(gCampaignList[i].title, campaign.title.c_str());
    EXPECT_STREQ(gCampaignList[i].description, campaign.body.c_str());
  }
  ClickAt(100, 50);    // its title
  ClickAt(253, 556);   // Start
  ASSERT_EQ(gGameMode, GM_MESSAGE_WINDOW);
  ASSERT_NE(gCampaign.blocks[0].openText[0], 0);
  EXPECT_STREQ(gMessageText, texts.pages.at(gCampaign.blocks[0].openText).c_str());
  ClickAt(400, 300);
  ASSERT_EQ(gGameMode, GM_BRIEFING);
  EXPECT_EQ(TextOf(TEXT_SCENARIO, 0), texts.scenarios.at(gCampaign.blocks[0].scenario).texts[0]);
  EXPECT_FALSE(LogContains("missing, reading"));
}

// A place on the screens with the texts it shows. Without lines, each text must fit the
// width on one line; with lines, it is wrapped at the width and must take no more lines.
struct TextPlace {
  std::string where;
  int width;
  std::vector<std::string> shown;
  int lines = 0;
};

int AreaWidth(int area) { return gTextAreas[area].x2 - gTextAreas[area].x1 + 1; }

// What a combo box of the scenario settings dialog shows of its chosen row.
int ScenarioComboWidth(int id)
{
  const DialogTemplate* t = GetScenarioDialogTemplate();
  for (int i = 0; i < t->controlCount; ++i)
    if (t->controls[i].id == id)
      return GetComboTextWidth(t->controls[i]);
  return 0;
}

std::vector<std::string> GuiTexts(const LanguageTexts& t, std::initializer_list<int> ids)
{
  std::vector<std::string> out;
  for (const int id : ids)
    out.push_back(t.Gui(id));
  return out;
}

std::vector<std::string> GuiRange(const LanguageTexts& t, int first, int last)
{
  std::vector<std::string> out;
  for (int id = first; id <= last; ++id)
    out.push_back(t.Gui(id));
  return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Panels whose inner edge bounds the texts printed into them (their pictures' sizes).
constexpr int PANEL_BORDER = 6;
constexpr int UNIT_PANEL_RIGHT = 231 + 364, AIR_MENU_RIGHT = 264 + 364, SUPREMACY_RIGHT = 218 + 364;
constexpr int WINNER_PANEL_WIDTH = 532;
constexpr int OPTION_ROW_WIDTH = 151, OPTION_LABEL_X = 19;
// The briefing centres the tip box on y 400; its top (less the 10-pixel frame) must stay
// below the briefing panel, which ends at y 362: 3 lines of 14 pixels.
constexpr int TIP_WIDTH = 401, TIP_LINES = 3;
constexpr int HINT_LINES = 4;   // the hint box is 300 x 60
// The scenario and campaign screens print a description from y 10 in area 97 (to x 750);
// from the eighth line on it would run over the list panel's step, which starts at y 113.
constexpr int DESCRIPTION_LINES = 7;
// A campaign page's window: x 190-590, 17 pixels a line, grown by a margin of 10 and kept
// on the screen.
constexpr int PAGE_WIDTH = 590 - 190 + 1, PAGE_LINES = (600 - 2 * 10) / 17;
// Dialog texts: a radio button's beside its 12-pixel marker in 130 pixels, a choice box's
// (180) before its arrow, a list row's (266) before the scroll column.
constexpr int DIALOG_RADIO_TEXT = 130 - 12 - 4, DIALOG_COMBO_TEXT = 180 - 21, DIALOG_LIST_TEXT = 266 - 20;

std::vector<TextPlace> PlacesOf(const LanguageTexts& t)
{
  std::vector<std::string> equipment, classes = GuiRange(t, 139, 160), titles, hexNames, unitNames;
  for (int id = 1; id < int(t.slot[TEXT_EQUIPMENT].size()); ++id)
    if (id < gEquipmentCount && (gEquipment[id].flags & EQUIP_VALID))
      equipment.push_back(t.slot[TEXT_EQUIPMENT][size_t(id)]);
  for (const auto& entry : t.scenarios) {
    titles.push_back(entry.second.texts.empty() ? "" : entry.second.texts[0]);
    for (size_t i = 1; i < entry.second.texts.size(); ++i)
      hexNames.push_back(entry.second.texts[i]);
    for (size_t i = 1; i < entry.second.units.size(); ++i)
      unitNames.push_back(entry.second.units[i]);
  }
  std::vector<std::string> nations = GuiRange(t, 0, 19), weathers = GuiRange(t, 317, 320),
                           grades = GuiRange(t, 34, 36);
  std::vector<TextPlace> places;
  const auto add = [&](std::string where, int width, std::vector<std::string> shown, int lines = 0) {
    places.push_back({std::move(where), width, std::move(shown), lines});
  };

  // The main map's status lines.
  std::vector<std::string> day;
  for (const int light : {481, 482})
    for (const std::string& weather : weathers)
      day.push_back(t.Gui(light) + " " + weather);
  add("status line: day and weather (area 1)", AreaWidth(1), day);
  std::vector<std::string> turn;
  for (const std::string& nation : nations)
    turn.push_back(nation + " " + t.Gui(172) + " 30");
  add("status line: nation and turn (area 3)", AreaWidth(3), turn);
  std::vector<std::string> hex;
  for (const std::string& name : hexNames)
    hex.push_back(" " + name + " (44,39)");
  for (int terrain = 0; terrain < 20; ++terrain)
    hex.push_back(" " + t.slot[TEXT_MISC][size_t(terrain)] + " (44,39)");
  add("status line: hex, between areas 1 and 3", gTextAreas[3].x1 - gTextAreas[1].x2 - 1, hex);
  add("unit status: class (area 4)", AreaWidth(4), classes);
  std::vector<std::string> names = equipment;
  Append(names, unitNames);
  add("unit status: name (area 5)", AreaWidth(5), names);
  std::vector<std::string> detail = GuiRange(t, 473, 479);
  detail.push_back(t.slot[TEXT_MISC][28] + "5");
  add("unit status: mission or entrenchment (area 6)", AreaWidth(6), detail);

  // Combat.
  std::vector<std::string> headlines = GuiTexts(t, {206, 207, 209, 210, 211, 212, 213, 214, 215, 325, 437, 438, 439});
  headlines.push_back(t.slot[TEXT_MISC][30]);
  add("combat headline (area 1)", AreaWidth(1), headlines);
  add("combat losses and surrender (area 3)", AreaWidth(3), {t.Gui(222) + "=10, " + t.Gui(221) + "=10", t.Gui(215)});

  // The briefing.
  add("briefing: title (area 172)", AreaWidth(172), titles);
  std::vector<std::string> turnLine, weatherLine;
  for (const std::string& nation : nations)
    turnLine.push_back(Format(t.Gui(220), "sdd", nation.c_str(), 30, 30));
  for (const std::string& weather : weathers)
    for (const int light : {481, 482})
      weatherLine.push_back(Format(t.Gui(316), "ss", weather.c_str(), t.Gui(light).c_str()));
  add("briefing: whose turn (area 173)", AreaWidth(173), turnLine);
  add("briefing: weather (area 175)", AreaWidth(175), weatherLine);
  add("briefing: air superiority (area 182)", AreaWidth(182), {Format(t.Gui(509), "d", 100)});
  add("briefing: grades by turns (areas 176-178)", AreaWidth(176), grades);
  std::vector<std::string> byHexes;
  for (const std::string& grade : grades) {
    byHexes.push_back(Format(t.Gui(218), "s", grade.c_str()));
    byHexes.push_back(Format(t.Gui(219), "ds", 10, grade.c_str()));
  }
  // By victory hexes the turns column beside the grades stays empty.
  add("briefing: grades by victory hexes (areas 176-181)", gTextAreas[179].x2 - gTextAreas[176].x1 + 1, byHexes);
  add("briefing: turns left (areas 179-181)", AreaWidth(179), {"30 " + t.Gui(189), t.Gui(459)});
  std::vector<std::string> tips(t.slot[TEXT_TIPS].begin(), t.slot[TEXT_TIPS].end());
  add("briefing: tip box below the panel", TIP_WIDTH, tips, TIP_LINES);

  // Air missions.
  std::vector<std::string> menuRows = GuiTexts(t, {473, 474, 475, 477});
  menuRows.push_back(t.Gui(480) + "   99");
  add("air-mission menu: rows (x 398 to the panel's edge)", AIR_MENU_RIGHT - PANEL_BORDER - 398, menuRows);
  add("air-mission menu: air points", 506 - 312 + 1, GuiTexts(t, {485, 486}));
  add("air-mission menu: weather warning (area 258)", AreaWidth(258), {t.Gui(583)},
      (gTextAreas[258].y2 - gTextAreas[258].y1 + 1) / plat::TEXT_LINE_HEIGHT);
  std::vector<std::string> supremacyRows = GuiTexts(t, {473, 474, 475, 477, 478, 479});
  supremacyRows.push_back(t.Gui(480) + "99");
  add("air-supremacy screen: rows (x 296 to the panel's edge)", SUPREMACY_RIGHT - PANEL_BORDER - 296, supremacyRows);
  add("air-supremacy screen: labels", 471 - 305 + 1, GuiTexts(t, {113, 480}));

  // The end screen, on the winner panel.
  std::vector<std::string> results = GuiTexts(t, {38, 508});
  for (const int side : {32, 33})
    for (int result = 34; result <= 37; ++result)
      results.push_back(t.Gui(side) + " " + t.Gui(result));
  add("end screen: result", WINNER_PANEL_WIDTH - 2 * PANEL_BORDER, results);

  // The unit and inspection screens print from x 336 to the unit panel's edge.
  std::vector<std::string> unitLines = equipment;
  Append(unitLines, classes);
  Append(unitLines, unitNames);
  Append(unitLines, {Format(t.Gui(575), "dd", 10, 10), t.Gui(480) + " 9999", t.Gui(433)});
  add("unit and inspection screens: names", UNIT_PANEL_RIGHT - PANEL_BORDER - 336, unitLines);
  add("inspection screen: kills", 497 - 280 + 1, {t.Gui(500)});

  // Menus and the start screens.
  add("option menu and e-mail start: rows", OPTION_ROW_WIDTH - OPTION_LABEL_X - 2, GuiTexts(t, {239, 236, 235, 169}));
  add("e-mail start: name request", 581 - 204 + 1, {t.Gui(322)});
  for (int area = 203; area <= 243; ++area)
    if (area != 236)
      add("text screen: area " + std::to_string(area), AreaWidth(area) - (gTextAreas[area].mode == AREA_CENTRED ? 0 : 1),
          {t.Gui(area + 178)});
  add("text screen: area 244", AreaWidth(244), {t.Gui(447)});
  add("scenario and campaign screens: help line (area 100)", AreaWidth(100),
      GuiTexts(t, {331, 332, 333, 334, 335, 336, 337, 338, 110, 161, 162, 458, 572, 573}));
  add("scenario screen: title rows", 299 - 44 - 4, titles);
  std::vector<std::string> scenarioDescriptions;
  for (const auto& entry : t.scenarios)
    scenarioDescriptions.push_back(entry.second.description);
  add("scenario screen: description (area 97, above the list panel's step)", AreaWidth(97), scenarioDescriptions,
      DESCRIPTION_LINES);
  add("unit screen: top bar (area 2)", AreaWidth(2), {t.Gui(323)});

  // The scenario editor's own pages.
  const std::pair<int, int> configLabels[] = {{121, 553}, {122, 138}, {123, 245}, {124, 481}, {125, 483}, {126, 484},
                                              {128, 249}, {120, 555}, {130, 554}, {129, 248}, {131, 247}, {134, 246},
                                              {132, 539}, {133, 540}, {136, 557}, {135, 556}, {137, 549}, {138, 550}};
  for (const auto& [area, id] : configLabels)
    add("editor settings: label in area " + std::to_string(area), AreaWidth(area), {t.Gui(id)});
  add("editor settings: default name (area 140)", AreaWidth(140), {t.Gui(244)});
  // The army roster's panel and cards, which the editor's forces and leader pages share.
  add("roster panel: name, class and equipment (areas 77-79)", AreaWidth(77), unitLines);
  add("roster panel: strength (area 80)", AreaWidth(80), {Format(t.Gui(575), "dd", 10, 10)});
  add("roster panel: prestige (area 96)", AreaWidth(96), {t.Gui(113) + " : 99999"});
  std::vector<std::string> cards = equipment;
  Append(cards, unitNames);
  add("roster cards: names (areas 57-66)", AreaWidth(57), cards);
  add("roster cards: classes (areas 67-76)", AreaWidth(67), classes);

  // The purchase screen, its panel, the dossier and the high scores.
  add("purchase: equipment in the cells (areas 11-20)", AreaWidth(11), equipment);
  add("purchase: prices in the cells (areas 21-30)", AreaWidth(21), {t.Gui(480) + " 99999"});
  add("purchase: own units (areas 51-56)", AreaWidth(51), cards);
  add("purchase panel: prestige (area 31)", AreaWidth(31), {t.Gui(113) + " 99999"});
  add("purchase panel: cost (area 32)", AreaWidth(32), {t.Gui(480) + " 99999"});
  std::vector<std::string> purchaseLines = equipment;
  Append(purchaseLines, classes);
  add("purchase panel: name, class and equipment (areas 33-35)", AreaWidth(33), purchaseLines);
  add("dossier: result names (x 357 to the panel's column end, 531)", 531 - 357, grades);
  add("dossier: headings", 531 - 265 + 1, GuiTexts(t, {203, 204, 507}));
  add("high scores: rank (areas 193-197)", AreaWidth(193), GuiRange(t, 377, 379));
  add("editor forces and leaders: label over the name field (x 138 to its end, 390)", 390 - 138, {t.Gui(565)});
  std::vector<std::string> abilities = GuiRange(t, 269, 313);
  add("editor leaders: ability rows", 575 - 314 - 2 * 10, abilities);
  add("editor leaders: title", 575 - 326, {t.Gui(568)});
  add("editor list: title (area 150)", AreaWidth(150), {t.Gui(537)});
  std::vector<std::string> listRows = titles;
  listRows.push_back(t.Gui(536));
  add("editor list: rows", 347 - 81, listRows);
  add("editor map chooser: title", 334 - 94, {t.Gui(538)});
  add("player editor: nation (area 3)", AreaWidth(3), nations);
  add("player editor: value of the units (area 6)", AreaWidth(6), {t.slot[TEXT_MISC][43] + " 99999"});
  for (int slot = 0; slot < 5 * MAX_PLAYERS; ++slot)
    add("scenario settings dialog: nation list " + std::to_string(slot), ScenarioComboWidth(SCENDLG_NATION_FIRST + slot),
        nations);
  add("scenario settings dialog: ground list", ScenarioComboWidth(SCENDLG_GROUND), GuiRange(t, 170, 171));
  std::vector<std::string> gui(t.slot[TEXT_GUI].begin(), t.slot[TEXT_GUI].end());
  add("hint box", 300, gui, HINT_LINES);

  // The campaign screen and the campaign's pages.
  std::vector<std::string> campaignTitles, descriptions, pages;
  for (const auto& entry : t.campaigns) {
    campaignTitles.push_back(entry.second.title);
    descriptions.push_back(entry.second.body);
  }
  for (const auto& entry : t.pages)
    pages.push_back(entry.second);
  add("campaign screen: title rows", 299 - 44 - 4, campaignTitles);
  add("campaign screen: description (area 97, above the list panel's step)", AreaWidth(97), descriptions,
      DESCRIPTION_LINES);
  add("campaign page (x 190-590, on the screen)", PAGE_WIDTH, pages, PAGE_LINES);

  // The new-equipment screen.
  add("new equipment: title (area 2)", AreaWidth(2), {t.Gui(380)});
  add("new equipment: help line (area 198)", AreaWidth(198),
      GuiTexts(t, {74, 75, 76, 77, 78, 191, 87, 88, 89, 90, 91, 92, 94, 110}));
  // Its cards list what a kit campaign's nation can buy.
  std::vector<std::string> newEquipment;
  for (int id = 1; id < int(t.slot[TEXT_EQUIPMENT].size()) && id < gEquipmentCount; ++id) {
    const Equipment& e = gEquipment[id];
    if ((e.flags & EQUIP_VALID) && !(e.flags & EQUIP_NO_BUY)
        && std::any_of(t.campaigns.begin(), t.campaigns.end(), [&](const auto& c) { return c.second.nation == e.nation; }))
      newEquipment.push_back(t.slot[TEXT_EQUIPMENT][size_t(id)]);
  }
  add("new equipment: chosen equipment's name", 295 - 145 + 1, equipment);
  add("new equipment: cards of the kit campaigns' nations (areas 199-202)", AreaWidth(199), newEquipment);

  // The multiplayer setup screen: each page's title and rows are centred in their records.
  add("setup: connection page title", 221 - 5 + 1, {t.Gui(340)});
  add("setup: name and address page titles", 231 - 22 + 1, GuiTexts(t, {229, 230, 264}));
  add("setup: player count and role page titles", 253 - 5 + 1, GuiTexts(t, {341, 342}));
  add("setup: session list title", 285 - 5 + 1, {t.Gui(343)});
  add("setup: connection and role rows", 251 - 20 + 1 - 2 * PANEL_BORDER, GuiTexts(t, {223, 224, 225, 227, 228}));
  add("setup: help line (area 112)", AreaWidth(112), GuiTexts(t, {111, 162, 331, 332, 339, 344, 345, 346, 451}));

  // The developer tools: the per-turn prestige and unit attribute pages, the hex-data
  // dialog's nation buttons and the Create Army dialog's lists.
  add("prestige page: title (area 154)", AreaWidth(154), {t.Gui(260)});
  add("prestige page: set-all label (area 155)", AreaWidth(155), {t.Gui(445)});
  add("unit attribute page: title and defaults (areas 157, 158)", AreaWidth(157), GuiTexts(t, {261, 262}));
  add("hex-data dialog: nation buttons", DIALOG_RADIO_TEXT, nations);
  std::vector<std::string> choices = equipment;
  Append(choices, nations);
  Append(choices, classes);
  Append(choices, abilities);
  add("Create Army dialog: choice boxes", DIALOG_COMBO_TEXT, choices);
  add("Create Army dialog: unit lists", DIALOG_LIST_TEXT, unitLines);
  return places;
}

TEST_P(KitLanguage, EveryTextFitsTheScreenPlaceThatDrawsIt)
{
  plat::OpenGameFont(false);
  if (plat::IsFixedFont())
    GTEST_SKIP() << "the game font is not installed: widths would be the fixed font's";
  for (const TextPlace& place : PlacesOf(Texts())) {
    EXPECT_TRUE(std::any_of(place.shown.begin(), place.shown.end(), [](const std::string& text) { return !text.empty(); }))
        << place.where << " shows no text";
    for (const std::string& text : place.shown) {
      if (place.lines > 0) {
        EXPECT_LE(plat::LayoutText(text, place.width, true, nullptr, 0), place.lines)
            << place.where << " (" << place.lines << " lines of " << place.width << " pixels): \"" << text << "\"";
      } else {
        EXPECT_LE(plat::TextWidth(text), place.width)
            << place.where << " (" << place.width << " pixels): \"" << text << "\"";
      }
    }
  }
}

// Texts kept in fixed buffers: a page in the message window's, a campaign scenario's title
// in the dossier's result titles (the medals' hints).
TEST_P(KitLanguage, PagesAndCampaignTitlesFitTheirBuffers)
{
  const LanguageTexts& texts = Texts();
  for (const auto& [name, page] : texts.pages)
    EXPECT_LT(page.size(), size_t(MESSAGE_TEXT_SIZE)) << "page " << name;
  for (const auto& entry : texts.campaigns)
    for (const std::string& scenario : entry.second.scenarios) {
      const std::string& title = texts.scenarios.at(scenario).texts.at(0);
      EXPECT_LT(title.size(), size_t(DOSSIER_NAME_SIZE)) << title;
    }
}

std::string LanguageName(const ::testing::TestParamInfo<Language>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryKitLanguage, KitLanguage, ::testing::ValuesIn(kLanguages), LanguageName);
INSTANTIATE_TEST_SUITE_P(KitTranslations, KitTranslation, ::testing::Values(kLanguages[1], kLanguages[2]), LanguageName);

}  // namespace
