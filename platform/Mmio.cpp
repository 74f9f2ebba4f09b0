/*
 * Implements read-only multimedia file calls over stdio. mmioOpenA wraps a file in a TMmioFile,
 * which keeps an 8 KiB buffer and a logical position. mmioRead and mmioSeek work through that
 * buffer, and mmioDescend and mmioAscend walk RIFF chunk headers with it. mmioGetInfo, mmioSetInfo
 * and mmioAdvance let a caller read straight from the buffer through MMIOINFO pointers and then
 * hand back its next-byte pointer. Any request to open for writing is refused.
 */
#include "platform/Mmio.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr LONG kBufferSize = 8192;
constexpr int64_t kMaxPosition = INT32_MAX;  // positions are LONG

// RIFF fields are little-endian whatever the host's byte order.
DWORD LittleDword(const BYTE* p) {
  return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// Names written with backslashes then open where '/' is the separator.
std::string LocalPath(const char* name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// An open file with its read buffer. The buffer holds the bytes from file
// position bufStart_ up to info_.pchEndRead; the logical position is the
// buffer's next-byte pointer.
class TMmioFile {
 public:
  // info_ points into buffer_, so the buffer is never resized; pchNext == pchEndRead means nothing
  // buffered is left to read.
  TMmioFile(std::FILE* f, int64_t size) : file_(f), size_(size), buffer_(kBufferSize) {
    info_.cchBuffer = kBufferSize;
    info_.pchBuffer = buffer_.data();
    info_.pchNext = info_.pchEndRead = info_.pchBuffer;
  }

  // Example: bufStart_ 8192 with pchNext 100 bytes into the buffer gives 8292.
  int64_t Pos() const { return bufStart_ + (info_.pchNext - info_.pchBuffer); }
  int64_t Size() const { return size_; }

  bool SeekTo(int64_t pos) {
    if (pos < 0 || pos > kMaxPosition) return false;
    const int64_t held = info_.pchEndRead - info_.pchBuffer;
    // A target within the held bytes, or just past them, only moves the pointer and keeps the
    // buffer; any other target empties it so the next Fill reads from there. A target beyond the
    // file's size is accepted, and reads there give 0 bytes.
    if (pos >= bufStart_ && pos <= bufStart_ + held) {
      info_.pchNext = info_.pchBuffer + (pos - bufStart_);
    } else {
      bufStart_ = pos;
      info_.pchNext = info_.pchEndRead = info_.pchBuffer;
    }
    return true;
  }

  // Refills the buffer from the logical position; the bytes now held, -1 on error.
  LONG Fill() {
    const int64_t pos = Pos();
    bufStart_ = pos;
    info_.pchNext = info_.pchEndRead = info_.pchBuffer;
    // Unread bytes are dropped and the buffer restarts at the logical position; at or past the end
    // of the file nothing is read.
    if (pos >= size_) return 0;
    if (std::fseek(file_.get(), long(pos), SEEK_SET) != 0) return -1;
    const size_t got = std::fread(info_.pchBuffer, 1, size_t(info_.cchBuffer), file_.get());
    // A short read without a stream error is the end of the file.
    if (got == 0 && std::ferror(file_.get())) return -1;
    info_.pchEndRead = info_.pchBuffer + got;
    return LONG(got);
  }

  // Example: 10000 bytes from an empty buffer copy 8192, refill, then copy 1808. The result falls
  // short only at the end of the file, and a read error gives -1 even when some bytes were already
  // copied.
  LONG Read(char* dest, LONG n) {
    LONG done = 0;
    while (done < n) {
      if (info_.pchNext == info_.pchEndRead) {
        const LONG got = Fill();
        if (got < 0) return -1;
        if (got == 0) break;
      }
      const LONG take = std::min<LONG>(n - done, LONG(info_.pchEndRead - info_.pchNext));
      std::memcpy(dest + done, info_.pchNext, size_t(take));
      info_.pchNext += take;
      done += take;
    }
    return done;
  }

  void GetInfo(MMIOINFO* out) const {
    *out = info_;
    // lBufOffset is the file position of the buffer's first byte; lDiskOffset is the position just
    // past the bytes held.
    out->lBufOffset = LONG(bufStart_);
    out->lDiskOffset = LONG(bufStart_ + (info_.pchEndRead - info_.pchBuffer));
  }

  // Takes back a caller's next-byte pointer; it must lie inside the valid bytes.
  bool SetNext(HPSTR next) {
    if (next < info_.pchBuffer || next > info_.pchEndRead) return false;
    info_.pchNext = next;
    return true;
  }

 private:
  std::unique_ptr<std::FILE, TFileCloser> file_;
  int64_t size_;
  std::vector<char> buffer_;
  MMIOINFO info_;
  int64_t bufStart_ = 0;
};

HMMIO mmioOpenA(const char* name, MMIOINFO* info, DWORD flags) {
  auto fail = [info](MMRESULT why) -> HMMIO {
    if (info) info->wErrorRet = why;
    return nullptr;
  };
  if (!name || (flags & (MMIO_WRITE | MMIO_READWRITE))) return fail(MMIOERR_CANNOTOPEN);
  // The file is opened in binary mode only for reading, with the name's separators changed.
  std::unique_ptr<std::FILE, TFileCloser> f(std::fopen(LocalPath(name).c_str(), "rb"));
  if (!f) return fail(MMIOERR_FILENOTFOUND);
  // The size comes from seeking to the end; the stream is left there, which is harmless because
  // Fill seeks before every read.
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return fail(MMIOERR_CANNOTSEEK);
  const long size = std::ftell(f.get());
  if (size < 0 || int64_t(size) > kMaxPosition) return fail(MMIOERR_INVALIDFILE);
  // The handle owns the file from here on, until mmioClose deletes it.
  return new TMmioFile(f.release(), size);
}

MMRESULT mmioClose(HMMIO h, UINT) {
  delete h;
  return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO h, HPSTR dest, LONG n) {
  // A count of 0 with no destination reads nothing and returns 0.
  if (!h || n < 0 || (n > 0 && !dest)) return -1;
  return h->Read(dest, n);
}

LONG mmioSeek(HMMIO h, LONG offset, int origin) {
  if (!h) return -1;
  int64_t base = 0;
  if (origin == SEEK_CUR) base = h->Pos();
  else if (origin == SEEK_END) base = h->Size();
  else if (origin != SEEK_SET) return -1;
  // Computed in 64 bits, so a large offset cannot wrap; a target below 0 or above INT32_MAX gives
  // -1.
  const int64_t target = base + offset;
  return h->SeekTo(target) ? LONG(target) : -1;
}

namespace {

bool Matches(const MMCKINFO& want, UINT flags, FOURCC id, FOURCC type) {
  // Checked in this order, so MMIO_FINDCHUNK wins when several flags are set.
  if (flags & MMIO_FINDCHUNK) return id == want.ckid;
  if (flags & MMIO_FINDRIFF) return id == FOURCC_RIFF && type == want.fccType;
  if (flags & MMIO_FINDLIST) return id == FOURCC_LIST && type == want.fccType;
  return true;  // no search: the chunk at the current position
}

}  // namespace

// Reads chunk headers from the current position until one matches. The search
// stays inside the parent: a header or a chunk that does not fit in it ends
// the search unfound. Every skipped chunk moves at least 8 bytes forward.
MMRESULT mmioDescend(HMMIO h, MMCKINFO* ck, const MMCKINFO* parent, UINT flags) {
  if (!h || !ck) return MMIOERR_CHUNKNOTFOUND;
  const int64_t limit =
      parent ? int64_t(parent->dwDataOffset) + int64_t(parent->cksize) : INT64_MAX;
  for (;;) {
    const int64_t at = h->Pos();
    // A header must fit wholly inside the parent's data; with no parent, only the file's end stops
    // the search.
    if (at + 8 > limit) return MMIOERR_CHUNKNOTFOUND;
    BYTE head[8];
    if (h->Read(reinterpret_cast<char*>(head), 8) != 8) return MMIOERR_CHUNKNOTFOUND;
    const FOURCC id = LittleDword(head);
    const DWORD size = LittleDword(head + 4);
    const int64_t data = at + 8;
    const int64_t end = data + int64_t(size);
    if (end > limit) return MMIOERR_CHUNKNOTFOUND;
    FOURCC type = 0;
    // RIFF and LIST chunks carry their form type in the first 4 data bytes; on a match the
    // position is left after that type while dwDataOffset still points at it.
    const bool form = id == FOURCC_RIFF || id == FOURCC_LIST;
    if (form) {
      BYTE t[4];
      if (size < 4 || h->Read(reinterpret_cast<char*>(t), 4) != 4) return MMIOERR_CHUNKNOTFOUND;
      type = LittleDword(t);
    }
    if (Matches(*ck, flags, id, type)) {
      ck->ckid = id;
      ck->cksize = size;
      ck->fccType = type;
      ck->dwDataOffset = DWORD(data);
      ck->dwFlags = 0;
      return MMSYSERR_NOERROR;
    }
    // Skips to the next header past the odd-size pad byte; example: a header at 12 with size 5 has
    // data at 20 and ends at 25, so the next header is read at 26.
    if (!h->SeekTo(end + (size & 1))) return MMIOERR_CHUNKNOTFOUND;
  }
}

MMRESULT mmioAscend(HMMIO h, MMCKINFO* ck, UINT) {
  if (!h || !ck) return MMIOERR_CANNOTSEEK;
  // Uses only the caller's dwDataOffset and cksize, adding the pad byte for an odd size; no header
  // is read again.
  const int64_t end = int64_t(ck->dwDataOffset) + int64_t(ck->cksize) + (ck->cksize & 1);
  return h->SeekTo(end) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

MMRESULT mmioGetInfo(HMMIO h, MMIOINFO* info, UINT) {
  if (!h || !info) return MMIOERR_UNBUFFERED;
  h->GetInfo(info);
  return MMSYSERR_NOERROR;
}

MMRESULT mmioSetInfo(HMMIO h, const MMIOINFO* info, UINT) {
  if (!h || !info) return MMIOERR_UNBUFFERED;
  // Only pchNext is taken back; the other fields the caller passes are ignored.
  return h->SetNext(info->pchNext) ? MMSYSERR_NOERROR : MMIOERR_INVALIDFILE;
}

MMRESULT mmioAdvance(HMMIO h, MMIOINFO* info, UINT flags) {
  if (!h) return MMIOERR_UNBUFFERED;
  // Only a plain MMIO_READ is served; any other flag value is refused as a write.
  if (flags != MMIO_READ) return MMIOERR_CANNOTWRITE;
  // The caller's consumed position is taken first so the refill continues from it. At the end of
  // the file the refill holds 0 bytes and still reports no error, leaving pchNext equal to
  // pchEndRead.
  if (info && !h->SetNext(info->pchNext)) return MMIOERR_INVALIDFILE;
  if (h->Fill() < 0) return MMIOERR_CANNOTREAD;
  if (info) h->GetInfo(info);
  return MMSYSERR_NOERROR;
}
