/*
 * Checks the reader and writer of save snapshots, a binary stream of records in the .NET
 * serialization format. Stream is a small writer of single records, and handMade uses it to build
 * a whole snapshot that one Twist changes in one place. The reader has to accept the twists that
 * are legal and refuse the others with a stated problem. The writer is held to an exact byte
 * sequence and to reading back what it wrote. Truncated, random and altered input then shows that
 * the reader copes with damage, and the last test covers the small functions for lengths,
 * capacities, type names and UTF-8.
 */
#include "foundation/saves/snapshot_format.hpp"

#include <bit>
#include <cmath>
#include <random>

#include <gmock/gmock.h>

namespace lk::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Writes records byte by byte, as the format's documentation lays them out, independent of the game's writer.
struct Stream {
    // The bytes written so far. Each method appends to them and returns the stream, so records can
    // be chained in the order they appear.
    Bytes b;
    Stream& u8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Lowest byte first: 258 becomes 02 01 00 00. The value is made unsigned before the shift, so
    // -1 gives four FF bytes.
    Stream& i32(std::int32_t v) {
        for (int s = 0; s < 32; s += 8) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> s));
        return *this;
    }
    // Writes the bit pattern and not a converted number: 0.5F is 0x3F000000 and becomes 00 00 00
    // 3F.
    Stream& f32(float v) { return i32(std::bit_cast<std::int32_t>(v)); }
    Stream& text(std::string_view s) {
        // The prefix counts bytes, not characters. It comes from the game's own function, which
        // RulesOfTheStream checks against fixed bytes.
        appendLength(b, static_cast<std::uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& str(std::int32_t id, std::string_view s) { return u8(6).i32(id).text(s); }
    Stream& ref(std::int32_t id) { return u8(9).i32(id); }
    Stream& null() { return u8(10); }
    // The count is a single byte, so one such record covers at most 255 nulls; the next method has
    // a 32-bit count.
    Stream& nulls256(int n) { return u8(13).u8(n); }
    Stream& nulls(std::int32_t n) { return u8(14).i32(n); }
    Stream& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).text(name); }
    /// A generic list's class with member names and types, values to follow.
    Stream& listClass(std::int32_t id, ListKind kind) {
        // The description comes in a fixed order: names, one kind for each member, then the
        // details those kinds need. A text array needs no detail, while a number array also gives
        // its element type, 8 for integers and 11 for floats. The last two bytes belong to _size
        // and _version.
        u8(4).i32(id).text(listTypeName(kind)).i32(3).text("_items").text("_size").text("_version");
        u8(kind == ListKind::Text ? 6 : 7).u8(0).u8(0);
        if (kind != ListKind::Text) u8(kind == ListKind::Int ? 8 : 11);
        return u8(8).u8(8);
    }
    // A list that reuses the class description of an earlier list, given by that list's id. It
    // works only between lists of the same kind.
    Stream& listById(std::int32_t id, std::int32_t metadata) { return u8(1).i32(id).i32(metadata); }
    // The size is written twice, as _size and as _version, which matches a list that grew by one
    // addition at a time.
    Stream& listValues(std::int32_t items, std::int32_t size) { return ref(items).i32(size).i32(size); }
    Stream& intArray(std::int32_t id, std::vector<std::int32_t> values) {
        // The length counts the whole array, spare entries included; how many of them are in use
        // is told by the list.
        u8(15).i32(id).i32(static_cast<std::int32_t>(values.size())).u8(8);
        for (const auto v : values) i32(v);
        return *this;
    }
    Stream& floatArray(std::int32_t id, std::vector<float> values) {
        u8(15).i32(id).i32(static_cast<std::int32_t>(values.size())).u8(11);
        for (const auto v : values) f32(v);
        return *this;
    }
};

// The position in this table is the member number used throughout handMade: 0 and 1 are texts, 2
// to 8 integers, 9 to 14 lists.
const std::vector<std::string> kMembers = {"DeviceID",     "vremeFajla",     "lvl_igraca",      "brojKoina",
                                           "brojHintova",  "brojSkipova",    "brojStringova",   "brojIntova",
                                           "brojFloatova", "kljuceviString", "vrednostiString", "kljuceviInt",
                                           "vrednostiInt", "kljuceviFloat",  "vrednostiFloat"};

/// One thing that a hand-made stream does differently from the plain one.
enum class Twist {
    // The order matters. The test for refused streams runs over all values from ItemsAreTheList to
    // BrokenText, so a new illegal twist belongs between those two and a legal one before them. A
    // legal one also needs an entry in the table of the test for accepted streams.
    None,
    // what a conforming writer may do
    OtherLibrary,
    LibraryBeforeAMember,
    MembersInOtherOrder,
    NullRunOverMembers,
    LongNullRun,
    SpareCapacity,
    TextByReference,
    SharedItems,
    ListsInline,
    GeneralArray,
    // what it never does
    ItemsAreTheList,
    RootInAList,
    CountTooBig,
    NegativeCount,
    NegativeSize,
    SizeOverCapacity,
    NullKey,
    DuplicateId,
    MissingObject,
    UnusedObject,
    ExtraMember,
    OtherClass,
    RemoteCall,
    OtherVersion,
    TrailingByte,
    DoubleArray,
    IntListDeclaredAsFloat,
    NullRunOverNumbers,
    HugeTextLength,
    HugeArrayLength,
    BrokenText,
};

/// The record that every hand-made stream holds, unless a twist changes it.
PlayerPrefsData plainRecord() {
    // The time of the file stays unset, which gives the stream a null member. The three counts
    // match the lengths of the lists.
    PlayerPrefsData d;
    d.DeviceID = "Pixel";
    d.lvl_igraca = 5;
    d.brojKoina = 100;
    d.brojHintova = 3;
    d.brojSkipova = 2;
    d.brojStringova = 2;
    d.brojIntova = 2;
    d.brojFloatova = 1;
    d.kljuceviString = {"language", "name"};
    d.vrednostiString = {"english", "Ana"};
    d.kljuceviInt = {"coins_lowBits", "hintsLeft"};
    d.vrednostiInt = {100, 3};
    d.kljuceviFloat = {"volume"};
    d.vrednostiFloat = {0.5F};
    return d;
}

// Builds the stream with fixed ids: 1 is the record, 2 its library, 3 the device text, 4 to 9 the
// lists, 10 to 15 their arrays and 16 to 22 the texts in them. List n keeps its items in array n +
// 6. A twist that needs an id outside this plan uses 30, 40 or 99.
Bytes handMade(Twist t) {
    Stream s;
    s.u8(0).i32(1).i32(-1).i32(t == Twist::OtherVersion ? 2 : 1).i32(0);
    s.library(2, t == Twist::OtherLibrary
                     ? "Puzzles.Core, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef"
                     : "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Names, kinds, details and values all follow this one order, so the reversed stream is still
    // consistent in itself.
    std::vector<int> order(kMembers.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (t == Twist::MembersInOtherOrder) std::reverse(order.begin(), order.end());
    s.u8(5).i32(1).text(t == Twist::OtherClass ? "SaveLoadControll+Settings" : "SaveLoadControll+PlayerPrefsData");
    // The extra member is only announced: sixteen are promised and fifteen names follow.
    s.i32(t == Twist::ExtraMember ? 16 : 15);
    for (const int m : order) s.text(kMembers[static_cast<std::size_t>(m)]);
    for (const int m : order) s.u8(m < 2 ? 1 : m < 9 ? 0 : 3);
    // Details follow for integers and lists only; the two text members have none. The float twist
    // declares member 12 with the wrong type name, while list 7 is still written as an integer
    // list.
    for (const int m : order) {
        if (m >= 2 && m < 9) s.u8(8);
        const ListKind kind = m == 12   ? (t == Twist::IntListDeclaredAsFloat ? ListKind::Float : ListKind::Int)
                              : m == 14 ? ListKind::Float
                                        : ListKind::Text;
        if (m >= 9) s.text(listTypeName(kind));
    }
    // The id of the library that the record's class belongs to, which ends the description. The
    // values follow.
    s.i32(2);
    // Values of members 2 to 8, so member m is at m - 2. The twists change the count of texts to 3
    // or -1, while the lists hold two.
    const std::array<std::int32_t, 7> numbers = {
        5, 100, 3, 2, t == Twist::CountTooBig ? 3 : t == Twist::NegativeCount ? -1 : 2, 2, 1};
    // The index is k and not m because a run of nulls takes the place of two members and has to
    // skip the second one.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int m = order[k];
        if (t == Twist::LibraryBeforeAMember && m == 10) s.library(40, "Another, Version=1.0.0.0");
        if (m == 0) {
            if (t == Twist::NullRunOverMembers) {
                s.nulls256(2);
                ++k;  // the run covers vremeFajla too
            } else if (t == Twist::HugeTextLength) {
                // The five prefix bytes claim a text of 2147483647 bytes, and only a few follow.
                // The reader has to notice this without reserving that much.
                s.u8(6).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).text("Pixel");
            } else if (t == Twist::BrokenText) {
                // Two bytes of text: C3 opens a two-byte character, but 28 cannot continue one.
                s.u8(6).i32(3).u8(2).u8(0xC3).u8(0x28);
            } else {
                s.str(3, "Pixel");
            }
        } else if (m == 1) {
            if (t == Twist::NullRunOverNumbers) {
                s.nulls256(2);
                ++k;  // the run would cover lvl_igraca, which holds a number
            } else {
                s.null();
            }
        } else if (m < 9) {
            s.i32(numbers[static_cast<std::size_t>(m - 2)]);
        } else if (m == 9 && t == Twist::ListsInline) {
            // The list and its array stand right where the reference would be. Four entries are
            // filled by two texts and a run of two nulls, and then come size and version.
            s.listClass(4, ListKind::Text).u8(17).i32(10).i32(4).str(16, "language").str(17, "name").nulls256(2);
            s.i32(2).i32(2);
        } else if (m == 9 && t == Twist::RootInAList) {
            s.ref(1);
        } else {
            s.ref(m - 5);  // lists 4 to 9
        }
    }
    // The inline form has already written list 4 and its array, so both are left out here; a
    // second copy would repeat their ids.
    if (t != Twist::ListsInline) {
        s.listClass(4, ListKind::Text);
        // Size 5 is one more than the four entries of array 10, and the self-reference names list
        // 4 as its own array.
        s.listValues(t == Twist::ItemsAreTheList ? 4 : 10, t == Twist::NegativeSize       ? -1
                                                           : t == Twist::SizeOverCapacity ? 5
                                                                                          : 2);
    }
    // With shared items the values list points at the array of keys, so both lists read the same.
    // Id 99 is never written.
    s.listById(5, 4).listValues(t == Twist::SharedItems ? 10 : t == Twist::MissingObject ? 99 : 11, 2);
    s.listById(6, 4).listValues(12, 2);
    s.listClass(7, ListKind::Int).listValues(13, 2);
    s.listById(8, 4).listValues(14, 1);
    s.listClass(9, ListKind::Float).listValues(15, 1);
    if (t != Twist::ListsInline) {
        // The entries have to add up to the stated length: two texts and two nulls for 4, two
        // texts and six nulls for 8.
        s.u8(17).i32(10).i32(t == Twist::SpareCapacity ? 8 : 4);
        s.str(16, "language");
        if (t == Twist::NullKey) {
            // One text, one null and a run of two make four entries. The null falls within the
            // list's size of 2, so it counts as a key and not as spare room.
            s.null().nulls256(2);
        } else {
            s.str(t == Twist::DuplicateId ? 16 : 17, "name");
            if (t == Twist::SpareCapacity) {
                s.nulls256(6);
            } else if (t == Twist::LongNullRun) {
                s.nulls(2);
            } else {
                s.null().null();
            }
        }
    }
    // When the items are shared, nothing refers to array 11, and writing it would add the fault of
    // an unused object.
    if (t != Twist::SharedItems) {
        s.u8(17).i32(11).i32(2).str(18, "english");
        if (t == Twist::TextByReference) {
            // Id 3 is the device text, so the second value reads as "Pixel" and not "Ana".
            s.ref(3);
        } else {
            s.str(19, "Ana");
        }
    }
    s.u8(17).i32(12).i32(2).str(20, "coins_lowBits").str(21, "hintsLeft");
    if (t == Twist::GeneralArray) {
        // The same integers in the general array record, with one dimension and length 3. The last
        // 0 is spare, as list 7 has size 2.
        s.u8(7).i32(13).u8(0).i32(1).i32(3).u8(0).u8(8).i32(100).i32(3).i32(0);
    } else if (t == Twist::HugeArrayLength) {
        // The length promises 2147483647 integers, and two follow.
        s.u8(15).i32(13).i32(0x7FFFFFFF).u8(8).i32(100).i32(3);
    } else {
        s.intArray(13, {100, 3});
    }
    s.u8(17).i32(14).i32(1).str(22, "volume");
    if (t == Twist::DoubleArray) {
        // One eight-byte number, low half first; the two halves make 0.5 as a double, where the
        // list calls for floats.
        s.u8(15).i32(15).i32(1).u8(6).i32(0).i32(0x3FE00000);
    } else {
        // Four entries for a list of size 1. Unlike texts, spare numbers have no null and are
        // written as zeros.
        s.floatArray(15, {0.5F, 0.0F, 0.0F, 0.0F});
    }
    // Nothing refers to id 30.
    if (t == Twist::UnusedObject) s.str(30, "stray");
    if (t == Twist::RemoteCall) s.u8(21).i32(0);
    // The end mark. Whatever comes after it, even a single zero, makes the stream invalid.
    s.u8(11);
    if (t == Twist::TrailingByte) s.u8(0);
    return s.b;
}

TEST(SnapshotFormat, HandMadeStreamsOfAConformingWriterAreRead) {
    struct Case {
        Twist twist;
        // What the twist changes in the record that is read, applied to the plain one.
        std::function<void(PlayerPrefsData&)> change;
    };
    const auto none = [](PlayerPrefsData&) {};
    const std::vector<Case> cases = {
        {Twist::None, none},
        {Twist::OtherLibrary, none},
        {Twist::LibraryBeforeAMember, none},
        {Twist::MembersInOtherOrder, none},
        {Twist::NullRunOverMembers, [](PlayerPrefsData& d) { d.DeviceID.reset(); }},
        {Twist::LongNullRun, none},
        {Twist::SpareCapacity, none},
        {Twist::TextByReference, [](PlayerPrefsData& d) { d.vrednostiString[1] = "Pixel"; }},
        {Twist::SharedItems, [](PlayerPrefsData& d) { d.vrednostiString = d.kljuceviString; }},
        {Twist::ListsInline, none},
        {Twist::GeneralArray, none},
    };
    for (const Case& c : cases) {
        const SnapshotReading r = readSnapshot(handMade(c.twist));
        ASSERT_TRUE(r.data) << "case " << static_cast<int>(c.twist) << ": " << r.problem;
        PlayerPrefsData expected = plainRecord();
        c.change(expected);
        EXPECT_EQ(*r.data, expected) << "case " << static_cast<int>(c.twist);
    }
}

TEST(SnapshotFormat, StreamsThatNoConformingWriterMakesAreRefused) {
    // The bounds are enum values, so the whole group of illegal twists is covered without a list.
    for (int t = static_cast<int>(Twist::ItemsAreTheList); t <= static_cast<int>(Twist::BrokenText); ++t) {
        const SnapshotReading r = readSnapshot(handMade(static_cast<Twist>(t)));
        EXPECT_FALSE(r.data) << "case " << t;
        EXPECT_FALSE(r.problem.empty()) << "case " << t;
    }
    // One byte over the limit, and then no bytes at all.
    EXPECT_FALSE(readSnapshot(Bytes(kMaxSnapshotBytes + 1, 0)).data);
    EXPECT_FALSE(readSnapshot(Bytes{}).data);
}

PlayerPrefsData richRecord() {
    PlayerPrefsData d;
    d.DeviceID = "Pixel 7";
    d.vremeFajla = "03.14.2026 - 09:26:53";
    d.lvl_igraca = 13;
    d.brojKoina = 2500;
    d.brojHintova = 4;
    d.brojSkipova = 1;
    // The lengths run from 40 to 320 bytes, so the texts from 160 on need a length prefix of two
    // bytes. The first text mixes characters of two and three bytes. The ten texts and five
    // integers also outgrow the first list capacity of four.
    for (int i = 0; i < 9; ++i) {
        d.kljuceviString.push_back("text" + std::to_string(i));
        d.vrednostiString.push_back(i == 0 ? "Ünïcødé ✓ 日本語" : std::string(static_cast<std::size_t>(i) * 40, 'x'));
    }
    d.kljuceviString.push_back("empty");
    d.vrednostiString.emplace_back();
    for (int i = 0; i < 5; ++i) {
        d.kljuceviInt.push_back("int" + std::to_string(i));
        // The smallest integer and -1 would show a mistake in handling the sign.
        d.vrednostiInt.push_back(i == 0 ? INT32_MIN : i == 1 ? -1 : i * 1000);
    }
    d.kljuceviFloat.push_back("volume");
    d.vrednostiFloat.push_back(-0.25F);
    d.brojStringova = static_cast<int>(d.kljuceviString.size());
    d.brojIntova = static_cast<int>(d.kljuceviInt.size());
    d.brojFloatova = static_cast<int>(d.kljuceviFloat.size());
    return d;
}

TEST(SnapshotFormat, WrittenSnapshotsReadBack) {
    // The default record covers null texts and empty lists.
    for (const PlayerPrefsData& d : {PlayerPrefsData{}, plainRecord(), richRecord()}) {
        const SnapshotReading r = readSnapshot(writeSnapshot(d));
        ASSERT_TRUE(r.data) << r.problem;
        EXPECT_EQ(*r.data, d);
    }
}

TEST(SnapshotFormat, TheWriterGivesTheStandardListForm) {
    // One text entry, no integers, one float: the plain stream of the format, byte for byte.
    PlayerPrefsData d;
    d.brojStringova = 1;
    d.brojFloatova = 1;
    d.kljuceviString = {"language"};
    d.vrednostiString = {"english"};
    d.kljuceviFloat = {"volume"};
    d.vrednostiFloat = {0.5F};
    // Both texts of the record are null and take no id. The lists are therefore 3 to 8, their
    // arrays 9 to 14 and the three texts 15 to 17.
    Stream s;
    s.u8(0).i32(1).i32(-1).i32(1).i32(0).library(2, kSnapshotLibrary);
    s.u8(5).i32(1).text("SaveLoadControll+PlayerPrefsData").i32(15);
    for (const auto& m : kMembers) s.text(m);
    for (int m = 0; m < 15; ++m) s.u8(m < 2 ? 1 : m < 9 ? 0 : 3);
    for (int m = 2; m < 9; ++m) s.u8(8);
    for (const ListKind k :
         {ListKind::Text, ListKind::Text, ListKind::Text, ListKind::Int, ListKind::Text, ListKind::Float}) {
        s.text(listTypeName(k));
    }
    s.i32(2).null().null().i32(0).i32(0).i32(0).i32(0).i32(1).i32(0).i32(1);
    for (int id = 3; id <= 8; ++id) s.ref(id);
    // Only the first list of each kind is described in full, here 3, 6 and 8; the other text lists
    // refer to 3.
    s.listClass(3, ListKind::Text).listValues(9, 1);
    s.listById(4, 3).listValues(10, 1);
    s.listById(5, 3).listValues(11, 0);  // a new list's items: the one empty array of its kind
    s.listClass(6, ListKind::Int).listValues(12, 0);
    s.listById(7, 3).listValues(13, 1);
    s.listClass(8, ListKind::Float).listValues(14, 1);
    // One entry gives a capacity of 4, so three nulls follow. An empty list has an array of length
    // 0 instead.
    s.u8(17).i32(9).i32(4).str(15, "language").nulls256(3);
    s.u8(17).i32(10).i32(4).str(16, "english").nulls256(3);
    s.u8(17).i32(11).i32(0);
    s.intArray(12, {});
    s.u8(17).i32(13).i32(4).str(17, "volume").nulls256(3);
    s.floatArray(14, {0.5F, 0.0F, 0.0F, 0.0F});
    s.u8(11);
    EXPECT_EQ(writeSnapshot(d), s.b);
    EXPECT_THAT(listTypeName(ListKind::Int),
                ::testing::StartsWith("System.Collections.Generic.List`1[[System.Int32, "));
}

TEST(SnapshotFormat, TruncatedStreamsAreRefusedAtEveryLength) {
    for (const Bytes& whole : {writeSnapshot(richRecord()), handMade(Twist::ListsInline)}) {
        // Every proper prefix is tried, from no bytes to all but the end mark. The inline form
        // also puts cuts inside nested records.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            EXPECT_FALSE(readSnapshot(std::span(whole.data(), n)).data) << "cut at " << n << " of " << whole.size();
        }
    }
}

TEST(SnapshotFormat, RandomAndFlippedBytesAreRefusedOrReadSafely) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const Bytes good = writeSnapshot(richRecord());
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        Bytes noise(random() % 300);
        for (auto& b : noise) b = static_cast<std::uint8_t>(random());
        EXPECT_FALSE(readSnapshot(noise).data);
        // One flipped byte may still leave a readable stream (a different number or letter), but never one whose
        // counts run past its lists.
        Bytes flipped = good;
        // The mask lies between 1 and 255 and is never 0, so the byte really changes.
        flipped[random() % flipped.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        const SnapshotReading r = readSnapshot(flipped);
        if (!r.data) {
            ++refused;
            continue;
        }
        // A negative count turns into a huge number in this cast, so the comparison catches it as
        // well as a count that is too large.
        EXPECT_LE(static_cast<std::size_t>(r.data->brojStringova), r.data->vrednostiString.size());
        EXPECT_LE(static_cast<std::size_t>(r.data->brojIntova), r.data->vrednostiInt.size());
        EXPECT_LE(static_cast<std::size_t>(r.data->brojFloatova), r.data->vrednostiFloat.size());
    }
    // Most changes have to be noticed; a reader that let the greater part of the 2000 altered
    // streams through would fail here.
    EXPECT_GT(refused, 1000);
}

TEST(SnapshotFormat, RulesOfTheStream) {
    struct LengthCase {
        std::uint32_t value;
        Bytes bytes;
    };
    // Each byte carries seven bits, the lowest first, and its top bit says that more follow. For
    // 300 the low seven bits are 0x2C, written as 0xAC, and the rest is 2.
    for (const LengthCase& c : std::vector<LengthCase>{{0, {0x00}},
                                                       {127, {0x7F}},
                                                       {128, {0x80, 0x01}},
                                                       {300, {0xAC, 0x02}},
                                                       {0x7FFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}}}) {
        Bytes out;
        appendLength(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
        std::size_t at = 0;
        EXPECT_EQ(readLength(out, at), static_cast<std::int32_t>(c.value));
        EXPECT_EQ(at, out.size());
    }
    // In order: no bytes, a promised byte that is not there, a value above the largest 32-bit
    // signed integer, and six bytes where five are the most.
    for (const Bytes& bad :
         std::vector<Bytes>{{}, {0x80}, {0xFF, 0xFF, 0xFF, 0xFF, 0x08}, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}}) {
        std::size_t at = 0;
        EXPECT_FALSE(readLength(bad, at));
    }
    // An empty list has no room; otherwise the capacity starts at 4 and doubles until it fits, so
    // 33 goes over 32 and takes 64.
    EXPECT_EQ(listCapacity(0), 0);
    EXPECT_EQ(listCapacity(1), 4);
    EXPECT_EQ(listCapacity(4), 4);
    EXPECT_EQ(listCapacity(5), 8);
    EXPECT_EQ(listCapacity(33), 64);
    // The element type decides the kind, whatever library and version are named after it. Other
    // element types, a name that breaks off and other generic classes are refused.
    EXPECT_EQ(listKindOf("System.Collections.Generic.List`1[[System.Single, Other.Core, Version=9.0.0.0]]"),
              ListKind::Float);
    EXPECT_EQ(listKindOf(listTypeName(ListKind::Text)), ListKind::Text);
    EXPECT_FALSE(listKindOf("System.Collections.Generic.List`1[[System.Double, mscorlib]]"));
    EXPECT_FALSE(listKindOf("System.Collections.Generic.List`1[[System.Int32"));
    EXPECT_FALSE(listKindOf("System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib]]"));
    EXPECT_TRUE(validUtf8("plain, Ünï ✓ 日本 😀"));
    // In order: a wrong second byte, a character cut short, a surrogate, an overlong form, a value
    // above U+10FFFF, and a byte that UTF-8 never uses.
    for (const char* bad : {"\xC3\x28", "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_FALSE(validUtf8(bad)) << bad;
    }
}

}  // namespace
}  // namespace lk::testing
