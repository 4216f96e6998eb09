// temp_folder.cpp -- temporary test folders.
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

// Owns one uniquely named folder for the life of the object. The constructor creates it, Put, Get
// and Has append names to mPath, and the destructor deletes the tree. mPath ends in a slash
// because names are joined to it as plain text.
TempFolder::TempFolder()
{
  std::string pattern = (fs::temp_directory_path() / "korvane-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder");
  mPath = pattern + "/";
}

TempFolder::~TempFolder()
{
  std::error_code ignored;
  // The error_code overload reports a failure without throwing, as a destructor must not throw.
  fs::remove_all(mPath, ignored);
}

void TempFolder::Put(const std::string& name, const std::vector<u8>& bytes) const
{
  fs::path path = mPath + name;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempFolder::Put(const std::string& name, const std::string& text) const
{
  Put(name, std::vector<u8>(text.begin(), text.end()));
}

std::vector<u8> TempFolder::Get(const std::string& name) const
{
  std::ifstream in(mPath + name, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Has(const std::string& name) const
{
  return fs::exists(mPath + name);
}
