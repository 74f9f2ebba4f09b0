/*
 * Filesystem state for tests. RunDir finds the generated assets once. TScratchFolder makes a
 * unique temporary folder and deletes it with its contents. TScratchDir also makes that folder the
 * working directory, optionally linking the assets in, and restores the previous directory when it
 * goes.
 */
#include "tests/kit/Scratch.h"
#include <stdlib.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

fs::path RunDir() {
  // The static value is computed once; later changes to the variable or the working directory have
  // no effect.
  static const fs::path run = [] {
    const char* dir = std::getenv("TALVO_RUN_DIR");
    // An empty variable counts as unset.
    return dir && *dir ? fs::path(dir) : fs::current_path() / "run";
  }();
  return run;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TScratchFolder::TScratchFolder(const std::string& use) {
  std::string pattern = (fs::temp_directory_path() / ("talvo-" + use + "-XXXXXX")).string();
  // mkdtemp fills in the six X's in place, so the pattern then holds the real path.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("no scratch folder " + pattern + ": " + std::strerror(errno));
  dir_ = pattern;
}

TScratchFolder::~TScratchFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(dir_, ec);
}

std::string TScratchFolder::Put(const std::string& name, const std::string& bytes) const {
  const fs::path file = dir_ / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return file.string();
}

TScratchDir::TScratchDir(bool withAssets) : old_(fs::current_path()) {
  if (withAssets)
    for (const char* entry : {"Bitmap", "Sound", "maplist.txt"}) LinkFromRun(entry);
  // The links are made before the directory changes.
  fs::current_path(Path());
}

TScratchDir::~TScratchDir() {
  std::error_code ec;
  fs::current_path(old_, ec);
}

void TScratchDir::LinkFromRun(const std::string& entry) const {
  if (fs::exists(RunDir() / entry)) fs::create_symlink(RunDir() / entry, Path() / entry);
}

void TScratchDir::CopyBitmaps() const {
  // Only the link is removed, not the run folder's Bitmap, so the copy lands in a real folder of
  // its own.
  fs::remove(Path() / "Bitmap");
  fs::copy(RunDir() / "Bitmap", Path() / "Bitmap", fs::copy_options::recursive);
}
