// equipment_import_fuzz.cpp -- the 44-column equipment text import: whatever the text
// holds, it builds a table the database reader accepts, and the table and its names come
// back unchanged through the files the import writes.
#include <cstring>
#include <string>
#include <vector>

#include "game/equipment.h"
#include "game/equipment_import.h"
#include "game/text_table.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void SetUpImport()
{
  ClearFuzzLog();
}

std::vector<std::string> EquipmentNames()
{
  std::vector<std::string> names;
  for (int id = 0; id < gEquipNameCount && id < TEXTS_PER_SLOT; ++id)
    names.push_back(TextOf(TEXT_EQUIPMENT, id));
  return names;
}

FuzzResult RunImport(const u8* data, size_t size)
{
  ClearFuzzLog();
  FreeAllText();
  if (!LoadImportImage(data, size)) {
    CheckFuzzRefusalLogged("LoadImportImage");
    return FUZZ_REFUSED;
  }
  ImportEquipmentLines();
  FreeImportFile();
  FuzzCheck(gEquipmentCount <= MAX_EQUIPMENT, "more records than the table holds");
  FuzzCheck(gEquipNameCount >= 0 && gEquipNameCount <= TEXTS_PER_SLOT, "more names than the slot holds");
  CheckFuzzTextSlot(TEXT_EQUIPMENT, gEquipNameCount);
  // Saved as the kit saves it, and read back as start-up reads it.
  // What the loader mends on every load (a range of 0 reads as 1) is no change.
  for (int id = 0; id < gEquipmentCount; ++id)
    if (gEquipment[id].range < 1)
      gEquipment[id].range = 1;
  const std::vector<u8> table = FuzzBytesOf(gEquipment, sizeof gEquipment);
  const std::vector<std::string> names = EquipmentNames();
  const u16 count = gEquipmentCount;
  const std::string path = FuzzScratchFolder() + "import.eqp";
  FuzzCheck(SaveEquipmentFile(count, path.c_str()), "an imported table cannot be saved");
  ClearEquipmentTable();
  FreeAllText();
  FuzzCheck(LoadEquipmentFile(path.c_str()), "an imported table does not load back");
  FuzzCheck(gEquipmentCount == count, "the count changed through the files");
  FuzzCheck(FuzzBytesOf(gEquipment, sizeof gEquipment) == table, "a record changed through the files");
  const std::vector<std::string> loaded = EquipmentNames();
  bool same = loaded.size() >= names.size();
  for (size_t id = 0; same && id < names.size(); ++id)
    same = names[id] == loaded[id] || (names[id].empty() && loaded[id] == "-");
  FuzzCheck(same, "an equipment name changed through the files");
  return FUZZ_LOADED;
}

// The kit's own table (its source), and the reader test's two lines.
void ImportSeeds(FuzzSeeds* out)
{
  if (std::vector<u8> text = ReadSourceFile("data/equipment.tsv"); !text.empty())
    out->push_back(text);
  const std::string lines =
      "5\tus\ttk1w\tGuardian M5\ttk\t6/06\t34\t5\t2\t6\t4\t0\t1\t10\t14\t0\t0\t4\t14\t10\t12\t1\t4\t0\t0"
      "\t0\t3\t0\t0\t0\t0\t0\t1\t0\t0\t0\t1\t0\t0\t2015\t1001\t3001\t7\tnone\r\n"
      "7\tru\tat2e\tSpear\tat\t1/99\t20\t3\t1\t2\t2\t0\t1\t4\t12\t0\t0\t2"
      "\t9\t6\t8\t1\t0\t0\t0\t0\t2\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0"
      "\t2001\t1001\t3001\t2\tnone\r\n";
  out->push_back(std::vector<u8>(lines.begin(), lines.end()));
}

const FuzzRegistration gImport{{"equipment_import", SetUpImport, RunImport, ImportSeeds}};

}  // namespace
