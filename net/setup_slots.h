// setup_slots.h -- the players' slots of the game-setup page: the slot boxes with the
// players' flags and names, their prestige, swapping two players, the turn-limit panel,
// and the reset of the network state when a new setup begins.
#pragma once

#include "platform/types.h"

extern u8 gOptionsOpen;   // the turn-limit panel is open

// A new setup (not a return to a session that goes on): no session state, no slots, no
// message counters or cached messages. Always: the panel closed, the page starts afresh.
void ResetMultiplayerState();
// Closes the turn-limit panel and shows exactly the slots the selected scenario has: the
// slot boxes for everybody, the prestige buttons only on the host.
void RefreshSlots();
// The host's two clicks on two slot boxes swap their players.
void SlotClick();
// Options button (host only): opens or closes the turn-limit panel.
void ToggleOptionsPanel();
// The turn limit 0-59 minutes, sent to the others at each step.
void TurnLimitUp();
void TurnLimitDown();
// Prestige of the slot of a prestige button, 0-500 in steps of 10, wrapping round; sent.
void PrestigeUp();
void PrestigeDown();
// Post-draws: the slot box's flag and player name, a prestige value, the turn limit.
void DrawSlotRecord(int r);
