#pragma once

// PLACEHOLDER: the one seedable random source of the game.

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0) : seed_(seed) {}
    void reseed(std::uint64_t seed) { seed_ = seed; }

  private:
    std::uint64_t seed_;
};

}  // namespace engine
