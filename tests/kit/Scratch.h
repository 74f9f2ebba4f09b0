// Scratch folders for the tests, fuzz targets and benchmarks: each one fresh
// under the system's temporary folder, named talvo-<use>-XXXXXX, and removed
// with all it holds when its object goes. The generated bitmaps, waves and map
// list are found in the build's run folder.
#pragma once
#include <filesystem>
#include <string>

// The run folder of the build: TALVO_RUN_DIR, or else run/ in the folder the
// program was in when it first asked (a benchmark starts in the build folder).
std::filesystem::path RunDir();

// All the bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A fresh folder; throws when the system cannot make one.
class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& use = "test");
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  // Writes `bytes` as the file `name` in the folder, making its folders; its path.
  std::string Put(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path dir_;
};

// A scratch folder that is the working folder for the life of the object, as
// the program's own folder would be.
class TScratchDir : public TScratchFolder {
 public:
  // withAssets: links the generated Bitmap and Sound folders and maplist.txt in.
  explicit TScratchDir(bool withAssets = true);
  ~TScratchDir();

  // Links one generated entry of the run folder in ("Bitmap", "Sound", "maplist.txt").
  void LinkFromRun(const std::string& entry) const;
  // Copies the generated Bitmap folder in (so a test may delete files from it).
  void CopyBitmaps() const;

 private:
  std::filesystem::path old_;
};
