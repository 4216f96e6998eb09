// screen_text.h -- texts the screens print: data-file texts used as printf formats, checked
// against the arguments the screen passes, and the one-button box about a file.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Formats text (slot, id) into out (size bytes, always terminated) with the arguments.
// conversions lists what the caller passes, in order: 'd' an int, 's' a C string. The text
// may use a prefix of them ("%%" is a literal; flags '-' and a width are allowed); any
// other conversion makes the text print as it stands, unformatted. Returns out.
const char* FormatText(char* out, size_t size, int slot, int id, const char* conversions, ...);

// True when format uses at most the given conversions, in their order.
bool FormatFitsConversions(const char* format, const char* conversions);

// The long date in the language (LANGUAGE_GERMAN, LANGUAGE_FRENCH, else English), e.g.
// "Saturday, June 4, 1994", "Samstag, 4. Juni 1994", "samedi 4 juin 1994". Any year of
// the Gregorian calendar; a month outside 1-12 or a day outside 1-31 gives "".
const char* FormatLongDate(char* out, size_t size, int day, int month, int year, int language);

// A one-button box "<name> <GUI text id>" ("signal.scn could not be loaded"); waits for the
// click. Main thread.
void ShowFileMessage(const char* name, int textId);
