/*
 * Reads 0-ended texts out of received bytes without running past their length, and appends texts
 * in the same form.
 */
#include "net/WireText.h"
#include <algorithm>
#include <cstring>
#include "net/LanProtocol.h"
#include "platform/TextLayout.h"

std::string TakeWireText(const uint8_t* data, int length, int& at, bool* ended) {
  if (!data || at < 0 || at >= length) {
    if (ended) *ended = false;
    return std::string();
  }
  const uint8_t* start = data + at;
  const void* zero = std::memchr(start, 0, size_t(length - at));
  const int end = zero ? int(static_cast<const uint8_t*>(zero) - data) : length;
  if (ended) *ended = zero != nullptr;
  std::string text = BoundedText(reinterpret_cast<const char*>(start), size_t(end - at), MaxWireText);
  // This never goes past the length, so after a text with no 0 byte `at` sits at the end and the
  // next read returns empty.
  at = std::min(end + 1, length);
  return text;
}

void PutWireText(std::vector<uint8_t>& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}
