#pragma once
// Random draws that come out the same with every compiler and library: the
// standard fixes mt19937_64's output but not how uniform_int_distribution
// maps it, so the mapping is our own. Shuffles and made sets that are given
// a seed then give the same bytes on every machine.

#include <cstdint>
#include <random>

namespace quillet {

// A uniform draw from 0..bound-1 (bound > 0). Draws below 2^64 mod bound are
// rejected, which leaves a whole number of copies of 0..bound-1 and so no
// bias.
inline std::uint64_t uniformBelow(std::mt19937_64& rng, std::uint64_t bound) {
  const std::uint64_t rejectBelow = (0 - bound) % bound;
  std::uint64_t draw;
  do draw = rng();
  while (draw < rejectBelow);
  return draw % bound;
}

}  // namespace quillet
