#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"

namespace lk {

class Library;

/// One picture file of the assets, shared by every reference to it. Holds no pixels: the renderer decodes the file
/// when it first draws it and frees the pixels once the last reference is gone.
struct PictureFile {
    std::string name;                        ///< As content writes it, such as "props/lamp".
    std::filesystem::path path;              ///< The PNG file.
    mutable std::optional<glm::ivec2> size;  ///< Pixels, read from the header on first use.
};

/// A reference to a picture of the assets by name, or none. Content writes the name without folder or extension
/// ("props/lamp" is art/props/lamp.png); the loader refuses a name with no such file. Copies share the file, and
/// the picture stays loaded while any copy exists.
class Picture {
public:
    Picture() = default;

    /// The picture of that name in the current engine's assets. Throws `std::runtime_error` naming the file when
    /// there is no such picture.
    static Picture named(std::string_view name);

    bool isNone() const { return file_ == nullptr; }
    explicit operator bool() const { return file_ != nullptr; }
    /// The readable name: the last part of the picture's name ("lamp" for "props/lamp"); empty for none.
    std::string name() const;
    /// The whole name, such as "props/lamp"; empty for none.
    const std::string& fullName() const;
    /// The PNG file; empty for none.
    const std::filesystem::path& path() const;
    /// Width and height in pixels, read from the file's header without decoding it; zero for none. A file that is
    /// not a PNG logs an error naming it and reads as zero.
    glm::ivec2 pixelSize() const;

    const std::shared_ptr<const PictureFile>& file() const { return file_; }

    bool operator==(const Picture& other) const { return file_ == other.file_; }

private:
    explicit Picture(std::shared_ptr<const PictureFile> file) : file_(std::move(file)) {}

    std::shared_ptr<const PictureFile> file_;
};

/// Tells the library where pictures are ("art/**.png" under its root), so that the loader checks every picture
/// name strictly. Harmless to call again.
void registerPictureKind(Library& library);

/// The size of a PNG from its header, or nullopt when the bytes are not a PNG's.
std::optional<glm::ivec2> pngSize(const std::filesystem::path& file);

/// Picture fields are written as the picture's name, or "none".
const ValueType& describeValueType(TypeTag<Picture>);

}  // namespace lk
