// text_files.h -- the data kit's text step.
#pragma once

#include "tools/mkdata/kit_source.h"

// Writes ZRGui, ZRNAME, ZRMisc and ZRTips in every kit language (.txt, .deu, .fra) into
// the program folder from <dataFolder>/text/gui.tsv, names.tsv, misc.tsv and tips.tsv, so
// that line n of each file is the text of id n, and lang.cfg naming English. A text
// without a translation is written as "-" (and logged), except a leader name, which is
// the same in every language unless a translation says otherwise. Tips must have no gaps
// (a gap would show as a tip). False (logged) on a faulty source or a failed write.
bool WriteTextFiles(const char* dataFolder, const char* programFolder);

// The start-screen banner (the name of equipment 0) from <dataFolder>/text/banner.tsv;
// empty texts when it cannot be read.
KitText KitBanner(const char* dataFolder);
