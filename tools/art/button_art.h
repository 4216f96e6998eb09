// button_art.h -- the interface's building blocks: bevelled buttons with icons, panels
// with frames, rows, highlight rings and small marks.
#pragma once

#include "tools/art/canvas.h"

// What a button's icon shows.
enum ArtIcon : int {
  ICON_NONE, ICON_CHECK, ICON_CROSS, ICON_UP, ICON_DOWN, ICON_LEFT, ICON_RIGHT, ICON_PLUS,
  ICON_MINUS, ICON_SWORDS, ICON_STAR, ICON_PEOPLE, ICON_PERSON, ICON_ENVELOPE, ICON_MEDAL,
  ICON_PENCIL, ICON_FOLDER, ICON_DISK, ICON_FILM, ICON_PLAY, ICON_QUESTION, ICON_INFO,
  ICON_GEAR, ICON_SPEAKER, ICON_NOTE, ICON_FLAG, ICON_PLANE, ICON_HEX, ICON_GLOBE, ICON_UNDO,
  ICON_CRATE, ICON_COIN, ICON_LIST, ICON_MENU, ICON_EXPAND, ICON_HOURGLASS, ICON_CHAT,
  ICON_EYE, ICON_SHOVEL, ICON_TARGET, ICON_TANK, ICON_NEXT, ICON_TRASH, ICON_LAYERS,
  ICON_DOCUMENT, ICON_TROPHY, ICON_BOLT, ICON_SHIP, ICON_HELICOPTER, ICON_SHIELD, ICON_BOMB,
  ICON_TERRAIN, ICON_SLIDERS, ICON_BULB, ICON_COUNT
};

enum ArtLook : int { LOOK_NORMAL, LOOK_PRESSED, LOOK_DISABLED, LOOK_LIT };

// Draws icon in the square (x, y, size) in colour.
void DrawIcon(Canvas& canvas, ArtIcon icon, int x, int y, int size, u16 colour);
// The same, drawn apart and pasted, so that the icon's cut-outs keep what is below.
void DrawIconOver(Canvas& canvas, ArtIcon icon, int x, int y, int size, u16 colour);
// A w x h bevelled button with its icon in the given look.
Canvas MakeButton(int w, int h, ArtIcon icon, ArtLook look);
// A small arrow button (scroll up and down), w x h.
Canvas MakeArrowButton(int w, int h, bool up, ArtLook look);
// A panel: brass-trimmed raised frame around a dark inset face.
Canvas MakePanel(int w, int h, bool withTitleBar = false);
// A wide selectable row (lists): bar with a bevel, lit for the highlight look.
Canvas MakeRow(int w, int h, ArtLook look);
// A highlight ring, w x h, transparent inside.
Canvas MakeHighlightRing(int w, int h, u16 colour);
// Draws a panel face into a region of an existing canvas.
void DrawPanelInto(Canvas& canvas, int x, int y, int w, int h, bool withTitleBar);
