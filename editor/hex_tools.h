// hex_tools.h -- the player editor's five hex tools as rules on the scenario's hex cells:
// victory hexes, ownership, supply hexes, entrenchment and trigger hexes.
#pragma once

enum HexTool : int {
  HEX_TOOL_NONE = 0,
  HEX_TOOL_VICTORY = 1,
  HEX_TOOL_OWNER = 2,
  HEX_TOOL_SUPPLY = 3,
  HEX_TOOL_ENTRENCH = 4,
  HEX_TOOL_TRIGGER = 5,
};
constexpr int MAX_EDIT_ENTRENCHMENT = 5;

// The hexes no tool changes: column 0, row 0, the last column and the last two rows.
bool IsHexInEditFrame(int x, int y);

// Applies a tool to hex (x, y) for player 0-3, claiming hexes with nation. Claiming makes
// the player the owner with its side; a hex made neutral loses owner, nation, reaction and
// trigger bits. Victory and supply hexes are refused on water, escarpments and impassable
// terrain; cities, airfields and ports stay owned when their last mark goes. Entrenchment
// raises the shown ground unit's by one (past 5 back to 0). Returns true when a flag or mark
// was taken off the hex or its flag changed, so that the map picture must be rebuilt; false
// otherwise (also for a hex in the frame, off the map, or a refused one).
bool ApplyHexToolAt(int tool, int x, int y, int player, int nation);
