// screen_text.cpp -- checked formatting of data-file texts.
#include "screens/screen_text.h"

#include <cstdarg>
#include <cstdio>

#include "game/game_files.h"
#include "game/text_table.h"
#include "shell/yes_no_box.h"

// Builds message and date strings, some of them from data-file texts that serve as printf formats.
// FormatText hands a text to vsnprintf only after FormatFitsConversions has matched its
// conversions, in order, with the letters the caller supplies; otherwise the text is copied
// unformatted. A text may use fewer conversions than supplied, but not more: with "sd", "%-10s %d"
// fits and "%d" does not.
bool FormatFitsConversions(const char* format, const char* conversions)
{
  int used = 0;
  for (const char* p = format; *p != 0; ++p) {
    if (*p != '%')
      continue;
    ++p;
    if (*p == '%')
      continue;
    while (*p == '-')
      ++p;
    for (int digits = 0; *p >= '0' && *p <= '9'; ++digits, ++p)
      if (digits == 3)
        return false;   // no width of a thousand or more
    if (*p != 'd' && *p != 's')
      return false;
    if (conversions[used] != *p)
      return false;
    ++used;
  }
  return true;
}

const char* FormatText(char* out, size_t size, int slot, int id, const char* conversions, ...)
{
  if (size == 0)
    return out;
  const char* text = TextOf(slot, id);
  if (!FormatFitsConversions(text, conversions)) {
    // Goes through "%s", so that percent signs in the rejected text are copied and not
    // interpreted.
    std::snprintf(out, size, "%s", text);
    return out;
  }
  va_list args;
  va_start(args, conversions);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vsnprintf(out, size, text, args);
#pragma GCC diagnostic pop
  va_end(args);
  return out;
}

namespace {

// The last French name is split into two literals because a hex escape runs on through every hex
// digit, and would take the c and e of "cembre" with it.
const char* const kMonths[3][12] = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September",
     "Oktober", "November", "Dezember"},
    {"janvier", "f\xE9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\xFBt", "septembre",
     "octobre", "novembre", "d\xE9" "cembre"},
};
const char* const kWeekdays[3][7] = {
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
};

// 0 Sunday .. 6 Saturday (Sakamoto's method).
int DayOfWeek(int day, int month, int year)
{
  static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before. For 1 January 2000 the sum is 1999 + 499 - 19
  // + 4 + 0 + 1 = 2484, and 2484 % 7 is 6, Saturday.
  if (month < 3)
    --year;
  const int w = (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
  return w < 0 ? w + 7 : w;
}

}  // namespace

const char* FormatLongDate(char* out, size_t size, int day, int month, int year, int language)
{
  if (size == 0)
    return out;
  out[0] = 0;
  // Out-of-range values leave an empty string and never reach the month tables, which are indexed
  // by month - 1.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1)
    return out;
  const int lang = language == LANGUAGE_GERMAN ? 1 : language == LANGUAGE_FRENCH ? 2 : 0;
  const char* weekday = kWeekdays[lang][DayOfWeek(day, month, year)];
  const char* name = kMonths[lang][month - 1];
  if (lang == 1)
    std::snprintf(out, size, "%s, %d. %s %d", weekday, day, name, year);
  else if (lang == 2)
    std::snprintf(out, size, "%s %d %s %d", weekday, day, name, year);
  else
    std::snprintf(out, size, "%s, %s %d, %d", weekday, name, day, year);
  return out;
}

void ShowFileMessage(const char* name, int textId)
{
  char message[GAME_PATH_SIZE + 256];
  // A null name leaves just the space and the text; a message too long for the buffer is cut off.
  std::snprintf(message, sizeof message, "%s %s", name != nullptr ? name : "", TextOf(TEXT_GUI, textId));
  AskYesNo(message, 0);
}
