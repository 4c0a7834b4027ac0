/*
 * Writes and reads the preference record in the .NET binary serialization format. writeSnapshot
 * emits the header, the record, its six lists and then their arrays, linking them by object ids.
 * StreamReader works in two phases: it first parses the records into a table of objects keyed by
 * id, since a reference may come before its target, and then resolves the members from the root
 * down. It takes just the classes, member types and arrays that this record needs. Any mismatch
 * throws Refused, which readSnapshot turns into a reason for its caller.
 */
#include "foundation/saves/snapshot_format.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <variant>

namespace lk {
namespace {

// Record types of the format.
constexpr std::uint8_t kHeader = 0;
// Carries an object id and the id of an earlier object whose class layout it reuses, so the member
// names and types are not repeated.
constexpr std::uint8_t kClassWithId = 1;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kObjectString = 6;
constexpr std::uint8_t kBinaryArray = 7;
constexpr std::uint8_t kMemberReference = 9;
constexpr std::uint8_t kObjectNull = 10;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kLibrary = 12;
// Holds its count in one byte, while kNullMultiple holds it in four.
constexpr std::uint8_t kNullMultiple256 = 13;
constexpr std::uint8_t kNullMultiple = 14;
constexpr std::uint8_t kArraySinglePrimitive = 15;
constexpr std::uint8_t kArraySingleString = 17;

// Member types.
constexpr std::uint8_t kPrimitive = 0;
constexpr std::uint8_t kString = 1;
// A system class is declared by its name alone; kClass is followed by a library id as well. The
// reader takes either for a list member.
constexpr std::uint8_t kSystemClass = 3;
constexpr std::uint8_t kClass = 4;
constexpr std::uint8_t kStringArray = 6;
constexpr std::uint8_t kPrimitiveArray = 7;

// Primitive types.
constexpr std::uint8_t kInt32 = 8;
constexpr std::uint8_t kSingle = 11;

// The writer's fixed ids: the record is 1 and its library 2, so the objects that follow are
// numbered from 3.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// Each byte carries 7 bits: four bytes reach 28 bits, too few for 31, and five reach 35.
constexpr std::size_t kLengthBytes = 5;  ///< At most, for a 31-bit length.
constexpr std::int32_t kFirstCapacity = 4;
constexpr std::size_t kNullRunShort = 256;  ///< Runs below this take the one-byte count.

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kCoreLibrary =
    ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

/// The record's members in declared order.
enum Member {
    // The order is part of the code's logic, not just a list of names: the texts come first, then
    // the numbers from kLvl to kFloatova, then the lists to the end. isListMember and the loop in
    // resolveRoot depend on these ranges.
    kDeviceID,
    kVremeFajla,
    kLvl,
    kKoina,
    kHintova,
    kSkipova,
    kStringova,
    kIntova,
    kFloatova,
    kKljuceviString,
    kVrednostiString,
    kKljuceviInt,
    kVrednostiInt,
    kKljuceviFloat,
    kVrednostiFloat,
    kMemberCount
};

// Indexed by Member, so a name must stand at the position of its enumerator.
constexpr std::array<std::string_view, kMemberCount> kMemberNames = {
    "DeviceID",        "vremeFajla",    "lvl_igraca",   "brojKoina",     "brojHintova",
    "brojSkipova",     "brojStringova", "brojIntova",   "brojFloatova",  "kljuceviString",
    "vrednostiString", "kljuceviInt",   "vrednostiInt", "kljuceviFloat", "vrednostiFloat"};

/// The list kind of each list member, by member.
ListKind listMemberKind(int member) {
    // The key lists of the ints and floats hold texts; just their value lists hold numbers.
    if (member == kVrednostiInt) return ListKind::Int;
    if (member == kVrednostiFloat) return ListKind::Float;
    return ListKind::Text;
}

bool isTextMember(int member) { return member == kDeviceID || member == kVremeFajla; }
bool isListMember(int member) { return member >= kKljuceviString; }

/// The list's members in their usual order.
enum ListMember { kItems, kSize, kVersion, kListMemberCount };
constexpr std::array<std::string_view, kListMemberCount> kListMemberNames = {"_items", "_size", "_version"};

std::string_view elementName(ListKind kind) {
    switch (kind) {
        case ListKind::Int:
            return "System.Int32";
        case ListKind::Float:
            return "System.Single";
        case ListKind::Text:
            break;
    }
    return "System.String";
}

// Meant for the two number kinds: Text would also give kInt32, so callers rule Text out first.
std::uint8_t primitiveOf(ListKind kind) { return kind == ListKind::Float ? kSingle : kInt32; }

// ---- writing

class Out {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        // Lowest byte first, whatever the machine's own order: 258 is written as 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
    }
    // Writes the float's bit pattern, not its rounded value: 1.0F becomes 00 00 80 3F.
    void f32(float v) { i32(std::bit_cast<std::int32_t>(v)); }
    void text(std::string_view s) {
        appendLength(bytes, static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void string(std::int32_t id, std::string_view s) {
        u8(kObjectString);
        i32(id);
        text(s);
    }
    // Picks the shortest record: one null takes 1 byte, three take 2, and 300 take 5. A run of 256
    // needs the long form, because its count no longer fits in a byte.
    void nulls(std::size_t run) {
        if (run == 0) return;
        if (run == 1) {
            u8(kObjectNull);
        } else if (run < kNullRunShort) {
            u8(kNullMultiple256);
            u8(static_cast<std::uint8_t>(run));
        } else {
            u8(kNullMultiple);
            i32(static_cast<std::int32_t>(run));
        }
    }
};

/// One list to write: its kind and where its elements are.
struct ListToWrite {
    // Exactly one of the pointers must be set, the one that fits kind; size() falls through to
    // floats when the other two are null.
    ListKind kind;
    const std::vector<std::string>* texts = nullptr;
    const std::vector<int>* ints = nullptr;
    const std::vector<float>* floats = nullptr;
    std::size_t size() const {
        return texts != nullptr ? texts->size() : ints != nullptr ? ints->size() : floats->size();
    }
};

}  // namespace

// Follows the growth of the standard .NET list, which starts at 4 and doubles: sizes 0, 1, 5 and 9
// give 0, 4, 8 and 16.
std::int32_t listCapacity(std::size_t size) {
    if (size == 0) return 0;
    std::size_t capacity = kFirstCapacity;
    while (capacity < size) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

void appendLength(std::vector<std::uint8_t>& out, std::uint32_t length) {
    // Seven bits at a time, lowest first, with the top bit meaning that more follows: 300 is
    // written as AC 02. The loop tests at its end so that a length of 0 still writes one byte.
    do {
        const auto low = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        out.push_back(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
    } while (length != 0);
}

std::optional<std::int32_t> readLength(std::span<const std::uint8_t> bytes, std::size_t& at) {
    // Wider than the result, because the fifth byte is shifted by 28 and can set bits beyond the
    // 32nd. Such a value is refused below instead of being cut off.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kLengthBytes; ++i) {
        if (at >= bytes.size()) return std::nullopt;
        // The position moves past each byte read, even if the length is refused afterwards.
        const std::uint8_t b = bytes[at++];
        value |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            if (value > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
            return static_cast<std::int32_t>(value);
        }
    }
    return std::nullopt;
}

std::optional<ListKind> listKindOf(std::string_view typeName) {
    if (!typeName.starts_with(kListPrefix) || !typeName.ends_with("]]")) return std::nullopt;
    typeName.remove_prefix(kListPrefix.size());
    // The element's name ends at the comma before its library or at the closing bracket, so
    // "System.Int32, mscorlib, ..." and "System.Int32]]" both give "System.Int32".
    const std::string_view element = typeName.substr(0, typeName.find_first_of(",]"));
    // What follows the element's name is its library, which a writer may name as it likes.
    if (element.size() == typeName.size()) return std::nullopt;
    for (const ListKind kind : {ListKind::Text, ListKind::Int, ListKind::Float}) {
        if (element == elementName(kind)) return kind;
    }
    return std::nullopt;
}

std::string listTypeName(ListKind kind) {
    // The result is a name that listKindOf maps back to the same kind; the two must change
    // together.
    return std::string(kListPrefix) + std::string(elementName(kind)) + std::string(kCoreLibrary);
}

bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is refused before it is read.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::array<std::uint32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
        // Refuses code points written with more bytes than they need, surrogates and values past
        // the Unicode range. The bytes C0 80, for example, decode to 0, which is below the
        // smallest two-byte value 0x80.
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::vector<std::uint8_t> writeSnapshot(const PlayerPrefsData& data) {
    Out out;
    out.u8(kHeader);
    out.i32(kRootId);
    out.i32(kHeaderId);
    out.i32(kMajorVersion);
    out.i32(kMinorVersion);
    out.u8(kLibrary);
    out.i32(kLibraryId);
    out.text(kSnapshotLibrary);

    out.u8(kClassWithMembersAndTypes);
    out.i32(kRootId);
    out.text(kSnapshotClass);
    out.i32(kMemberCount);
    for (const std::string_view name : kMemberNames) out.text(name);
    // The stream wants the type bytes of all members together, followed by the extra details for
    // those that have some. A list adds its type name and a number its primitive code, while a
    // text adds nothing.
    for (int m = 0; m < kMemberCount; ++m)
        out.u8(isTextMember(m) ? kString : isListMember(m) ? kSystemClass : kPrimitive);
    for (int m = 0; m < kMemberCount; ++m) {
        if (isListMember(m)) {
            out.text(listTypeName(listMemberKind(m)));
        } else if (!isTextMember(m)) {
            out.u8(kInt32);
        }
    }
    // Closes the class declaration by naming the library it belongs to, which was introduced at
    // the start of the stream.
    out.i32(kLibraryId);

    // Ids are handed out in the order the objects are met; zero is not used, as the reader refuses
    // it.
    std::int32_t nextId = kLibraryId + 1;
    for (const auto* text : {&data.DeviceID, &data.vremeFajla}) {
        if (text->has_value()) {
            // A text stands in place as an object of its own and takes an id. A missing text is a
            // null record and takes none, which shifts the ids that follow.
            out.string(nextId++, **text);
        } else {
            out.nulls(1);
        }
    }
    for (const int number : {data.lvl_igraca, data.brojKoina, data.brojHintova, data.brojSkipova, data.brojStringova,
                             data.brojIntova, data.brojFloatova}) {
        // A number has no record byte in front of it, since the class has already declared the
        // member as an int.
        out.i32(number);
    }
    const std::array<ListToWrite, 6> lists = {ListToWrite{ListKind::Text, &data.kljuceviString},
                                              ListToWrite{ListKind::Text, &data.vrednostiString},
                                              ListToWrite{ListKind::Text, &data.kljuceviInt},
                                              ListToWrite{ListKind::Int, nullptr, &data.vrednostiInt},
                                              ListToWrite{ListKind::Text, &data.kljuceviFloat},
                                              ListToWrite{ListKind::Float, nullptr, nullptr, &data.vrednostiFloat}};
    // Objects that a member refers to follow the record in the order they were referred to.
    std::array<std::int32_t, 6> listIds{};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // The ids are reserved here and used again when the lists themselves are written below.
        listIds[i] = nextId++;
        out.u8(kMemberReference);
        out.i32(listIds[i]);
    }
    // A new list's items are one empty array shared by every new list of its kind, as the standard list keeps it.
    std::map<ListKind, std::int32_t> firstOfKind;
    std::map<ListKind, std::int32_t> emptyArray;
    std::vector<std::pair<std::int32_t, const ListToWrite*>> arrays;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const ListToWrite& list = lists[i];
        const auto first = firstOfKind.find(list.kind);
        // The first list of a kind spells out the layout and later ones point to it. Four of the
        // six lists hold texts, so three of them take the short form; the int list and the float
        // list each declare their own.
        if (first != firstOfKind.end()) {
            out.u8(kClassWithId);
            out.i32(listIds[i]);
            out.i32(first->second);
        } else {
            firstOfKind[list.kind] = listIds[i];
            out.u8(kSystemClassWithMembersAndTypes);
            out.i32(listIds[i]);
            out.text(listTypeName(list.kind));
            out.i32(kListMemberCount);
            for (const std::string_view name : kListMemberNames) out.text(name);
            // Again three type bytes first, for _items, _size and _version, and then their
            // details. A text array has no detail, so the first of these is written for number
            // arrays alone.
            out.u8(list.kind == ListKind::Text ? kStringArray : kPrimitiveArray);
            out.u8(kPrimitive);
            out.u8(kPrimitive);
            if (list.kind != ListKind::Text) out.u8(primitiveOf(list.kind));
            out.u8(kInt32);
            out.u8(kInt32);
        }
        std::int32_t items = 0;
        // With no ints and no floats stored, both key lists are empty text lists and refer to the
        // same array id; that array is queued once.
        if (list.size() == 0 && emptyArray.contains(list.kind)) {
            items = emptyArray[list.kind];
        } else {
            items = nextId++;
            if (list.size() == 0) emptyArray[list.kind] = items;
            // The arrays are written after the six lists, in the order in which their ids were
            // given out. The stored pointers stay valid because lists lives until the end of the
            // function.
            arrays.emplace_back(items, &list);
        }
        out.u8(kMemberReference);
        out.i32(items);
        out.i32(static_cast<std::int32_t>(list.size()));
        out.i32(static_cast<std::int32_t>(list.size()));  // one change per append
    }
    for (const auto& [id, list] : arrays) {
        const std::int32_t capacity = listCapacity(list->size());
        if (list->kind == ListKind::Text) {
            out.u8(kArraySingleString);
            out.i32(id);
            out.i32(capacity);
            // The texts get their ids here, following those of the lists and arrays.
            for (const std::string& s : *list->texts) out.string(nextId++, s);
            // Fills the spare capacity: five texts in an array of eight are followed by one run of
            // three nulls.
            out.nulls(static_cast<std::size_t>(capacity) - list->size());
        } else {
            out.u8(kArraySinglePrimitive);
            out.i32(id);
            out.i32(capacity);
            out.u8(primitiveOf(list->kind));
            // Numbers cannot be null, so spare places are written as zeros. The _size member tells
            // the reader where the real elements end.
            for (std::size_t k = 0; k < static_cast<std::size_t>(capacity); ++k) {
                if (list->ints != nullptr) {
                    out.i32(k < list->ints->size() ? (*list->ints)[k] : 0);
                } else {
                    out.f32(k < list->floats->size() ? (*list->floats)[k] : 0.0F);
                }
            }
        }
    }
    out.u8(kMessageEnd);
    // The explicit move is needed: a member of a local object would otherwise be copied on return.
    return std::move(out.bytes);
}

// ---- reading

namespace {

/// Why a stream is refused; caught at the top, never leaves the reader.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Marked as not returning, so the code after a failed check may rely on that check, and a function
// may end in a refusal without a return value.
[[noreturn]] void refuse(const std::string& why) { throw Refused(why); }

/// A member's or element's value as the stream gives it: none, a number in place, or another object by its id.
struct Slot {
    // Null is the default, so an empty Slot{} stands for a null value.
    enum class Kind { Null, Number, Ref } kind = Kind::Null;
    std::uint32_t bits = 0;  ///< The 32 bits of an int or a float.
    std::int32_t ref = 0;
};

/// What a member holds, as the record's class declares it.
struct MemberType {
    std::uint8_t binary = 0;
    std::uint8_t primitive = 0;    ///< For primitives and primitive arrays.
    std::optional<ListKind> list;  ///< For list members.
};

/// A class's layout: which class it is, and for each member in stream order the member it is and its type.
struct Shape {
    bool record = false;  ///< The snapshot record, or else a list.
    ListKind kind = ListKind::Text;
    // Streams may name the members in another order. If a list's layout names _size first,
    // members[0] is kSize and the first value read goes into that slot.
    std::vector<int> members;  ///< By stream position: the member's index in declared order.
    std::vector<MemberType> types;
};

struct TextObject {
    std::string value;
};
struct TextArray {
    // The declared length is kept apart from the elements present, so a long run of nulls takes no
    // memory per element.
    std::int32_t length = 0;
    std::vector<std::pair<std::int32_t, Slot>> present;  ///< The elements that are not null, by index.
};
struct NumberArray {
    std::uint8_t primitive = 0;
    std::vector<std::uint32_t> values;
};
struct ClassObject {
    std::shared_ptr<const Shape> shape;
    std::vector<Slot> members;  ///< In declared order.
};
using Node = std::variant<TextObject, TextArray, NumberArray, ClassObject>;

/// What a value in a given place may be.
enum class Expect { Text, List, TextArray, NumberArray };

class StreamReader {
public:
    // Keeps a view and no copy: the bytes must outlive the reader. The record that read() returns
    // has its own storage.
    explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    PlayerPrefsData read() {
        if (u8() != kHeader) refuse("no stream header");
        rootId_ = i32();
        i32();  // the header id, which only remote calls use
        if (i32() != kMajorVersion || i32() != kMinorVersion) refuse("a format version other than 1.0");
        while (true) {
            // Handles the records at the top level. Objects nested in a member or an array are
            // read by value(), so they do not come back to this loop.
            const std::uint8_t type = u8();
            if (type == kMessageEnd) break;
            if (type == kLibrary) {
                library();
            } else if (type == kClassWithId || type == kSystemClassWithMembersAndTypes ||
                       type == kClassWithMembersAndTypes || type == kObjectString || type == kBinaryArray ||
                       type == kArraySinglePrimitive || type == kArraySingleString) {
                object(type);
            } else {
                refuse("record type " + std::to_string(type) + " where an object must stand");
            }
        }
        // Nothing may follow the end record, so appended data makes the whole stream invalid.
        if (at_ != bytes_.size()) refuse("bytes after the end of the stream");
        return resolveRoot();
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::int32_t rootId_ = 0;
    std::set<std::int32_t> libraries_;
    std::map<std::int32_t, Node> objects_;
    std::map<std::int32_t, std::shared_ptr<const Shape>> shapes_;  ///< By the id of the object that declared them.
    // The ids reached from the root; resolveRoot compares their number with that of the objects
    // read.
    std::set<std::int32_t> used_;
    std::set<std::int32_t> resolving_;

    std::size_t left() const { return bytes_.size() - at_; }
    // Called before bytes are taken, which keeps at_ within the input; left() depends on that, as
    // its subtraction is unsigned.
    void need(std::size_t n) const {
        if (left() < n) refuse("the stream ends early");
    }
    std::uint8_t u8() {
        need(1);
        return bytes_[at_++];
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        // The counterpart of Out::i32: the bytes 02 01 00 00 give 258 on a machine of either byte
        // order.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::string text() {
        const std::optional<std::int32_t> length = readLength(bytes_, at_);
        if (!length) refuse("a text length that is malformed or runs past the end");
        // Checked before the text is built, so a false length cannot cause a large allocation or a
        // read past the end.
        need(static_cast<std::size_t>(*length));
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<std::size_t>(*length));
        at_ += static_cast<std::size_t>(*length);
        if (!validUtf8(s)) refuse("a text that is not UTF-8");
        return s;
    }
    std::int32_t newId() {
        const std::int32_t id = i32();
        if (id == 0) refuse("an object with id 0");
        // Only tests the id; the caller stores the object under it.
        if (objects_.contains(id)) refuse("two objects with id " + std::to_string(id));
        return id;
    }
    std::int32_t count(std::size_t bytesEach) {
        const std::int32_t n = i32();
        if (n < 0) refuse("a negative length");
        // The product is formed in 64 bits, so it cannot wrap: a length of 1,073,741,824 at 4
        // bytes each is compared as 4 GiB, not as 0. Passing 0 skips this test, for arrays whose
        // elements need not take up a byte each.
        if (bytesEach > 0 && static_cast<std::uint64_t>(n) * bytesEach > left()) refuse("a length beyond the input");
        return n;
    }

    void library() {
        const std::int32_t id = i32();
        if (id == 0 || !libraries_.insert(id).second) refuse("a library id that is 0 or taken");
        text();  // any name: the record is known by its class
    }
    void knownLibrary() {
        if (!libraries_.contains(i32())) refuse("a class in a library that was not named before");
    }

    /// Reads an object record whose type byte has been read, stores it, and returns its id.
    std::int32_t object(std::uint8_t type) {
        switch (type) {
            case kObjectString: {
                const std::int32_t id = newId();
                objects_.emplace(id, TextObject{text()});
                return id;
            }
            case kArraySingleString: {
                const std::int32_t id = newId();
                // No bound from the input applies here, because a run of nulls can fill many
                // places with a few bytes.
                return textItems(id, count(0));
            }
            case kArraySinglePrimitive: {
                const std::int32_t id = newId();
                // Read in a statement of its own, because function arguments have no fixed order
                // of evaluation and both this and the primitive byte move the position.
                const std::int32_t length = count(4);
                return numberItems(id, length, u8());
            }
            case kBinaryArray: {
                const std::int32_t id = newId();
                if (u8() != 0) refuse("an array that is not a single row");
                if (i32() != 1) refuse("an array of more than one dimension");
                const std::int32_t length = count(0);
                const std::uint8_t element = u8();
                if (element == kString) return textItems(id, length);
                if (element != kPrimitive) refuse("an array of other objects");
                const std::uint8_t primitive = u8();
                // The length comes before the element type in this record, so its bound can be
                // checked only now that the elements are known to take 4 bytes. numberItems
                // reserves memory on the strength of this check.
                if (static_cast<std::uint64_t>(length) * 4 > left()) refuse("a length beyond the input");
                return numberItems(id, length, primitive);
            }
            default:
                return classObject(type, false);
        }
    }

    std::int32_t textItems(std::int32_t id, std::int32_t length) {
        TextArray array;
        array.length = length;
        std::int32_t index = 0;
        while (index < length) {
            std::int32_t run = 0;
            const Slot slot = value(Expect::Text, run);
            // Compared with the places left instead of adding to index, which could overflow for a
            // run near the largest int. In an array of 8 with five texts read, a run of 3 passes
            // and a run of 4 is refused.
            if (run > length - index) refuse("a run of nulls past the end of its array");
            if (slot.kind != Slot::Kind::Null) array.present.emplace_back(index, slot);
            index += run;
        }
        objects_.emplace(id, std::move(array));
        return id;
    }

    std::int32_t numberItems(std::int32_t id, std::int32_t length, std::uint8_t primitive) {
        if (primitive != kInt32 && primitive != kSingle) refuse("an array of a primitive other than int or float");
        NumberArray array;
        array.primitive = primitive;
        array.values.reserve(static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) array.values.push_back(u32());
        objects_.emplace(id, std::move(array));
        return id;
    }

    std::shared_ptr<const Shape> classInfo(std::int32_t& id, bool systemClass) {
        id = newId();
        const std::string name = text();
        auto shape = std::make_shared<Shape>();
        std::span<const std::string_view> names;
        // The class may stand in a namespace: any prefix that ends in a dot is accepted before the
        // name.
        if (name == kSnapshotClass || name.ends_with("." + std::string(kSnapshotClass))) {
            if (systemClass) refuse("the record named as a system class");
            shape->record = true;
            names = kMemberNames;
        } else if (const auto kind = listKindOf(name)) {
            shape->kind = *kind;
            names = kListMemberNames;
        } else {
            refuse("a class other than the record and its lists");
        }
        if (i32() != static_cast<std::int32_t>(names.size())) refuse("a class with other members");
        std::vector<bool> seen(names.size(), false);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string member = text();
            std::size_t k = 0;
            while (k < names.size() && names[k] != member) ++k;
            // Together with the equal member count, this means that each expected name occurs
            // exactly once, in whatever order.
            if (k == names.size() || seen[k]) refuse("an unknown or repeated member");
            seen[k] = true;
            shape->members.push_back(static_cast<int>(k));
        }
        // The type bytes of all members come before the details of the first one, so this cannot
        // be merged with the loop below.
        for (std::size_t i = 0; i < names.size(); ++i) shape->types.push_back(MemberType{u8(), 0, std::nullopt});
        for (std::size_t i = 0; i < names.size(); ++i) {
            MemberType& t = shape->types[i];
            const int m = shape->members[i];
            if (t.binary == kPrimitive || t.binary == kPrimitiveArray) {
                t.primitive = u8();
            } else if (t.binary == kSystemClass || t.binary == kClass) {
                // The name is read even if it is no known list, to keep the position right. It
                // then leaves list empty, and the check below refuses the member.
                t.list = listKindOf(text());
                if (t.binary == kClass) knownLibrary();
            }
            // Each member must be declared as what it holds.
            bool fits = false;
            if (shape->record) {
                if (isTextMember(m)) {
                    fits = t.binary == kString;
                } else if (isListMember(m)) {
                    fits = (t.binary == kSystemClass || t.binary == kClass) && t.list == listMemberKind(m);
                } else {
                    fits = t.binary == kPrimitive && t.primitive == kInt32;
                }
            } else if (m == kItems) {
                fits = shape->kind == ListKind::Text
                           ? t.binary == kStringArray
                           : t.binary == kPrimitiveArray && t.primitive == primitiveOf(shape->kind);
            } else {
                fits = t.binary == kPrimitive && t.primitive == kInt32;
            }
            if (!fits) refuse("member \"" + std::string(names[m]) + "\" of " + name + " declared as another type");
        }
        return shape;
    }

    /// Reads a class record; `onlyList` refuses the record before its members are read.
    std::int32_t classObject(std::uint8_t type, bool onlyList) {
        std::int32_t id = 0;
        std::shared_ptr<const Shape> shape;
        if (type == kClassWithId) {
            id = newId();
            // Looks the layout up by the id of the object that declared it. The layout must have
            // been read already; unlike an object reference, it cannot come later in the stream.
            const auto found = shapes_.find(i32());
            if (found == shapes_.end()) refuse("a class that refers to a layout not given before");
            shape = found->second;
        } else {
            shape = classInfo(id, type == kSystemClassWithMembersAndTypes);
            // The library id comes after the member details, so it is read once classInfo has
            // finished.
            if (type == kClassWithMembersAndTypes) knownLibrary();
            shapes_[id] = shape;
        }
        if (onlyList && shape->record) refuse("the record inside itself");
        // The id is taken before the members are read, so that a member cannot reuse it.
        objects_.emplace(id, ClassObject{shape, {}});
        std::vector<Slot> members(shape->members.size());
        std::size_t i = 0;
        while (i < shape->members.size()) {
            const MemberType& t = shape->types[i];
            if (t.binary == kPrimitive) {
                // Stored under the member's declared index, not its position in the stream, so the
                // resolving code can use kSize or kLvl directly.
                members[static_cast<std::size_t>(shape->members[i])] = Slot{Slot::Kind::Number, u32(), 0};
                ++i;
                continue;
            }
            std::int32_t run = 0;
            // The last branch covers kSystemClass and kClass; classInfo has let no other type
            // through.
            const Expect expect = t.binary == kString           ? Expect::Text
                                  : t.binary == kStringArray    ? Expect::TextArray
                                  : t.binary == kPrimitiveArray ? Expect::NumberArray
                                                                : Expect::List;
            const Slot slot = value(expect, run);
            // One run of nulls may cover several members. In the declared order, a run of 2 clears
            // both texts, while a run of 3 would reach lvl_igraca, a number, and is refused.
            for (std::int32_t k = 0; k < run; ++k, ++i) {
                if (i >= shape->members.size() || shape->types[i].binary == kPrimitive) {
                    refuse("a run of nulls over members that cannot be null");
                }
                members[static_cast<std::size_t>(shape->members[i])] = slot;
            }
        }
        std::get<ClassObject>(objects_.at(id)).members = std::move(members);
        return id;
    }

    /// Reads one value record where `expect` may stand, with any libraries before it. `run` is how many slots it
    /// fills: more than one for a run of nulls.
    Slot value(Expect expect, std::int32_t& run) {
        run = 1;
        std::uint8_t type = u8();
        // A library may be introduced just before the value that needs it, and fills no place
        // itself.
        while (type == kLibrary) {
            library();
            type = u8();
        }
        switch (type) {
            case kObjectNull:
                return {};
            case kNullMultiple256:
                run = u8();
                break;
            case kNullMultiple:
                run = i32();
                break;
            case kMemberReference: {
                // The target is not looked up here, since it may follow later in the stream;
                // target() does that once everything has been read.
                const std::int32_t id = i32();
                if (id == 0) refuse("a reference to id 0");
                return Slot{Slot::Kind::Ref, 0, id};
            }
            case kObjectString:
                if (expect != Expect::Text) refuse("a text where it cannot stand");
                return Slot{Slot::Kind::Ref, 0, object(type)};
            case kClassWithId:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                if (expect != Expect::List) refuse("a class where it cannot stand");
                // Only a list may stand inside the record, so that classes cannot nest any deeper.
                return Slot{Slot::Kind::Ref, 0, classObject(type, true)};
            case kArraySingleString:
            case kArraySinglePrimitive:
            case kBinaryArray:
                // Either kind of array passes at this point; resolveList checks that it fits the
                // list which holds it.
                if (expect != Expect::TextArray && expect != Expect::NumberArray) {
                    refuse("an array where it cannot stand");
                }
                return Slot{Slot::Kind::Ref, 0, object(type)};
            default:
                refuse("record type " + std::to_string(type) + " where a value must stand");
        }
        // A run of 0 would fill nothing, and a negative one would move the index in textItems
        // backwards.
        if (run < 1) refuse("a run of no nulls");
        return {};
    }

    // ---- resolving, from the root down

    const Node& target(const Slot& slot) {
        const auto found = objects_.find(slot.ref);
        if (found == objects_.end()) refuse("a reference to an object that is not there");
        // Marks the object as reached, for the check in resolveRoot that no object is left over.
        used_.insert(slot.ref);
        return found->second;
    }

    std::optional<std::string> resolveText(const Slot& slot) {
        // A null member stays distinct from an empty text, which gives a value of length 0.
        if (slot.kind == Slot::Kind::Null) return std::nullopt;
        const auto* s = std::get_if<TextObject>(&target(slot));
        if (s == nullptr) refuse("a text member that refers to something else");
        return s->value;
    }

    /// The list's elements up to its size: texts in `texts`, numbers as their bits in `numbers`.
    void resolveList(const Slot& slot, ListKind kind, std::vector<std::string>* texts,
                     std::vector<std::uint32_t>* numbers) {
        if (slot.kind == Slot::Kind::Null) return;  // no list holds nothing
        if (resolving_.contains(slot.ref)) refuse("a list that contains itself");
        const auto* list = std::get_if<ClassObject>(&target(slot));
        if (list == nullptr || list->shape->record || list->shape->kind != kind) refuse("a list of the wrong kind");
        resolving_.insert(slot.ref);
        const Slot& items = list->members[kItems];
        // The list's _version member is read with the others but plays no part in the result.
        const std::int32_t size = static_cast<std::int32_t>(list->members[kSize].bits);
        if (size < 0) refuse("a list of negative size");
        if (items.kind == Slot::Kind::Null) {
            if (size != 0) refuse("a list with elements and no items");
        } else if (kind == ListKind::Text) {
            const auto* array = std::get_if<TextArray>(&target(items));
            if (array == nullptr) refuse("text items that are not a text array");
            if (size > array->length) refuse("a list larger than its items");
            std::int32_t expected = 0;
            for (const auto& [index, element] : array->present) {
                if (index >= size) break;
                // present is in ascending order, so a jump shows a null inside the list: after
                // element 0, an index of 2 where 1 is expected means that element 1 has no text.
                if (index != expected) refuse("a list element with no text");
                std::optional<std::string> s = resolveText(element);
                // The optional holds a value here, because present takes no null slots and
                // resolveText gives none just for those.
                texts->push_back(std::move(*s));
                ++expected;
            }
            // Catches nulls at the end of the list: a size of 4 with texts at 0, 1 and 2 leaves
            // expected at 3.
            if (expected != size) refuse("a list element with no text");
            // Elements past the size are spare capacity, yet they must still lead somewhere.
            for (const auto& [index, element] : array->present) {
                // The text is dropped, but resolving it marks it as used; otherwise the check for
                // unreferenced objects would refuse the stream.
                if (index >= size) resolveText(element);
            }
        } else {
            const auto* array = std::get_if<NumberArray>(&target(items));
            if (array == nullptr || array->primitive != primitiveOf(kind)) refuse("number items of the wrong kind");
            if (static_cast<std::size_t>(size) > array->values.size()) refuse("a list larger than its items");
            // Cuts off the spare zeros after the list's size and replaces whatever numbers held
            // before.
            numbers->assign(array->values.begin(), array->values.begin() + size);
        }
        resolving_.erase(slot.ref);
    }

    PlayerPrefsData resolveRoot() {
        const auto found = objects_.find(rootId_);
        if (found == objects_.end()) refuse("no root object");
        const auto* root = std::get_if<ClassObject>(&found->second);
        if (root == nullptr || !root->shape->record) refuse("a root that is not the record");
        used_.insert(rootId_);
        const std::vector<Slot>& m = root->members;
        PlayerPrefsData data;
        data.DeviceID = resolveText(m[kDeviceID]);
        data.vremeFajla = resolveText(m[kVremeFajla]);
        const std::array<int*, kFloatova - kLvl + 1> numbers = {
            &data.lvl_igraca,    &data.brojKoina,  &data.brojHintova, &data.brojSkipova,
            &data.brojStringova, &data.brojIntova, &data.brojFloatova};
        // Depends on numbers listing the fields in the order of the enumerators: kLvl goes to
        // entry 0 and kFloatova to entry 6.
        for (int k = kLvl; k <= kFloatova; ++k) *numbers[k - kLvl] = static_cast<std::int32_t>(m[k].bits);
        std::vector<std::uint32_t> bits;
        resolveList(m[kKljuceviString], ListKind::Text, &data.kljuceviString, nullptr);
        resolveList(m[kVrednostiString], ListKind::Text, &data.vrednostiString, nullptr);
        resolveList(m[kKljuceviInt], ListKind::Text, &data.kljuceviInt, nullptr);
        resolveList(m[kVrednostiInt], ListKind::Int, nullptr, &bits);
        for (const std::uint32_t b : bits) data.vrednostiInt.push_back(static_cast<std::int32_t>(b));
        // Needed because resolveList returns without touching its output when the list is null.
        // Without this, the int values would be taken over as the bits of floats.
        bits.clear();
        resolveList(m[kKljuceviFloat], ListKind::Text, &data.kljuceviFloat, nullptr);
        resolveList(m[kVrednostiFloat], ListKind::Float, nullptr, &bits);
        for (const std::uint32_t b : bits) data.vrednostiFloat.push_back(std::bit_cast<float>(b));
        // used_ holds only ids found in objects_, so equal sizes mean that every object was
        // reached from the root.
        if (used_.size() != objects_.size()) refuse("an object that nothing refers to");
        const auto fits = [](int n, std::size_t keys, std::size_t values) {
            // A count may be smaller than its lists, in which case restoreEntries ignores the
            // rest. It may not be larger or negative, as that function indexes the lists by it
            // unchecked.
            return n >= 0 && static_cast<std::size_t>(n) <= keys && static_cast<std::size_t>(n) <= values;
        };
        if (!fits(data.brojStringova, data.kljuceviString.size(), data.vrednostiString.size()) ||
            !fits(data.brojIntova, data.kljuceviInt.size(), data.vrednostiInt.size()) ||
            !fits(data.brojFloatova, data.kljuceviFloat.size(), data.vrednostiFloat.size())) {
            refuse("a count that does not fit its lists");
        }
        return data;
    }
};

}  // namespace

SnapshotReading readSnapshot(std::span<const std::uint8_t> bytes) {
    // Checked before parsing starts, so the limit also holds for bytes that did not come through
    // readWholeFile, such as those from the cloud.
    if (bytes.size() > kMaxSnapshotBytes) return {std::nullopt, "larger than any snapshot"};
    try {
        return {StreamReader(bytes).read(), {}};
    } catch (const Refused& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace lk
