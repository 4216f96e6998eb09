// kit_source.h -- reading the data kit's plain-text sources and writing text files.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

// Reads a whole file into out. False (logged) when it cannot be read.
bool ReadKitFile(const std::string& path, std::string& out);

// Writes bytes to path (replaced only when fully written). False (logged) on failure.
bool WriteKitFile(const std::string& path, const std::string& bytes);

// The names, without ".txt", of the source files in folder, sorted.
std::vector<std::string> ListKitSources(const std::string& folder);

// The lines of a source file without their line ends ("\r\n" or "\n").
std::vector<std::string> SplitKitLines(const std::string& text);

// The fields of a line split at each tab.
std::vector<std::string> SplitKitFields(const std::string& line);

// True when text is a valid text of a text file: 1-255 characters, each printable ASCII
// (so no tab, no line end), and not the release marker "FREE".
bool IsKitText(const std::string& text);

// Reads an id table: lines "id<TAB>text<TAB>where it shows"; blank lines and lines that
// start with '#' are skipped. texts[id] holds each text; ids without a line stay empty.
// Ids must be 0 .. maxId, each given once, and every text valid (IsKitText). False
// (logged with file and line) on any fault.
bool ReadIdTable(const std::string& path, int maxId, std::vector<std::string>& texts);

// Writes texts as a text file, one a line, so that the text of index i is the i-th
// non-empty line: an empty entry is written as "-" to keep the ids after it.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& texts);
