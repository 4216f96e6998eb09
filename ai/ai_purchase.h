// ai_purchase.h -- the computer buys units for its weak supply-hex objectives and places
// them there with a hold order.
#pragma once
#include "platform/types.h"

extern const u8 gAiReinforcementClass[2][10];   // [stance row][d10 - 1]

void BuyReinforcements(int player);
// The better of two types of one class for the stance (a wins ties); with an id outside
// 0-999 the other one.
int BetterEquipment(int a, int b, int stance);
