// ai_support.h -- where artillery, air defence and recon stand: the least threatened
// reachable hex, and recon sent toward enemy concentrations.
#pragma once
#include "game/unit.h"
#include "platform/types.h"

void PositionSupportUnit(Unit* unit, bool leaveHex);
// Threat score of (x, y) for the unit from every other player's unit on the map.
u16 HexDanger(const Unit* unit, int x, int y, bool ignoreArtillery);
bool OwnAirDefenceCovers(int x, int y, int player);
bool EnemyInReach(const Unit* unit, int x, int y, int reach);
bool FriendInReach(const Unit* unit, int x, int y, int reach);
void SendReconToClusters(int player);
