// text_ops.cpp -- text counts, the unit-name reset and the map file name of a scenario.
#include "shell/text_ops.h"

#include <cstdlib>
#include <cstring>

#include "game/text_table.h"
#include "platform/debug_log.h"

int CountTexts(int slot)
{
  if (static_cast<unsigned>(slot) >= static_cast<unsigned>(TEXT_SLOTS))
    return 0;
  int count = 0;
  for (const char* entry : gTextTable[slot])
    count += entry != nullptr;
  return count;
}

void ResetUnitNames()
{
  static const char DUMMY[] = "dummy";
  char* text = static_cast<char*>(std::malloc(sizeof DUMMY));
  if (text == nullptr)
    return;
  std::memcpy(text, DUMMY, sizeof DUMMY);
  std::free(gTextTable[TEXT_SCEN_UNITS][0]);
  gTextTable[TEXT_SCEN_UNITS][0] = text;
}

bool MakeMapFileName(char* name, size_t size)
{
  static const char EXTENSION[] = ".map";
  if (name == nullptr || size == 0)
    return false;
  // The field may lack its terminator: it comes from a file.
  const size_t length = strnlen(name, size);
  char base[256];
  if (length >= sizeof base)
    return false;
  std::memcpy(base, name, length);
  base[length] = 0;
  // It becomes a path in the scenario folder: only a plain file name will do.
  if (std::strpbrk(base, "/\\:") != nullptr || std::strstr(base, "..") != nullptr) {
    DebugPrint("ERROR : MakeMapFileName %s is no plain file name \n", base);
    return false;
  }
  if (char* dot = std::strrchr(base, '.'))
    *dot = 0;
  const size_t baseLength = std::strlen(base);
  if (baseLength == 0 || baseLength + sizeof EXTENSION > size) {
    DebugPrint("ERROR : MakeMapFileName %s.map does not fit \n", base);
    return false;
  }
  std::memcpy(name, base, baseLength);
  std::memcpy(name + baseLength, EXTENSION, sizeof EXTENSION);
  DebugPrint("File after map extension is %s\n", name);
  return true;
}
