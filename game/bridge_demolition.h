// bridge_demolition.h -- engineers blow the bridge on a hex: the road links across it are
// cut and the bridge's state byte is set, which draws it destroyed and keeps it from being
// offered again. gBridgeState travels in saved games; the road masks do not (a load reads
// the map file again), so a load calls ReapplyBridgeCuts after the map is back.
// Main thread only.
#pragma once

struct Unit;

// Whether unit may blow a bridge on (x, y): it has not acted this turn, stands next to the
// hex, is infantry with an engineer ability, and the game is not networked (no message
// carries a demolition, so peers would keep the road).
bool IsDemolitionEngineer(const Unit* unit, int x, int y);

// The bridge of the current picture on (x, y) that is still standing, or -1.
int FindIntactBridge(int x, int y);

// Blows the standing bridge on (x, y): its state byte set, the hex's road links and the
// neighbours' links back to it cleared, the bridges drawn. False (nothing changed) when
// there is none.
bool DemolishBridge(int x, int y);

// Cuts the roads again at every hex whose bridge has its state byte set.
void ReapplyBridgeCuts();
