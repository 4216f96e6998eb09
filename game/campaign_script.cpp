// campaign_script.cpp -- the campaign script compiler.
//
// Two passes over the whole text: the first collects the block labels (a block's index is
// its place among them), the second reads the statements into the record. Every fault is
// logged with its line and counted, and reading goes on, so one run reports them all; a
// statement in the wrong place is a fault too, since it would be lost silently.
#include "game/campaign_script.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/equipment.h"
#include "game/game_files.h"
#include "platform/debug_log.h"

namespace {

// The order is a contract: each value indexes gCampaignKeywords, and KW_BRILLIANT_VICTORY to
// KW_LOST must stay adjacent in this order, since IsOutcomeKeyword tests the range and OpenOutcome
// subtracts its start to get the outcome index.
enum CampaignKeyword : int {
  KW_NONE = -1,
  KW_START_PRESTIGE, KW_GENERIC_WIN_CINE, KW_GENERIC_LOSS_CINE, KW_DESCRIPTION, KW_BEGIN_CAMPAIGN,
  KW_END_CAMPAIGN, KW_SCENARIO, KW_BRILLIANT_VICTORY, KW_VICTORY, KW_MINOR_VICTORY, KW_LOST, KW_END,
  KW_BRANCH, KW_REWARD, KW_IF, KW_ELSE, KW_GAME_OVER_WON, KW_GAME_OVER_LOST, KW_OPEN_CINE, KW_OPEN_TEXT,
  KW_OPEN_VOICE, KW_VICTORY_CINE, KW_VICTORY_TEXT, KW_VICTORY_VOICE, KW_PRESTIGE_MOD, KW_PRESTIGE_CAP,
  KW_PLAYER_NATION, KW_COUNT
};

// One entry per CampaignKeyword, in the enum's order: "scenario" is entry 6, as KW_SCENARIO is 6.
// Entries must be lower case, because NextToken lowers the script's words before they are
// compared. An entry left out at the end would be a null pointer handed to strcmp.
const char* const gCampaignKeywords[KW_COUNT] = {
    "start_prestige", "generic_win_cine", "generic_loss_cine", "description", "begin_campaign",
    "end_campaign", "scenario", "brilliant_victory", "victory", "minor_victory", "lost", "end",
    "branch", "reward", "if", "else", "game_over_won", "game_over_lost", "open_cine", "open_text",
    "open_voice", "victory_cine", "victory_text", "victory_voice", "prestige_mod", "prestige_cap",
    "player_nation"};

// Counts the closing zero, so a label has at most 63 characters.
constexpr int LABEL_SIZE = 64;
constexpr int NATION_COUNT = 20;

// The script being read: the cursor, its line and the line of the last token.
struct ScriptCursor {
  size_t at;
  int line;
};

// Borrowed from the caller for the length of one CompileCampaignImage call; reading is bounded by
// gScriptSize, not by a closing zero.
const char* gScriptText = nullptr;
size_t gScriptSize = 0;
const char* gScriptName = "";
ScriptCursor gCursor{};
// Line where the last token began. Each new token overwrites it, so a statement that reads an
// argument and then wants to report its own line must save it first.
int gTokenLine = 1;
bool gTokenTooLong = false;
// Runs over both passes and is reset by CompileCampaignImage; the readers return no overall
// status, so this count alone decides whether the compile succeeded.
int gFaults = 0;

// The position here is the block's index in Campaign::blocks; only the first gLabelCount rows are
// valid, the rest may hold labels of an earlier compile.
char gLabels[CAMPAIGN_MAX_BLOCKS][LABEL_SIZE];
int gLabelLines[CAMPAIGN_MAX_BLOCKS];
int gLabelCount = 0;
bool gBlockRead[CAMPAIGN_MAX_BLOCKS];

// The format attribute lets the compiler check each call's arguments against its format string.
void Fault(int line, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Fault(int line, const char* format, ...)
{
  // A message that does not fit, such as one quoting a very long word, is cut by vsnprintf; the
  // fault still counts.
  char what[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(what, sizeof what, format, args);
  va_end(args);
  DebugPrint("ERROR : campaign script %s line %d: %s \n", gScriptName, line, what);
  ++gFaults;
}

// These four end a word, while other punctuation inside it is kept, so a file name with a dot
// stays one token.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Counts a line end at the cursor: "\r\n", "\r" or "\n" each count once.
void CountLineEnd(size_t at)
{
  // For "\r\n" the '\r' is passed over because '\n' follows, and the '\n' counts, giving one line.
  // At the last byte a lone '\r' counts without reading past the text.
  const char c = gScriptText[at];
  if (c == '\n' || (c == '\r' && (at + 1 >= gScriptSize || gScriptText[at + 1] != '\n')))
    ++gCursor.line;
}

// The next word, in lower case, into gScratchText; false at the end of the text. A word
// longer than the buffer keeps its start and sets gTokenTooLong.
bool NextToken()
{
  // Leading punctuation is skipped too, not just blanks. Line ends are counted only in this loop;
  // that suffices because a word stops before its line end, which the next call then passes. The
  // unsigned char cast keeps bytes above 127 valid for isalnum.
  while (gCursor.at < gScriptSize && !std::isalnum(static_cast<unsigned char>(gScriptText[gCursor.at]))) {
    CountLineEnd(gCursor.at);
    ++gCursor.at;
  }
  if (gCursor.at >= gScriptSize)
    return false;
  gTokenLine = gCursor.line;
  gTokenTooLong = false;
  size_t length = 0;
  // An overlong word is still consumed to its end, so its tail is not taken for the next token.
  while (gCursor.at < gScriptSize && !IsSeparator(gScriptText[gCursor.at])) {
    if (length < size_t(SCRATCH_TEXT_SIZE) - 1)
      gScratchText[length++] = static_cast<char>(std::tolower(static_cast<unsigned char>(gScriptText[gCursor.at])));
    else
      gTokenTooLong = true;
    ++gCursor.at;
  }
  gScratchText[length] = 0;
  return true;
}

int KeywordIndex(const char* token)
{
  for (int k = 0; k < KW_COUNT; ++k)
    if (std::strcmp(token, gCampaignKeywords[k]) == 0)
      return k;
  return KW_NONE;
}

// Returns the lowest index on a match. Pass 2 runs only when the labels are unique, so there the
// match is the only one.
int LabelIndex(const char* token)
{
  for (int b = 0; b < gLabelCount; ++b)
    if (std::strcmp(token, gLabels[b]) == 0)
      return b;
  return -1;
}

// The argument word of a statement. A keyword in its place, or the end of the text, means
// the argument is missing: the keyword is left for the next statement.
bool NextArgument(const char* failure)
{
  // The cursor is saved so that a missing argument can be undone: in "scenario end" the "end" is
  // put back and still closes the block. It follows that no argument, label or file name may equal
  // a keyword.
  const ScriptCursor before = gCursor;
  const int statementLine = gTokenLine;
  if (!NextToken() || KeywordIndex(gScratchText) != KW_NONE) {
    gCursor = before;
    Fault(statementLine, "%s", failure);
    return false;
  }
  // The overlong word stays consumed, and the fault carries the word's own line instead of the
  // statement's.
  if (gTokenTooLong) {
    Fault(gTokenLine, "%s: the word is too long", failure);
    return false;
  }
  return true;
}

bool ReadName(char (&field)[CAMPAIGN_NAME_SIZE], const char* success, const char* failure)
{
  if (!NextArgument(failure))
    return false;
  // Strictly shorter than the field, so a closing zero always remains.
  if (std::strlen(gScratchText) >= size_t(CAMPAIGN_NAME_SIZE)) {
    Fault(gTokenLine, "%s: %s is longer than %d characters", failure, gScratchText, CAMPAIGN_NAME_SIZE - 1);
    return false;
  }
  if (!IsPlainFileName(gScratchText, CAMPAIGN_NAME_SIZE)) {
    Fault(gTokenLine, "%s: %s is not a plain file name", failure, gScratchText);
    return false;
  }
  // The field is touched only once the name has passed its checks, so a bad name keeps the earlier
  // value. Clearing it first removes the tail of a longer name when a statement is repeated.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, gScratchText, std::strlen(gScratchText));
  DebugPrint("%s%s \n", success, field);
  return true;
}

// A number of digits only, at most limit. -1 when it is missing or bad.
s64 ReadNumber(s64 limit, const char* failure)
{
  if (!NextArgument(failure))
    return -1;
  s64 value = 0;
  for (const char* p = gScratchText; *p != 0; ++p) {
    // Testing value before each multiplication keeps it within limit * 10 + 9, so s64 cannot
    // overflow however many digits follow. With limit 32767, "327680" fails at its sixth digit,
    // when value is already 32768.
    if (!std::isdigit(static_cast<unsigned char>(*p)) || value > limit) {
      Fault(gTokenLine, "%s: %s is no number up to %lld", failure, gScratchText, static_cast<long long>(limit));
      return -1;
    }
    value = value * 10 + (*p - '0');
  }
  // The loop tests value before adding a digit, so the last digit needs this check: "32768" leaves
  // the loop with 32768 and is refused here.
  if (value > limit) {
    Fault(gTokenLine, "%s: %s is no number up to %lld", failure, gScratchText, static_cast<long long>(limit));
    return -1;
  }
  return value;
}

// A block label for a branch, an if or an else. Block 0 cannot be named there: 0 is what
// marks "none" in a branch.
int ReadJumpLabel(const char* failure)
{
  if (!NextArgument(failure))
    return -1;
  // Pass 1 has already collected the labels, so a branch may name a block that comes later in the
  // text.
  const int block = LabelIndex(gScratchText);
  if (block < 0) {
    Fault(gTokenLine, "%s: no block %s", failure, gScratchText);
    return -1;
  }
  if (block == 0) {
    Fault(gTokenLine, "%s: the first block %s cannot be a branch's target or condition", failure, gScratchText);
    return -1;
  }
  return block;
}

void RewindScript()
{
  gCursor = ScriptCursor{0, 1};
  gTokenLine = 1;
}

// Pass 1 -----------------------------------------------------------------------------

bool CollectBlockLabels()
{
  // Looks only for begin_campaign and the word after it, wherever they stand; whether the place is
  // right is judged in pass 2.
  gLabelCount = 0;
  RewindScript();
  const int faults = gFaults;
  while (NextToken()) {
    if (std::strcmp(gScratchText, "begin_campaign") != 0)
      continue;
    const int line = gTokenLine;
    // Takes any word, even a keyword, as the label. Such a label is counted here and refused in
    // pass 2, where NextArgument does not accept keywords.
    if (!NextToken()) {
      Fault(line, "Did not get block");
      break;
    }
    // Must come before the copy into the fixed row. Skipping a label shifts the indices of later
    // ones, which does no harm because the fault keeps pass 2 from running.
    if (gTokenTooLong || std::strlen(gScratchText) >= size_t(LABEL_SIZE)) {
      Fault(gTokenLine, "the block label %.40s... is too long", gScratchText);
      continue;
    }
    if (gLabelCount == CAMPAIGN_MAX_BLOCKS) {
      Fault(gTokenLine, "more than %d blocks", CAMPAIGN_MAX_BLOCKS);
      break;
    }
    std::memcpy(gLabels[gLabelCount], gScratchText, std::strlen(gScratchText) + 1);
    gLabelLines[gLabelCount] = gTokenLine;
    ++gLabelCount;
  }
  // Compares each pair once and reports at the later label's line; three equal labels give three
  // faults.
  for (int j = 1; j < gLabelCount; ++j)
    for (int i = 0; i < j; ++i)
      if (std::strcmp(gLabels[i], gLabels[j]) == 0)
        Fault(gLabelLines[j], "Fatal Error in Script token %s[%d] = token %s[%d]", gLabels[i], i, gLabels[j], j);
  if (gLabelCount == 0)
    Fault(gCursor.line, "The block tokens are null: no begin_campaign block");
  return gFaults == faults;
}

// Pass 2 -----------------------------------------------------------------------------

enum ScriptState { STATE_TOP, STATE_BLOCK, STATE_OUTCOME };
// Remembers whether the statement just read was an accepted branch or if, which is what a
// following if or else needs.
enum LastStatement { LAST_OTHER, LAST_BRANCH, LAST_IF };

// Where pass 2 stands. block and outcome keep their last value after closing, so state decides
// whether they apply: block counts in STATE_BLOCK and STATE_OUTCOME, outcome only in
// STATE_OUTCOME.
struct StatementState {
  ScriptState state = STATE_TOP;
  int block = -1;
  int outcome = -1;
  // Branch slots in use in the open outcome; the next branch goes into this slot.
  int branchCount = 0;
  LastStatement last = LAST_OTHER;
  bool description = false;
  bool nation = false;
};

bool IsOutcomeKeyword(int k) { return k >= KW_BRILLIANT_VICTORY && k <= KW_LOST; }
// Used only to word the fault for a misplaced statement, as is IsBlockKeyword; the switches decide
// what is accepted.
bool IsTopKeyword(int k)
{
  return k == KW_START_PRESTIGE || k == KW_GENERIC_WIN_CINE || k == KW_GENERIC_LOSS_CINE || k == KW_DESCRIPTION
      || k == KW_PLAYER_NATION;
}
bool IsBlockKeyword(int k)
{
  return k == KW_SCENARIO || k == KW_OPEN_CINE || k == KW_OPEN_TEXT || k == KW_OPEN_VOICE || k == KW_PRESTIGE_MOD
      || k == KW_PRESTIGE_CAP;
}

void ReadPlayerNation(Campaign* out, StatementState& s)
{
  if (!NextArgument("Failed to get legal player country"))
    return;
  // Starts at 1, so entry 0 can't be chosen. The token is in lower case, so only codes stored in
  // lower case can match.
  for (int nation = 1; nation <= NATION_COUNT && nation < MAX_EQUIP_NATIONS; ++nation) {
    if (std::strcmp(gScratchText, gNationCodes[nation]) == 0) {
      out->playerNation = u8(nation);
      s.nation = true;
      DebugPrint("player nation = %d \n", nation);
      return;
    }
  }
  Fault(gTokenLine, "Failed to get legal player country: %s", gScratchText);
}

void ReadTopStatement(int k, Campaign* out, StatementState& s)
{
  switch (k) {
    case KW_START_PRESTIGE: {
      DebugPrint("In ParseCampaignStartPrestige ");
      // The limit is the largest s16, so the cast below keeps the value.
      const s64 value = ReadNumber(32767, "Failed to get start prestige");
      if (value < 0) {
        DebugPrint(" fail \n");
        return;
      }
      out->startPrestige = s16(value);
      DebugPrint("prestige = %d \n", out->startPrestige);
      return;
    }
    case KW_GENERIC_WIN_CINE: ReadName(out->winMovie, "genericWinCine = ", "Failed to get genericWinCine"); return;
    case KW_GENERIC_LOSS_CINE: ReadName(out->lossMovie, "genericLossCine = ", "Failed to get genericLossCine"); return;
    case KW_DESCRIPTION:
      ReadName(out->descriptionName, "campaignDescFName = ", "Failed to get campaignDescFName");
      // Tests the field rather than the read, so an earlier good name still counts after a later
      // bad one.
      s.description = out->descriptionName[0] != 0;
      return;
    case KW_PLAYER_NATION: ReadPlayerNation(out, s); return;
    case KW_BEGIN_CAMPAIGN: {
      if (!NextArgument("Did not get block"))
        return;
      const int block = LabelIndex(gScratchText);
      // The negative test comes first so that gBlockRead is never indexed with -1.
      if (block < 0 || gBlockRead[block]) {
        Fault(gTokenLine, "the block %s is read twice", gScratchText);
        return;
      }
      gBlockRead[block] = true;
      s.state = STATE_BLOCK;
      s.block = block;
      return;
    }
    case KW_NONE: Fault(gTokenLine, "%s is no keyword", gScratchText); return;
    // Also catches a stray "end" or "end_campaign" that has no open block.
    default: Fault(gTokenLine, "Error we parsed token %s: it belongs inside a block", gScratchText); return;
  }
}

void OpenOutcome(int k, StatementState& s)
{
  s.state = STATE_OUTCOME;
  // Gives 0 for brilliant_victory up to 3 for lost (10 - 7), the same order as the results in
  // CampaignProgress; it indexes both outcomes and branches.
  s.outcome = k - KW_BRILLIANT_VICTORY;
  s.branchCount = 0;
  s.last = LAST_OTHER;
  DebugPrint("victory condiion = %d \n", s.outcome);
}

void ReadBlockStatement(int k, Campaign* out, StatementState& s)
{
  CampaignBlock& block = out->blocks[s.block];
  switch (k) {
    case KW_SCENARIO: ReadName(block.scenario, "got scenarioName = ", "Failed to get scenarioName"); return;
    case KW_OPEN_CINE: ReadName(block.openMovie, "got open cine = ", "Failed to get open cine file name"); return;
    case KW_OPEN_TEXT: ReadName(block.openText, "got open text = ", "Failed to get open text file name"); return;
    case KW_OPEN_VOICE: ReadName(block.openVoice, "got open voice = ", "Failed to get open voice file name"); return;
    case KW_PRESTIGE_MOD:
    case KW_PRESTIGE_CAP: {
      const bool mod = k == KW_PRESTIGE_MOD;
      // The limit is the largest s32, so either cast below is exact.
      const s64 value = ReadNumber(0x7FFFFFFF, mod ? "Failed to get prestige mod" : "Failed to get prestige cap");
      if (value < 0)
        return;
      if (mod)
        block.prestigeMod = s32(value);
      else
        block.prestigeCap = s32(value);
      DebugPrint(mod ? "got prestige mod of %d \n" : "got prestige cap of %d \n", s32(value));
      return;
    }
    case KW_END:
    case KW_END_CAMPAIGN:
      DebugPrint("End Campaign Block \n");
      s.state = STATE_TOP;
      return;
    case KW_BEGIN_CAMPAIGN: return;   // the caller reports it and reads it again at the top
    case KW_NONE: Fault(gTokenLine, "%s is no keyword", gScratchText); return;
    default:
      if (IsOutcomeKeyword(k)) {
        OpenOutcome(k, s);
        return;
      }
      Fault(gTokenLine, "%s belongs %s", gScratchText, IsTopKeyword(k) ? "outside the blocks" : "inside an outcome");
      return;
  }
}

void ReadBranch(CampaignBranch (&branches)[CAMPAIGN_BRANCHES], StatementState& s)
{
  const int line = gTokenLine;
  const int target = ReadJumpLabel("cannot find label in branch");
  // Cleared before the early returns, so that an if after a rejected branch is reported instead of
  // refining the branch before it.
  s.last = LAST_OTHER;
  if (target < 0)
    return;
  if (s.branchCount >= CAMPAIGN_BRANCHES) {
    Fault(line, "more than %d branches in one outcome", CAMPAIGN_BRANCHES);
    return;
  }
  // Condition and alternative 0 mean none, so the branch is unconditional until an if fills them
  // in.
  branches[s.branchCount] = CampaignBranch{s16(target), 0, 0};
  ++s.branchCount;
  s.last = LAST_BRANCH;
}

// "if" right after a branch, "else" right after an if: each refines that branch.
void ReadCondition(bool isIf, CampaignBranch (&branches)[CAMPAIGN_BRANCHES], StatementState& s)
{
  const int line = gTokenLine;
  // Must be taken before s.last is cleared. The label is then read even for a misplaced statement,
  // so it is not reported again as an unknown keyword.
  const bool placed = isIf ? s.last == LAST_BRANCH : s.last == LAST_IF;
  const int block = ReadJumpLabel(isIf ? "cannot find label in if" : "cannot find label in else");
  s.last = LAST_OTHER;
  if (!placed) {
    Fault(line, isIf ? "an if must follow a branch" : "an else must follow an if");
    return;
  }
  if (block < 0)
    return;
  // The index is at least 0: LAST_BRANCH is set only after branchCount was raised, and LAST_IF
  // only after LAST_BRANCH. With labels a to d as blocks 0 to 3, "branch c if b else d" gives
  // target 2, condition 1, alternative 3: block 2 follows if block 1 was played, else block 3.
  CampaignBranch& branch = branches[s.branchCount - 1];
  if (isIf) {
    branch.condition = s16(block);
    s.last = LAST_IF;
  } else {
    branch.alternative = s16(block);
  }
}

void ReadGameOver(bool won, CampaignOutcome& outcome, CampaignBranch (&branches)[CAMPAIGN_BRANCHES], StatementState& s)
{
  s.last = LAST_OTHER;
  // A bad movie name leaves the branches as they were.
  if (!ReadName(outcome.gameOverMovie, won ? "got gameWon  = " : "got gameLost  = ",
                won ? "Failed to get GameWon" : "Failed to get GameLost"))
    return;
  // Overwrites the first branch's target whatever came before; a later branch is the next.
  branches[0].target = won ? CAMPAIGN_BLOCK_WON : CAMPAIGN_BLOCK_LOST;
  // Claims slot 0 when no branch came before, so that a later branch goes into slot 1 and does not
  // replace the game-over target.
  if (s.branchCount == 0)
    s.branchCount = 1;
}

void ReadOutcomeStatement(int k, Campaign* out, StatementState& s)
{
  CampaignBlock& block = out->blocks[s.block];
  CampaignOutcome& outcome = block.outcomes[s.outcome];
  CampaignBranch(&branches)[CAMPAIGN_BRANCHES] = block.branches[s.outcome];
  // Any other statement, even an unknown word, breaks the chain: a reward between a branch and its
  // if makes the if a fault. The three exempt ones need the old value and update it themselves.
  if (k != KW_IF && k != KW_ELSE && k != KW_BRANCH)
    s.last = LAST_OTHER;
  switch (k) {
    case KW_REWARD: {
      const s64 value = ReadNumber(32767, "Failed to get reward");
      if (value >= 0) {
        outcome.reward = s16(value);
        DebugPrint("THE PARSED REWARD IS %d \n", outcome.reward);
      }
      return;
    }
    case KW_VICTORY_CINE: ReadName(outcome.victoryMovie, "got victoryCineFName = ", "Failed to victoryCineFName"); return;
    case KW_VICTORY_TEXT: ReadName(outcome.victoryText, "got victoryTextFName = ", "Failed to victoryTextFName"); return;
    case KW_VICTORY_VOICE:
      ReadName(outcome.victoryVoice, "got victoryVoiceFName = ", "Failed to get victoryVoiceFName");
      return;
    case KW_BRANCH: ReadBranch(branches, s); return;
    case KW_IF: ReadCondition(true, branches, s); return;
    case KW_ELSE: ReadCondition(false, branches, s); return;
    case KW_GAME_OVER_WON: ReadGameOver(true, outcome, branches, s); return;
    case KW_GAME_OVER_LOST: ReadGameOver(false, outcome, branches, s); return;
    case KW_END:
      DebugPrint("End victory condition \n");
      s.state = STATE_BLOCK;
      return;
    case KW_NONE: Fault(gTokenLine, "%s is no keyword", gScratchText); return;
    default:
      if (IsOutcomeKeyword(k)) {
        Fault(gTokenLine, "*** ERROR : GOT A VICTORY CONDITION BEFORE ENDING PREVIOUS CONDITION");
        // Goes on in the new outcome after the fault, so its statements are stored where they
        // belong and cause no further faults.
        OpenOutcome(k, s);
        return;
      }
      // Only the keyword is consumed. Its argument is read next as a statement and usually logs a
      // second fault as no keyword.
      Fault(gTokenLine, "%s belongs %s", gScratchText, IsBlockKeyword(k) ? "to the block, not inside an outcome"
                                                                          : "outside the blocks");
      // Closes outcome and block together, so the next begin_campaign is met at the top level and
      // gives no fault of its own.
      if (k == KW_END_CAMPAIGN)
        s.state = STATE_TOP;
      return;
  }
}

void ReadStatements(Campaign* out, StatementState& s)
{
  RewindScript();
  std::memset(gBlockRead, 0, sizeof gBlockRead);
  for (;;) {
    // Saved before the token so that a begin_campaign inside an open block can be read again.
    const ScriptCursor before = gCursor;
    if (!NextToken())
      break;
    const int k = KeywordIndex(gScratchText);
    if (k == KW_BEGIN_CAMPAIGN && s.state != STATE_TOP) {
      // The open block ends here; the new one is read at the top level.
      Fault(gTokenLine, "*** ERROR : GOT ANOTHER BEGIN_CAMPAIGN *** before the end of block %s", gLabels[s.block]);
      s.state = STATE_TOP;
      // The second reading finds STATE_TOP, so this cannot loop.
      gCursor = before;
      continue;
    }
    if (s.state == STATE_TOP)
      ReadTopStatement(k, out, s);
    else if (s.state == STATE_BLOCK)
      ReadBlockStatement(k, out, s);
    else
      ReadOutcomeStatement(k, out, s);
  }
  if (s.state != STATE_TOP)
    Fault(gCursor.line, "the script ends inside block %s", gLabels[s.block]);
}

// What the statements must have given: a scenario per block, the description, the nation.
void CheckCompiledCampaign(const Campaign& out, const StatementState& s)
{
  for (int b = 0; b < gLabelCount; ++b) {
    // Happens, for example, when the label equals a keyword: pass 1 counted it, but pass 2 refused
    // it.
    if (!gBlockRead[b])
      Fault(gLabelLines[b], "the block %s was never read as a block", gLabels[b]);
    else if (out.blocks[b].scenario[0] == 0)
      Fault(gLabelLines[b], "the block %s has no scenario", gLabels[b]);
  }
  if (!s.description)
    Fault(gCursor.line, "the script has no description");
  if (!s.nation)
    Fault(gCursor.line, "the script has no player_nation");
}

}  // namespace

int CompileCampaignImage(const char* text, size_t size, const char* name, Campaign* out)
{
  if (out == nullptr)
    return 1;
  // Statements the script leaves out stay zero, which the checks read as not given.
  std::memset(out, 0, sizeof *out);
  gScriptText = text != nullptr ? text : "";
  gScriptSize = text != nullptr ? size : 0;
  gScriptName = name != nullptr ? name : "";
  gFaults = 0;
  // Pass 2 relies on unique, complete labels for its block indices, so a fault in pass 1 ends the
  // compile with the statements unread.
  if (CollectBlockLabels()) {
    out->blockCount = s16(gLabelCount);
    StatementState state;
    ReadStatements(out, state);
    CheckCompiledCampaign(*out, state);
    // Runs only on a record without faults, since a partly filled one would just repeat them.
    if (gFaults == 0 && !CheckCampaign(*out, gScriptName))
      Fault(gCursor.line, "the compiled campaign does not pass its checks");
  }
  // Drops the borrowed text, which the caller may free as soon as this returns.
  gScriptText = nullptr;
  gScriptSize = 0;
  return gFaults;
}

namespace {
// Compiling here instead of into gCampaign leaves the running campaign untouched when the script
// has faults.
Campaign gCompiledCampaign;   // 32 KB each: kept off the stack
Campaign gPreviousCampaign;
}

bool CompileCampaignScriptFile(const char* scriptPath, const char* camPath)
{
  s64 size = -1;
  char* text = reinterpret_cast<char*>(LoadGameFile(scriptPath, FOLDER_FULL_PATH, &size, nullptr, 0));
  if (text == nullptr) {
    // size starts at -1, so the extra line appears only when the load left it negative.
    if (size < 0)
      DebugPrint("ERROR : Could not open handle \n");
    DebugPrint("ERROR : Failed to load campaign script \n");
    return false;
  }
  const int faults = CompileCampaignImage(text, size_t(size), scriptPath, &gCompiledCampaign);
  std::free(text);
  if (faults != 0) {
    DebugPrint("ERROR : campaign script %s: %d faults, nothing written \n", scriptPath, faults);
    return false;
  }
  // SaveCampaignFile is given only a path, so gCampaign must hold the new record before the call;
  // the copy kept here puts the old one back if saving fails.
  gPreviousCampaign = gCampaign;
  gCampaign = gCompiledCampaign;
  // With a null camPath nothing is written and the compiled campaign is only installed in
  // gCampaign.
  if (camPath != nullptr && !SaveCampaignFile(camPath)) {
    gCampaign = gPreviousCampaign;
    return false;
  }
  return true;
}
