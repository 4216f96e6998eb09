// page_files.h -- the data kit's translated text pages.
//
// A text page (a campaign's description or one of its pages, data/campaign/pages/<name>.txt)
// is a document read whole; its translations are documents of their own beside it:
// data/campaign/pages/de/<name>.txt and data/campaign/pages/fr/<name>.txt, in UTF-8.
#pragma once

// Writes <programFolder>/SCENZR/<name>.deu and <name>.fra from the translated pages, each
// line converted to CP1252 (blank lines kept). A page without a translation is logged and
// not written (the game then reads the English one; the kit test names it). False (logged
// with file and line) when a translation has a line a text file cannot hold, or not the
// lines of the English page (a line for each, blank where it is blank). A translation of
// no page is logged and left alone.
bool WriteKitPageTranslations(const char* dataFolder, const char* programFolder);
