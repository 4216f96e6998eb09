// slot_messages.h -- the messages that keep the slot table and the transport in step:
// SET_PLAYER, SET_ALL_PLAYERS, RESEND_MESSAGE and RECEIPT (its applier: message_cache.h).
//
// Builders send only while gNetworkGame is set. Main thread only.
#pragma once

#include "platform/types.h"

// {u8 slot, u8 gNumNetPlayers, i32 id, i32 messageIx, char[30] name}: with the index given
// and no new one, and not kept for receipts. Nothing without a name.
void MessageSetPlayer(int slot, s32 id, const char* name, s32 messageIx);
// The host's whole slot table, each used slot with the index its next message will carry.
void MessageSetAllPlayers();
// Asks player to for messageIx again; only for indices below 32.
void MessageResend(s32 messageIx, s32 to);
// Acknowledges messageIx to the player who sent it.
void MessageReceipt(int slot, s32 messageIx, s32 to);

bool PlaySetPlayer(int size, const u8* payload, int show);
// Refused unless the host sent it. A table that holds no entry for this machine ends the
// session as a lost one would, unless this machine holds no slot yet and the table leaves
// one free: it was sent before the host took this machine in, and is passed over.
bool PlaySetAllPlayers(int size, const u8* payload, int show);
