// Small, fast and fully specified random numbers for the example session's simulation.
#pragma once

#include <cstdint>

// SplitMix64 with its own normal draw (no library distributions, so every platform draws
// the same sequence from the same seed).
class SeededRandom
{
public:
    explicit SeededRandom(uint64_t seed) : m_State(seed) {}
    uint64_t Next()
    {
        uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    // Roughly normal, mean 0, standard deviation 1 (sum of four uniforms, so never beyond 3.5).
    double Normal() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0) * 1.7320508075688772; }

private:
    uint64_t m_State;
};
