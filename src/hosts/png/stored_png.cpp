// The same indexed PNG as png.cpp writes, for builds without libpng
// (WebAssembly): the pixels go into deflate's stored blocks, uncompressed,
// so that any PNG reader gets the same indices and palette.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "host_api/frame.h"
#include "hosts/png/png.h"

namespace hosts::png {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Computes the CRC-32 that PNG chunks carry, with the table built once on the first call. The
// inversions at entry and exit cancel between calls, so a returned value can be passed back as
// `crc` to continue over more bytes.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Big-endian, the order in which PNG stores lengths, sizes and CRCs.
void Put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The CRC covers the four type letters and the data but not the length; the literal's trailing NUL
// is never written.
void Chunk(Bytes& out, const char (&type)[5], const Bytes& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks, at most 65535 bytes each.
Bytes StoredZlib(const Bytes& raw) {
  Bytes z = {0x78, 0x01};
  std::size_t at = 0;
  // do-while still emits one empty final block when `raw` is empty, so the stream always ends
  // properly.
  do {
    // A stored block holds at most 65535 bytes: 640x480 gives 641 × 480 = 307,680 raw bytes, so
    // four full blocks and a last one of 45,540.
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    // Only the final-block bit is set, since stored blocks have type 0. LEN and its complement
    // NLEN follow, each low byte first.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // zlib's Adler-32 of the uncompressed bytes ends the stream, big-endian.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, b << 16 | a);
  return z;
}

}  // namespace

bool WriteIndexedPng(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                     std::span<const std::uint8_t, 768> dac) {
  // Zero or negative sizes are refused before they are multiplied or cast.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return false;
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, indexed colour, no interlace
  Chunk(png, "IHDR", header);
  Bytes palette;
  // The 768 bytes are widened in order, giving 256 RGB palette entries.
  for (const std::uint8_t v : dac) palette.push_back(static_cast<std::uint8_t>(kit::Widen6(v)));
  Chunk(png, "PLTE", palette);
  Bytes raw;
  raw.reserve(static_cast<std::size_t>(width + 1) * height);
  for (int y = 0; y < height; ++y) {
    // Each row opens with filter type 0, so the indices are stored unchanged.
    raw.push_back(0);  // no filter
    const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    raw.insert(raw.end(), row, row + width);
  }
  Chunk(png, "IDAT", StoredZlib(raw));
  Chunk(png, "IEND", {});

  // The whole file is built in memory first; a short write or a failed close returns false.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace hosts::png
