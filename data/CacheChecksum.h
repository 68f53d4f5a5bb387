#pragma once
// The checksum of the files in the user's cache: 64 bits, eight bytes at a
// step (the xxHash64 scheme), so that checking a drawing copy of a font of
// several megabytes at every start costs about a millisecond. It tells a
// damaged, cut-off or foreign file from a whole one; it is no defence
// against anyone who means harm, and need not be: the cache is the user's own.

#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace quillet {

class CacheChecksum {
 public:
  void add(QByteArrayView bytes);
  std::uint64_t value() const;

 private:
  void addStripe(const unsigned char* stripe);

  std::array<std::uint64_t, 4> lanes_{0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0, 0x61C8864E7A143579ull};
  std::array<unsigned char, 32> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t totalSize_ = 0;
};

std::uint64_t cacheChecksumOf(QByteArrayView bytes);

}  // namespace quillet
