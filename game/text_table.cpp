// text_table.cpp -- the text table, its text files and the text allocator.
//
// Owns gTextTable: every non-null entry is a heap string owned by the table.
#include "game/text_table.h"

char* gTextTable[TEXT_SLOTS][TEXTS_PER_SLOT];
s16 gEquipNameCount;
s16 gTipCount;
char* gCampaignTitle;
char* gCampaignBody;

const char* TextOf(int slot, int index)
{
  if (static_cast<unsigned>(slot) >= static_cast<unsigned>(TEXT_SLOTS)
    || static_cast<unsigned>(index) >= static_cast<unsigned>(TEXTS_PER_SLOT))
    return "";
  const char* text = gTextTable[slot][index];
  return text != nullptr ? text : "";
}
