// unit_shapes.cpp -- the unit graphics and the shape indices of the equipment records.
//
// Owns gShapeNames, gUnitShapes and the two fallback indices.
#include "game/unit_shapes.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "game/equipment.h"
#include "platform/debug_log.h"
#include "shell/interface_shapes.h"
#include "shell/shape.h"

// Turns the icon names in the equipment records into loaded graphics, and into list indices that
// the records keep. LoadUnitIconShapes runs the passes in order: clear the old state, collect the
// names, load one table per name, then resolve each record. Collecting must finish before loading
// or resolving, because an insert in the middle shifts the names behind it and would leave earlier
// indices and tables pointing at the wrong name.
char gShapeNames[MAX_UNIT_SHAPES][SHAPE_NAME_SIZE];
int gShapeNameCount;
ShapeTable gUnitShapes[MAX_UNIT_SHAPES];
s16 gDefaultUnitShape = -1;
s16 gBridgingUnitShape = -1;

namespace {

// The first list position whose name is not below name: its index when listed.
int FindShapeNamePosition(const char* name, bool* found)
{
  int low = 0;
  int high = gShapeNameCount;
  *found = false;
  // Names before low sort below the wanted one and names from high on sort above it, so low is the
  // insert position once the two meet. With "ac23us", "GP20" and "TBD" listed, "I30" first tests 1
  // (low becomes 2), then 2 (high becomes 2), and the result is 2.
  while (low < high) {
    int middle = (low + high) / 2;
    int order = strncasecmp(gShapeNames[middle], name, SHAPE_NAME_SIZE - 1);
    if (order == 0) {
      *found = true;
      return middle;
    }
    if (order < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

bool HasShapes(int index)
{
  return index >= 0 && index < gShapeNameCount && gUnitShapes[index].count > 0;
}

// The fallback name of a class whose own shape is missing.
const char* GetFallbackShapeName(int equipClass)
{
  switch (equipClass) {
  case CLASS_INFANTRY: return "I30";
  case CLASS_FIGHTER:
  case CLASS_TAC_BOMBER: return "GP20";
  case CLASS_HELICOPTER: return "ac23us";
  case CLASS_UBOAT:
  case CLASS_DESTROYER:
  case CLASS_BATTLESHIP:
  case CLASS_CARRIER:
  case CLASS_BATTLE_CRUISER:
  case CLASS_CRUISER:
  case CLASS_LIGHT_CRUISER: return "GEN20";
  default: return "TBD";
  }
}

// The shape index for one name of a record: its own, its class's fallback, "TBD", or -1.
s16 ResolveShapeName(const char* name, int equipClass)
{
  char bounded[SHAPE_NAME_SIZE];
  std::snprintf(bounded, sizeof bounded, "%.*s", SHAPE_NAME_SIZE - 1, name);
  int index = bounded[0] != 0 ? FindShapeName(bounded) : -1;
  // A fallback works only if some equipment record lists that name itself and its file loaded; the
  // list building adds no fallback names of its own.
  if (!HasShapes(index))
    index = FindShapeName(GetFallbackShapeName(equipClass));
  if (!HasShapes(index)) {
    DebugPrint("we found this %s and it is null \n", bounded);
    index = HasShapes(gDefaultUnitShape) ? gDefaultUnitShape : -1;
  }
  return static_cast<s16>(index);
}

}  // namespace

int FindShapeName(const char* name)
{
  if (name == nullptr || name[0] == 0)
    return -1;
  bool found = false;
  int position = FindShapeNamePosition(name, &found);
  return found ? position : -1;
}

void InsertShapeName(const char* name)
{
  if (name == nullptr || name[0] == 0)
    return;
  char bounded[SHAPE_NAME_SIZE];
  std::snprintf(bounded, sizeof bounded, "%.*s", SHAPE_NAME_SIZE - 1, name);
  bool found = false;
  int position = FindShapeNamePosition(bounded, &found);
  if (found)
    return;
  if (gShapeNameCount >= MAX_UNIT_SHAPES) {
    DebugPrint("ERROR : InsertShapeName more than %d names, %s left out \n", MAX_UNIT_SHAPES, bounded);
    return;
  }
  // The ranges overlap, hence memmove. gUnitShapes is not shifted along, so names must not be
  // inserted once tables are loaded.
  std::memmove(gShapeNames[position + 1], gShapeNames[position],
               size_t(gShapeNameCount - position) * SHAPE_NAME_SIZE);
  std::memcpy(gShapeNames[position], bounded, SHAPE_NAME_SIZE);
  ++gShapeNameCount;
}

void BuildShapeNameList()
{
  for (int id = 0; id < gEquipmentCount; ++id) {
    char name[SHAPE_NAME_SIZE];
    std::snprintf(name, sizeof name, "%.*s", SHAPE_NAME_SIZE - 1, gEquipment[id].iconName);
    InsertShapeName(name);
    std::snprintf(name, sizeof name, "%.*s", SHAPE_NAME_SIZE - 1, gEquipment[id].moveIconName);
    InsertShapeName(name);
  }
  InsertShapeName("bridg");
}

void ResolveEquipmentShapes()
{
  // Set before the loops, because ResolveShapeName uses it as its last resort.
  gDefaultUnitShape = static_cast<s16>(FindShapeName("TBD"));
  gBridgingUnitShape = static_cast<s16>(FindShapeName("bridg"));
  for (int id = 0; id < gEquipmentCount; ++id)
    gEquipment[id].iconShape = ResolveShapeName(gEquipment[id].iconName, gEquipment[id].equipClass);
  // A record without a move icon gets its class's fallback here too.
  for (int id = 0; id < gEquipmentCount; ++id)
    gEquipment[id].moveIconShape = ResolveShapeName(gEquipment[id].moveIconName, gEquipment[id].equipClass);
}

// Indices already stored in the records and the two fallback indices are left as they were; they
// fit the list again only after ResolveEquipmentShapes.
void FreeUnitIconShapes()
{
  for (ShapeTable& table : gUnitShapes)
    FreeShapes(&table);
  std::memset(gShapeNames, 0, sizeof gShapeNames);
  gShapeNameCount = 0;
}

u8 LoadUnitIconShapes()
{
  FreeUnitIconShapes();
  BuildShapeNameList();
  for (int i = 0; i < gShapeNameCount; ++i) {
    // Room for 10 characters, ".s16" and the terminator, 15 bytes in all.
    char member[SHAPE_NAME_SIZE + 8];
    std::snprintf(member, sizeof member, "%.*s.s16", SHAPE_NAME_SIZE - 1, gShapeNames[i]);
    LoadShapeFile(member, &gUnitShapes[i]);
  }
  ResolveEquipmentShapes();
  return 1;
}
