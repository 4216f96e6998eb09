// scroll_bar.cpp -- scroll-bar arithmetic.
#include "shell/scroll_bar.h"

ScrollMetricsResult ScrollMetrics(int, int, int, int, int) { return {0, 0}; }
int ThumbToFirstRow(int, int, int, int, int, int) { return 0; }
int DragScrollThumb(int, int, int, int, int, int) { return 0; }
int TrackScrollThumb(int, int, int, int, int, int) { return -1; }
void SetScrollThumb(int, int, int, int, int, int, int) {}
