// game_message_test.cpp -- every message type's applier against damaged payloads (wrong
// size, ids out of range, a unit of another player, a hex off the map, a sender who may not
// send it): each is refused, logged, and leaves the game as it was; the undamaged payload is
// taken. And the payload layouts other machines rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/air_flights.h"
#include "game/air_missions.h"
#include "game/dice.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/purchase.h"
#include "game/spotting.h"
#include "game/state_hash.h"
#include "game/unit.h"
#include "game/unit_actions.h"
#include "game/victory.h"
#include "net/army_messages.h"
#include "net/message_cache.h"
#include "net/message_table.h"
#include "net/player_slots.h"
#include "net/session.h"
#include "net/setup_messages.h"
#include "net/transport.h"
#include "net/turn_messages.h"
#include "platform/debug_log.h"
#include "screens/chat_window.h"
#include "shell/game_mode.h"
#include "tests/support/air_fixture.h"
#include "tests/support/caught_messages.h"

namespace {

using Bytes = std::vector<u8>;

// The ids differ from the slot numbers 0 and 1, so a sender has to be looked up in the slot table
// and cannot be taken for a slot.
constexpr s32 HOST_ID = 11;    // slot 0: the current player's machine, and the host
constexpr s32 GUEST_ID = 22;   // slot 1
// Inside the unit table but without a unit, unlike slot 100, which lies past its end. The rows use
// both, as they fail for different reasons.
constexpr int FREE_SLOT = 50;

// Copied bytewise because message fields may start at odd offsets, such as the slot in a unit
// reference. The buffer must already reach to at + 2.
void Put16(Bytes& b, size_t at, int v)
{
  const s16 value = static_cast<s16>(v);
  std::memcpy(b.data() + at, &value, 2);
}

void Put32(Bytes& b, size_t at, s32 v)
{
  std::memcpy(b.data() + at, &v, 4);
}

// A unit reference takes three bytes, the owner and then a 16-bit slot: owner 0, slot 100 is
// stored as 0, 100, 0.
void PutRef(Bytes& b, size_t at, int owner, int slot)
{
  b[at] = static_cast<u8>(owner);
  Put16(b, at + 1, slot);
}

// What a refused message must leave as it was.
struct Snapshot {
  u64 hash;
  // Raw copies of the dice table, the undo state and the player slots, so that a change of a
  // single byte shows.
  Bytes dice, undo, slots;
  s32 percent[4];
  s32 limit;
  s16 chats;
  // Compares member by member. A new member joins in by itself, but TakeSnapshot has to fill it.
  bool operator==(const Snapshot&) const = default;
};

Snapshot TakeSnapshot()
{
  // The values are given by position and must follow the order of the members; the empty ones are
  // filled below.
  Snapshot s{HashGameState(), {}, {}, {}, {}, gTurnTimeLimit, gChatIx};
  s.dice.assign(reinterpret_cast<const u8*>(gDiceTable), reinterpret_cast<const u8*>(gDiceTable) + sizeof gDiceTable);
  s.undo.assign(reinterpret_cast<const u8*>(&gUndoState), reinterpret_cast<const u8*>(&gUndoState) + sizeof gUndoState);
  s.slots.assign(reinterpret_cast<const u8*>(gMultiPlayerTable),
                 reinterpret_cast<const u8*>(gMultiPlayerTable) + sizeof gMultiPlayerTable);
  std::memcpy(s.percent, gPrestigePercent, sizeof s.percent);
  return s;
}

// A damage: a change to the good payload (or to its size), or a sender who may not send it.
struct Damage {
  const char* what;
  // Left null when the payload stays good and the sender alone is wrong, as in FromGuest.
  std::function<void(Bytes&)> change;
  s32 from = HOST_ID;
};

struct Row {
  int type;
  // A function and not a ready payload, because Check calls it after ResetGame, and some payloads
  // copy the game's present state, such as the undo state or the player table.
  std::function<Bytes()> good;
  std::vector<Damage> damages;
  const char* logged = "ERROR in MPLAY";   // what a refusal logs
  bool goodApplies = true;                 // false: the good payload needs files the test has not
  bool fixedSize = true;                   // false: START, whose name makes its size
};

class GameMessages : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ResetGame();
    StartLogCapture();
  }
  // The same small game before each row: the rows' slots stay the same.
  void ResetGame()
  {
    // On a map of 16 by 12, x = 16 and y = 12 are the first coordinates outside, and the rows use
    // just these.
    SetUpAirFixture(16, 12);
    gFogOfWar = 1;
    gCurrentPlayer = 0;
    SetGameMode(GM_MAIN_MAP, 0);
    mine = PlaceCombatUnit(0, CF_TANK, 5, 5);
    enemy = PlaceCombatUnit(1, CF_TANK, 7, 5);
    reserve = PlaceCombatUnit(0, CF_INFANTRY, 3, 3);
    // Placed like the others and then taken off the map by its status, to be the unit that
    // PLACE_UNIT and SELL_UNIT accept and that SUPPLY and PICKUP_UNIT refuse.
    reserve->status = US_RESERVE;
    // Below full strength, so that the good REPLACEMENTS payload can add its 2 steps.
    mine->strength = 7;
    gCurrentUnit = mine->slot;
    // ABORT_MOVE sends the undo state itself, so there must be a valid one for this unit.
    SaveUndoState(mine);
    gMultiPlayerTable[0] = {1, HOST_ID, "host"};
    gMultiPlayerTable[1] = {1, GUEST_ID, "guest"};
    gHostPlayerID = HOST_ID;
    // This machine is neither host nor guest, so messages from both come from another machine.
    gMyPlayerID = 33;
    gTurnTimeLimit = 0;
    for (s32& p : gPrestigePercent)
      p = 100;
  }
  // These globals outlive the fixture, so they are put back for the tests that follow; 100 percent
  // leaves prestige unscaled.
  void TearDown() override
  {
    StopLogCapture();
    gMessageFrom = 0;
    gHostPlayerID = 0;
    gMyPlayerID = 0;
    ClearMultiPlayerTable();
    gTurnTimeLimit = 0;
    for (s32& p : gPrestigePercent)
      p = 100;
  }
  // The appliers are not passed the sender but find it in gMessageFrom, which is therefore set
  // just for the call. The result is the applier's own: true for taken, false for refused.
  bool Apply(int type, const Bytes& payload, s32 from)
  {
    gMessageFrom = from;
    const bool applied = gMessageAppliers[type](static_cast<int>(payload.size()), payload.data(), 1);
    gMessageFrom = 0;
    return applied;
  }
  // Each damage refused with its log line and no change; then the good payload is taken.
  void Check(const Row& row)
  {
    // The row before has applied its good payload and so changed the game.
    ResetGame();
    const Bytes good = row.good();
    std::vector<Damage> damages = row.damages;
    // A message of fixed size must be refused when it is one byte off either way, so both cases
    // are added to the row's own. START is left out, since a longer or shorter name is still a
    // name.
    if (row.fixedSize) {
      damages.push_back({"one byte short", [](Bytes& b) { b.pop_back(); }});
      damages.push_back({"one byte long", [](Bytes& b) { b.push_back(0); }});
    }
    for (const Damage& damage : damages) {
      Bytes payload = good;
      if (damage.change)
        damage.change(payload);
      // Taken anew for each damage and right before the call, so a difference belongs to this one
      // payload.
      const Snapshot before = TakeSnapshot();
      // Without this, the line logged for the damage before would satisfy the check below.
      ClearLogCapture();
      EXPECT_FALSE(Apply(row.type, payload, damage.from)) << gMessageNames[row.type] << ": " << damage.what;
      if (row.logged != nullptr) {
        EXPECT_TRUE(LogContains(row.logged)) << gMessageNames[row.type] << ": " << damage.what;
      }
      EXPECT_TRUE(TakeSnapshot() == before) << gMessageNames[row.type] << ": " << damage.what;
    }
    // The good payload goes last because it changes the game. The damaged ones can share one game,
    // since a refusal leaves it as it was.
    if (row.goodApplies) {
      EXPECT_TRUE(Apply(row.type, good, HOST_ID)) << gMessageNames[row.type] << " undamaged";
    }
  }

  Unit* mine = nullptr;
  Unit* enemy = nullptr;
  Unit* reserve = nullptr;
};

// The returned function keeps copies of the offset and the value, as it runs in Check long after
// this call has ended.
Damage Field16(const char* what, size_t at, int value)
{
  return {what, [=](Bytes& b) { Put16(b, at, value); }};
}

Damage Byte(const char* what, size_t at, u8 value)
{
  return {what, [=](Bytes& b) { b[at] = value; }};
}

Damage Ref(const char* what, size_t at, int owner, int slot)
{
  return {what, [=](Bytes& b) { PutRef(b, at, owner, slot); }};
}

// The payload stays good and comes from slot 1, while player 0 is to act and slot 0 is the host.
// It thus serves both for actions in a turn and for settings that belong to the host.
Damage FromGuest(const char* what = "a sender whose player does not act")
{
  return {what, nullptr, GUEST_ID};
}

// Slots are damaged in several ways because each passes a different check: 100 is out of range,
// FREE_SLOT is in range but empty, and the enemy's slot holds a unit that the sender may not move.
// ABORT_MOVE is a 3-byte reference followed by the undo state, hence the offsets of 3 plus a place
// in that state. Its byte 0xE0 has the top three bits set, which read as owner 7.
TEST_F(GameMessages, UnitActionsRefuseDamagedPayloads)
{
  // The rows keep these numbers while Check rebuilds the game for each of them. They stay right
  // because ResetGame places the units in the same order.
  const int me = mine->slot, them = enemy->slot;
  const std::vector<Row> rows = {
      {MOVE_UNIT, [&] { Bytes b(8); Put16(b, 0, 0); Put16(b, 2, me); Put16(b, 4, 6); Put16(b, 6, 5); return b; },
       {Field16("player out of range", 0, 4), Field16("slot out of range", 2, 100), Field16("free slot", 2, FREE_SLOT),
        {"another player's unit", [&](Bytes& b) { Put16(b, 0, 1); Put16(b, 2, them); }},
        Field16("x off the map", 4, 16), Field16("y off the map", 6, -1), FromGuest()},
       "Could not replay move unit msg"},
      {CHANGE_MOUNT, [&] { Bytes b(6); PutRef(b, 0, 0, me); b[3] = 0; Put16(b, 4, CF_TANK); return b; },
       {Byte("equipment slot 2", 3, 2), Field16("equipment id 1000", 4, 1000), Field16("no own equipment", 4, 0),
        Ref("another player's unit", 0, 1, them), Ref("owner out of range", 0, 4, me), FromGuest()}},
      {DISEMBARK, [&] { Bytes b(7); PutRef(b, 0, 0, me); Put16(b, 3, 5); Put16(b, 5, 6); return b; },
       {Ref("another player's unit", 0, 1, them), Field16("x off the map", 3, -1), Field16("y off the map", 5, 12),
        FromGuest()}},
      {EMBARK, [&] { Bytes b(3); PutRef(b, 0, 0, me); return b; },
       {Ref("another player's unit", 0, 1, them), Ref("slot out of range", 0, 0, 100), FromGuest()}},
      {SUPPLY, [&] { Bytes b(3); PutRef(b, 0, 0, me); return b; },
       {Ref("another player's unit", 0, 1, them), Ref("a unit in reserve", 0, 0, reserve->slot), FromGuest()}},
      {REPLACEMENTS, [&] { Bytes b(8); b[0] = 0; b[1] = 2; Put16(b, 2, 0); Put16(b, 4, me); Put16(b, 6, 10); return b; },
       {Byte("owner out of range", 0, 4), Field16("slot out of range", 4, 100), Byte("another player's unit", 0, 1),
        Byte("more strength than the unit holds", 1, 200), Field16("negative experience", 2, -1),
        Field16("negative cost", 6, -5), FromGuest()}},
      {DESTROY_UNIT, [&] { Bytes b(4); PutRef(b, 0, 0, me); b[3] = 1; return b; },
       {Ref("free slot", 0, 0, FREE_SLOT), Ref("owner out of range", 0, 7, me), FromGuest()}},
      {SET_ACTIVE_UNIT, [&] { Bytes b(4); b[0] = 0; Put16(b, 1, me); b[3] = 1; return b; },
       {Byte("another player's unit", 0, 1), Field16("slot out of range", 1, 100), Field16("free slot", 1, FREE_SLOT),
        FromGuest()}},
      {ABORT_MOVE,
       [&] { Bytes b(39); PutRef(b, 0, 0, me); std::memcpy(b.data() + 3, &gUndoState, sizeof gUndoState); return b; },
       {Ref("another player's unit", 0, 1, them), Field16("x off the map", 3 + 0x0c, 16),
        Field16("equipment id 1000", 3 + 0x08, 1000),
        {"a captured hex off the map", [](Bytes& b) { b[3 + 0x13] = 1; Put16(b, 3 + 0x14, 40); }},
        {"a captured cell of owner 7", [](Bytes& b) { b[3 + 0x13] = 1; b[3 + 0x1e] = 0xE0; }}, FromGuest()}},
  };
  for (const Row& row : rows)
    Check(row);
}

// Several payloads carry a block of 400 bytes, left at zero here. ATTACK_UNIT has it behind two
// 3-byte references, so the range lies at 6 + 400 = 406 and the two flags at 408 and 409.
// AIR_MISSION takes a carried slot of -1 for none, so -2 must be refused and not read as none as
// well.
TEST_F(GameMessages, ArmyAndCombatMessagesRefuseDamagedPayloads)
{
  const int me = mine->slot, them = enemy->slot;
  const std::vector<Row> rows = {
      {PURCHASE,
       [] { Bytes b(9); Put16(b, 0, CF_INFANTRY); Put16(b, 2, 0); b[4] = b[5] = b[6] = 0; Put16(b, 7, 0); return b; },
       {Field16("equipment id 1000", 0, 1000), Field16("no equipment", 0, 0), Field16("another player", 2, 1),
        Field16("player out of range", 2, 9), Byte("attachment 10", 4, 10), Byte("attachment 12", 5, 12),
        Byte("price kind 2", 6, 2), Field16("level 3", 7, 3), FromGuest()}},
      {PLACE_UNIT, [&] { Bytes b(8); Put16(b, 0, 4); Put16(b, 2, 3); PutRef(b, 4, 0, reserve->slot); b[7] = 0; return b; },
       {Field16("x off the map", 0, 16), Field16("y off the map", 2, -2), Ref("a unit on the map", 4, 0, me),
        Ref("another player's unit", 4, 1, them), Ref("free slot", 4, 0, FREE_SLOT), FromGuest()}},
      {PICKUP_UNIT, [&] { Bytes b(3); PutRef(b, 0, 0, me); return b; },
       {Ref("another player's unit", 0, 1, them), Ref("a unit in reserve", 0, 0, reserve->slot), FromGuest()}},
      {SELL_UNIT, [&] { Bytes b(5); PutRef(b, 0, 0, reserve->slot); Put16(b, 3, 20); return b; },
       {Ref("a unit on the map", 0, 0, me), Ref("another player's unit", 0, 1, them), Field16("negative refund", 3, -1),
        FromGuest()}},
      {ATTACK_UNIT,
       [&] { Bytes b(410); PutRef(b, 0, 0, me); PutRef(b, 3, 1, them); Put16(b, 406, 2); b[408] = 0; b[409] = 1; return b; },
       {Ref("an attacker of another player", 0, 1, them), Ref("a free defender", 3, 1, FREE_SLOT),
        Ref("the attacker attacking itself", 3, 0, me), Field16("range 100", 406, 100), Byte("reactive flag 2", 408, 2),
        Byte("show flag 7", 409, 7), FromGuest()}},
      {FIRE_HIDDEN_ADA, [&] { Bytes b(405); Put16(b, 0, 0); Put16(b, 2, me); b[4] = 0; return b; },
       {Field16("another player", 0, 1), Field16("slot out of range", 2, 100), Byte("hidden-only flag 2", 4, 2),
        FromGuest()}},
      {TRIGGER, [&] { Bytes b(409); Put16(b, 0, 0); Put16(b, 2, me); Put16(b, 4, 5); Put16(b, 6, 5); b[8] = 1; return b; },
       {Field16("x off the map", 4, 16), Field16("y off the map", 6, 12), Byte("use-dice flag 3", 8, 3), FromGuest()}},
      {AIR_MISSION,
       [&] { Bytes b(412); b[0] = 0; Put32(b, 1, MISSION_RECON); Put16(b, 5, 7); Put16(b, 7, 5); Put16(b, 9, -1); b[11] = 0; return b; },
       {Byte("another player", 0, 1), Byte("player out of range", 0, 4), {"mission 8", [](Bytes& b) { Put32(b, 1, 8); }},
        {"mission 0", [](Bytes& b) { Put32(b, 1, 0); }}, Field16("x off the map", 5, 16), Field16("y off the map", 7, -1),
        Field16("carried slot out of range", 9, 100), Field16("a free carried slot", 9, FREE_SLOT),
        Field16("carried slot -2", 9, -2), Byte("layer 2", 11, 2), FromGuest()}},
  };
  for (const Row& row : rows)
    Check(row);
}

// The actions in a turn are refused from a player who does not act, the settings from a sender who
// is not the host. CHAT and PLAYER_QUIT instead name a slot in the payload, which must be the
// sender's own: slot 1 exists but is refused when it comes from the host.
TEST_F(GameMessages, TurnAndSetupMessagesRefuseDamagedPayloads)
{
  auto start = [] {
    // The player table fills the first 224 bytes, so byte 224 is the first character of the name
    // and 226 the third. Bytes 0 and 4 belong to the first player.
    Bytes b(sizeof gPlayerTable);
    std::memcpy(b.data(), gPlayerTable, b.size());
    const std::string name = "missing.scn";
    b.insert(b.end(), name.begin(), name.end());
    return b;
  };
  const std::vector<Row> rows = {
      {START, start,
       {{"no name", [](Bytes& b) { b.resize(sizeof gPlayerTable); }},
        {"a path for a name", [](Bytes& b) { std::memcpy(b.data() + 224, "../x", 4); }},
        {"an unprintable name", [](Bytes& b) { b[226] = 7; }}, Byte("in-game flag 2", 0, 2),
        Byte("side 5 of a player in the game", 4, 5), FromGuest("a sender who is not the host")},
       "ERROR in MPLAY", false, false},
      {END_OF_TURN, [] { return Bytes(400); }, {FromGuest()}},
      {SET_SEED, [] { return Bytes(4); }, {FromGuest("a sender who is not the host")}},
      {SET_SCENARIO, [] { Bytes b(30); std::memcpy(b.data(), "some.scn", 8); return b; },
       {FromGuest("a sender who is not the host")}},
      {SET_PRESTIGE_MOD, [] { Bytes b(5); b[0] = 1; Put32(b, 1, 150); return b; },
       {Byte("player out of range", 0, 4), {"percent 501", [](Bytes& b) { Put32(b, 1, 501); }},
        {"negative percent", [](Bytes& b) { Put32(b, 1, -1); }}, FromGuest("a sender who is not the host")}},
      {TIME_LIMIT, [] { Bytes b(2); Put16(b, 0, 30); return b; },
       {Field16("60 minutes", 0, 60), Field16("negative minutes", 0, -1), FromGuest("a sender who is not the host")}},
      {EXCHANGE_PLAYERS, [] { return Bytes{0, 1}; }, {FromGuest("a sender who is not the host")}},
      {CHAT, [] { Bytes b(102); std::memcpy(b.data(), "hello", 5); b[100] = CHAT_TARGET_MAIN_MAP; b[101] = 0; return b; },
       {Byte("sender slot 4", 101, 4), Byte("another machine's slot", 101, 1)}},
      {PLAYER_QUIT, [] { Bytes b(5); b[0] = 0; Put32(b, 1, 0); return b; },
       {Byte("slot 4", 0, 4), Byte("another machine's slot", 0, 1)}, "ERROR in MPLAY", false},
  };
  for (const Row& row : rows)
    Check(row);
  // A chat for a screen that shows none is refused; INC_COUNTER is taken for nothing.
  Bytes chat(102);
  // The zeroed byte 101 names slot 0, the host who sends this, so the unknown target is the one
  // thing wrong.
  chat[100] = 7;
  ClearLogCapture();
  EXPECT_FALSE(Apply(CHAT, chat, HOST_ID));
  EXPECT_TRUE(LogContains("ERROR in MPLAY"));
  EXPECT_FALSE(Apply(INC_COUNTER, Bytes{1}, HOST_ID));
}

}  // namespace

namespace {

TEST_F(GameMessages, BuildersLayTheirFieldsAsTheOtherMachinesReadThem)
{
  StartCatchingMessages();
  // The player comes before the attachments, whatever the request's own order.
  PurchaseRequest request{};
  // The player and the two attachments get different numbers, so that swapped fields show in the
  // bytes compared below.
  request.equipment = CF_INFANTRY;
  request.attachment1 = 3;
  request.attachment2 = 4;
  request.player = 2;
  request.priceKind = PRICE_SCENARIO;
  request.level = 1;
  MessagePurchase(request);
  // 16-bit fields go low byte first, as in the level at the end: 1, 0.
  EXPECT_EQ(CaughtPayload(PURCHASE), (Bytes{CF_INFANTRY, 0, 2, 0, 3, 4, PRICE_SCENARIO, 1, 0}));
  // START: the player table and the name's characters, no terminator.
  SendStartMplayGame("abc.scn");
  const Bytes start = CaughtPayload(START);
  // 224 bytes of player table and the 7 characters of the name.
  ASSERT_EQ(start.size(), 231u);
  EXPECT_EQ(std::memcmp(start.data(), gPlayerTable, sizeof gPlayerTable), 0);
  EXPECT_EQ(std::string(start.begin() + 224, start.end()), "abc.scn");
  // A chat of 150 typed characters goes with 99 and its terminator.
  MessageChat(std::string(150, 'x').c_str(), 0, CHAT_TARGET_MAIN_MAP);
  const Bytes chat = CaughtPayload(CHAT);
  // 100 bytes of text, then the target and the sender's slot. The 150 characters are cut to 99,
  // which leaves the last text byte for the terminator.
  ASSERT_EQ(chat.size(), 102u);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(chat.data())), 99u);
  EXPECT_EQ(chat[100], CHAT_TARGET_MAIN_MAP);
  // Checks the order of sending too, and that no builder sent a second message.
  EXPECT_EQ(CaughtMessageTypes(), (std::vector<int>{PURCHASE, START, CHAT}));
  StopCatchingMessages();
}

}  // namespace

namespace {

TEST_F(GameMessages, APlayerWhoQuitsHandsTheOtherSideABrilliantVictory)
{
  // 256 has a low byte of 0, so an applier that read one byte of the four would take it for a
  // player who is still in the session.
  for (const s32 lostConnection : {0, 1, 256}) {
    // The result of the round before is stored in the game and would otherwise meet this round's
    // checks.
    ResetGame();
    gSessionEnded = 0;
    Bytes quit(5);
    quit[0] = 1;   // the guest, player 1 on side 1
    Put32(quit, 1, lostConnection);
    // Sent by the guest himself, as a machine may report just its own slot as quitting.
    EXPECT_TRUE(Apply(PLAYER_QUIT, quit, GUEST_ID));
    EXPECT_EQ(gScenarioResult, RESULT_BRILLIANT) << lostConnection;
    EXPECT_EQ(gResultSide, 0) << lostConnection;
    // Only a player who left the session takes it with him.
    EXPECT_EQ(gSessionEnded, lostConnection != 0 ? 1 : 0) << lostConnection;
    // The forced side must be given up again, or it would go on overriding later victory checks.
    EXPECT_EQ(gForcedResultSide, RESULT_SIDE_NONE);
  }
  // TearDown does not reset this one, and the last round leaves it at 1.
  gSessionEnded = 0;
}

}  // namespace

namespace {

// The tables an air mission changes, to fly it twice from one start.
struct MissionStart {
  Unit units[MAX_PLAYERS][MAX_UNITS];
  Player players[MAX_PLAYERS];
  Scenario scenario;
  SpotCell spots[SPOT_HEIGHT][SPOT_WIDTH];
  // Call it when the units are placed and before the mission is launched; what changes later is
  // what Put takes back.
  void Take()
  {
    std::memcpy(units, gUnitTable, sizeof units);
    std::memcpy(players, gPlayerTable, sizeof players);
    scenario = gScenario;
    std::memcpy(spots, gSpotMap, sizeof spots);
  }
  void Put() const
  {
    std::memcpy(gUnitTable, units, sizeof units);
    std::memcpy(gPlayerTable, players, sizeof players);
    gScenario = scenario;
    std::memcpy(gSpotMap, spots, sizeof spots);
    // Occupancy follows from where the units stand, so it is rebuilt after the unit table has been
    // copied back.
    RebuildOccupancy();
  }
};

// Flown here, a mission past hidden air defence goes out as AIR_MISSION alone, and another
// machine that applies it from the same start ends with the same tables.
TEST_F(GameMessages, AnAirMissionRepeatsFromItsOneMessage)
{
  struct Case {
    int mission;
    bool carried;   // paratroops dropped on the target
    int targetY;
  };
  for (const Case c : {Case{MISSION_STRIKE, false, 9}, Case{MISSION_DROP, true, 6}, Case{MISSION_RECON, false, 6}}) {
    ResetGame();
    // Gives the hidden unit an attack against aircraft, so that the mission has fire to pass
    // through.
    gEquipment[CF_AIR_DEFENSE].attack[TARGET_AIR] = 12;
    // Made visible, as the target of the strike at (10,9). The drop and the recon go to (10,6)
    // instead.
    SetSeenLevel(PlaceCombatUnit(1, CF_TANK, 10, 9), 4);
    PlaceCombatUnit(1, CF_AIR_DEFENSE, 11, 8);   // unseen; its range covers the target
    Unit* cargo = c.carried ? PlaceCombatUnit(0, AF_PARATROOPS, 3, 6) : nullptr;
    gCurrentUnit = -1;
    // Static because it holds whole tables, too much to put on the stack with ease. Take
    // overwrites it for each mission.
    static MissionStart start;
    start.Take();
    StartCatchingMessages();
    LaunchAirMission(0, c.mission, cargo, false);
    ASSERT_TRUE(DoTheAirMission(10, c.targetY, false)) << c.mission;
    const Bytes mission = CaughtPayload(AIR_MISSION);
    // The fire of the hidden air defence must not go out as a message of its own, or the other
    // machine would carry it out twice.
    EXPECT_EQ(CaughtMessageTypes(), std::vector<int>{AIR_MISSION}) << c.mission;
    ASSERT_EQ(mission.size(), 412u);
    // Hashed before Put restores the start, as the state that the other machine has to reach.
    const u64 flown = HashGameState();
    // The other machine, from the same start.
    start.Put();
    StopCatchingMessages();
    // Slot 0 must name the host before the message is applied, because Apply gives HOST_ID as the
    // sender.
    gMultiPlayerTable[0] = {1, HOST_ID, "host"};
    SetGameMode(GM_MAIN_MAP, 0);
    EXPECT_TRUE(Apply(AIR_MISSION, mission, HOST_ID));
    EXPECT_EQ(HashGameState(), flown) << c.mission;
  }
}

}  // namespace

namespace {

// Builds a message as it arrives from the transport: the header with the payload's size and
// checksum, then the payload. The initializer is positional and must follow the header's field
// order.
Bytes Message(int type, const Bytes& payload, s32 messageIx, u8 sender)
{
  const MessageHeader header = {static_cast<s16>(type), static_cast<s16>(payload.size()),
                                MessageChecksum(static_cast<int>(payload.size()), payload.data()), messageIx, sender};
  Bytes message(MESSAGE_HEADER_SIZE);
  // Copies MESSAGE_HEADER_SIZE bytes and not sizeof header, so padding at the end of the struct
  // cannot come between header and payload.
  std::memcpy(message.data(), &header, MESSAGE_HEADER_SIZE);
  message.insert(message.end(), payload.begin(), payload.end());
  return message;
}

// The guest's action sent in his turn overtook the host's END_OF_TURN that began it (lost on
// its way and sent again): it waits here for that turn, then acts.
TEST_F(GameMessages, AnActionThatArrivesBeforeItsPlayersTurnWaitsForIt)
{
  // The turn makes the guest's other unit active first.
  PlaceCombatUnit(1, CF_TANK, 9, 5);
  // The unit that the early message asks for. It differs from the one the new turn picks, so
  // finding it active at the end proves that the message acted after the turn began.
  const int wanted = enemy->slot;
  Bytes active(4);
  active[0] = 1;
  Put16(active, 1, wanted);
  active[3] = 0;
  // Number 1 from slot 1. The host's message below is number 1 as well, since each sender counts
  // for himself.
  const Bytes early = Message(SET_ACTIVE_UNIT, active, 1, 1);
  EvaluateGameMessage(early.data(), static_cast<int>(early.size()), GUEST_ID, 0);
  EXPECT_EQ(gCurrentPlayer, 0);
  EXPECT_EQ(gCurrentUnit, mine->slot);   // nothing acted yet
  const Bytes endTurn = Message(END_OF_TURN, Bytes(400), 1, 0);
  EvaluateGameMessage(endTurn.data(), static_cast<int>(endTurn.size()), HOST_ID, 0);
  EXPECT_EQ(gCurrentPlayer, 1);
  // No second call delivers the early message; handling END_OF_TURN has to bring it out of
  // waiting.
  EXPECT_EQ(gCurrentUnit, wanted);
  ClearTransport();
}

}  // namespace
