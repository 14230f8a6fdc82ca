/*
 * Turns a byte range and a seed into a fixed-size hash through three file-local cores, which the
 * public overloads reach after reducing their argument to a read-only span. Each core goes through
 * the same stages: whole blocks are mixed into running lanes, leftover bytes are mixed in once,
 * the length is xored in, and a finaliser spreads the result over the word. The constants,
 * rotation counts and order of steps all decide the output, so changing one gives different hashes
 * for the same input. Nothing is kept between calls.
 */
#include "framework/hash/murmur_hash_extensions.h"

#include <bit>
#include <cstring>

namespace {

// Words are copied out with memcpy: the input may start at any address, and
// reading through a cast pointer would be misaligned and alias-unsafe.
inline std::uint32_t ReadWord32(const std::uint8_t* bytes) {
    // Both branches give the same number: bytes 01 02 03 04 become 0x04030201 on either kind of
    // host.
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    } else {
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
               std::uint32_t{bytes[3]} << 24;
    }
}

inline std::uint64_t ReadWord64(const std::uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    } else {
        // The first four bytes form the low half, which keeps the little-endian order across all
        // eight.
        return std::uint64_t{ReadWord32(bytes)} | std::uint64_t{ReadWord32(bytes + 4)} << 32;
    }
}

// Each xor-shift and each multiplication by an odd constant can be undone, so different inputs
// give different outputs. Zero stays zero, which is why empty input with seed 0 hashes to 0.
inline std::uint32_t Fmix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    h *= 0xc2b2ae35U;
    h ^= h >> 16;
    return h;
}

// The 64-bit counterpart of Fmix32, with the same two properties: one-to-one, and zero maps to
// zero.
inline std::uint64_t Fmix64(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

// Tail bytes are widened to the lane's word type before shifting, so no
// shift ever runs in (signed) int.
inline std::uint32_t Byte32(const std::uint8_t* tail, std::size_t index, int shift) {
    return std::uint32_t{tail[index]} << shift;
}

inline std::uint64_t Byte64(const std::uint8_t* tail, std::size_t index, int shift) {
    return std::uint64_t{tail[index]} << shift;
}

// Each core is a function of its own starting on a 64-byte boundary. The
// block loops are serial multiply-rotate chains; one that straddles a cache
// line runs some 6% slower, and without the alignment where it lands would
// shift with the link order (and with inlining into the callers).
[[gnu::noinline, gnu::aligned(64)]] std::uint32_t HashX86_32(std::span<const std::uint8_t> data, std::uint32_t seed) {
    constexpr std::uint32_t c1 = 0xcc9e2d51U;
    constexpr std::uint32_t c2 = 0x1b873593U;

    const std::uint8_t* bytes = data.data();
    // Counts only complete 4-byte blocks. Empty input gives 0, so neither the loop nor the tail
    // switch reads through `bytes`, which may then be null.
    const std::size_t blockCount = data.size() / 4;
    std::uint32_t h1 = seed;

    for (std::size_t i = 0; i < blockCount; ++i) {
        std::uint32_t k1 = ReadWord32(bytes + i * 4);
        // Unsigned arithmetic wraps modulo 2^32; the hash depends on that, and a signed type would
        // make the overflow undefined.
        k1 *= c1;
        k1 = std::rotl(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        h1 = std::rotl(h1, 13);
        h1 = h1 * 5 + 0xe6546b64U;
    }

    // For 7 bytes, blockCount is 1, the tail starts at byte 4, and 7 & 3 leaves 3 bytes to gather.
    const std::uint8_t* tail = bytes + blockCount * 4;
    std::uint32_t k1 = 0;
    // Enters at the number of leftover bytes and falls through to the lowest. Tail bytes AA BB CC
    // build k1 = 0x00CCBBAA, the little-endian word with its missing top byte as zero.
    switch (data.size() & 3) {
    case 3:
        k1 ^= Byte32(tail, 2, 16);
        [[fallthrough]];
    case 2:
        k1 ^= Byte32(tail, 1, 8);
        [[fallthrough]];
    case 1:
        k1 ^= Byte32(tail, 0, 0);
        // Mixed only here, once all the tail bytes are in k1. Unlike a full block, the tail gets
        // no rotation or multiply-add of h1 afterwards.
        k1 *= c1;
        k1 = std::rotl(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        break;
    default:
        break;
    }

    // The published algorithm mixes in the length as a 32-bit int.
    h1 ^= static_cast<std::uint32_t>(data.size());
    // With seed 0, one zero byte and two zero bytes both leave h1 at 0 before the length goes in.
    // The length makes them 1 and 2, and the one-to-one finaliser keeps them apart.
    return Fmix32(h1);
}

// Runs four 32-bit lanes over 16-byte blocks. Each lane multiplies by its own constant and then
// the next one, lane 4 wrapping round to c1, and the tail must use the same pairs and rotations.
[[gnu::noinline, gnu::aligned(64)]] std::array<std::uint32_t, 4> HashX86_128(std::span<const std::uint8_t> data,
                                                                             std::uint32_t seed) {
    constexpr std::uint32_t c1 = 0x239b961bU;
    constexpr std::uint32_t c2 = 0xab0e9789U;
    constexpr std::uint32_t c3 = 0x38b34ae5U;
    constexpr std::uint32_t c4 = 0xa1e38b93U;

    const std::uint8_t* bytes = data.data();
    const std::size_t blockCount = data.size() / 16;
    std::uint32_t h1 = seed;
    std::uint32_t h2 = seed;
    std::uint32_t h3 = seed;
    std::uint32_t h4 = seed;

    for (std::size_t i = 0; i < blockCount; ++i) {
        const std::uint8_t* block = bytes + i * 16;
        std::uint32_t k1 = ReadWord32(block);
        std::uint32_t k2 = ReadWord32(block + 4);
        std::uint32_t k3 = ReadWord32(block + 8);
        std::uint32_t k4 = ReadWord32(block + 12);

        k1 *= c1;
        k1 = std::rotl(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        h1 = std::rotl(h1, 19);
        // h2 still has its value from before this block, whereas h4 further down adds the h1
        // already updated in this block. Reordering the lanes would therefore change the hash.
        h1 += h2;
        h1 = h1 * 5 + 0x561ccd1bU;

        k2 *= c2;
        k2 = std::rotl(k2, 16);
        k2 *= c3;
        h2 ^= k2;
        h2 = std::rotl(h2, 17);
        h2 += h3;
        h2 = h2 * 5 + 0x0bcaa747U;

        k3 *= c3;
        k3 = std::rotl(k3, 17);
        k3 *= c4;
        h3 ^= k3;
        h3 = std::rotl(h3, 15);
        h3 += h4;
        h3 = h3 * 5 + 0x96cd1c35U;

        k4 *= c4;
        k4 = std::rotl(k4, 18);
        k4 *= c1;
        h4 ^= k4;
        h4 = std::rotl(h4, 13);
        h4 += h1;
        h4 = h4 * 5 + 0x32ac3b17U;
    }

    // For 21 bytes, one block is consumed and the tail starts at byte 16 with 5 bytes: byte 20
    // goes into k2 and bytes 16 to 19 fill k1.
    const std::uint8_t* tail = bytes + blockCount * 16;
    std::uint32_t k1 = 0;
    std::uint32_t k2 = 0;
    std::uint32_t k3 = 0;
    std::uint32_t k4 = 0;
    switch (data.size() & 15) {
    case 15:
        k4 ^= Byte32(tail, 14, 16);
        [[fallthrough]];
    case 14:
        k4 ^= Byte32(tail, 13, 8);
        [[fallthrough]];
    case 13:
        k4 ^= Byte32(tail, 12, 0);
        // A lane is mixed at the case of its lowest byte, when everything it will receive has been
        // gathered. Lanes above the entry case are skipped and their h values stay as they were.
        k4 *= c4;
        k4 = std::rotl(k4, 18);
        k4 *= c1;
        h4 ^= k4;
        [[fallthrough]];
    case 12:
        k3 ^= Byte32(tail, 11, 24);
        [[fallthrough]];
    case 11:
        k3 ^= Byte32(tail, 10, 16);
        [[fallthrough]];
    case 10:
        k3 ^= Byte32(tail, 9, 8);
        [[fallthrough]];
    case 9:
        k3 ^= Byte32(tail, 8, 0);
        k3 *= c3;
        k3 = std::rotl(k3, 17);
        k3 *= c4;
        h3 ^= k3;
        [[fallthrough]];
    case 8:
        k2 ^= Byte32(tail, 7, 24);
        [[fallthrough]];
    case 7:
        k2 ^= Byte32(tail, 6, 16);
        [[fallthrough]];
    case 6:
        k2 ^= Byte32(tail, 5, 8);
        [[fallthrough]];
    case 5:
        k2 ^= Byte32(tail, 4, 0);
        k2 *= c2;
        k2 = std::rotl(k2, 16);
        k2 *= c3;
        h2 ^= k2;
        [[fallthrough]];
    case 4:
        k1 ^= Byte32(tail, 3, 24);
        [[fallthrough]];
    case 3:
        k1 ^= Byte32(tail, 2, 16);
        [[fallthrough]];
    case 2:
        k1 ^= Byte32(tail, 1, 8);
        [[fallthrough]];
    case 1:
        k1 ^= Byte32(tail, 0, 0);
        k1 *= c1;
        k1 = std::rotl(k1, 15);
        k1 *= c2;
        h1 ^= k1;
        break;
    default:
        break;
    }

    const auto length = static_cast<std::uint32_t>(data.size());
    h1 ^= length;
    h2 ^= length;
    h3 ^= length;
    h4 ^= length;

    // Ties the lanes together, since a tail byte has so far touched only its own lane. h1 becomes
    // the sum of all four and is then added to the others: 1, 1, 1, 1 turns into 4, 5, 5, 5.
    h1 += h2;
    h1 += h3;
    h1 += h4;
    h2 += h1;
    h3 += h1;
    h4 += h1;

    h1 = Fmix32(h1);
    h2 = Fmix32(h2);
    h3 = Fmix32(h3);
    h4 = Fmix32(h4);

    // The same folding again after the finalisers, so that each returned word draws on all four
    // finalised lanes.
    h1 += h2;
    h1 += h3;
    h1 += h4;
    h2 += h1;
    h3 += h1;
    h4 += h1;

    return {h1, h2, h3, h4};
}

// Runs two 64-bit lanes over 16-byte blocks. The 32-bit seed is widened with zeros and starts both
// lanes.
[[gnu::noinline, gnu::aligned(64)]] std::array<std::uint64_t, 2> HashX64_128(std::span<const std::uint8_t> data,
                                                                             std::uint32_t seed) {
    constexpr std::uint64_t c1 = 0x87c37b91114253d5ULL;
    constexpr std::uint64_t c2 = 0x4cf5ad432745937fULL;

    const std::uint8_t* bytes = data.data();
    const std::size_t blockCount = data.size() / 16;
    std::uint64_t h1 = seed;
    std::uint64_t h2 = seed;

    for (std::size_t i = 0; i < blockCount; ++i) {
        const std::uint8_t* block = bytes + i * 16;
        std::uint64_t k1 = ReadWord64(block);
        std::uint64_t k2 = ReadWord64(block + 8);

        k1 *= c1;
        k1 = std::rotl(k1, 31);
        k1 *= c2;
        h1 ^= k1;
        h1 = std::rotl(h1, 27);
        // Uses h2 from before this block, while h2 below adds the new h1; the two halves cannot be
        // swapped.
        h1 += h2;
        h1 = h1 * 5 + 0x52dce729U;

        k2 *= c2;
        k2 = std::rotl(k2, 33);
        k2 *= c1;
        h2 ^= k2;
        h2 = std::rotl(h2, 31);
        h2 += h1;
        h2 = h2 * 5 + 0x38495ab5U;
    }

    const std::uint8_t* tail = bytes + blockCount * 16;
    std::uint64_t k1 = 0;
    std::uint64_t k2 = 0;
    // For 11 bytes there is no full block: bytes 10 down to 8 are gathered into k2 and mixed into
    // h2, then bytes 7 down to 0 fill k1. With 8 bytes or fewer, k2 is never mixed and h2 is left
    // alone.
    switch (data.size() & 15) {
    case 15:
        k2 ^= Byte64(tail, 14, 48);
        [[fallthrough]];
    case 14:
        k2 ^= Byte64(tail, 13, 40);
        [[fallthrough]];
    case 13:
        k2 ^= Byte64(tail, 12, 32);
        [[fallthrough]];
    case 12:
        k2 ^= Byte64(tail, 11, 24);
        [[fallthrough]];
    case 11:
        k2 ^= Byte64(tail, 10, 16);
        [[fallthrough]];
    case 10:
        k2 ^= Byte64(tail, 9, 8);
        [[fallthrough]];
    case 9:
        k2 ^= Byte64(tail, 8, 0);
        k2 *= c2;
        k2 = std::rotl(k2, 33);
        k2 *= c1;
        h2 ^= k2;
        [[fallthrough]];
    case 8:
        k1 ^= Byte64(tail, 7, 56);
        [[fallthrough]];
    case 7:
        k1 ^= Byte64(tail, 6, 48);
        [[fallthrough]];
    case 6:
        k1 ^= Byte64(tail, 5, 40);
        [[fallthrough]];
    case 5:
        k1 ^= Byte64(tail, 4, 32);
        [[fallthrough]];
    case 4:
        k1 ^= Byte64(tail, 3, 24);
        [[fallthrough]];
    case 3:
        k1 ^= Byte64(tail, 2, 16);
        [[fallthrough]];
    case 2:
        k1 ^= Byte64(tail, 1, 8);
        [[fallthrough]];
    case 1:
        k1 ^= Byte64(tail, 0, 0);
        k1 *= c1;
        k1 = std::rotl(k1, 31);
        k1 *= c2;
        h1 ^= k1;
        break;
    default:
        break;
    }

    // The length enters as a 32-bit number widened with zeros.
    const std::uint64_t length = static_cast<std::uint32_t>(data.size());
    h1 ^= length;
    h2 ^= length;

    // The second line uses the h1 just changed, so the order counts: 1 and 2 become 3 and 5.
    h1 += h2;
    h2 += h1;

    h1 = Fmix64(h1);
    h2 = Fmix64(h2);

    // Without this second folding, h1 would be returned with nothing from the finalised h2, and h2
    // with nothing from h1.
    h1 += h2;
    h2 += h1;

    return {h1, h2};
}

// Drops the size along with a null pointer, so no core tries to read through it. The span only
// borrows the bytes, which must stay alive during the call.
std::span<const std::uint8_t> View(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) {
        return {};
    }
    return {data, size};
}

} // namespace

std::int32_t MurmurHashExtensions::GetMurmur32BitsX86(const std::vector<std::uint8_t>& data, std::uint32_t seed) {
    // The explicit read-only span selects the last overload; passing `data` itself would call this
    // function again without end.
    return GetMurmur32BitsX86(std::span<const std::uint8_t>(data), seed);
}

std::int32_t MurmurHashExtensions::GetMurmur32BitsX86(const std::uint8_t* data, std::size_t size, std::uint32_t seed) {
    return GetMurmur32BitsX86(View(data, size), seed);
}

std::int32_t MurmurHashExtensions::GetMurmur32BitsX86(std::span<std::uint8_t> data, std::uint32_t seed) {
    // The conversion is needed here too: a writable span passed on unchanged would pick this same
    // overload.
    return GetMurmur32BitsX86(std::span<const std::uint8_t>(data), seed);
}

// The other 32-bit overloads end here, so the sign conversion is written once. A raw result of
// 0xFFFFFFFF is returned as -1.
std::int32_t MurmurHashExtensions::GetMurmur32BitsX86(std::span<const std::uint8_t> data, std::uint32_t seed) {
    // Two's complement reinterpretation, well defined since C++20.
    return static_cast<std::int32_t>(HashX86_32(data, seed));
}

std::array<std::uint32_t, 4> MurmurHashExtensions::GetMurmur128BitsX86(const std::vector<std::uint8_t>& data,
                                                                       std::uint32_t seed) {
    // The vector converts to a read-only span without copying its bytes. Calling the core directly
    // leaves no overload to choose, so no cast is needed.
    return HashX86_128(data, seed);
}

std::array<std::uint32_t, 4> MurmurHashExtensions::GetMurmur128BitsX86(const std::uint8_t* data, std::size_t size,
                                                                       std::uint32_t seed) {
    return HashX86_128(View(data, size), seed);
}

std::array<std::uint32_t, 4> MurmurHashExtensions::GetMurmur128BitsX86(std::span<std::uint8_t> data,
                                                                       std::uint32_t seed) {
    return HashX86_128(data, seed);
}

std::array<std::uint32_t, 4> MurmurHashExtensions::GetMurmur128BitsX86(std::span<const std::uint8_t> data,
                                                                       std::uint32_t seed) {
    return HashX86_128(data, seed);
}

std::array<std::uint64_t, 2> MurmurHashExtensions::GetMurmur128BitsX64(const std::vector<std::uint8_t>& data,
                                                                       std::uint32_t seed) {
    return HashX64_128(data, seed);
}

std::array<std::uint64_t, 2> MurmurHashExtensions::GetMurmur128BitsX64(const std::uint8_t* data, std::size_t size,
                                                                       std::uint32_t seed) {
    // Goes through View so that a null pointer hashes like an empty vector with the same seed.
    return HashX64_128(View(data, size), seed);
}

std::array<std::uint64_t, 2> MurmurHashExtensions::GetMurmur128BitsX64(std::span<std::uint8_t> data,
                                                                       std::uint32_t seed) {
    return HashX64_128(data, seed);
}

std::array<std::uint64_t, 2> MurmurHashExtensions::GetMurmur128BitsX64(std::span<const std::uint8_t> data,
                                                                       std::uint32_t seed) {
    return HashX64_128(data, seed);
}

// RotateLeft(0x80000001, 1) gives 3, as the top bit comes back in at the bottom. A count of 33
// gives the same, and a count of -1 gives 0xC0000000.
std::uint32_t MurmurHashExtensions::RotateLeft(std::uint32_t value, int count) {
    return std::rotl(value, count);
}

// The argument's type picks the width: 0x80000000 rotated by 1 is 0x100000000 here but 1 in the
// 32-bit overload.
std::uint64_t MurmurHashExtensions::RotateLeft(std::uint64_t value, int count) {
    return std::rotl(value, count);
}
