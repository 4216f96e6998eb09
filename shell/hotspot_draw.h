// hotspot_draw.h -- buttons on screen: the GUI shape catalogue (ids 0-309), one button or a
// whole list drawn with its look and label, the highlight frame, and hover help.
//
// Drawing runs under gDrawLock (the clock thread blinks a toolbar button); the look offsets
// of the last GetGuiShape are only read inside that same locked call.
#pragma once

#include "platform/types.h"
#include "shell/shape.h"

struct Hotspot;
struct Unit;

constexpr int MAX_GUI_SHAPE_ID = 309;
constexpr int HIGHLIGHT_FRAME = 62;   // of gButtonShapes: the start menu's highlight

extern s16 gShapeNormalOffset, gShapePressedOffset, gShapeDisabledOffset;   // of the last lookup
extern u8 gSuppressButtonDrawing;   // set while a screen sets itself up: no button is drawn

// Looks a GUI shape id up: its table, with *id replaced by the frame (negative for the ids
// that draw no picture) and the three look offsets set. Null for an id outside 0-309.
const ShapeTable* GetGuiShape(int* id);

// Draws record i of list: pre-draw, picture with its look, label, post-draw.
void DrawHotspotOf(Hotspot* list, int i);
void DrawHotspot(int i);   // of the current list; nothing unless 0 <= i < gHotspotCount
// Every shown or drawable record before the end marker, in list order.
void DrawAllHotspots();
void DrawHotspotTable(Hotspot* list);
// Button i's picture with its look at (x, y) of the context (disabled look first).
void DrawGuiShape(const DrawContext* context, int i, int x, int y);
// The highlight frame at the active button's top-left corner.
void DrawHotspotHighlight();
void SetHelpHotspot(int i);
// The default hover procedure: the active button's help text in the hint, placed by mode.
void ShowHotspotHelp();

// The unit card at the hotspot's corner: background by look, leader mark, the two
// attachment marks (ids 1-9 only), then the details. 0 for a null unit or hotspot.
u8 DrawUnitCard(const Unit* unit, const Hotspot* hotspot);
// The equipment's picture (frame 4 of its unit graphic; none for an unknown equipment or a
// missing frame) and the experience marks of level (0-6) in the row of kind (0-2).
void DrawUnitCardDetails(const Hotspot* hotspot, int equipment, int level, int kind);
// The equipment's card picture centred on the hotspot, 7 pixels high (Fighters and Tac
// Bombers, which fly at the top of their frame, 10 pixels low); nothing for an unknown one.
void DrawEquipmentPicture(const Hotspot* hotspot, int equipment);
