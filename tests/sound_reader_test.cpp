// The wave reader on good files, refused files and hostile sizes.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "sound/Decode.h"
#include "tests/sound_fixture.h"

using namespace soundfix;

namespace {

// The buffer is one byte larger than asked, and got starts at 12345, so only a value that
// ReadBytes writes passes. Exactly got bytes come back, and every call must return S_OK, even when
// nothing is left.
std::string ReadAll(CWaveSoundRead& r, UINT want) {
  std::vector<BYTE> buf(want + 1);
  UINT got = 12345;
  EXPECT_EQ(r.ReadBytes(want, buf.data(), &got), S_OK);
  return std::string(reinterpret_cast<char*>(buf.data()), got);
}

// DataChunk.cksize counts the bytes still unread: 4, then 2 after reading "ab". Rewind puts it
// back to the chunk's full size.
TEST(WaveReader, MinimalFileReadsRewindsAndRunsDry) {
  TScratchFolder tmp("sound");
  const std::string path = tmp.Put("a.wav", Wave("abcd"));
  CWaveSoundRead r;
  ASSERT_EQ(r.OpenFile(path.c_str()), S_OK);
  ASSERT_NE(r.Format, nullptr);
  EXPECT_EQ(r.Format->wFormatTag, 1);
  EXPECT_EQ(r.Format->nChannels, 1);
  EXPECT_EQ(r.Format->nSamplesPerSec, 22050u);
  EXPECT_EQ(r.Format->nBlockAlign, 2);
  EXPECT_EQ(r.Format->wBitsPerSample, 16);
  EXPECT_EQ(r.Format->cbSize, 0);
  EXPECT_EQ(r.DataChunk.cksize, 4u);
  EXPECT_EQ(r.RiffChunk.dwDataOffset, 8u);  // the form type "WAVE"

  EXPECT_EQ(ReadAll(r, 2), "ab");
  EXPECT_EQ(r.DataChunk.cksize, 2u);
  EXPECT_EQ(ReadAll(r, 10), "cd");  // more than is left: exactly what is left
  EXPECT_EQ(ReadAll(r, 10), "");    // then nothing, with success

  ASSERT_EQ(r.Rewind(), S_OK);
  EXPECT_EQ(r.DataChunk.cksize, 4u);
  EXPECT_EQ(ReadAll(r, 4), "abcd");
}

// Reads that begin and end on either side of the reader's 8 KiB I/O buffer.
TEST(WaveReader, LongDataReadsWholeInAnyPieces) {
  // The bytes come from i*7 + i/251, so a piece placed at the wrong offset shows as a mismatch.
  // Pieces of 8191, 8192 and 8193 bytes end just before, on and just after the 8 KiB buffer's
  // edge, and each pass reads until the first empty piece.
  std::string samples(40000, '\0');
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = char(i * 7 + i / 251);
  TScratchFolder tmp("sound");
  const std::string path = tmp.Put("long.wav", Wave(samples));
  CWaveSoundRead r;
  ASSERT_EQ(r.OpenFile(path.c_str()), S_OK);
  for (UINT piece : {40000u, 1u, 8191u, 8192u, 8193u, 12345u}) {
    SCOPED_TRACE(piece);
    ASSERT_EQ(r.Rewind(), S_OK);
    std::string got;
    for (std::string part = ReadAll(r, piece); !part.empty(); part = ReadAll(r, piece)) got += part;
    // Compared with == inside EXPECT_TRUE, so a mismatch prints no 40000-byte strings.
    EXPECT_TRUE(got == samples);
  }
}

// The file is opened by a relative backslash path. The working folder is restored before the read,
// which shows that the already opened file stays readable.
TEST(WaveReader, WindowsStylePathIsFound) {
  TScratchFolder tmp("sound");
  tmp.Put("Sound/Talvo/x.wav", Wave("wxyz"));
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(tmp.Path());
  CWaveSoundRead r;
  EXPECT_EQ(r.OpenFile(".\\Sound\\Talvo\\x.wav"), S_OK);
  std::filesystem::current_path(here);
  EXPECT_EQ(ReadAll(r, 4), "wxyz");
}

struct TBadFile {
  const char* why;
  std::string bytes;
};

// Every bad file must fail both OpenFile and Rewind with E_FAIL, leave the data size at 0 and read
// nothing. The sizes within a few bytes of 2^32 are ones that a 32-bit sum of offset and size
// would wrap.
TEST(WaveReader, RefusedFilesFailAndLeaveNothingToRead) {
  const std::string fmt = Chunk("fmt ", Fmt16());
  const std::string data = Chunk("data", "abcd");
  const std::vector<TBadFile> cases = {
      {"empty", ""},
      {"11 bytes", std::string("RIFF\x04\0\0\0WAV", 11)},
      {"RIFX", Chunk("RIFX", "WAVE" + fmt + data)},
      {"form AVI", Riff(fmt + data, "AVI ")},
      {"no fmt", Riff(data)},
      {"fmt of 14 bytes", Riff(Chunk("fmt ", Fmt16().substr(0, 14)) + data)},
      {"no data", Riff(fmt)},
      {"data cut short", Riff(fmt + ChunkClaiming("data", 100, "abcd"))},
      {"fmt size near 2^32", Riff(ChunkClaiming("fmt ", 0xFFFFFFF0u, Fmt16()) + data)},
      {"data size 2^32 - 1", Riff(fmt + ChunkClaiming("data", 0xFFFFFFFFu, "abcd"))},
      {"LIST size near 2^32 before fmt",
       Riff(ChunkClaiming("LIST", 0xFFFFFFF8u, "INFO") + fmt + data)},
      {"RIFF and data sizes 2^32 - 1",
       ChunkClaiming("RIFF", 0xFFFFFFFFu, "WAVE" + fmt + ChunkClaiming("data", 0xFFFFFFFFu, "ab"))},
      {"data outside the RIFF form", ChunkClaiming("RIFF", 4 + 24, "WAVE" + fmt) + data},
      {"data running past the RIFF form",
       ChunkClaiming("RIFF", 4 + 24 + 8 + 2, "WAVE" + fmt) + data},
      {"non-PCM fmt ending inside its extra bytes",
       Riff(Chunk("fmt ", Fmt16(2) + U16(4) + "xy"))},
  };
  TScratchFolder tmp("sound");
  for (const TBadFile& c : cases) {
    SCOPED_TRACE(c.why);
    // The same bad.wav is rewritten for each case and opened by a fresh reader.
    const std::string path = tmp.Put("bad.wav", c.bytes);
    CWaveSoundRead r;
    EXPECT_EQ(r.OpenFile(path.c_str()), E_FAIL);
    EXPECT_EQ(r.Rewind(), E_FAIL);
    EXPECT_EQ(r.DataChunk.cksize, 0u);
    BYTE buf[8];
    UINT got = 99;
    // Only the zeroing of got is checked here; the return value is not.
    r.ReadBytes(8, buf, &got);
    EXPECT_EQ(got, 0u);
  }
}

// With no file, File and Format stay null, ReadBytes fails and zeroes got, and CloseFile still
// returns S_OK.
TEST(WaveReader, MissingFileHasNoFileAndNoFormat) {
  CWaveSoundRead r;
  EXPECT_EQ(r.OpenFile("/nonexistent/talvo/none.wav"), E_FAIL);
  EXPECT_EQ(r.File, nullptr);
  EXPECT_EQ(r.Format, nullptr);
  BYTE buf[4];
  UINT got = 99;
  EXPECT_EQ(r.ReadBytes(4, buf, &got), E_FAIL);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(r.CloseFile(), S_OK);
}

// The format parsed before the data chunk was found missing stays in Format, although OpenFile
// fails.
TEST(WaveReader, FileWithoutDataKeepsItsFormatButCannotRewind) {
  TScratchFolder tmp("sound");
  const std::string path = tmp.Put("f.wav", Riff(Chunk("fmt ", Fmt16())));
  CWaveSoundRead r;
  EXPECT_EQ(r.OpenFile(path.c_str()), E_FAIL);
  ASSERT_NE(r.Format, nullptr);
  EXPECT_EQ(r.Format->nSamplesPerSec, 22050u);
  EXPECT_EQ(r.Rewind(), E_FAIL);
}

struct TGoodFile {
  const char* why;
  std::string bytes;
  std::string samples;
};

// Chunks other than fmt and data are skipped in any order, an odd chunk's pad byte is stepped
// over, and data is found even before fmt. A PCM fmt of 18 bytes whose cbSize reads 0xFFFF comes
// back with cbSize 0. 100 bytes exceed every data chunk here, so each read returns the whole
// chunk.
TEST(WaveReader, AcceptedLayoutsFindFormatAndData) {
  const std::string fmt = Chunk("fmt ", Fmt16());
  const std::string list = Chunk("LIST", "INFOsome");
  const std::vector<TGoodFile> cases = {
      {"LIST before fmt", Riff(list + fmt + Chunk("data", "abcd")), "abcd"},
      {"LIST between fmt and data", Riff(fmt + list + Chunk("data", "abcd")), "abcd"},
      {"fmt after data", Riff(Chunk("data", "abcd") + fmt), "abcd"},
      {"odd chunk before fmt", Riff(Chunk("odd ", "xyz") + fmt + Chunk("data", "ab")), "ab"},
      {"odd data chunk", Riff(fmt + Chunk("data", "abc")), "abc"},
      {"fmt of 18 bytes", Riff(Chunk("fmt ", Fmt16() + U16(0xFFFF)) + Chunk("data", "ab")), "ab"},
  };
  TScratchFolder tmp("sound");
  for (const TGoodFile& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string path = tmp.Put("good.wav", c.bytes);
    CWaveSoundRead r;
    ASSERT_EQ(r.OpenFile(path.c_str()), S_OK);
    EXPECT_EQ(r.Format->nSamplesPerSec, 22050u);
    EXPECT_EQ(r.Format->cbSize, 0);
    EXPECT_EQ(ReadAll(r, 100), c.samples);
  }
}

// For a non-PCM tag, cbSize extra bytes are kept right after the 18-byte WAVEFORMATEX, which puts
// them at offset 18 from Format.
TEST(WaveReader, NonPcmFormatKeepsItsExtraBytes) {
  TScratchFolder tmp("sound");
  const std::string fmt = Chunk("fmt ", Fmt16(2) + U16(2) + "\x11\x22");
  const std::string path = tmp.Put("adpcm.wav", Riff(fmt + Chunk("data", "abcd")));
  CWaveSoundRead r;
  ASSERT_EQ(r.OpenFile(path.c_str()), S_OK);
  EXPECT_EQ(r.Format->wFormatTag, 2);
  EXPECT_EQ(r.Format->cbSize, 2);
  const BYTE* extra = reinterpret_cast<const BYTE*>(r.Format) + 18;
  EXPECT_EQ(extra[0], 0x11);
  EXPECT_EQ(extra[1], 0x22);
}

}  // namespace
