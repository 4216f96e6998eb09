// hotspot_draw_test.cpp -- buttons drawn in each look (checked on pixels), labels, the
// catalogue, the highlight, hover help and the interface shapes' load from the archive.
#include <cstring>
#include <string>
#include <vector>

#include "game/archive.h"
#include "game/archive_writer.h"
#include "game/equipment.h"
#include "game/text_table.h"
#include "game/unit.h"
#include "game/unit_shapes.h"
#include "platform/debug_log.h"
#include "screens/chat_window.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/game_mode.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/interface_shapes.h"
#include "shell/text_draw.h"
#include "tests/shell/draw_fixture.h"

namespace {

constexpr u16 BACKDROP = 0x1234;
constexpr int BUTTON_FRAMES = 222;
u16 FrameColour(int frame) { return u16(0x0100 + frame); }

class HotspotDrawTest : public ScreenTest {
 protected:
  void SetUp() override
  {
    ScreenTest::SetUp();
    // Every frame of the button table is a 4 x 4 block of its own colour.
    std::vector<TestFrame> frames;
    for (int i = 0; i < BUTTON_FRAMES; ++i)
      frames.emplace_back(4, 4, FrameColour(i));
    ASSERT_TRUE(LoadTestShapes(frames, gButtonShapes));
    const char texts[] = "Go\nHelp me\n";
    ASSERT_EQ(ReadTextImage(TEXT_GUI, reinterpret_cast<const u8*>(texts), std::strlen(texts)), 2);
    FillPage(gBackSurface, BACKDROP);
    gChatUnread = 0;
    gGameMode = GM_MAIN_MAP;
  }
  void TearDown() override
  {
    FreeAllText();
    gChatUnread = 0;
    gGameMode = GM_NONE;
    ScreenTest::TearDown();
  }
  // A one-button list at (100, 100)-(139, 119) with shape id 70 (frame 2 of the table).
  void MakeButton(u16 flags, s16 textId = -1)
  {
    list_[0] = Hotspot{};
    list_[0].flags = flags;
    list_[0].left = 100;
    list_[0].top = 100;
    list_[0].right = 139;
    list_[0].bottom = 119;
    list_[0].shapeId = 70;
    list_[0].textId = textId;
    list_[1] = Hotspot{};
    list_[1].flags = HS_END;
    SetHotspotList(list_);
  }
  Hotspot list_[2];
};

TEST_F(HotspotDrawTest, CatalogueGivesTableFrameAndLooks)
{
  int id = 70;
  EXPECT_EQ(GetGuiShape(&id), &gButtonShapes);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(gShapePressedOffset, 74);
  EXPECT_EQ(gShapeDisabledOffset, 148);
  id = 250;
  EXPECT_EQ(GetGuiShape(&id), &gAirShapes);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(gShapeNormalOffset, 7);
  id = 20;   // names no picture
  EXPECT_EQ(GetGuiShape(&id), &gEscenShapes);
  EXPECT_LT(id, 0);
  for (int bad : {-1, 310}) {
    id = bad;
    EXPECT_EQ(GetGuiShape(&id), nullptr);
  }
}

TEST_F(HotspotDrawTest, EachStateDrawsTheFrameOfItsLook)
{
  struct Case {
    u16 flags;
    int frame;
  } cases[] = {
      {HS_SHOWN, 2},
      {HS_SHOWN | HS_PRESSED, 76},
      {HS_SHOWN | HS_CHECKED, 76},
      {HS_SHOWN | HS_DISABLED, 150},
      {HS_SHOWN | HS_CHECKED | HS_DISABLED, 76},   // the pressed look wins
      {HS_SHOWN | HS_BLINKING, 2},                 // no chat line waiting: no blink
      {HS_DRAWABLE | HS_PRESSED, 2},               // drawable only: the base frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << std::hex << c.flags);
    FillPage(gBackSurface, BACKDROP);
    MakeButton(c.flags);
    DrawHotspot(0);
    EXPECT_EQ(PixelAt(gBackSurface, 100, 100), FrameColour(c.frame));
    EXPECT_EQ(PixelAt(gBackSurface, 103, 103), FrameColour(c.frame));
    EXPECT_EQ(PixelAt(gBackSurface, 104, 104), BACKDROP);
  }
  // A hidden button draws nothing; nor do indexes outside the list (the end record too).
  FillPage(gBackSurface, BACKDROP);
  MakeButton(0);
  DrawHotspot(0);
  MakeButton(HS_SHOWN);
  DrawHotspot(-1);
  DrawHotspot(1);
  DrawHotspot(2);
  EXPECT_EQ(PixelAt(gBackSurface, 100, 100), BACKDROP);
  // While a screen sets itself up nothing is drawn.
  gSuppressButtonDrawing = 1;
  DrawHotspot(0);
  gSuppressButtonDrawing = 0;
  EXPECT_EQ(PixelAt(gBackSurface, 100, 100), BACKDROP);
}

TEST_F(HotspotDrawTest, BlinkingButtonAlternatesWhileChatIsUnread)
{
  gChatUnread = 1;
  MakeButton(HS_SHOWN | HS_BLINKING);
  const int want[] = {2, 76, 2, 76};
  for (int frame : want) {
    DrawHotspot(0);
    EXPECT_EQ(PixelAt(gBackSurface, 100, 100), FrameColour(frame));
  }
}

TEST_F(HotspotDrawTest, LabelsStandRightOfThePictureOrCentred)
{
  // "Go" (text 0): right of the 4-pixel picture at x = 100 + 4 + 5, y = 100 + 9 - 3.
  SetTextColorIndex(6);
  MakeButton(HS_SHOWN | HS_LABELLED, 0);
  DrawHotspot(0);
  EXPECT_EQ(PixelAt(gBackSurface, 109 + 1, 106 + 3), 0xFFFF);
  EXPECT_EQ(gTextColor.r, 251);   // colour 0 again after a label
  // Centred on a pressed button: black, at x = 100 + 19 - 6, y = 100 + 9 - 7.
  FillPage(gBackSurface, BACKDROP);
  SetTextColorIndex(6);
  MakeButton(HS_SHOWN | HS_LABELLED | HS_CENTRED_LABEL | HS_PRESSED, 0);
  DrawHotspot(0);
  EXPECT_EQ(PixelAt(gBackSurface, 113 + 1, 102 + 3), 0x0000);
  EXPECT_EQ(gTextColor.r, 251);
  // No text: no label.
  FillPage(gBackSurface, BACKDROP);
  MakeButton(HS_SHOWN | HS_LABELLED, 7);
  DrawHotspot(0);
  EXPECT_EQ(CountPixels(gBackSurface, plat::Rect{104, 100, 800, 600}, BACKDROP), 696 * 500);
}

TEST_F(HotspotDrawTest, HighlightAndHoverHelp)
{
  MakeButton(HS_SHOWN | HS_ACTIVE, 1);
  gActiveButton = 0;
  DrawHotspotHighlight();
  EXPECT_EQ(PixelAt(gBackSurface, 100, 100), FrameColour(HIGHLIGHT_FRAME));
  // Help left of the button: "Help me" is 42 pixels wide.
  gHelpButton = -1;
  ShowHotspotHelp();
  EXPECT_TRUE(gHints[0].shown);
  EXPECT_STREQ(gHints[0].text, "Help me");
  EXPECT_EQ(int(gHints[0].x), 100 - 42 - 15);
  EXPECT_EQ(int(gHints[0].y), 100 + 9 - 5);
  EXPECT_EQ(gHelpButton, 0);
  // The same button again shows nothing new.
  HideHint();
  ShowHotspotHelp();
  EXPECT_FALSE(gHints[0].shown);
  // In the purchase screen it goes to the top bar.
  gGameMode = GM_PURCHASE;
  gHelpButton = -1;
  ShowHotspotHelp();
  EXPECT_EQ(int(gHints[0].x), 400 - 21);
  EXPECT_EQ(int(gHints[0].y), 5);
  // A transparent button hides the hint.
  MakeButton(HS_SHOWN | HS_ACTIVE | HS_TRANSPARENT, 1);
  gActiveButton = 0;
  gHelpButton = -1;
  ShowHotspotHelp();
  EXPECT_FALSE(gHints[0].shown);
}

TEST_F(HotspotDrawTest, UnitCardShowsLookLeaderAttachmentsPictureAndExperience)
{
  std::vector<TestFrame> info;
  for (int i = 0; i < 80; ++i)
    info.emplace_back(4, 4, FrameColour(i));
  ASSERT_TRUE(LoadTestShapes(info, gInfoShapes));
  std::vector<TestFrame> icon(5, TestFrame(20, 10, 0x0ACE));
  std::vector<ShapeFrameSource> sources;
  for (TestFrame& f : icon)
    sources.push_back(ShapeFrameSource{f.width, f.height, 3, 0, 0, 0, f.pixels.data(), false});
  std::vector<u8> image;
  ASSERT_TRUE(WriteShapeImage(sources.data(), 5, image));
  ASSERT_EQ(LoadShapesFromMemory(image.data(), image.size(), gUnitShapes[0]), 1);
  ClearEquipmentTable();
  gEquipmentCount = 2;
  gEquipment[1].iconShape = 0;
  Unit unit{};
  unit.ownEquipment = 1;
  unit.leader = 1;
  unit.attachments[0] = 3;    // GUI shape 197: frame 11
  unit.attachments[1] = 12;   // from a damaged file: no mark
  unit.level = 9;             // shown as level 6
  MakeButton(HS_SHOWN);
  ASSERT_EQ(DrawUnitCard(&unit, &list_[0]), 1);
  EXPECT_EQ(PixelAt(gBackSurface, 100, 100), FrameColour(56));
  EXPECT_EQ(PixelAt(gBackSurface, 104, 131), FrameColour(7));
  EXPECT_EQ(PixelAt(gBackSurface, 195, 106), FrameColour(11));
  EXPECT_EQ(PixelAt(gBackSurface, 195, 131), BACKDROP);
  // Too tall to stand 10 pixels up on a 20-pixel card: it stands 4 up.
  EXPECT_EQ(PixelAt(gBackSurface, 100 + 3 + 8, 119 - 10 - 4), 0x0ACE);
  EXPECT_EQ(PixelAt(gBackSurface, 100 + 3 + 8, 119 - 10 - 5), BACKDROP);
  EXPECT_EQ(PixelAt(gBackSurface, 104, 106), FrameColour(17 + 6));
  // The looks of the background; an unknown equipment draws no picture.
  FillPage(gBackSurface, BACKDROP);
  list_[0].flags = HS_SHOWN | HS_DISABLED;
  unit.ownEquipment = 5;
  DrawUnitCard(&unit, &list_[0]);
  EXPECT_EQ(PixelAt(gBackSurface, 100, 100), FrameColour(33));
  EXPECT_EQ(CountPixels(gBackSurface, plat::Rect{0, 0, 800, 600}, 0x0ACE), 0);
  list_[0].flags = HS_SHOWN | HS_CHECKED;
  DrawUnitCard(&unit, &list_[0]);
  EXPECT_EQ(PixelAt(gBackSurface, 100, 100), FrameColour(79));
  EXPECT_EQ(DrawUnitCard(nullptr, &list_[0]), 0);
  FreeShapes(&gUnitShapes[0]);
  ClearEquipmentTable();
}

// One small valid shape image per member.
std::vector<u8> MakeTinyShapeImage()
{
  const u16 pixel = 0x0841;
  const ShapeFrameSource frame{1, 1, 0, 0, 0, 0, &pixel, false};
  std::vector<u8> image;
  WriteShapeImage(&frame, 1, image);
  return image;
}

TEST_F(HotspotDrawTest, InterfaceShapesLoadFromTheArchive)
{
  FreeInterfaceShapes();
  const std::vector<u8> shape = MakeTinyShapeImage();
  for (const char* missing : {static_cast<const char*>(nullptr), "hex.s16"}) {
    SCOPED_TRACE(missing != nullptr ? missing : "all there");
    std::vector<ArchiveMember> members;
    for (const char* name : gInterfaceShapeFiles)
      if (missing == nullptr || std::strcmp(name, missing) != 0)
        members.push_back(ArchiveMember{name, shape.data(), shape.size()});
    std::vector<u8> archive;
    ASSERT_TRUE(WriteArchiveImage(members, archive));
    ASSERT_TRUE(OpenArchiveImage(archive, ARCHIVE_HANDLES));
    StartLogCapture();
    EXPECT_EQ(LoadInterfaceShapes(), missing == nullptr ? 1 : 0);
    if (missing == nullptr) {
      EXPECT_EQ(gButtonShapes.count, 1);
      EXPECT_EQ(gScenDescShapes.count, 1);
    } else {
      EXPECT_TRUE(LogContains("ERROR : Failed to process shape hex.s16"));
      EXPECT_TRUE(LogContains("ERROR : Loading Shape"));
      EXPECT_EQ(gExplodeShapes.count, 1);   // what came before stays for shutdown to free
      EXPECT_EQ(gHexShapes.count, 0);
    }
    StopLogCapture();
    FreeInterfaceShapes();
    CloseArchive();
  }
}

}  // namespace
