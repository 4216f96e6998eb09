// unit_actions_test.cpp -- finished moves with their end of action, capture and undo,
// mounts, embarking and disembarking.
#include <gtest/gtest.h>

#include <cstring>

#include "game/equipment.h"
#include "game/hex_capture.h"
#include "game/map.h"
#include "game/movemap.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/spotting.h"
#include "game/turn.h"
#include "game/unit_actions.h"
#include "game/unit_values.h"
#include "game/victory.h"
#include "tests/support/fixture_scenario.h"

namespace {

// Plays finished moves, hex captures, undo and transport changes on a small board and checks the
// globals they leave behind. The calls under test share state such as gUndoState, gCanUndoMove,
// gPrestige and gCurrentUnit, so each test begins with SetUpActions, and the tests that loop over
// cases call it again or restore a saved copy for each case. PlaceActive adds a unit of player 0
// and makes it the active one, which the move and undo tests rely on. Where a call must change
// nothing or put everything back, the records are compared byte for byte with a copy taken
// beforehand.
constexpr int EQ_TANK = 1;
constexpr int EQ_RECON = 2;
constexpr int EQ_INFANTRY = 3;
constexpr int EQ_AIRTRANS = 4;
constexpr int EQ_SEATRANS = 5;
constexpr int EQ_TRUCK = 6;
constexpr int EQ_FIGHTER = 7;
// Also the index into gAirTransByNation and gSeaTransByNation, and the value expected in a hex's
// nation bits after player 0 captures it.
constexpr int NATION = 1;

// Builds a 10 by 10 Clear board with one player on each side and defines the equipment afresh.
// Tests edit gEquipment, transport counts and hexes directly, so those edits belong after this
// call.
void SetUpActions()
{
  SetUpScenarioFixture(10, 10, TERRAIN_CLEAR);
  AddFixturePlayer(0, 0);
  AddFixturePlayer(1, 1);
  SetFixtureScenarioPlayer(0, NATION);
  SetFixtureScenarioPlayer(1, 2);
  // The tank keeps the defaults of FixtureEquipment. Later tests count on its movement being 6: a
  // move in place leaves 6, and two hexes over Clear leave 3.
  DefineFixtureEquipment(EQ_TANK, FixtureEquipment{});
  FixtureEquipment recon;
  recon.equipClass = CLASS_RECON;
  DefineFixtureEquipment(EQ_RECON, recon);
  FixtureEquipment infantry;
  infantry.equipClass = CLASS_INFANTRY;
  infantry.moveMode = MOVEMODE_LEG;
  infantry.move = 3;
  DefineFixtureEquipment(EQ_INFANTRY, infantry);
  FixtureEquipment airTrans;
  airTrans.equipClass = CLASS_AIRTRANS;
  airTrans.moveMode = MOVEMODE_AIR;
  airTrans.medium = MEDIUM_AIR;
  airTrans.move = 12;
  DefineFixtureEquipment(EQ_AIRTRANS, airTrans);
  FixtureEquipment seaTrans;
  seaTrans.equipClass = CLASS_SEA_TRANS;
  seaTrans.moveMode = MOVEMODE_COASTAL_NAVAL;
  seaTrans.move = 8;
  DefineFixtureEquipment(EQ_SEATRANS, seaTrans);
  FixtureEquipment truck;
  truck.equipClass = CLASS_TRUCK;
  truck.moveMode = MOVEMODE_WHEELED;
  truck.move = 10;
  DefineFixtureEquipment(EQ_TRUCK, truck);
  FixtureEquipment fighter;
  fighter.equipClass = CLASS_FIGHTER;
  fighter.moveMode = MOVEMODE_AIR;
  fighter.medium = MEDIUM_AIR;
  DefineFixtureEquipment(EQ_FIGHTER, fighter);
  // Embarking takes the carrier from these two tables by the unit's nation. An entry of 0 means
  // the nation has none, which one of the refusal cases uses.
  gAirTransByNation[NATION] = EQ_AIRTRANS;
  gSeaTransByNation[NATION] = EQ_SEATRANS;
  gCurrentPlayer = 0;
  // These are globals that outlive a test, so an undo left over from the previous one is dropped
  // here.
  gCanUndoMove = 0;
  std::memset(&gUndoState, 0, sizeof gUndoState);
}

// The nation is set before the unit is activated and is what a capture writes into the hex. The
// activation is checked with EXPECT because the ASSERT macros return without a value and cannot be
// used in a function that returns one.
Unit* PlaceActive(int equipment, int x, int y)
{
  Unit* unit = PlaceFixtureUnit(0, equipment, x, y);
  unit->nation = NATION;
  EXPECT_TRUE(SetUnitActive(0, unit->slot, false, false));
  return unit;
}

// One row of the movement test. In each row the unit goes three hexes north, from row 6 to row 3.
struct MoveCase {
  const char* name;
  int equipment;
  // Used both as the movement of the equipment and as the points the unit starts with.
  int move;
  int destY;            // from (3, 6) straight north over Clear
  // Points after the move has been finished, which costs one more than the path but never goes
  // below 0.
  int expectedLeft;
  // True when UF_CAN_MOVE stays set and UF_MOVED stays clear; the test expects the two flags to be
  // opposites.
  bool mayMoveOn;
};

TEST(UnitMove, MovementLeftAndFlagsAtTheEnd)
{
  // A tank with 6 points pays 3 for the path and 1 for finishing, which leaves 2, yet it may not
  // move again. A recon unit with the same 2 left may. With 4 points the recon has 1 after the
  // path and 0 after finishing, so it stops like the tank.
  const MoveCase cases[] = {
      {"tank keeps all but one", EQ_TANK, 6, 3, 2, false},
      {"recon moves on", EQ_RECON, 6, 3, 2, true},
      {"recon with one point left stops", EQ_RECON, 4, 3, 0, false},
      {"tank that used all", EQ_TANK, 3, 3, 0, false},
  };
  for (const MoveCase& c : cases) {
    SetUpActions();
    // This has to follow SetUpActions, which defines the equipment again for each case.
    gEquipment[c.equipment].move = u8(c.move);
    Unit* unit = PlaceActive(c.equipment, 3, 6);
    unit->movementLeft = u8(c.move);
    // Filled after movementLeft is set, so the reachable hexes are worked out from the points of
    // this case.
    FillMoveMaps(unit, 255, 255);
    ASSERT_TRUE(MoveUnitComplete(unit, 3, c.destY, true, false)) << c.name;
    EXPECT_EQ(unit->x, 3) << c.name;
    EXPECT_EQ(unit->y, c.destY) << c.name;
    EXPECT_EQ(unit->movementLeft, c.expectedLeft) << c.name;
    EXPECT_EQ((unit->flags & UF_CAN_MOVE) != 0, c.mayMoveOn) << c.name;
    EXPECT_EQ((unit->flags & UF_MOVED) != 0, !c.mayMoveOn) << c.name;
    EXPECT_EQ(gCanUndoMove, 1) << c.name;   // nothing seen, nothing taken
  }
}

TEST(UnitMove, CapturesTheHexAndUndoRestoresTheSnapshot)
{
  SetUpActions();
  Unit* unit = PlaceActive(EQ_TANK, 3, 6);
  // Nonzero values, so the undo has something to bring back: the move itself resets the
  // entrenchment to 0.
  unit->entrenchment = 2;
  unit->entrenchPoints = 7;
  SetFixtureHexOwner(3, 3, 1);
  SetFixtureVictoryHex(3, 3, 1);
  gPrestige[0] = 100;
  // Copied after the activation and the edits above but before the move, because this is the state
  // that the undo must give back exactly.
  const Unit before = *unit;
  // A copy of the cell and not a pointer, since the capture changes the cell in place.
  const ScenarioHex cellBefore = *ScenarioCellPtr(3, 3);

  ASSERT_TRUE(MoveUnitComplete(unit, 3, 3, true, false));
  const ScenarioHex* cell = ScenarioCellPtr(3, 3);
  EXPECT_EQ(GetHexOwner(cell), 0);
  EXPECT_FALSE(cell->bits & HEX_SIDE);
  EXPECT_TRUE(cell->bits & HEX_CAPTURED_BEFORE);
  EXPECT_EQ(cell->bits & HEX_NATION_MASK, u32(NATION));
  // The first capture pays 25 on top of the 100. The same amount is kept in capturedPrestige, so
  // the undo can take it back.
  EXPECT_EQ(gPrestige[0], 125);              // a first capture of a victory hex
  // The capture clears the flag, but AbortMove below still takes the move back: it works from
  // gUndoState and does not ask this flag.
  EXPECT_EQ(gCanUndoMove, 0);
  EXPECT_EQ(unit->entrenchment, 0);
  EXPECT_EQ(gUndoState.captured, 1);
  EXPECT_EQ(gUndoState.capturedPrestige, 25);

  AbortMove(unit, false);
  EXPECT_EQ(std::memcmp(unit, &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(ScenarioCellPtr(3, 3), &cellBefore, sizeof cellBefore), 0);
  EXPECT_EQ(gPrestige[0], 100);
  // The capture record is used up by the undo, so the hex and the prestige are no longer pending.
  EXPECT_EQ(gUndoState.captured, 0);
  EXPECT_EQ(gCanUndoMove, 0);
  int player = -1, slot = -1;                // the move map shows it home again
  EXPECT_TRUE(GetMoveCellOccupant(3, 6, 0, &player, &slot));
  EXPECT_EQ(slot, unit->slot);
}

TEST(UnitMove, ARevealingMoveCannotBeUndone)
{
  SetUpActions();
  Unit* unit = PlaceActive(EQ_TANK, 3, 6);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 3, 1);   // next to the destination only
  // Hidden after it is placed, so a level of 2 or more afterwards can only come from the move.
  enemy->visibility = 0;
  ASSERT_TRUE(MoveUnitComplete(unit, 3, 2, true, false));
  EXPECT_GE(enemy->visibility & 0x0F, 2);
  EXPECT_EQ(gCanUndoMove, 0);
}

TEST(UnitMove, RefusedOutOfTurnAndNothingToDoInPlace)
{
  SetUpActions();
  Unit* unit = PlaceActive(EQ_TANK, 3, 6);
  Unit* enemy = PlaceFixtureUnit(1, EQ_TANK, 8, 8);
  // It is the turn of player 0, so a unit of player 1 is refused and stays where it is. The active
  // unit does not change either.
  EXPECT_FALSE(MoveUnitComplete(enemy, 8, 6, true, false));
  EXPECT_EQ(enemy->y, 8);
  EXPECT_EQ(gCurrentUnit, unit->slot);
  // Moving to its own hex succeeds without costing anything, not even the point for finishing, so
  // all 6 remain.
  EXPECT_TRUE(MoveUnitComplete(unit, 3, 6, true, false));
  EXPECT_EQ(unit->movementLeft, 6);
  // The return value for an unreachable target is left open. What counts is that the unit does not
  // arrive there, and the next check pins its column.
  EXPECT_FALSE(MoveUnitComplete(unit, 9, 0, true, false) && unit->x == 9);   // out of reach
  EXPECT_EQ(unit->x, 3);
}

TEST(UnitMove, ReceivedMoveWithoutAnimationAndVisibility)
{
  SetUpActions();
  Unit* unit = PlaceActive(EQ_TANK, 3, 6);
  EXPECT_TRUE(MoveUnitNoShow(unit, 3, 6, true));   // already there
  // Two hexes cost 2 of the 6 points and finishing costs 1, which leaves 3, the same sum as for a
  // shown move.
  EXPECT_TRUE(MoveUnitNoShow(unit, 3, 4, true));
  EXPECT_EQ(unit->y, 4);
  EXPECT_EQ(unit->movementLeft, 3);
  EXPECT_FALSE(MoveUnitNoShow(nullptr, 1, 1, true));

  gViewSide = 1;
  // Seen from the other side only the low nibble counts, and it must reach 2. Here it is 1, so the
  // 3 in the high nibble does not help.
  unit->visibility = 0x31;                   // the high nibble is the last level shown
  EXPECT_FALSE(IsUnitVisible(unit));
  unit->visibility = 0x02;
  EXPECT_TRUE(IsUnitVisible(unit));
  unit->visibility = 0;
  gViewSide = 0;
  EXPECT_TRUE(IsUnitVisible(unit));          // its own side
  gViewSide = 1;
  // Without fog of war the unit shows to the other side even at visibility 0.
  gFogOfWar = 0;
  EXPECT_TRUE(IsUnitVisible(unit));
}

TEST(UnitMove, NoCaptureOfFriendlyOrNeutralHexesOrFromTransport)
{
  SetUpActions();
  // CaptureHex works on the hex under the unit, so the unit is simply placed there and not moved.
  Unit* unit = PlaceFixtureUnit(0, EQ_TANK, 3, 3);
  EXPECT_FALSE(CaptureHex(unit, false));     // nobody's
  SetFixtureHexOwner(3, 3, 0);
  EXPECT_FALSE(CaptureHex(unit, false));     // already its side's
  SetFixtureHexOwner(3, 3, 1);
  // A unit counts as mounted when its current equipment is its transport, so both are set to the
  // truck.
  unit->transportEquipment = unit->currentEquipment = EQ_TRUCK;
  EXPECT_FALSE(CaptureHex(unit, false));     // rides its truck
  unit->currentEquipment = EQ_TANK;
  ScenarioCellPtr(3, 3)->bits |= HEX_CAPTURED_BEFORE;
  EXPECT_TRUE(CaptureHex(unit, false));
  EXPECT_EQ(gPrestige[0], 0);                // a recapture pays nothing
}

TEST(UnitMove, ReactionHexReleasesTheEnemyReserves)
{
  SetUpActions();
  // The reserve is due on turn 9, and the capture brings it forward to the current turn, 4.
  gTurn = 4;
  Unit* unit = PlaceFixtureUnit(0, EQ_TANK, 3, 3);
  // The hex must belong to the other side, otherwise CaptureHex returns early and the reaction
  // never fires.
  SetFixtureHexOwner(3, 3, 1);
  ScenarioCellPtr(3, 3)->bits |= HEX_REACTION_SIDE0;
  Unit* reserve = PlaceFixtureUnit(1, EQ_TANK, 45, 40);
  reserve->status = US_RESERVE;
  reserve->arrivalTurn = 9;
  // Set by hand so the test can see the capture clear it.
  gCanUndoMove = 1;
  EXPECT_TRUE(CaptureHex(unit, false));
  EXPECT_EQ(reserve->arrivalTurn, 4);
  // The mark is removed once it has fired, so the hex does not release reserves a second time.
  EXPECT_FALSE(ScenarioCellPtr(3, 3)->bits & HEX_REACTION_SIDE0);
  EXPECT_EQ(gCanUndoMove, 0);
  // An ordinary hex pays 10, against 25 for the victory hex in the earlier test.
  EXPECT_EQ(gPrestige[0], 10);
}

TEST(UndoState, RefusesStatesThatDoNotFit)
{
  SetUpActions();
  Unit* unit = PlaceActive(EQ_TANK, 3, 6);
  SaveUndoState(unit);
  // The untouched state has to pass first, or the refusals below would prove nothing about the
  // single field each case spoils.
  ASSERT_TRUE(CheckUndoState(unit, &gUndoState));
  // The lambdas capture nothing, so they convert to plain function pointers and the table needs no
  // other wrapper.
  struct Bad {
    const char* name;
    void (*spoil)(UndoState&);
  };
  // The board is 10 by 10, so column 10 is the first one outside it. The capture position is only
  // spoiled together with the captured mark.
  const Bad cases[] = {
      {"own id past the table", [](UndoState& s) { s.equipment[0] = s.currentEquipment = 999; }},
      {"current neither", [](UndoState& s) { s.currentEquipment = EQ_TRUCK; }},
      {"hex off the map", [](UndoState& s) { s.x = 10; }},
      {"negative hex", [](UndoState& s) { s.y = -1; }},
      {"captured hex off the map", [](UndoState& s) {
         s.captured = 1;
         s.capturedX = 45;
       }},
  };
  const UndoState good = gUndoState;
  const Unit before = *unit;
  for (const Bad& c : cases) {
    // Starting from the good state each time keeps the faults from adding up.
    gUndoState = good;
    c.spoil(gUndoState);
    EXPECT_FALSE(CheckUndoState(unit, &gUndoState)) << c.name;
    // The restore does its own check and refuses before it writes, so the unit stays identical
    // byte for byte.
    EXPECT_FALSE(RestoreUndoState(unit)) << c.name;
    EXPECT_EQ(std::memcmp(unit, &before, sizeof before), 0) << c.name;
  }
  gUndoState = good;
  Unit* other = PlaceFixtureUnit(0, EQ_TANK, 5, 5);
  SaveUndoState(other);                      // not the active unit: ignored
  EXPECT_EQ(std::memcmp(&gUndoState, &good, sizeof good), 0);
}

TEST(Mounts, ChangeMountSwitchesEquipmentAndMovement)
{
  SetUpActions();
  Unit* unit = PlaceFixtureUnit(0, EQ_INFANTRY, 3, 3);
  ChangeMount(unit, 1, false);               // no transport: nothing
  EXPECT_EQ(unit->currentEquipment, EQ_INFANTRY);
  unit->transportEquipment = EQ_TRUCK;
  // Emptied so that the 10 points seen after mounting must come from the truck.
  unit->movementLeft = 0;
  ChangeMount(unit, 1, true);
  EXPECT_EQ(unit->currentEquipment, EQ_TRUCK);
  EXPECT_EQ(unit->movementLeft, 10);
  ChangeMount(unit, 0, false);
  EXPECT_EQ(unit->currentEquipment, EQ_INFANTRY);
  EXPECT_EQ(unit->movementLeft, 3);
  // The second argument is 1 to mount and 0 to dismount; 2 leaves the equipment as it is.
  ChangeMount(unit, 2, false);
  EXPECT_EQ(unit->currentEquipment, EQ_INFANTRY);
}

TEST(Mounts, EmbarkAndDisembarkAtAnAirfield)
{
  SetUpActions();
  SetFixtureTerrain(4, 4, TERRAIN_AIRFIELD);
  SetFixtureHexOwner(4, 4, 0);
  // Terrain and owner are set first, because the airfield list is built from the board as it
  // stands at this call.
  BuildAirfieldList();
  gEquipment[EQ_INFANTRY].transportType = TRANSPORT_AIR_MOBILE;
  gScenario.players[0].airTransports = 1;
  Unit* unit = PlaceFixtureUnit(0, EQ_INFANTRY, 4, 4);
  unit->nation = NATION;

  ASSERT_TRUE(CanChangeMount(unit, 1));
  // The second argument chooses the carrier: false for aircraft, true for ships. Embarking takes
  // one from the player's pool and gives the unit the movement of the carrier.
  ASSERT_TRUE(EmbarkUnit(unit, false));
  EXPECT_EQ(unit->transportEquipment, EQ_AIRTRANS);
  EXPECT_EQ(unit->currentEquipment, EQ_AIRTRANS);
  EXPECT_EQ(unit->movementLeft, 12);
  EXPECT_EQ(gScenario.players[0].airTransports, 0);
  EXPECT_FALSE(EmbarkUnit(unit, false));     // aboard already
  EXPECT_EQ(gScenario.players[0].airTransports, 0);

  // Air-mobile troops leave the aircraft only on an airfield.
  ASSERT_TRUE(FindDisembarkHexes(unit));
  EXPECT_EQ(gDisembarkHexCount, 1);
  EXPECT_EQ(gDisembarkHexes[0].x, 4);
  // The column is written directly to put the aircraft over a hex without an airfield. It is set
  // back below before the real disembarking.
  unit->x = 6;
  EXPECT_FALSE(FindDisembarkHexes(unit));
  EXPECT_FALSE(CanChangeMount(unit, 0));
  unit->x = 4;

  DisembarkUnit(unit, 5, 4, false);          // not a listed hex: refused
  EXPECT_EQ(unit->currentEquipment, EQ_AIRTRANS);
  DisembarkUnit(unit, 4, 4, false);
  EXPECT_EQ(unit->transportEquipment, 0);
  EXPECT_EQ(unit->currentEquipment, EQ_INFANTRY);
  // The aircraft returns to the pool, so the count goes from 0 back to 1, while the unit itself is
  // finished for the turn.
  EXPECT_EQ(gScenario.players[0].airTransports, 1);
  EXPECT_TRUE(unit->flags & UF_FINISHED);
  EXPECT_FALSE(unit->flags & (UF_CAN_ATTACK | UF_CAN_MOVE));
  EXPECT_EQ(unit->movementLeft, 0);
}

TEST(Mounts, EmbarkAndDisembarkAtAPort)
{
  SetUpActions();
  SetFixtureTerrain(4, 4, TERRAIN_PORT);
  gEquipment[EQ_INFANTRY].transportType = TRANSPORT_NAVAL;
  gScenario.players[0].seaTransports = 2;
  Unit* unit = PlaceFixtureUnit(0, EQ_INFANTRY, 4, 4);
  unit->nation = NATION;
  ASSERT_TRUE(EmbarkUnit(unit, true));
  EXPECT_EQ(unit->currentEquipment, EQ_SEATRANS);
  EXPECT_EQ(unit->movementLeft, 8);
  EXPECT_EQ(gScenario.players[0].seaTransports, 1);

  PlaceFixtureUnit(1, EQ_TANK, 4, 3);        // a ground unit holds one neighbour
  ASSERT_TRUE(CanChangeMount(unit, 0));
  // CanChangeMount has refreshed the disembark list: six neighbours less the occupied one, plus
  // the unit's own hex, make 6.
  EXPECT_EQ(gDisembarkHexCount, 6);          // five neighbours and its own hex
  DisembarkUnit(unit, 4, 3, false);
  EXPECT_EQ(unit->currentEquipment, EQ_SEATRANS);   // refused: occupied
  DisembarkUnit(unit, 4, 5, false);
  EXPECT_EQ(unit->y, 5);
  EXPECT_EQ(unit->currentEquipment, EQ_INFANTRY);
  EXPECT_EQ(unit->transportEquipment, 0);
  // The refused attempt above returned nothing to the pool; only the successful one raises the
  // count from 1 to 2.
  EXPECT_EQ(gScenario.players[0].seaTransports, 2);
  int player = -1, slot = -1;
  EXPECT_TRUE(GetMoveCellOccupant(4, 5, 0, &player, &slot));
  EXPECT_EQ(slot, unit->slot);
}

TEST(Mounts, WhereEmbarkingIsRefused)
{
  // Each case breaks one condition of an embarkation that would otherwise succeed.
  struct Case {
    const char* name;
    void (*spoil)(Unit*);
  };
  const Case cases[] = {
      {"moved", [](Unit* u) { u->flags |= UF_MOVED; }},
      {"finished", [](Unit* u) { u->flags |= UF_FINISHED; }},
      {"no transport left", [](Unit*) { gScenario.players[0].airTransports = 0; }},
      {"enemy airfield", [](Unit*) { SetFixtureHexOwner(4, 4, 1); }},
      {"not air mobile", [](Unit*) { gEquipment[EQ_INFANTRY].transportType = TRANSPORT_NAVAL; }},
      {"nation without aircraft", [](Unit*) { gAirTransByNation[NATION] = 0; }},
      {"nation out of range", [](Unit* u) { u->nation = 40; }},
      {"an aircraft on the hex", [](Unit*) { PlaceFixtureUnit(0, EQ_FIGHTER, 4, 4); }},
      {"not an airfield", [](Unit* u) { u->x = 5; }},
  };
  for (const Case& c : cases) {
    SetUpActions();
    SetFixtureTerrain(4, 4, TERRAIN_AIRFIELD);
    SetFixtureHexOwner(4, 4, 0);
    BuildAirfieldList();
    // Airborne troops embark at an airfield just as air-mobile ones do; the naval type in the
    // cases below does not.
    gEquipment[EQ_INFANTRY].transportType = TRANSPORT_AIRBORNE;
    gScenario.players[0].airTransports = 1;
    Unit* unit = PlaceFixtureUnit(0, EQ_INFANTRY, 4, 4);
    unit->nation = NATION;
    // Proves that embarking was allowed before the case spoils it, so the refusal has only one
    // possible cause.
    ASSERT_TRUE(CanChangeMount(unit, 1)) << c.name;
    c.spoil(unit);
    EXPECT_FALSE(CanChangeMount(unit, 1)) << c.name;
    // EmbarkUnit is called despite the refusal above, because it must test the conditions itself
    // and leave the transport at 0.
    EXPECT_FALSE(EmbarkUnit(unit, false)) << c.name;
    EXPECT_EQ(unit->transportEquipment, 0) << c.name;
  }
}

}  // namespace
