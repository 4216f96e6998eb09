// new_equipment.h -- the equipment a campaign's nation gained between two scenarios.
//
// Fills the buy list (gEquipList, gEquipListCount) that the purchase screen also uses. Main
// thread only.
#pragma once

// The types of nation (never one not for sale) introduced after (fromYear, fromMonth) and
// not after (toYear, toMonth), sorted by that date; types of one date keep id order.
void BuildNewEquipList(int nation, int fromYear, int fromMonth, int toYear, int toMonth);
