// pack_archive.h -- the data kit's archive step.
#pragma once

// Packs every file of <dataFolder>/archive/ into <programFolder>/ZRDAT.dat; without that
// folder, packs a placeholder member for each interface shape that start-up loads, so that
// the program has an archive to open. False (logged) on any failure.
bool PackArchive(const char* dataFolder, const char* programFolder);
