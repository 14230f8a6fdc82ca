/*
 * Pins the three MurmurHash3 variants and the rotation helper to known answers. Small adapters
 * bring the variants to one shape, an array of unsigned words, so a single routine can compute the
 * verification code for each of them. Further tests compare the input forms with one another, null
 * with empty, and unaligned memory with a fresh copy. Where the build provides libmurmurhash, a
 * last test compares random keys with that library.
 */
#include "framework/hash/murmur_hash_extensions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#if XIUXIAN_HAVE_LIBMURMURHASH
#include <murmurhash.h>
#endif

namespace {

// The view carries its own length, so zero bytes inside the text are kept.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The little-endian bytes of a digest, as the published reference writes it.
template <typename Word, std::size_t N>
void AppendDigest(std::vector<std::uint8_t>& out, const std::array<Word, N>& words) {
    // Shifting takes the low byte first whatever the byte order of the host: the word 0x0A0B0C0D
    // is appended as 0D 0C 0B 0A.
    for (Word word : words) {
        for (std::size_t i = 0; i < sizeof(Word); ++i) {
            out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
        }
    }
}

std::array<std::uint32_t, 1> Digest32(std::span<const std::uint8_t> key, std::uint32_t seed) {
    // The 32-bit hash is returned signed; the cast keeps its bit pattern and gives AppendDigest an
    // unsigned word to shift.
    return {static_cast<std::uint32_t>(MurmurHashExtensions::GetMurmur32BitsX86(key, seed))};
}
std::array<std::uint32_t, 4> Digest128X86(std::span<const std::uint8_t> key, std::uint32_t seed) {
    return MurmurHashExtensions::GetMurmur128BitsX86(key, seed);
}
std::array<std::uint64_t, 2> Digest128X64(std::span<const std::uint8_t> key, std::uint32_t seed) {
    return MurmurHashExtensions::GetMurmur128BitsX64(key, seed);
}

// SMHasher's verification code: hash the keys {}, {0}, {0,1}, ... {0..254}
// with seed 256 - length, hash the concatenated digests with seed 0, and
// read the first four bytes of that digest.
template <typename Hash> std::uint32_t VerificationCode(Hash hash) {
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> digests;
    for (std::uint32_t i = 0; i < 256; ++i) {
        // The hash comes before the push, so round i sees a key of i bytes. Round 0 hashes the
        // empty key with seed 256, round 255 hashes the bytes 0 to 254 with seed 1, and the byte
        // 255 pushed last is not hashed.
        AppendDigest(digests, hash(key, 256 - i));
        key.push_back(static_cast<std::uint8_t>(i));
    }
    std::vector<std::uint8_t> outer;
    // The digests were joined without gaps: 256 rounds give 1024 bytes for the 32-bit variant and
    // 4096 for the 128-bit ones.
    AppendDigest(outer, hash(digests, 0));
    std::uint32_t code = 0;
    // The copy reads the bytes in host order, so the published codes match on a little-endian
    // machine, where the result equals the low 32 bits of the first digest word.
    std::memcpy(&code, outer.data(), sizeof code);
    return code;
}

// One code covers every key length from 0 to 255, so a mistake in a block, a tail or the final
// mixing of a variant shows up here, though without telling which length failed.
TEST(MurmurHashExtensions, MatchesPublishedVerificationCodes) {
    EXPECT_EQ(VerificationCode(Digest32), 0xB0F57EE3U);
    EXPECT_EQ(VerificationCode(Digest128X86), 0xB3ECE62AU);
    EXPECT_EQ(VerificationCode(Digest128X64), 0x6384BA69U);
}

TEST(MurmurHashExtensions, X86_32KnownVectorsReadAsSigned) {
    struct Case {
        std::string_view key;
        std::uint32_t seed;
        std::uint32_t hash;
    };
    // The key of four zero bytes needs its explicit length, since a view built from the bare
    // literal would stop at the first zero and repeat the empty key.
    const Case cases[] = {
        {"", 0, 0},
        {"", 1, 0x514E28B7U},
        {"", 0xFFFFFFFFU, 0x81F16F39U},
        {std::string_view("\0\0\0\0", 4), 0, 0x2362F9DEU},
        {"aaaa", 0x9747B28CU, 0x5A97808AU},
        {"Hello, world!", 0x9747B28CU, 0x24884CBAU},
        {"The quick brown fox jumps over the lazy dog", 0x9747B28CU, 0x2FA826CDU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key \"" << c.key << "\" seed " << c.seed);
        // The table holds unsigned patterns and the cast turns them into the signed value
        // returned: 0x81F16F39 becomes -2114883783. The vector made by Bytes is a temporary that
        // lives until the full expression ends, which covers the call.
        EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(Bytes(c.key), c.seed), static_cast<std::int32_t>(c.hash));
    }
    EXPECT_LT(MurmurHashExtensions::GetMurmur32BitsX86(Bytes(""), 0xFFFFFFFFU), 0);
}

TEST(MurmurHashExtensions, X64_128KnownVector) {
    // No seed is passed, so this also pins the default one.
    const auto hash = MurmurHashExtensions::GetMurmur128BitsX64(Bytes("The quick brown fox jumps over the lazy dog"));
    EXPECT_EQ(hash[0], 0xE34BBC7BBC071B6CULL);
    EXPECT_EQ(hash[1], 0x7A433CA9C49A9347ULL);
}

// With no blocks, no tail, a zero seed and a zero length, the final mixing has nothing but zeros
// to work on and leaves them zero.
TEST(MurmurHashExtensions, EmptyInputWithSeedZeroIsZero) {
    const std::vector<std::uint8_t> empty;
    EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(empty), 0);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX86(empty), (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX64(empty), (std::array<std::uint64_t, 2>{}));
}

TEST(MurmurHashExtensions, EveryInputFormGivesTheSameHash) {
    // Seventeen bytes leave a one-byte tail in all variants: after four 4-byte blocks in the
    // 32-bit one and after one 16-byte block in the 128-bit ones. Each form therefore has to pass
    // on the exact length.
    std::vector<std::uint8_t> bytes = Bytes("seventeen bytes!!");
    const std::span<std::uint8_t> writable(bytes);
    const std::span<const std::uint8_t> readOnly(bytes);
    constexpr std::uint32_t seed = 42;

    const auto h32 = MurmurHashExtensions::GetMurmur32BitsX86(readOnly, seed);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(bytes, seed), h32);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(writable, seed), h32);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(bytes.data(), bytes.size(), seed), h32);

    const auto h128 = MurmurHashExtensions::GetMurmur128BitsX86(readOnly, seed);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX86(bytes, seed), h128);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX86(writable, seed), h128);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX86(bytes.data(), bytes.size(), seed), h128);

    const auto h64 = MurmurHashExtensions::GetMurmur128BitsX64(readOnly, seed);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX64(bytes, seed), h64);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX64(writable, seed), h64);
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX64(bytes.data(), bytes.size(), seed), h64);
}

// A null pointer overrides the length given with it, so the 16 must not cause a read. The seed
// still counts: with seed 0 the empty hash is zero, and a null path that returned zero without
// hashing would go unnoticed.
TEST(MurmurHashExtensions, NullPointerCountsAsEmpty) {
    const std::vector<std::uint8_t> empty;
    constexpr std::uint32_t seed = 7;
    EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(nullptr, 16, seed),
              MurmurHashExtensions::GetMurmur32BitsX86(empty, seed));
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX86(nullptr, 16, seed),
              MurmurHashExtensions::GetMurmur128BitsX86(empty, seed));
    EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX64(nullptr, 16, seed),
              MurmurHashExtensions::GetMurmur128BitsX64(empty, seed));
}

// Blocks and tails read from odd addresses must hash like aligned copies;
// lengths 15, 16 and 17 give a full tail, no tail and a one-byte tail.
TEST(MurmurHashExtensions, UnalignedInputHashesLikeAlignedCopy) {
    // The longest key, 64 bytes at offset 7, ends at index 71, within the 72 bytes.
    std::vector<std::uint8_t> buffer(64 + 8);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The factor 37 is odd, so all 72 bytes differ modulo 256, and a read from a wrong offset
        // meets different data.
        buffer[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    for (std::size_t length : {1, 3, 4, 5, 15, 16, 17, 31, 32, 33, 64}) {
        // Offset 4 is a multiple of a 32-bit word but not of a 64-bit one, so the variants meet
        // misalignment at different offsets.
        for (std::size_t offset = 1; offset < 8; ++offset) {
            SCOPED_TRACE(testing::Message() << "length " << length << " offset " << offset);
            const std::span<const std::uint8_t> shifted(buffer.data() + offset, length);
            const std::vector<std::uint8_t> copy(shifted.begin(), shifted.end());
            EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(shifted, 3),
                      MurmurHashExtensions::GetMurmur32BitsX86(copy, 3));
            EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX86(shifted, 3),
                      MurmurHashExtensions::GetMurmur128BitsX86(copy, 3));
            EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX64(shifted, 3),
                      MurmurHashExtensions::GetMurmur128BitsX64(copy, 3));
        }
    }
}

TEST(MurmurHashExtensions, RotateLeft32) {
    struct Case {
        std::uint32_t value;
        int count;
        std::uint32_t expected;
    };
    // Counts wrap modulo 32: 36 acts as 4 and turns 0x12345678 into 0x23456781, while -1 acts as
    // 31, a right rotation by one. A plain C++ shift by 32 or by a negative count would be
    // undefined.
    const Case cases[] = {
        {0x80000001U, 1, 0x00000003U}, {0x12345678U, 0, 0x12345678U},  {0x12345678U, 32, 0x12345678U},
        {0x12345678U, 8, 0x34567812U}, {0x12345678U, 36, 0x23456781U}, {0x00000001U, -1, 0x80000000U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " by " << std::dec << c.count);
        EXPECT_EQ(MurmurHashExtensions::RotateLeft(c.value, c.count), c.expected);
    }
}

TEST(MurmurHashExtensions, RotateLeft64) {
    struct Case {
        std::uint64_t value;
        int count;
        std::uint64_t expected;
    };
    // Here counts wrap modulo 64, so 64 leaves the value alone, 32 swaps its halves and -1 acts as
    // 63.
    const Case cases[] = {
        {0x8000000000000000ULL, 1, 0x0000000000000001ULL},
        {0x0123456789ABCDEFULL, 64, 0x0123456789ABCDEFULL},
        {0x0123456789ABCDEFULL, 0, 0x0123456789ABCDEFULL},
        // Bits must travel past bit 32: a 32-bit rotation would lose them.
        {0x0000000080000000ULL, 1, 0x0000000100000000ULL},
        {0x0123456789ABCDEFULL, 32, 0x89ABCDEF01234567ULL},
        {0x0000000000000001ULL, -1, 0x8000000000000000ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " by " << std::dec << c.count);
        EXPECT_EQ(MurmurHashExtensions::RotateLeft(c.value, c.count), c.expected);
    }
}

#if XIUXIAN_HAVE_LIBMURMURHASH
// Random keys of 0..300 bytes at random offsets and seeds against Debian's
// libmurmurhash; the generator is seeded so a failure replays.
TEST(MurmurHashExtensions, AgreesWithLibmurmurhash) {
    std::mt19937 random(20240611);
    // The distribution draws int because the standard does not allow it for byte-sized types; the
    // range 0 to 255 makes the later cast lossless.
    std::uniform_int_distribution<int> byteDist(0, 255);
    std::uniform_int_distribution<std::size_t> lengthDist(0, 300);
    std::uniform_int_distribution<std::size_t> offsetDist(0, 7);
    // A key of 300 bytes at offset 7 ends at 307, so 308 bytes hold every draw.
    std::vector<std::uint8_t> buffer(308);

    for (int round = 0; round < 2000; ++round) {
        for (std::uint8_t& b : buffer) {
            b = static_cast<std::uint8_t>(byteDist(random));
        }
        // The key is a view into the buffer, so it holds for this round until the next refill.
        const std::span<const std::uint8_t> key(buffer.data() + offsetDist(random), lengthDist(random));
        const auto seed = static_cast<std::uint32_t>(random());
        const auto length = static_cast<unsigned int>(key.size());
        SCOPED_TRACE(testing::Message() << "round " << round << " length " << key.size() << " seed " << seed);

        // The library writes through the output pointer, so each array must have the full digest
        // size: one 32-bit word, four 32-bit words or two 64-bit words.
        std::uint32_t expected32[1];
        lmmh_x86_32(key.data(), length, seed, expected32);
        EXPECT_EQ(MurmurHashExtensions::GetMurmur32BitsX86(key, seed), static_cast<std::int32_t>(expected32[0]));

        std::array<std::uint32_t, 4> expected128{};
        lmmh_x86_128(key.data(), length, seed, expected128.data());
        EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX86(key, seed), expected128);

        std::array<std::uint64_t, 2> expected64{};
        lmmh_x64_128(key.data(), length, seed, expected64.data());
        EXPECT_EQ(MurmurHashExtensions::GetMurmur128BitsX64(key, seed), expected64);
    }
}
#endif

} // namespace
