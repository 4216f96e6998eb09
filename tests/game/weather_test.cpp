// weather_test.cpp -- weather spells, night turns and the calendar.
#include <gtest/gtest.h>

#include "game/dice.h"
#include "game/player.h"
#include "game/scenario.h"
#include "game/weather.h"

namespace {

// Checks how AdvanceDate carries the date through day and night turns, and how the dice and the
// table of latitudes and months shape the weather. SetDate clears the scenario and fills in the
// date and the kind of the first turn. It leaves gTurn alone, so the calendar tests set that next.
// The weather tests that roll dice switch recording and playback off and seed them first;
// InitWeather then begins a spell that UpdateWeather carries on turn by turn.
void SetDate(int day, int month, int year, int firstTurnDay)
{
  ClearScenario();
  gScenario.startDay = static_cast<s16>(day);
  gScenario.startMonth = static_cast<s16>(month);
  gScenario.startYear = static_cast<s16>(year);
  gScenario.firstTurnDay = static_cast<u8>(firstTurnDay);
}

TEST(Calendar, DaysInMonthWithLeapFebruary)
{
  const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(DaysInMonth(m, 97), days[m - 1]) << m;
  // The leap years here, 96, 0 and 100, are all multiples of four; a month outside 1 to 12 gives 0
  // days.
  EXPECT_EQ(DaysInMonth(2, 96), 29);
  EXPECT_EQ(DaysInMonth(2, 0), 29);
  EXPECT_EQ(DaysInMonth(2, 100), 29);
  EXPECT_EQ(DaysInMonth(0, 96), 0);
  EXPECT_EQ(DaysInMonth(13, 96), 0);
}

TEST(Calendar, AYearOfDayTurnsThroughALeapFebruary)
{
  // With every other turn a night turn, 2 x 366 turns move 1 Jan 96 to 1 Jan 97.
  SetDate(1, 1, 96, 1);
  gTurn = 1;
  int februaryDays = 0;
  for (int i = 0; i < 2 * 366; ++i) {
    AdvanceDate();
    // A night turn repeats the date of the day before it, so counting both would find each
    // February day twice.
    if (gScenario.startMonth == 2 && !gNightTurn)
      ++februaryDays;
  }
  EXPECT_EQ(februaryDays, 29);
  EXPECT_EQ(gScenario.startDay, 1);
  EXPECT_EQ(gScenario.startMonth, 1);
  EXPECT_EQ(gScenario.startYear, 97);
  EXPECT_EQ(gTurn, 1 + 2 * 366);
}

TEST(Calendar, NightTurnsKeepTheDate)
{
  SetDate(28, 2, 97, 1);
  gTurn = 1;
  // Sets the night flag from gTurn without moving the date, since SetDate does not touch the flag.
  UpdateNightTurn();
  EXPECT_EQ(gNightTurn, 0);   // turn 1 is a day turn
  AdvanceDate();              // turn 2: night
  EXPECT_EQ(gNightTurn, 1);
  EXPECT_EQ(gScenario.startDay, 28);
  AdvanceDate();              // turn 3: day, past the end of a non-leap February
  EXPECT_EQ(gNightTurn, 0);
  EXPECT_EQ(gScenario.startDay, 1);
  EXPECT_EQ(gScenario.startMonth, 3);

  SetDate(31, 12, 99, 0);     // first turn at night: odd turns are night turns
  gTurn = 1;
  UpdateNightTurn();
  EXPECT_EQ(gNightTurn, 1);
  AdvanceDate();
  EXPECT_EQ(gNightTurn, 0);
  EXPECT_EQ(gScenario.startDay, 1);
  EXPECT_EQ(gScenario.startMonth, 1);
  // The year runs on from 99 to 100 and does not return to 0.
  EXPECT_EQ(gScenario.startYear, 100);
  EXPECT_EQ(GetDisplayedYear(gScenario.startYear), 2000);
  EXPECT_EQ(GetDisplayedYear(96), 1996);
  EXPECT_EQ(GetDisplayedYear(127), 2027);
}

TEST(Weather, SpellLengthsStayInsideTheirBounds)
{
  // With recording and playback off, the rolls depend on the seed alone.
  gDiceRecord = gDicePlayback = 0;
  SetSeed(12345);
  for (int base : {2, 5, 7, 30}) {
    int low = 1000, high = -1;
    for (int i = 0; i < 400; ++i) {
      StartWeatherSpell(base);
      low = std::min<int>(low, gWeatherSpell);
      high = std::max<int>(high, gWeatherSpell);
    }
    // For base 5 the bounds are 5 / 2 = 2 and 10 - 2 = 8, for base 7 they are 3 and 11.
    EXPECT_GE(low, base / 2) << base;
    EXPECT_LE(high, 2 * base - base / 2) << base;
  }
  // Base 2: spells of 1 to 3 turns.
  StartWeatherSpell(2);
  EXPECT_GE(gWeatherSpell, 1);
  EXPECT_LE(gWeatherSpell, 3);
}

TEST(Weather, ColdJanuaryBadSpellsAlwaysSnow)
{
  SetDate(1, 1, 97, 1);
  gScenario.latitude = 3;
  gScenario.weather = WEATHER_FAIR;
  gDiceRecord = gDicePlayback = 0;
  SetSeed(777);
  InitWeather();
  EXPECT_GE(gWeatherSpell, 1);
  int badTurns = 0;
  for (int turn = 0; turn < 200; ++turn) {
    UpdateWeather();
    if (gWeather != WEATHER_FAIR) {
      ++badTurns;
      EXPECT_EQ(gNextWeather, WEATHER_SNOW);
      EXPECT_TRUE(gWeather == WEATHER_OVERCAST || gWeather == WEATHER_SNOW);
    } else {
      EXPECT_EQ(gNextWeather, WEATHER_FAIR);
    }
  }
  // Without a bad turn in the 200 the snow checks above would pass untested.
  EXPECT_GT(badTurns, 0);
}

TEST(Weather, InitialOvercastPicksAKindAndNeverEndsAtOnce)
{
  SetDate(1, 7, 97, 1);
  gScenario.latitude = 0;   // desert July: kind 3 never comes
  gScenario.weather = WEATHER_OVERCAST;
  gDiceRecord = gDicePlayback = 0;
  for (int seed = 1; seed < 40; ++seed) {
    SetSeed(seed);
    InitWeather();
    EXPECT_EQ(gWeather, WEATHER_OVERCAST);
    EXPECT_EQ(gNextWeather, WEATHER_RAIN);
    EXPECT_GE(gWeatherSpell, 1);   // base 2: at least 1, so the first update keeps it
  }
}

TEST(Weather, SameSeedGivesTheSameWeather)
{
  auto run = [](s32 seed) {
    SetDate(1, 10, 97, 1);
    gScenario.latitude = 2;
    gScenario.weather = WEATHER_FAIR;
    gDiceRecord = gDicePlayback = 0;
    // Seeding with another value first moves the generator away, so both runs must get their start
    // from the second call.
    SetSeed(seed + 1);
    SetSeed(seed);
    InitWeather();
    std::vector<int> seen;
    for (int i = 0; i < 50; ++i) {
      UpdateWeather();
      // Packs weather and spell into one number, so a difference in either breaks the comparison.
      seen.push_back(gWeather * 100 + gWeatherSpell);
    }
    return seen;
  };
  EXPECT_EQ(run(4242), run(4242));
}

TEST(Weather, OutOfRangeLatitudeAndMonthAreClamped)
{
  SetDate(1, 40, 97, 1);
  gScenario.latitude = 200;
  // Addresses are compared, so it must be this very entry and not one with equal contents. Month
  // 40 is held at 12, which is index 11.
  EXPECT_EQ(&GetWeatherEntry(), &gWeatherTable[4][11]);
  gScenario.startMonth = -3;
  EXPECT_EQ(&GetWeatherEntry(), &gWeatherTable[4][0]);
}

}  // namespace
