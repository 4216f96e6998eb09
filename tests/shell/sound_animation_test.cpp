// The move animation on the headless sound log: the moving equipment's own move sound
// loops while the sprite moves and stops when it arrives.
#include <gtest/gtest.h>

#include <string>

#include "game/equipment.h"
#include "game/game_files.h"
#include "game/movemap.h"
#include "platform/files.h"
#include "platform/headless/harness.h"
#include "shell/animation.h"
#include "shell/map_objects.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/sound_effects.h"
#include "tests/shell/map_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wav_image.h"

namespace {

// Runs one unit's move animation against the headless audio log. The fixture sets up the map
// first, then points the game paths at a temporary folder, takes default settings and opens sound.
// It clears the log last, so the log indices in the test count from the animation's own first
// call. Teardown closes sound before the map goes.
class SoundAnimationTest : public MapTest {
protected:
  void SetUp() override
  {
    MapTest::SetUp();
    plat::SetProgramFolder(mFolder.Path().c_str());
    ASSERT_TRUE(InitGamePaths());
    SetDefaultSettings(&gSettings);
    ASSERT_EQ(InitSound(), 1);
    plat::headless::ClearAudioLog();
  }
  void TearDown() override
  {
    ShutdownSound();
    MapTest::TearDown();
  }
  TempFolder mFolder;
};

TEST_F(SoundAnimationTest, MoveLoopsTheEquipmentsMoveSoundUntilTheUnitArrives)
{
  GetEquipmentPtr(MAP_FIXTURE_EQUIPMENT)->moveSound = 7;
  mFolder.Put("WAVN/1007.wav", MakeWavImage(300));
  Unit* unit = PlaceMapUnit(2, 2, 4);
  ASSERT_NE(unit, nullptr);
  DrawMapObjects(1, 0);
  const int track = FindFreeMoveTrack();
  unit->pathSlot = u8(track);
  // The path is stored backwards: index 0 holds the destination (4,2) and index gUnitPathLength
  // the start (2,2), so a length of 1 is one step.
  gUnitPaths[track][1] = {2, 2, 0};
  gUnitPaths[track][0] = {4, 2, 0};
  gUnitPathLength[track] = 1;
  BuildMoveTrack(unit, track);
  unit->x = 4;
  EXPECT_EQ(AnimateUnitMove(unit), 0);
  const auto& log = plat::headless::AudioLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].op, "load");
  // The load covers the whole file image: 44 header bytes plus 300 samples of 2 bytes, 644 in all.
  EXPECT_EQ(log[0].value, 44 + 600);
  EXPECT_EQ(log[2].op, "play");
  EXPECT_EQ(log[2].value, 0) << "looped";
  EXPECT_EQ(log[3].op, "stop");
  EXPECT_EQ(log[3].handle, log[2].handle);
  EXPECT_GT(log[3].time, log[2].time) << "it plays while the sprite moves";
  // Goes from voice handle to cache slot to effect id: move sound 7 plays as effect 1007, the
  // number in the file name.
  EXPECT_EQ(gSfxCache[gSampleEffect[log[2].handle]].id, 1007);
}

}  // namespace
