// temp_folder.h -- a fresh folder under the system's temporary folder, removed with its
// contents when the test ends.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, ending in '/'.
  const std::string& Path() const { return mPath; }
  std::string Join(const std::string& name) const { return mPath + name; }

  // Writes bytes (or a text) as name inside the folder, creating sub-folders on the way.
  void Put(const std::string& name, const std::vector<u8>& bytes) const;
  void Put(const std::string& name, const std::string& text) const;
  // The whole file, or empty when it is missing.
  std::vector<u8> Get(const std::string& name) const;
  bool Has(const std::string& name) const;

private:
  std::string mPath;
};
