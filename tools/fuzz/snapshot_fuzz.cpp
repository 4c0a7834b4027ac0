// Feeds the snapshot reader random and mutated streams for a fixed time. Built with the sanitizers, it finds reads
// past the input, overflows and runaway recursion or memory; on its own it checks what an accepted stream promises.
//
//   build-sanitize/fuzz-snapshots [SECONDS] [SEED] [FOLDER]
//
// With a folder, it first writes its seed streams there, one file each, as a corpus for other fuzzers.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/saves/snapshot_format.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

/// What one input did; aborts on a broken promise, so that the sanitizer's report and this one look alike.
bool check(const Bytes& input) {
    const lk::SnapshotReading r = lk::readSnapshot(input);
    if (!r.data) {
        if (r.problem.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return false;
    }
    const lk::PlayerPrefsData& d = *r.data;
    // The sign is tested first, because a negative count cast to size_t would become huge. A count
    // may be smaller than its lists but not larger than either: 3 with three keys and two values
    // fails.
    const auto fits = [](int n, std::size_t a, std::size_t b) {
        return n >= 0 && static_cast<std::size_t>(n) <= a && static_cast<std::size_t>(n) <= b;
    };
    if (!fits(d.brojStringova, d.kljuceviString.size(), d.vrednostiString.size()) ||
        !fits(d.brojIntova, d.kljuceviInt.size(), d.vrednostiInt.size()) ||
        !fits(d.brojFloatova, d.kljuceviFloat.size(), d.vrednostiFloat.size())) {
        std::fprintf(stderr, "accepted a count that does not fit its lists\n");
        std::abort();
    }
    // What is accepted writes again and reads back to the same stream.
    const Bytes again = lk::writeSnapshot(d);
    const lk::SnapshotReading back = lk::readSnapshot(again);
    // The bytes are compared, not the fields, so a float that is NaN cannot fail merely for being
    // unequal to itself. The first input is not part of the comparison: a stream may be accepted
    // although the writer would lay it out differently.
    if (!back.data || lk::writeSnapshot(*back.data) != again) {
        std::fprintf(stderr, "an accepted record does not survive writing and reading\n");
        std::abort();
    }
    return true;
}

std::string randomText(std::mt19937_64& random) {
    static const std::vector<std::string> pieces = {"a", "Z", "_lowBits", "###", "é", "✓", "日", "😀", "", " ", "\n"};
    std::string s;
    // Zero to five pieces. With so few to draw from, keys repeat within a record, and the
    // multi-byte ones make a text's length in bytes differ from its length in characters.
    for (std::size_t n = random() % 6; n > 0; --n) s += pieces[random() % pieces.size()];
    return s;
}

lk::PlayerPrefsData randomRecord(std::mt19937_64& random) {
    lk::PlayerPrefsData d;
    if (random() % 2 != 0) d.DeviceID = randomText(random);
    if (random() % 2 != 0) d.vremeFajla = randomText(random);
    d.lvl_igraca = static_cast<int>(random() % 141);
    // The cast keeps the low 32 bits of a 64-bit draw, so negative amounts turn up as well.
    d.brojKoina = static_cast<int>(random());
    // Each round adds one key and one value, which keeps the two lists equally long; zero rounds
    // leave both empty.
    for (std::size_t n = random() % 12; n > 0; --n) {
        d.kljuceviString.push_back(randomText(random));
        d.vrednostiString.push_back(randomText(random));
    }
    for (std::size_t n = random() % 12; n > 0; --n) {
        d.kljuceviInt.push_back(randomText(random));
        d.vrednostiInt.push_back(static_cast<int>(random()));
    }
    for (std::size_t n = random() % 6; n > 0; --n) {
        d.kljuceviFloat.push_back(randomText(random));
        // Eighths from 0 to 124.875, which a float holds exactly.
        d.vrednostiFloat.push_back(static_cast<float>(random() % 1000) / 8.0F);
    }
    // Counts are taken last, from the finished lists, so that a generated record meets the rule
    // that `check` tests.
    d.brojStringova = static_cast<int>(d.kljuceviString.size());
    d.brojIntova = static_cast<int>(d.kljuceviInt.size());
    d.brojFloatova = static_cast<int>(d.kljuceviFloat.size());
    return d;
}

// Writes v with its lowest byte first and never lengthens b: 256 becomes 00 01 00 00, and two
// bytes before the end only 00 01 is written.
void putInt(Bytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// One to four edits of the kinds that break streams: flipped bits, boundary bytes and numbers, cut, repeated or
/// removed runs, and pieces of another stream.
Bytes mutate(Bytes b, const std::vector<Bytes>& corpus, std::mt19937_64& random) {
    static const std::vector<std::uint32_t> numbers = {0,    1,          2,          3,          4,  0x7F, 0x80,
                                                       0xFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 15, 16,   256};
    for (std::size_t edits = 1 + random() % 4; edits > 0; --edits) {
        // A cut or a removal may have emptied the stream in an earlier round, and a remainder by
        // zero is undefined. From here on `at` is a valid index, so at least one byte follows it.
        if (b.empty()) b.push_back(0);
        const std::size_t at = random() % b.size();
        switch (random() % 8) {
            case 0:
                b[at] ^= static_cast<std::uint8_t>(1U << (random() % 8));
                break;
            case 1:
                // Only the lowest byte is kept: 0x7FFFFFFF gives 0xFF, and 256 gives 0.
                b[at] = static_cast<std::uint8_t>(numbers[random() % numbers.size()]);
                break;
            case 2:
                putInt(b, at, numbers[random() % numbers.size()]);
                break;
            case 3:
                b.resize(at);
                break;
            case 4: {
                // The run is clipped to what is left: in a stream of 10 bytes with `at` 8, at most
                // 2 go.
                const std::size_t n = std::min<std::size_t>(1 + random() % 32, b.size() - at);
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
                break;
            }
            case 5: {
                const std::size_t n = std::min<std::size_t>(1 + random() % 64, b.size() - at);
                // Copied out first, since a vector may not insert a range of its own elements into
                // itself.
                const Bytes run(b.begin() + static_cast<std::ptrdiff_t>(at),
                                b.begin() + static_cast<std::ptrdiff_t>(at + n));
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(random() % (b.size() + 1)), run.begin(), run.end());
                break;
            }
            case 6: {
                // Joins the head of b to a run of up to 128 bytes from a corpus stream. The corpus
                // must not be empty; b is a copy, so the stream it came from stays whole.
                const Bytes& other = corpus[random() % corpus.size()];
                if (other.empty()) break;
                const std::size_t from = random() % other.size();
                const std::size_t n = std::min<std::size_t>(1 + random() % 128, other.size() - from);
                b.resize(at);
                b.insert(b.end(), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + n));
                break;
            }
            default:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
                break;
        }
    }
    return b;
}

}  // namespace

#ifdef LATCHKEY_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is dropped because a refusal is a normal outcome; only an abort or a sanitizer
    // report counts as a finding.
    check(Bytes(data, data + size));
    return 0;
}
#else
int main(int argc, char** argv) {
    // Text that is not a number reads as 0, which puts the deadline at the start, so no input is
    // tried.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    // This one generator makes every choice, so in the same build a seed repeats the same inputs
    // in the same order, and the time limit only decides how far the run gets. Adding or moving a
    // draw changes what each seed produces.
    std::mt19937_64 random(seed);
    std::vector<Bytes> corpus;
    for (int i = 0; i < 64; ++i) corpus.push_back(lk::writeSnapshot(randomRecord(random)));
    // Kept because the corpus grows later, while its first 64 entries remain the writer's own
    // streams.
    const std::size_t seeds = corpus.size();
    if (argc > 3) {
        for (std::size_t i = 0; i < seeds; ++i) {
            // The folder must exist already, as an ofstream creates files but not directories.
            // Binary mode keeps bytes that look like line ends unchanged.
            std::ofstream(std::string(argv[3]) + "/seed-" + std::to_string(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(corpus[i].data()), static_cast<std::streamsize>(corpus[i].size()));
        }
    }
    std::map<std::string, long> reasons;
    long inputs = 0;
    long accepted = 0;
    long mutantsKept = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // The clock is read once per 256 inputs, so a run may end up to one batch late.
        for (int batch = 0; batch < 256; ++batch) {
            Bytes input;
            // One input in ten is noise of 0 to 511 bytes, one is a fresh valid record, and the
            // other eight are mutants.
            const auto kind = random() % 10;
            if (kind == 0) {
                input.resize(random() % 512);
                for (auto& byte : input) byte = static_cast<std::uint8_t>(random());
            } else if (kind == 1) {
                input = lk::writeSnapshot(randomRecord(random));
            } else {
                input = mutate(corpus[random() % corpus.size()], corpus, random);
            }
            ++inputs;
            if (check(input)) {
                ++accepted;
                // Accepted mutants become seeds in their turn, so that edits pile up in streams that still read.
                if (kind > 1 && corpus.size() < 4096 && input != corpus[random() % seeds]) {
                    corpus.push_back(input);
                    ++mutantsKept;
                }
            } else {
                // Refusals are told apart by their words, not by the ids and record types they name.
                const std::string why = lk::readSnapshot(input).problem;
                ++reasons[why.substr(0, why.find_first_of("0123456789"))];
            }
        }
    }
    // Measured afresh, so it includes the last batch's overrun.
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.0f s, seed %llu: %ld inputs, %ld accepted (%ld accepted mutants kept), %ld refused\n", took,
                static_cast<unsigned long long>(seed), inputs, accepted, mutantsKept, inputs - accepted);
    std::printf("refusals by reason:\n");
    // Listed in the order of the texts, not by how often they occurred; the counts add up to the
    // refused total.
    for (const auto& [why, n] : reasons) std::printf("  %8ld  %s\n", n, why.c_str());
    return 0;
}
#endif
