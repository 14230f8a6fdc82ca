#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The three variants of MurmurHash3 over a byte sequence and a 32-bit seed,
// bit for bit as published: x86_32 (32-bit result, 32-bit arithmetic),
// x86_128 (four 32-bit words, 32-bit arithmetic) and x64_128 (two 64-bit
// words, 64-bit arithmetic). Words are read little-endian whatever the
// host, and from any byte alignment.
//
// Each hash takes the same bytes as a byte vector, as a pointer and size (a
// null pointer counts as empty input, whatever the size), as a writable span
// or as a read-only span, with the same result.
class MurmurHashExtensions {
public:
    // The 32 bits of MurmurHash3_x86_32 read as a signed number: values
    // from 2^31 up come out negative.
    static std::int32_t GetMurmur32BitsX86(const std::vector<std::uint8_t>& data, std::uint32_t seed = 0);
    static std::int32_t GetMurmur32BitsX86(const std::uint8_t* data, std::size_t size, std::uint32_t seed = 0);
    static std::int32_t GetMurmur32BitsX86(std::span<std::uint8_t> data, std::uint32_t seed = 0);
    static std::int32_t GetMurmur32BitsX86(std::span<const std::uint8_t> data, std::uint32_t seed = 0);

    // h1, h2, h3, h4 of MurmurHash3_x86_128, in this order.
    static std::array<std::uint32_t, 4> GetMurmur128BitsX86(const std::vector<std::uint8_t>& data,
                                                            std::uint32_t seed = 0);
    static std::array<std::uint32_t, 4> GetMurmur128BitsX86(const std::uint8_t* data, std::size_t size,
                                                            std::uint32_t seed = 0);
    static std::array<std::uint32_t, 4> GetMurmur128BitsX86(std::span<std::uint8_t> data, std::uint32_t seed = 0);
    static std::array<std::uint32_t, 4> GetMurmur128BitsX86(std::span<const std::uint8_t> data, std::uint32_t seed = 0);

    // h1, h2 of MurmurHash3_x64_128, in this order.
    static std::array<std::uint64_t, 2> GetMurmur128BitsX64(const std::vector<std::uint8_t>& data,
                                                            std::uint32_t seed = 0);
    static std::array<std::uint64_t, 2> GetMurmur128BitsX64(const std::uint8_t* data, std::size_t size,
                                                            std::uint32_t seed = 0);
    static std::array<std::uint64_t, 2> GetMurmur128BitsX64(std::span<std::uint8_t> data, std::uint32_t seed = 0);
    static std::array<std::uint64_t, 2> GetMurmur128BitsX64(std::span<const std::uint8_t> data, std::uint32_t seed = 0);

    // True rotations within the word's width; `count` is taken modulo the
    // width, so a negative count rotates right.
    static std::uint32_t RotateLeft(std::uint32_t value, int count);
    static std::uint64_t RotateLeft(std::uint64_t value, int count);
};
