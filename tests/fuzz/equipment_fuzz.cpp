// equipment_fuzz.cpp -- the equipment database and its names file, and the old-layout
// conversion: a refused file leaves the table, the transport tables and the names as they
// were; an accepted one gives records the rest of the game can index with.
//
// Input: the .eqp image, then (after FUZZ_PART_SEPARATOR) its names file.
#include <cstring>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/text_table.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr int OLD_RECORD_SIZE = 69;   // the layout ConvertEquipmentFile reads

std::vector<u8> gGoodImage;   // the kit's database: the table every input starts from
std::vector<u8> gGoodNames;

struct EquipmentState {
  std::vector<u8> table, air, sea;
  u16 count;
  bool operator==(const EquipmentState&) const = default;
};

EquipmentState TakeState()
{
  return {FuzzBytesOf(gEquipment, sizeof gEquipment), FuzzBytesOf(gAirTransByNation, sizeof gAirTransByNation),
          FuzzBytesOf(gSeaTransByNation, sizeof gSeaTransByNation), gEquipmentCount};
}

void SetUpEquipment()
{
  ClearFuzzLog();
  gGoodImage = ReadKitFile("ZRequip.eqp");
  gGoodNames = ReadKitFile("ZRequip.txt");
}

void StartFromGoodTable()
{
  ClearEquipmentTable();
  ReadEquipmentImage(gGoodImage.data(), gGoodImage.size());
  ReadTextImage(TEXT_EQUIPMENT, gGoodNames.data(), gGoodNames.size());
}

void CheckAcceptedTable()
{
  FuzzCheck(gEquipmentCount <= MAX_EQUIPMENT, "more records than the table holds");
  // Deliberate: a nation the new file gives no transport keeps the one it had.
  for (int n = 0; n < MAX_EQUIP_NATIONS; ++n) {
    FuzzCheck(gAirTransByNation[n] >= 0 && gAirTransByNation[n] < MAX_EQUIPMENT, "an air transport outside the table");
    FuzzCheck(gSeaTransByNation[n] >= 0 && gSeaTransByNation[n] < MAX_EQUIPMENT, "a sea transport outside the table");
  }
  // What was accepted once is accepted again: the fix-ups leave records the checks take.
  std::vector<u8> image(2 + size_t(gEquipmentCount) * sizeof(Equipment));
  image[0] = u8(gEquipmentCount & 0xFF);
  image[1] = u8(gEquipmentCount >> 8);
  std::memcpy(image.data() + 2, gEquipment, size_t(gEquipmentCount) * sizeof(Equipment));
  FuzzCheck(ReadEquipmentImage(image.data(), image.size()), "an accepted table does not load back");
  CheckFuzzTextSlot(TEXT_EQUIPMENT, -1);
}

FuzzResult RunEquipment(const u8* data, size_t size)
{
  ClearFuzzLog();
  StartFromGoodTable();
  const std::vector<std::vector<u8>> parts = SplitFuzzParts(data, size, 2);
  PutFuzzFile("fuzz.eqp", parts[0]);
  if (parts.size() > 1)
    PutFuzzFile("fuzz.txt", parts[1]);
  else
    RemoveFuzzFile("fuzz.txt");
  const std::string path = FuzzScratchFolder() + "fuzz.eqp";
  const EquipmentState before = TakeState();
  FuzzResult result = FUZZ_LOADED;
  if (!LoadEquipmentFile(path.c_str())) {
    CheckFuzzRefusalLogged("LoadEquipmentFile");
    FuzzCheck(TakeState() == before, "a refused database changed the table");
    result = FUZZ_REFUSED;
  } else {
    CheckAcceptedTable();
  }
  // A file of the old layout is converted and written over in the new one.
  u16 count = 0;
  if (parts[0].size() >= 2)
    count = u16(parts[0][0] | parts[0][1] << 8);
  if (count <= MAX_EQUIPMENT && parts[0].size() == 2 + size_t(count) * OLD_RECORD_SIZE) {
    StartFromGoodTable();
    const EquipmentState kept = TakeState();
    if (ConvertEquipmentFile(path.c_str())) {
      CheckAcceptedTable();
      result = FUZZ_LOADED;
    } else {
      CheckFuzzRefusalLogged("ConvertEquipmentFile");
      FuzzCheck(TakeState() == kept, "a refused conversion changed the table");
    }
  }
  return result;
}

// The kit's database with its names, and a small table in the old layout.
void EquipmentSeeds(FuzzSeeds* out)
{
  out->push_back(JoinFuzzParts({gGoodImage, gGoodNames}));
  std::vector<u8> old(2 + 3 * OLD_RECORD_SIZE, 0);
  old[0] = 3;
  for (int id = 0; id < 3; ++id) {
    u8* record = old.data() + 2 + id * OLD_RECORD_SIZE;
    record[0] = u8(id);
    record[offsetof(Equipment, equipClass)] = u8(1 + id);
    record[offsetof(Equipment, range)] = 1;
    record[offsetof(Equipment, nation)] = u8(id);
  }
  const std::string names = "Rifles\nTank\nScout\n";
  out->push_back(JoinFuzzParts({old, std::vector<u8>(names.begin(), names.end())}));
}

const FuzzRegistration gEquipmentTarget{{"equipment", SetUpEquipment, RunEquipment, EquipmentSeeds}};

}  // namespace
