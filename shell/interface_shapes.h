// interface_shapes.h -- the 30 shape tables loaded from the archive at start-up: buttons,
// panels, cursors, effects, flags and marks. Loaded once by DoInit, freed at shutdown.
#pragma once

#include "shell/shape.h"

extern ShapeTable gButtonShapes;       // BUTTNAP.S16
extern ShapeTable gStartShapes;        // STAZR.S16
extern ShapeTable gMouseShapes;        // MOUSA.S16
extern ShapeTable gFireShapes;         // fire.s16
extern ShapeTable gExplodeShapes;      // explode.s16
extern ShapeTable gHexShapes;          // hex.s16
extern ShapeTable gUnitInfoShapes;     // olduInfo.s16
extern ShapeTable gPurchaseShapes;     // PURCHACW.S16
extern ShapeTable gFlagShapes;         // FLAGS.S16
extern ShapeTable gBriefShapes;        // BRIEF.S16
extern ShapeTable gDossierShapes;      // DOSSZR.S16
extern ShapeTable gNewEquipShapes;     // oldneqp.s16
extern ShapeTable gCareerShapes;       // CAREER.S16
extern ShapeTable gLoadSaveShapes;     // loadsave.s16
extern ShapeTable gDialogShapes;       // dialog.s16
extern ShapeTable gEscenShapes;        // oldescen.s16
extern ShapeTable gMplayShapes;        // MG_SNAP.S16
extern ShapeTable gInfoShapes;         // INFONAP.S16
extern ShapeTable gMainBarShapes;      // mainbar.s16
extern ShapeTable gAudioShapes;        // audio.s16
extern ShapeTable gAirShapes;          // AIRNAP.s16
extern ShapeTable gGameFuncShapes;     // gamefunc.s16
extern ShapeTable gAirSupShapes;       // AIRSNAP.s16
extern ShapeTable gInspectShapes;      // INSPUNAP.S16
extern ShapeTable gDeployShapes;       // deploy.s16
extern ShapeTable gVicFlagShapes;      // vicflags.s16
extern ShapeTable gLeaderShapes;       // LEADZR.S16
extern ShapeTable gStrengthShapes;     // strngm.s16
extern ShapeTable gEditPlayerShapes;   // EDPLSNAP.S16
extern ShapeTable gScenDescShapes;     // scendesc.s16

constexpr int INTERFACE_SHAPE_FILES = 30;

// The archive member names, in load order.
extern const char* const gInterfaceShapeFiles[INTERFACE_SHAPE_FILES];

// Loads the 30 members from the open archive in their order, the unit graphics after
// explode.s16. Stops at the first that fails, logging "ERROR : Loading Shape %d %s \n":
// 0, and start-up ends with InitFail 6. 1 when all loaded.
u8 LoadInterfaceShapes();
// The archive member the last LoadInterfaceShapes stopped at, or null when all loaded.
const char* GetFailedInterfaceShape();
// Reads one archive member into table; logs "ERROR : Failed to process shape %s\n" when
// the member is missing or damaged.
bool LoadShapeFile(const char* member, ShapeTable* table);
// Frees the 30 tables.
void FreeInterfaceShapes();
// Frees the unit graphics and the 30 tables (shutdown). Returns 1.
u8 FreeAllShapes();
