// unit_shapes.h -- the unit graphics: one shape table per distinct icon name of the
// equipment records, and each record's shape indices into it.
//
// gShapeNames is sorted without regard to case and holds no duplicates; gUnitShapes[i]
// holds the shapes of gShapeNames[i]. LoadUnitIconShapes rebuilds both (at start-up and
// after an equipment import) and stores the indices into gEquipment. An index of -1 means
// "no shape": drawing skips it.
#pragma once

#include "platform/types.h"

struct ShapeTable;

constexpr int MAX_UNIT_SHAPES = 400;
constexpr int SHAPE_NAME_SIZE = 11;   // up to 10 characters

extern char gShapeNames[MAX_UNIT_SHAPES][SHAPE_NAME_SIZE];
extern int gShapeNameCount;
extern ShapeTable gUnitShapes[MAX_UNIT_SHAPES];
extern s16 gDefaultUnitShape;    // list index of "TBD", -1 when absent
extern s16 gBridgingUnitShape;   // list index of "bridg", -1 when absent

// The list index of name (compared without regard to case), -1 when it is not listed.
int FindShapeName(const char* name);

// Adds name (cut at 10 characters) in its sorted place unless it is null, empty or listed.
// A full list logs "ERROR : InsertShapeName ..." and adds nothing.
void InsertShapeName(const char* name);

// Lists the icon and move-icon names of every equipment record, then "bridg".
void BuildShapeNameList();

// Stores into every equipment record the index of its icon and move-icon shapes; a name
// without loaded shapes takes its class's fallback ("I30", "GP20", "ac23us", "GEN20" or
// "TBD"), then "TBD", then -1.
void ResolveEquipmentShapes();

// Frees the unit shape tables, rebuilds the name list, loads "<name>.s16" from the archive
// for each name (a missing member leaves its table empty) and resolves the records. 1.
u8 LoadUnitIconShapes();

// Frees every unit shape table and clears the name list.
void FreeUnitIconShapes();
