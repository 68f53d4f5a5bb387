#include "data/CacheChecksum.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace quillet {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

std::uint64_t rotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// Little-endian reads, so that a cache file checks the same on every
// machine; on a little-endian one each is a single load.
std::uint64_t read64(const unsigned char* p) { return qFromLittleEndian<quint64>(p); }

std::uint64_t read32(const unsigned char* p) { return qFromLittleEndian<quint32>(p); }

std::uint64_t round(std::uint64_t lane, std::uint64_t input) {
  return rotateLeft(lane + input * kPrime2, 31) * kPrime1;
}

std::uint64_t mergeLane(std::uint64_t hash, std::uint64_t lane) {
  return (hash ^ round(0, lane)) * kPrime1 + kPrime4;
}

}  // namespace

void CacheChecksum::addStripe(const unsigned char* stripe) {
  for (int i = 0; i < 4; ++i) lanes_[size_t(i)] = round(lanes_[size_t(i)], read64(stripe + 8 * i));
}

void CacheChecksum::add(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = std::size_t(bytes.size());
  totalSize_ += left;
  if (pendingSize_ > 0) {
    const std::size_t taken = std::min(left, pending_.size() - pendingSize_);
    std::memcpy(pending_.data() + pendingSize_, p, taken);
    pendingSize_ += taken;
    p += taken;
    left -= taken;
    if (pendingSize_ < pending_.size()) return;
    addStripe(pending_.data());
    pendingSize_ = 0;
  }
  for (; left >= pending_.size(); p += pending_.size(), left -= pending_.size()) addStripe(p);
  std::memcpy(pending_.data(), p, left);
  pendingSize_ = left;
}

std::uint64_t CacheChecksum::value() const {
  std::uint64_t hash = 0;
  if (totalSize_ >= pending_.size()) {
    hash = rotateLeft(lanes_[0], 1) + rotateLeft(lanes_[1], 7) + rotateLeft(lanes_[2], 12) + rotateLeft(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) hash = mergeLane(hash, lane);
  } else {
    hash = kPrime5;
  }
  hash += totalSize_;
  const unsigned char* p = pending_.data();
  std::size_t left = pendingSize_;
  for (; left >= 8; p += 8, left -= 8) hash = rotateLeft(hash ^ round(0, read64(p)), 27) * kPrime1 + kPrime4;
  if (left >= 4) {
    hash = rotateLeft(hash ^ (read32(p) * kPrime1), 23) * kPrime2 + kPrime3;
    p += 4;
    left -= 4;
  }
  for (; left > 0; ++p, --left) hash = rotateLeft(hash ^ (*p * kPrime5), 11) * kPrime1;
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

std::uint64_t cacheChecksumOf(QByteArrayView bytes) {
  CacheChecksum checksum;
  checksum.add(bytes);
  return checksum.value();
}

}  // namespace quillet
