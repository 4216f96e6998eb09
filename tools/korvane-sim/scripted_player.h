// scripted_player.h -- a human player's turn played by a script, through the rules calls the
// screens make for a player's clicks: every action goes to the other machines of a network
// game (and into a replay) as a human's would.
//
// The script deploys what waits in reserve, buys a unit when the prestige allows, flies an
// air mission at a seen enemy now and then, takes replacements for worn units, attacks the
// seen enemies its units reach and moves the others toward the nearest victory hex its side
// still has to take; now and then it takes a move back and makes it again. Its choices
// depend on the game alone, so one seed plays one game.
#pragma once

// Called between two actions: a network game lets the messages sent so far get their
// receipts there.
using ScriptPause = void (*)();

// The player's turn up to End Turn (which the caller presses). Stops early when the
// scenario is decided.
void PlayScriptedTurn(int player, ScriptPause pause);
