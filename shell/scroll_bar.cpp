// scroll_bar.cpp -- scroll-bar arithmetic over a thumb button of the current list.
//
// Travel is kept in hundredths of a pixel per step so that long lists on short tracks still
// place the thumb smoothly.
#include "shell/scroll_bar.h"

#include <algorithm>

#include "platform/debug_log.h"
#include "shell/app_state.h"
#include "shell/hotspot.h"
#include "shell/hotspot_draw.h"
#include "shell/screen.h"

namespace {

// The thumb record of the current list, or null (logged) for an index past the list.
Hotspot* GetScrollThumb(int thumbIndex)
{
  if (gHotspotList == nullptr || thumbIndex < 0 || thumbIndex >= gHotspotCount) {
    DebugPrint("ERROR : GetScrollThumb bad button %d \n", thumbIndex);
    return nullptr;
  }
  return &gHotspotList[thumbIndex];
}

// Moves the thumb's rectangle so that its top edge is at y, keeping its height.
void MoveScrollThumb(Hotspot* thumb, int y)
{
  const int height = thumb->bottom - thumb->top;
  thumb->top = static_cast<s16>(y);
  thumb->bottom = static_cast<s16>(y + height);
}

}  // namespace

ScrollMetricsResult ScrollMetrics(int count, int visible, int top, int bottom, int step)
{
  step = std::max(step, 1);   // a step of 0 would divide by zero
  const int steps = (count - visible) / step;
  const int travel = steps > 0 ? (bottom - top - SCROLL_THUMB_HEIGHT) * 100 / steps : 0;
  return {steps, travel};
}

int ThumbToFirstRow(int thumbTop, int count, int visible, int top, int bottom, int step)
{
  step = std::max(step, 1);
  const ScrollMetricsResult metrics = ScrollMetrics(count, visible, top, bottom, step);
  for (int i = 0; i <= metrics.steps; ++i) {
    const int low = std::clamp(top + (metrics.travel * i - metrics.travel / 2) / 100, top, bottom);
    const int high = std::clamp(top + (metrics.travel * i + metrics.travel / 2) / 100, top, bottom);
    if (thumbTop >= low && thumbTop <= high)
      return i * step;
  }
  return 0;
}

int DragScrollThumb(int count, int visible, int top, int bottom, int thumbIndex, int step)
{
  Hotspot* thumb = GetScrollThumb(thumbIndex);
  if (thumb == nullptr)
    return 0;
  if (thumb->preDraw != nullptr)
    thumb->preDraw(thumbIndex);   // erases the thumb at its old place
  const int y = std::min<int>(gMouseY, bottom - SCROLL_THUMB_HEIGHT);
  MoveScrollThumb(thumb, y);
  const int firstRow = ThumbToFirstRow(y, count, visible, top, bottom, step);
  DrawHotspot(thumbIndex);
  return firstRow;
}

int TrackScrollThumb(int count, int visible, int top, int bottom, int thumbIndex, int step)
{
  if (!gLeftButtonDown || gActiveButton != thumbIndex)
    return -1;
  Hotspot* thumb = GetScrollThumb(thumbIndex);
  if (thumb == nullptr)
    return -1;
  if (thumb->preDraw != nullptr)
    thumb->preDraw(thumbIndex);
  const int y = std::max(top, std::min<int>(gMouseY, bottom - SCROLL_THUMB_HEIGHT));
  MoveScrollThumb(thumb, y);
  const int firstRow = ThumbToFirstRow(y, count, visible, top, bottom, step);
  DrawHotspot(thumbIndex);
  gRedrawAll = 1;
  return firstRow;
}

void SetScrollThumb(int count, int visible, int top, int bottom, int thumbIndex, int firstRow,
                    int total)
{
  Hotspot* thumb = GetScrollThumb(thumbIndex);
  if (thumb == nullptr)
    return;
  const ScrollMetricsResult metrics = ScrollMetrics(count, visible, top, bottom, 1);
  int y = top + firstRow * metrics.travel / 100;
  if (firstRow <= 0)
    y = top;
  else if (firstRow + visible >= total)
    y = bottom - SCROLL_THUMB_HEIGHT;
  MoveScrollThumb(thumb, y);
  DrawHotspot(thumbIndex);
  gRedrawAll = 1;
}
