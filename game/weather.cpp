// weather.cpp -- weather spells, night turns and the calendar.
//
// Owns the weather globals and the climate table. The date itself lives in gScenario.
#include "game/weather.h"

#include "game/dice.h"
#include "game/player.h"
#include "game/scenario.h"

// Alternates fair and bad weather spells and keeps the night flag and the date. InitWeather sets
// up the first spell and UpdateWeather counts it down, both using the climate table entry for the
// current month. Within a bad spell gWeather switches between overcast and gNextWeather.
// AdvanceDate moves the month that the table lookup reads, so a later spell can draw on other
// numbers.
s32 gWeather = WEATHER_FAIR;
s32 gNextWeather = WEATHER_FAIR;
s16 gWeatherSpell = 0;
u8 gGroundCondition = 0;
u8 gNightTurn = 0;
u8 gWeatherEffects = 1;

// clang-format off
const WeatherEntry gWeatherTable[WEATHER_LATITUDES][MONTHS_PER_YEAR] = {
  /* 0 desert         */ {{20,2,0,10},{30,2,0,0},{30,2,0,0},{20,2,0,10},{25,2,0,10},{30,2,0,0},
                          {25,2,0,10},{30,2,0,0},{30,2,0,0},{30,2,0,0},{30,2,0,0},{20,2,0,0}},
  /* 1 subtropical    */ {{3,5,0,70},{7,5,0,50},{5,5,0,60},{4,5,0,80},{3,5,0,70},{5,5,0,60},
                          {3,5,0,80},{5,5,0,60},{5,5,0,50},{4,5,0,85},{5,5,0,50},{10,5,0,40}},
  /* 2 temperate warm */ {{5,5,10,60},{5,5,1,40},{5,5,0,50},{5,5,0,60},{8,5,0,50},{10,3,0,40},
                          {12,2,0,60},{12,2,0,50},{10,5,0,40},{5,5,0,60},{5,5,5,50},{5,7,10,45}},
  /* 3 temperate cool */ {{3,7,100,60},{4,6,100,60},{5,5,60,50},{5,5,20,60},{10,5,0,50},{12,5,0,20},
                          {12,5,0,20},{12,5,0,20},{10,5,0,20},{5,5,40,60},{4,5,80,50},{3,7,100,40}},
  /* 4 subarctic      */ {{3,7,100,80},{4,6,90,70},{5,5,85,50},{5,5,70,50},{10,5,20,40},{12,5,1,20},
                          {12,5,1,20},{12,5,1,20},{10,5,20,40},{5,5,90,50},{4,6,100,70},{3,7,100,80}},
};
// clang-format on

static const u8 gDaysPerMonth[MONTHS_PER_YEAR] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const WeatherEntry& GetWeatherEntry()
{
  // Latitude and month come from the scenario file: clamped, never used raw as an index.
  int latitude = gScenario.latitude;
  if (latitude >= WEATHER_LATITUDES)
    latitude = WEATHER_LATITUDES - 1;
  // Months count from 1 and columns from 0: month 12 reads column 11, and a stored 13 is read as
  // 12.
  int month = gScenario.startMonth;
  if (month < 1)
    month = 1;
  if (month > MONTHS_PER_YEAR)
    month = MONTHS_PER_YEAR;
  return gWeatherTable[latitude][month - 1];
}

// The precipitation kind of a bad spell that begins now.
static s32 RollPrecipitationKind()
{
  return RollDice(1, 100) <= GetWeatherEntry().kind3Chance ? WEATHER_SNOW : WEATHER_RAIN;
}

void StartWeatherSpell(int base)
{
  SetSeed(gSeed);
  // With base 5 the four dice give 4 to 20, so this gives 1 to 9; the limits below then cut it to
  // 2 to 8.
  int spell = (RollDice(4, base) - 2) >> 1;
  const int low = base / 2;
  const int high = 2 * base - base / 2;
  if (spell < low)
    spell = low;
  if (spell > high)
    spell = high;
  gWeatherSpell = static_cast<s16>(spell);
}

void InitWeather()
{
  SetSeed(gSeed);
  gWeather = gScenario.weather <= WEATHER_SNOW ? s32(gScenario.weather) : s32(WEATHER_FAIR);
  // An overcast start still needs its precipitation kind rolled; a start in rain or snow keeps
  // that as its kind.
  if (gWeather == WEATHER_OVERCAST)
    gNextWeather = RollPrecipitationKind();
  else
    gNextWeather = gWeather;
  const WeatherEntry& entry = GetWeatherEntry();
  StartWeatherSpell(gWeather == WEATHER_FAIR ? entry.fairBase : entry.badBase);
}

void UpdateWeather()
{
  SetSeed(gSeed);
  const WeatherEntry& entry = GetWeatherEntry();
  --gWeatherSpell;
  if (gWeatherSpell <= 0) {
    if (gWeather == WEATHER_FAIR) {
      gWeather = WEATHER_OVERCAST;
      gNextWeather = RollPrecipitationKind();
      StartWeatherSpell(entry.badBase);
    } else {
      StartWeatherSpell(entry.fairBase);
      gWeather = WEATHER_FAIR;
      gNextWeather = WEATHER_FAIR;
    }
  }
  // This also runs on the turn a bad spell begins, so that turn can already be wet. A failed roll
  // gives overcast, not fair, because UpdateWeather tells a bad spell by gWeather not being fair.
  if (gWeather != WEATHER_FAIR)
    gWeather = RollDice(1, 100) <= entry.precipitationChance ? gNextWeather : WEATHER_OVERCAST;
}

void UpdateNightTurn()
{
  const int odd = gTurn % 2;
  // With the flag at 1, odd turns are day and even turns night; otherwise it is the reverse.
  gNightTurn = static_cast<u8>(gScenario.firstTurnDay == 1 ? 1 - odd : odd);
}

void AdvanceDate()
{
  ++gTurn;
  UpdateNightTurn();
  if (gNightTurn)
    return;
  ++gScenario.startDay;
  // Day 32 of month 12 becomes day 1 of month 1 in the next year. The length must be read before
  // the month moves on.
  if (gScenario.startDay > DaysInMonth(gScenario.startMonth, gScenario.startYear)) {
    gScenario.startDay = 1;
    ++gScenario.startMonth;
    if (gScenario.startMonth > MONTHS_PER_YEAR) {
      gScenario.startMonth = 1;
      ++gScenario.startYear;
    }
  }
}

int DaysInMonth(int month, int year)
{
  if (month < 1 || month > MONTHS_PER_YEAR)
    return 0;
  if (month == 2 && year % 4 == 0)
    return 29;
  return gDaysPerMonth[month - 1];
}

int GetDisplayedYear(int storedYear)
{
  return 1900 + storedYear;
}
