// interface_shapes.cpp -- the interface shape tables and their load from the archive.
//
// Owns the 30 tables. Loaded on the main thread at start-up; read by every drawing thread.
#include "shell/interface_shapes.h"

#include <vector>

#include "game/archive.h"
#include "game/unit_shapes.h"
#include "platform/debug_log.h"
#include "shell/cursor.h"
#include "shell/map_surface.h"

// Start-up walks two parallel arrays, member names and table addresses, reading each archive
// member whole into memory and decoding it into its table. Some tables trigger follow-up work as
// soon as they are filled, so that work happens in the middle of the walk. The first failure ends
// the walk and keeps the member's name for the caller to fetch; tables filled before it stay
// loaded until the free functions run.
ShapeTable gButtonShapes, gStartShapes, gMouseShapes, gFireShapes, gExplodeShapes, gHexShapes,
    gUnitInfoShapes, gPurchaseShapes, gFlagShapes, gBriefShapes, gDossierShapes, gNewEquipShapes,
    gCareerShapes, gLoadSaveShapes, gDialogShapes, gEscenShapes, gMplayShapes, gInfoShapes,
    gMainBarShapes, gAudioShapes, gAirShapes, gGameFuncShapes, gAirSupShapes, gInspectShapes,
    gDeployShapes, gVicFlagShapes, gLeaderShapes, gStrengthShapes, gEditPlayerShapes, gScenDescShapes;

// Index i must mean the same shape here and in gInterfaceShapeTables: moving a name in one array
// only would decode its pictures into another table.
const char* const gInterfaceShapeFiles[INTERFACE_SHAPE_FILES] = {
    "BUTTNAP.S16", "STAZR.S16",    "MOUSA.S16",    "fire.s16",     "explode.s16",  "hex.s16",
    "olduInfo.s16", "PURCHACW.S16", "FLAGS.S16",    "BRIEF.S16",    "DOSSZR.S16",   "oldneqp.s16",
    "CAREER.S16",   "loadsave.s16", "dialog.s16",   "oldescen.s16", "MG_SNAP.S16",  "INFONAP.S16",
    "mainbar.s16",  "audio.s16",    "AIRNAP.s16",   "gamefunc.s16", "AIRSNAP.s16",  "INSPUNAP.S16",
    "deploy.s16",   "vicflags.s16", "LEADZR.S16",   "strngm.s16",   "EDPLSNAP.S16", "scendesc.s16",
};

// The table of each member, in the same order.
static ShapeTable* const gInterfaceShapeTables[INTERFACE_SHAPE_FILES] = {
    &gButtonShapes,   &gStartShapes,   &gMouseShapes,    &gFireShapes,       &gExplodeShapes,
    &gHexShapes,      &gUnitInfoShapes, &gPurchaseShapes, &gFlagShapes,       &gBriefShapes,
    &gDossierShapes,  &gNewEquipShapes, &gCareerShapes,   &gLoadSaveShapes,   &gDialogShapes,
    &gEscenShapes,    &gMplayShapes,    &gInfoShapes,     &gMainBarShapes,    &gAudioShapes,
    &gAirShapes,      &gGameFuncShapes, &gAirSupShapes,   &gInspectShapes,    &gDeployShapes,
    &gVicFlagShapes,  &gLeaderShapes,   &gStrengthShapes, &gEditPlayerShapes, &gScenDescShapes,
};

bool LoadShapeFile(const char* member, ShapeTable* table)
{
  ArchiveHandle* handle = table != nullptr ? OpenArchiveFile(member) : nullptr;
  bool ok = false;
  // An empty member counts as a failure, and the test keeps a negative size from turning into a
  // huge size_t below.
  if (handle != nullptr && handle->size > 0) {
    std::vector<u8> image(size_t(handle->size));
    // Decoding runs only after a successful read. The buffer dies with this block, so the table
    // must not point into it.
    ok = ReadArchiveFile(handle, image.data(), handle->size)
         && LoadShapesFromMemory(image.data(), image.size(), *table) == 1;
  }
  if (handle != nullptr)
    CloseArchiveFile(handle);
  if (!ok)
    DebugPrint("ERROR : Failed to process shape %s\n", member != nullptr ? member : "(null)");
  return ok;
}

// What start-up does right after some members: the cursor, the unit graphics, the grid.
static void AfterInterfaceShape(const ShapeTable* table)
{
  if (table == &gMouseShapes)
    SetCursorShape(0);
  else if (table == &gExplodeShapes)
    LoadUnitIconShapes();
  else if (table == &gHexShapes && gShowHexGrid)
    DrawHexGrid(0);
}

// Borrowed from gInterfaceShapeFiles, so it is never freed.
static const char* gFailedInterfaceShape = nullptr;

u8 LoadInterfaceShapes()
{
  gFailedInterfaceShape = nullptr;
  for (int i = 0; i < INTERFACE_SHAPE_FILES; ++i) {
    // If hex.s16 (i = 5) fails, tables 0-4 are filled, the cursor and unit graphics steps have
    // run, and tables 6-29 are untouched.
    if (!LoadShapeFile(gInterfaceShapeFiles[i], gInterfaceShapeTables[i])) {
      DebugPrint("ERROR : Loading Shape %d %s \n", __LINE__, __FILE__);
      gFailedInterfaceShape = gInterfaceShapeFiles[i];
      return 0;
    }
    AfterInterfaceShape(gInterfaceShapeTables[i]);
  }
  return 1;
}

// Also null before the first load.
const char* GetFailedInterfaceShape()
{
  return gFailedInterfaceShape;
}

void FreeInterfaceShapes()
{
  // Goes through all the tables, including those an early stop left unfilled.
  for (ShapeTable* table : gInterfaceShapeTables)
    FreeShapes(table);
}

u8 FreeAllShapes()
{
  FreeUnitIconShapes();
  FreeInterfaceShapes();
  return 1;
}
