// weather.h -- weather spells, day and night, the ground condition and the calendar.
//
// The date is the scenario block's day, month (1-12) and two-digit year (gScenario); it
// advances with the turns and is saved with the game. The weather runs in spells whose
// lengths and chances come from a table by climate zone (latitude 0-4) and month. Every
// weather routine first reseeds the dice with gSeed, so that the machines of a network
// game compute the same weather.
#pragma once

#include "platform/types.h"

constexpr int WEATHER_LATITUDES = 5;
constexpr int MONTHS_PER_YEAR = 12;

// gWeather values.
enum : s32 { WEATHER_FAIR = 0, WEATHER_OVERCAST = 1, WEATHER_RAIN = 2, WEATHER_SNOW = 3 };

struct WeatherEntry {
  u8 fairBase;            // spell base of a fair spell
  u8 badBase;             // spell base of a bad spell
  u8 kind3Chance;         // % chance that a bad spell's precipitation is kind 3
  u8 precipitationChance; // % chance of precipitation in a bad-spell turn
};

extern const WeatherEntry gWeatherTable[WEATHER_LATITUDES][MONTHS_PER_YEAR];

extern s32 gWeather;         // WEATHER_*
extern s32 gNextWeather;     // precipitation kind of the current bad spell, 0 in a fair spell
extern s16 gWeatherSpell;    // turns left in the current spell
extern u8 gGroundCondition;  // 0 dry, 1 wet: the column of the movement tables
extern u8 gNightTurn;        // 1 on night turns
extern u8 gWeatherEffects;   // option: weather limits spotting and combat

// The table entry of the scenario's latitude and month; out-of-range values are clamped.
const WeatherEntry& GetWeatherEntry();

// At scenario start: the starting weather and its first spell.
void InitWeather();

// Once per turn: counts the spell down, changes spells, rolls the bad-spell turn.
void UpdateWeather();

// gWeatherSpell from four dice of base sides, kept within base / 2 .. 2 * base - base / 2.
void StartWeatherSpell(int base);

// A new turn: gTurn + 1 and day or night; a day turn moves the date on by one day.
void AdvanceDate();

// gNightTurn from gTurn and the scenario's first-turn-is-day flag.
void UpdateNightTurn();

// Days of month 1-12 of a two-digit year (February 29 when the year is divisible by 4);
// 0 for a month outside 1-12.
int DaysInMonth(int month, int year);

// The calendar year shown for a stored two-digit year: 1900 + stored (0-127: 1900-2027).
int GetDisplayedYear(int storedYear);
