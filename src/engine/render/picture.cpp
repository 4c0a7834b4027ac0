/*
 * Turns picture names from content into shared references to PNG files, without decoding any
 * pixels. A name is checked against the library's art folder, then shareFile finds or makes the
 * one PictureFile for its path, and every Picture of that path holds the same pointer.
 * PictureValueType connects this to loading, text and script-style values, while
 * registerPictureKind tells the library how to check and list names. The table of files holds weak
 * pointers, so the references alone decide how long a file entry lives.
 */
#include "engine/render/picture.hpp"

#include <array>
#include <fstream>
#include <map>

#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/engine.hpp"

namespace lk {
namespace {

constexpr std::string_view kArtFolder = "art";
constexpr std::string_view kArtExtension = ".png";

std::filesystem::path fileOf(const Library& library, std::string_view name) {
    // The extension is joined to the name as text, so a dot inside a name survives: "lamp.v2"
    // becomes "lamp.v2.png".
    return library.root() / kArtFolder / (std::string(name) + std::string(kArtExtension));
}

/// Every picture file that some reference holds, by path, so that two references to one name share it.
std::map<std::filesystem::path, std::weak_ptr<const PictureFile>>& sharedFiles() {
    // Built at the first call, so it doesn't depend on the order in which other statics are set
    // up.
    static std::map<std::filesystem::path, std::weak_ptr<const PictureFile>> files;
    return files;
}

// Gives the living file of this path or makes one. The path must have been checked already, since
// nothing here looks at the disk.
std::shared_ptr<const PictureFile> shareFile(std::string_view name, const std::filesystem::path& path) {
    auto& files = sharedFiles();
    // The lookup adds an empty entry when the path is new; the sweep below removes it again with
    // the expired ones, and the new file is then stored afresh.
    if (auto found = files[path].lock()) return found;
    // Drop entries of pictures that nothing holds any more, so the table stays as small as what is in use.
    std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
    auto file = std::make_shared<const PictureFile>(PictureFile{std::string(name), path, std::nullopt});
    files[path] = file;
    return file;
}

/// The library that the picture kind was last registered with, so that each engine registers it once.
ClassWide<const Library*> registeredWith(nullptr);

// Compares by address, so a change of current engine registers the kind with the new library at
// the next read.
void ensureKind() {
    Library& library = Engine::current().library();
    if (registeredWith.get() != &library) registerPictureKind(library);
}

bool pictureExists(const Library& library, std::string_view name) {
    // Keeps names under the art folder: ".." could climb out of it, and a leading slash would make
    // an absolute path. Any ".." is refused, even inside a word such as "a..b".
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return false;
    std::error_code error;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    return std::filesystem::is_regular_file(fileOf(library, name), error);
}

// Converts picture fields for the schema. Loading is strict and reports the line, while fromText
// and assign return false on a bad name and leave the field as it was.
class PictureValueType final : public ValueType {
public:
    std::string name() const override { return "picture"; }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        const std::string* text = value.asText();
        // The text is dereferenced below, so fail must not return here.
        if (text == nullptr) context.fail(value.line, "a picture is written as its name, such as \"props/lamp\"");
        auto& picture = *static_cast<Picture*>(field);
        if (isNonePath(*text)) {
            picture = Picture();
            return;
        }
        // The kind has to be known before requireAsset can check a name against it. That check
        // comes before named so that a missing picture is reported with its line, which the
        // exception from named lacks.
        ensureKind();
        context.requireAsset("art", *text, value.line);
        picture = Picture::named(*text);
    }
    std::string toText(const void* field) const override {
        const auto& picture = *static_cast<const Picture*>(field);
        return picture.isNone() ? std::string("none") : picture.fullName();
    }
    bool fromText(void* field, std::string_view text) const override {
        auto& picture = *static_cast<Picture*>(field);
        if (isNonePath(text)) {
            picture = Picture();
            return true;
        }
        if (!pictureExists(Engine::current().library(), text)) return false;
        picture = Picture::named(text);
        return true;
    }
    // The target shares the source's file, so there is nothing in the clone map to translate.
    void copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<Picture*>(target) = *static_cast<const Picture*>(source);
    }
    Value toValue(const void* field) const override { return toText(field); }
    bool assign(void* field, const Value& value) const override {
        if (value.isNone()) {
            *static_cast<Picture*>(field) = Picture();
            return true;
        }
        // The kind is tested first, so asText is asked only of text; other kinds are refused.
        return value.kind() == ValueKind::Text && fromText(field, value.asText());
    }
};

}  // namespace

Picture Picture::named(std::string_view name) {
    const Library& library = Engine::current().library();
    if (!pictureExists(library, name)) {
        throw std::runtime_error("no picture \"" + std::string(name) + "\": " + fileOf(library, name).string() +
                                 " does not exist");
    }
    return Picture(shareFile(name, fileOf(library, name)));
}

std::string Picture::name() const {
    if (file_ == nullptr) return {};
    const auto slash = file_->name.rfind('/');
    // In "props/lamp" the slash is at 5, so the name starts at 6; without a slash the whole name
    // is returned.
    return slash == std::string::npos ? file_->name : file_->name.substr(slash + 1);
}

const std::string& Picture::fullName() const {
    // A static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    return file_ == nullptr ? none : file_->name;
}

const std::filesystem::path& Picture::path() const {
    static const std::filesystem::path none;
    return file_ == nullptr ? none : file_->path;
}

// The size is kept in the shared file, so all references to it benefit from one read. A damaged
// file stores (0, 0), which also keeps the error from being logged at each call.
glm::ivec2 Picture::pixelSize() const {
    if (file_ == nullptr) return {0, 0};
    if (!file_->size) {
        const auto size = pngSize(file_->path);
        if (!size) logError("render", "the picture {} is damaged: it is not a PNG", file_->path.string());
        file_->size = size.value_or(glm::ivec2(0, 0));
    }
    return *file_->size;
}

std::optional<glm::ivec2> pngSize(const std::filesystem::path& file) {
    // A PNG starts with an eight-byte signature and then the IHDR chunk: length, "IHDR", width, height (big-endian).
    constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature 8, chunk length 4, "IHDR" 4, width 4 and height 4 make 24 bytes; a shorter file
    // fails the read.
    constexpr std::size_t kHeaderBytes = 24;
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
    if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    // Reads four bytes, highest first: 0, 0, 1, 0 gives 256.
    auto big = [&bytes](std::size_t at) {
        return static_cast<int>((static_cast<unsigned>(bytes[at]) << 24U) |
                                (static_cast<unsigned>(bytes[at + 1]) << 16U) |
                                (static_cast<unsigned>(bytes[at + 2]) << 8U) | static_cast<unsigned>(bytes[at + 3]));
    };
    const glm::ivec2 size{big(16), big(20)};
    // A value with its top bit set comes out negative, so it is refused here together with zero.
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return size;
}

// Remembers the library for ensureKind, then gives it two callbacks: one checks a name, the other
// lists the names. They keep a pointer to the library, so they must not be used after it is gone.
void registerPictureKind(Library& library) {
    registeredWith = &library;
    const Library* lib = &library;
    library.addAssetKind("art", Library::AssetKind{
                                    [lib](std::string_view name) { return pictureExists(*lib, name); },
                                    [lib] { return lib->filesIn(kArtFolder, kArtExtension); },
                                });
}

const ValueType& describeValueType(TypeTag<Picture>) {
    // One stateless object serves every picture field, so callers may keep the reference.
    static const PictureValueType type;
    return type;
}

}  // namespace lk
