/*
 * Converts single-byte text to UTF-8 and back through one byte-to-code-point map and its inverse,
 * replacing what cannot be mapped, and lowercases ASCII letters in place.
 */
#include "platform/Text.h"

namespace {

// Code points of the bytes 0x80..0x9F; 0 where the code page has none.
const char32_t kHigh[32] = {0x20AC, 0, 0, 0, 0, 0x2026, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0, 0, 0, 0, 0, 0, 0, 0};

char32_t ByteToCode(unsigned char b) {
  if (b < 0x80) return b;
  if (b < 0xA0) return kHigh[b - 0x80];
  if (b == 0xA0) return 0xA0;
  // These two ranges map by offset: 0xA1 gives 0x0E01 and 0xFB gives 0x0E5B; bytes 0xDB..0xDE and
  // 0xFC..0xFF have no code and give 0.
  if ((b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB)) return 0x0E00 + (b - 0xA0);
  return 0;
}

int CodeToByte(char32_t c) {
  if (c < 0x80) return int(c);
  if (c == 0xA0) return 0xA0;
  if (c >= 0x0E01 && c <= 0x0E5B) {
    int b = int(c - 0x0E00 + 0xA0);
    // The range check is wider than the bytes that map, so the round trip rejects the gaps: 0x0E3B
    // would be byte 0xDB, which maps to 0, so it gives -1.
    if (ByteToCode((unsigned char)b) == c) return b;
    return -1;
  }
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c && c != 0) return 0x80 + i;
  return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed bytes give U+FFFD.
char32_t NextCode(const std::string& s, size_t& i) {
  unsigned char b = (unsigned char)s[i++];
  if (b < 0x80) return b;
  int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || ((unsigned char)s[i] & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | ((unsigned char)s[i++] & 0x3F);
  }
  return c;
}

}  // namespace

std::string Cp874ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char b : bytes) {
    char32_t c = ByteToCode(b);
    AppendUtf8(out, c ? c : 0xFFFD);
  }
  return out;
}

std::string Utf8ToCp874(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    int b = CodeToByte(NextCode(utf8, i));
    // A code with no byte becomes '?', and so does malformed input, since its U+FFFD has no byte.
    out += char(b < 0 ? '?' : b);
  }
  return out;
}

DWORD CharLowerBuffA(char* text, DWORD length) {
  for (DWORD i = 0; i < length; ++i)
    if (text[i] >= 'A' && text[i] <= 'Z') text[i] = char(text[i] - 'A' + 'a');
  return length;
}
