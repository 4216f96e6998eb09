// text_files.h -- the data kit's text step.
#pragma once

// Writes ZRGui.txt, ZRNAME.txt, ZRMisc.txt and ZRTips.txt into the program folder from
// <dataFolder>/text/gui.tsv, names.tsv, misc.tsv and tips.tsv, so that line n of each
// file is the text of id n, and lang.cfg naming English. Tips must have no gaps (a gap would
// show as a tip). False (logged) on a faulty source or a failed write.
bool WriteTextFiles(const char* dataFolder, const char* programFolder);

// The start-screen banner (the name of equipment 0) from <dataFolder>/text/banner.tsv;
// "" when it cannot be read.
const char* KitBanner(const char* dataFolder);
