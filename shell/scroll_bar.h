// scroll_bar.h -- scroll-bar arithmetic: a track from top to bottom with a 24-pixel thumb
// button, count rows of which visible show, moved by step rows.
#pragma once

#include "platform/types.h"

constexpr int SCROLL_THUMB_HEIGHT = 24;

struct ScrollMetricsResult {
  int steps;    // (count - visible) / step
  int travel;   // track pixels per step, times 100; 0 when steps is not positive
};
// A step below 1 counts as 1.
ScrollMetricsResult ScrollMetrics(int count, int visible, int top, int bottom, int step);
// The first row that a thumb top edge at thumbTop stands for; 0 when it matches no step.
int ThumbToFirstRow(int thumbTop, int count, int visible, int top, int bottom, int step);

// Moves thumb button thumbIndex of the current list to the mouse and returns the first row.
int DragScrollThumb(int count, int visible, int top, int bottom, int thumbIndex, int step);
// The same, only while the left button holds that very thumb; sets gRedrawAll. Returns -1
// when the thumb is not held.
int TrackScrollThumb(int count, int visible, int top, int bottom, int thumbIndex, int step);
// Places the thumb for a first row, redraws it and sets gRedrawAll.
void SetScrollThumb(int count, int visible, int top, int bottom, int thumbIndex, int firstRow,
                    int total);
