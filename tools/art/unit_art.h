// unit_art.h -- unit graphics: a top-down silhouette per kind of unit, in the colours of its
// side, turned into the nine facings 0 (south) .. 4 (east) .. 8 (north). Facings 9-15 are
// the game's mirror images of 7-1, so a file holds frames 0-8 only.
#pragma once

#include "tools/art/art_member.h"

enum UnitArtKind : int {
  UART_TANK, UART_CARRIER, UART_RECON, UART_TRUCK, UART_TOWED_GUN, UART_SP_GUN, UART_ROCKETS,
  UART_ANTITANK, UART_FLAK, UART_SAM, UART_INFANTRY, UART_ENGINEERS, UART_PARATROOPS, UART_FORT,
  UART_FIGHTER, UART_BOMBER, UART_RECON_PLANE, UART_HELICOPTER, UART_AIR_TRANSPORT, UART_DESTROYER,
  UART_CRUISER, UART_BATTLESHIP, UART_CARRIER_SHIP, UART_SEA_TRANSPORT, UART_SUBMARINE,
  UART_BRIDGING, UART_GENERIC, UART_KIND_COUNT
};

constexpr int UNIT_ART_FACINGS = 9;
constexpr int UNIT_ART_WIDTH = 60;
constexpr int UNIT_ART_HEIGHT = 50;

// The kind of a unit graphic: from the icon name's stem ("tk", "ifv", "how", ...), else the
// equipment type keyword of the import format ("tk", "aty", "zftr", ...), else generic.
UnitArtKind UnitArtKindOf(const char* iconName, const char* typeKeyword);
// Nine facings of kind in the colours of group ('w', 'e', 'a', else neutral), named
// "<name>.s16".
ArtShapeFile DrawUnitShapes(const char* name, UnitArtKind kind, char group);
