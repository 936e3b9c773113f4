// Implode and explode, checked against an independent implementation of the format.
#include "platform/PkwareDcl.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tests/IndependentDcl.h"
#include "platform/tests/TestDir.h"

using platform::DclMode;
using platform::DclResult;
using Bytes = std::vector<uint8_t>;

namespace {

using platform::testing::IndependentDcl;

// The standard fixes the sequence mt19937 gives for a seed, so a failure repeats with the same
// bytes on each run.
Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

// The fixed line gives long repeats and the number after it breaks them up. The loop may overshoot
// n, and the resize cuts the text to the exact length.
Bytes textBytes(size_t n) {
    std::string line = "Modelo 130, pago fraccionado: ingresos 12.345,67 EUR; gastos 2.345,00 EUR.\r\n";
    std::string s;
    std::mt19937 rng(7);
    while (s.size() < n) {
        s += line;
        s += std::to_string(rng() % 100000) + " ";
    }
    s.resize(n);
    return Bytes(s.begin(), s.end());
}

// Every byte value, runs of all lengths and copies at every reach of the dictionary.
Bytes mixedBytes(size_t n) {
    std::mt19937 rng(11);
    Bytes b;
    while (b.size() < n) {
        switch (rng() % 4) {
        case 0: b.insert(b.end(), rng() % 600 + 1, static_cast<uint8_t>(rng())); break;
        case 1:
            // The draw is made once, before the loop, and the count includes zero, so this adds 1
            // to 50 bytes.
            for (int i = rng() % 50; i >= 0; --i) b.push_back(static_cast<uint8_t>(rng()));
            break;
        // Two of the four draws land here, so about half the steps are copies; with nothing
        // written yet the step adds nothing and the loop draws again.
        default:
            if (!b.empty()) {
                // Reaches go up to 4200, a little past the largest dictionary of 4096, so some
                // repeats lie too far back to be coded as a copy. The minimum keeps the start
                // inside the buffer.
                size_t back = std::min<size_t>(b.size(), rng() % 4200 + 1);
                size_t len = rng() % 700 + 2;
                size_t from = b.size() - back;
                // Goes byte by byte because the source may run into bytes this loop has just
                // added: with back 1 and len 5, the last byte is repeated five times. It uses an
                // index, not an iterator, since push_back may move the buffer.
                for (size_t i = 0; i < len; ++i) b.push_back(b[from + i]);
            }
        }
    }
    b.resize(n);
    return b;
}

struct Case {
    const char* name;
    Bytes data;
};

// Inputs shared by both directions of the comparison with the other library. The braces are byte
// lists, so {0, 0} is two zero bytes and not a count with a value. 5 << 19 is 2,621,440 bytes, a
// size at which explode hands on more than one piece.
std::vector<Case> cases() {
    return {{"empty", {}},
            {"one byte", {'A'}},
            {"two equal bytes", {0, 0}},
            {"text", textBytes(20000)},
            {"binary", mixedBytes(200000)},
            {"binary over several output pieces", mixedBytes(5 << 19)},
            {"random 1 MB", randomBytes(1 << 20, 3)}};
}

}  // namespace

// Seven inputs, two modes and three dictionaries make 42 streams. Each is unpacked by our own
// explode and, unless the input is empty, by the independent one: a round trip alone would miss a
// mistake that implode and explode share.
TEST(PkwareDcl, RoundTripsAndIndependentExplodeReadsEveryMode) {
    // Must stop the test here: without the library the function pointers are null and the calls
    // below would go through them.
    ASSERT_TRUE(IndependentDcl::get().loaded()) << "libstorm (libstorm-dev) is needed for this test";
    for (const Case& c : cases()) {
        for (DclMode mode : {DclMode::Ascii, DclMode::Binary}) {
            for (unsigned dict : {1024u, 2048u, 4096u}) {
                SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(int(mode)) + " dict " +
                             std::to_string(dict));
                Bytes stream = platform::dclImplode(c.data, mode, dict);
                ASSERT_GE(stream.size(), 2u);
                EXPECT_EQ(stream[0], static_cast<uint8_t>(mode));
                // The second byte is the dictionary's power of two less 6: 1024 is 2 to the 10th,
                // giving 4, and 4096 is 2 to the 12th, giving 6.
                EXPECT_EQ(stream[1], dict == 1024 ? 4 : dict == 2048 ? 5 : 6);
                Bytes back;
                ASSERT_EQ(platform::dclExplode(stream, back), DclResult::Ok);
                EXPECT_TRUE(back == c.data);
                if (c.data.empty()) {
                    // The independent explode refuses streams of 4 bytes or less, its own too:
                    // the end code alone must then be what its implode writes.
                    EXPECT_TRUE(stream == IndependentDcl::get().implode(c.data, static_cast<unsigned>(mode), dict));
                    continue;
                }
                Bytes theirs;
                EXPECT_TRUE(IndependentDcl::get().explode(stream, theirs));
                EXPECT_TRUE(theirs == c.data);
            }
        }
    }
}

TEST(PkwareDcl, CompressesWhatRepeats) {
    Bytes text = textBytes(20000);
    // 20000 bytes must pack into fewer than 6666.
    EXPECT_LT(platform::dclImplode(text).size(), text.size() / 3);
    // The stream of the suite's setting begins 01 06.
    Bytes s = platform::dclImplode(text);
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[1], 6);
    // Random data grows by little more than the literal flags.
    Bytes r = randomBytes(100000, 5);
    // In binary mode a literal takes a flag bit and 8 data bits, so 100000 bytes need 112,500 when
    // nothing repeats; the 16 more leave room for the header and the end code.
    EXPECT_LT(platform::dclImplode(r, DclMode::Binary).size(), r.size() * 9 / 8 + 16);
}

// The opposite direction. Two encoders may choose different copies for the same text, so the
// streams themselves are not compared, only what they unpack to.
TEST(PkwareDcl, ExplodesStreamsOfTheIndependentImplode) {
    ASSERT_TRUE(IndependentDcl::get().loaded());
    for (const Case& c : cases()) {
        for (DclMode mode : {DclMode::Ascii, DclMode::Binary}) {
            for (unsigned dict : {1024u, 2048u, 4096u}) {
                SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(int(mode)) + " dict " +
                             std::to_string(dict));
                Bytes stream = IndependentDcl::get().implode(c.data, static_cast<unsigned>(mode), dict);
                Bytes back;
                ASSERT_EQ(platform::dclExplode(stream, back), DclResult::Ok);
                EXPECT_TRUE(back == c.data);
            }
        }
    }
}

// A large output reaches its sink in order, in pieces, with copies reaching back across them;
// a sink that refuses stops the stream.
TEST(PkwareDcl, HandsItsOutputOnInPiecesAndStopsWhenTheSinkRefuses) {
    const Bytes data = mixedBytes(5 << 19);
    const Bytes stream = platform::dclImplode(data, DclMode::Binary);
    Bytes joined;
    int pieces = 0;
    ASSERT_EQ(platform::dclExplode(stream.data(), stream.size(),
                                   [&](const uint8_t* p, size_t k) {
                                       ++pieces;
                                       joined.insert(joined.end(), p, p + k);
                                       return true;
                                   }),
              DclResult::Ok);
    EXPECT_GT(pieces, 1);
    EXPECT_TRUE(joined == data);
    // The sink takes the first piece and refuses the second. Ending at exactly 2 calls shows that
    // nothing is handed on after a refusal; the count of pieces above proves there is a second one
    // to refuse.
    int calls = 0;
    EXPECT_EQ(platform::dclExplode(stream.data(), stream.size(), [&](const uint8_t*, size_t) { return ++calls < 2; }),
              DclResult::WriteTarget);
    EXPECT_EQ(calls, 2);
}

// A text read from a source in small, uneven pieces and packed through the moving window gives
// the stream the whole text gives (the window moves many times over 3 MB), in either coding and
// with either place type; unpacked from a source, it gives the text back. A source or a sink that
// fails stops either with its own result.
TEST(PkwareDcl, StreamsFromASourceAsTheWholeTextDoes) {
    // limite is the exact length of datos in every case but the mixed one, which gives the largest
    // value instead, so packing is tried both with and without a known length.
    struct Caso {
        const char* nombre;
        Bytes datos;
        DclMode modo;
        uint64_t limite;
    } casos[] = {
        {"text, ascii", textBytes(3 << 20), DclMode::Ascii, 3 << 20},
        {"mixed, binary, no limit given", mixedBytes(3 << 20), DclMode::Binary, UINT64_MAX},
        {"short", textBytes(700), DclMode::Ascii, 700},
        {"empty", Bytes{}, DclMode::Ascii, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Read position shared by every source fuente makes. It must be back at 0 before another
        // stream is read: left at the end of a longer text, b.size() - dado would wrap round to a
        // huge count.
        size_t dado = 0;
        // The source keeps a reference to the bytes, not a copy, so what is passed must outlive
        // the call; a temporary would not.
        auto fuente = [&](const Bytes& b) {
            return [&b, &dado](uint8_t* p, size_t k) -> ptrdiff_t {
                // At most 4093 bytes a call, an odd number, so the ends of the pieces drift across
                // power of two boundaries instead of falling on them. Once all is given n is 0,
                // which marks the end of the source.
                const size_t n = std::min({k, b.size() - dado, size_t{4093}});
                std::memcpy(p, b.data() + dado, n);
                dado += n;
                return static_cast<ptrdiff_t>(n);
            };
        };
        Bytes flujo;
        ASSERT_EQ(platform::dclImplode(
                      fuente(c.datos),
                      [&](const uint8_t* p, size_t k) {
                          flujo.insert(flujo.end(), p, p + k);
                          return true;
                      },
                      c.modo, 4096, c.limite),
                  DclResult::Ok);
        // The dictionary is left to its default here, which must be the 4096 passed above for the
        // two streams to be equal.
        EXPECT_TRUE(flujo == platform::dclImplode(c.datos, c.modo));
        dado = 0;
        Bytes vuelta;
        ASSERT_EQ(platform::dclExplode(fuente(flujo),
                                       [&](const uint8_t* p, size_t k) {
                                           vuelta.insert(vuelta.end(), p, p + k);
                                           return true;
                                       }),
                  DclResult::Ok);
        EXPECT_TRUE(vuelta == c.datos);
    }
    const Bytes data = textBytes(2 << 20);
    // A negative count means the source failed, as against 0, which means it ended.
    const auto falla = [](uint8_t*, size_t) -> ptrdiff_t { return -1; };
    const auto traga = [](const uint8_t*, size_t) { return true; };
    EXPECT_EQ(platform::dclImplode(falla, traga), DclResult::ReadSource);
    EXPECT_EQ(platform::dclExplode(falla, traga), DclResult::ReadSource);
    size_t dado = 0;
    const auto todo = [&](uint8_t* p, size_t k) -> ptrdiff_t {
        const size_t n = std::min(k, data.size() - dado);
        std::memcpy(p, data.data() + dado, n);
        dado += n;
        return static_cast<ptrdiff_t>(n);
    };
    EXPECT_EQ(platform::dclImplode(todo, [](const uint8_t*, size_t) { return false; }), DclResult::WriteTarget);
    // A stream cut short in its source is a cut stream.
    const Bytes flujo = platform::dclImplode(data);
    dado = 0;
    const auto corta = [&](uint8_t* p, size_t k) -> ptrdiff_t {
        // Gives the first half and then 0. That is an ordinary end and not a failure, so the
        // result expected is Truncated rather than ReadSource.
        const size_t n = std::min(k, flujo.size() / 2 - dado);
        std::memcpy(p, flujo.data() + dado, n);
        dado += n;
        return static_cast<ptrdiff_t>(n);
    };
    EXPECT_EQ(platform::dclExplode(corta, traga), DclResult::Truncated);
}

TEST(PkwareDcl, CorruptStreamsAreReported) {
    Bytes good = platform::dclImplode(textBytes(5000));
    Bytes out;
    struct Bad {
        const char* name;
        Bytes stream;
        DclResult expected;
    };
    // The good stream begins 01 06. Mode 2 is neither of the two codings, and 7 is one past the
    // largest dictionary code, so each copy has a single wrong header byte.
    Bytes badMode = good;
    badMode[0] = 2;
    Bytes badDict = good;
    badDict[1] = 7;
    Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // Binary coding, dictionary 1024: flag 1, length code of 3 (bits 11), then distance code 0
    // (bits 11) and low bits 0000: a copy from one byte back at the very start.
    Bytes farBack = {0, 4, 0x1F, 0x00, 0x00};
    // No bytes at all is a bad header, while a lone valid mode byte is a stream cut short.
    for (const Bad& b :
         {Bad{"empty", {}, DclResult::BadHeader}, Bad{"one byte", {1}, DclResult::Truncated},
          Bad{"mode", badMode, DclResult::BadHeader}, Bad{"dictionary", badDict, DclResult::BadHeader},
          Bad{"cut in half", cut, DclResult::Truncated}, Bad{"copy before start", farBack, DclResult::BadData}}) {
        SCOPED_TRACE(b.name);
        // Filled beforehand so that the check for empty means something: a failed explode must
        // clear what the caller had and must not leave the part it had already unpacked, as with
        // the stream cut in half.
        out = {1, 2, 3};
        EXPECT_EQ(platform::dclExplode(b.stream, out), b.expected);
        EXPECT_TRUE(out.empty());
    }
}

TEST(PkwareDcl, FilesAreWrittenWholeOrNotAtAll) {
    namespace fs = std::filesystem;
    platform::testing::TestDir dir;
    auto write = [](const std::string& p, const Bytes& b) {
        platform::testing::writeFile(p, std::string(b.begin(), b.end()));
    };
    auto read = [](const std::string& p) {
        std::string bytes = platform::testing::readFile(p);
        return Bytes(bytes.begin(), bytes.end());
    };
    Bytes data = mixedBytes(30000);
    write(dir / "in.bin", data);
    ASSERT_EQ(platform::dclImplodeFile(dir / "in.bin", dir / "in.pk"), DclResult::Ok);
    ASSERT_EQ(platform::dclExplodeFile(dir / "in.pk", dir / "out.bin"), DclResult::Ok);
    EXPECT_TRUE(read(dir / "out.bin") == data);

    // A corrupt stream leaves the existing destination as it was and no other file behind.
    Bytes pk = read(dir / "in.pk");
    pk.resize(pk.size() / 2);
    write(dir / "cut.pk", pk);
    write(dir / "keep.bin", {'k'});
    EXPECT_EQ(platform::dclExplodeFile(dir / "cut.pk", dir / "keep.bin"), DclResult::Truncated);
    EXPECT_TRUE(read(dir / "keep.bin") == Bytes{'k'});
    EXPECT_EQ(platform::dclExplodeFile(dir / "cut.pk", dir / "new.bin"), DclResult::Truncated);
    EXPECT_FALSE(fs::exists(dir / "new.bin"));
    // The five are in.bin, in.pk, out.bin, cut.pk and keep.bin; a temporary file left by either
    // failed explode would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5);

    EXPECT_EQ(platform::dclImplodeFile(dir / "missing", dir / "x.pk"), DclResult::ReadSource);
    EXPECT_EQ(platform::dclImplodeFile(dir / "in.bin", dir / "no/such/x.pk"), DclResult::WriteTarget);
    // 3000 is not one of the dictionary sizes 1024, 2048 and 4096. The source is readable and the
    // folder exists, so only the parameter can be the cause.
    EXPECT_EQ(platform::dclImplodeFile(dir / "in.bin", dir / "x.pk", DclMode::Ascii, 3000), DclResult::BadParameter);
    // Covers both failed calls that named this path, the one with no source and the one with the
    // wrong dictionary.
    EXPECT_FALSE(fs::exists(dir / "x.pk"));
}
