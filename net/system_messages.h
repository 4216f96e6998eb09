// system_messages.h -- what a machine does when a player joins or leaves the session or the
// session is lost (HandleSystemMessage, declared in transport.h, runs it).
#pragma once

// The game goes back to the start menu with GUI text textId in the message window;
// gSessionEnded is set and the session closed.
void EndSessionWithText(int textId);
