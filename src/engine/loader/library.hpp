#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/content.hpp"

namespace lk {

class Object;

/// A loaded document: the prototype objects that scenes and instances are copied from. Its objects are never active.
class Template {
public:
    Template(std::string name, std::vector<std::unique_ptr<Object>> roots);
    ~Template();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    /// The first root, which is the only one of a template that is not a scene.
    Object& root() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// The packaged assets: documents (scenes, screens, rooms, prefabs) loaded strictly from XML, and the names of
/// pictures, sounds and the other files that content refers to.
class Library {
public:
    explicit Library(std::filesystem::path root);
    ~Library();

    const std::filesystem::path& root() const { return root_; }

    /// Loads a document such as "rooms/12" once and keeps it until nothing uses it. Throws `ContentError` naming
    /// the file and line of the first fault.
    std::shared_ptr<const Template> load(std::string_view name);
    /// Whether a document exists, without loading it.
    bool has(std::string_view name) const;
    /// The documents of a folder, such as "rooms", sorted.
    std::vector<std::string> documents(std::string_view folder) const;
    /// Drops loaded documents that nothing holds any more.
    void releaseUnused();
    std::size_t loadedCount() const { return loaded_.size(); }

    /// Tells the library how to find assets of a kind ("art", "sound", ...): a check for one name and a list of all.
    struct AssetKind {
        std::function<bool(std::string_view)> exists;
        std::function<std::vector<std::string>()> names;
    };
    void addAssetKind(std::string kind, AssetKind finder);
    /// Throws `ContentError` at file and line when the asset is missing, naming the nearest one that exists.
    void requireAsset(std::string_view kind, std::string_view name, const std::string& file, int line) const;
    /// The files of a folder under the root with the given extension, as names without it, sorted.
    std::vector<std::string> filesIn(std::string_view folder, std::string_view extension) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> loaded_;
    std::map<std::string, AssetKind, std::less<>> kinds_;
};

/// Reads XML text into plain elements with their lines, nothing expanded; `label` names the document in messages.
/// Throws `ContentError` at the line of malformed XML.
ContentNode readXml(const std::string& text, const std::shared_ptr<const std::string>& label);

/// Reads a document into plain elements, expanding prefabs (`<use>`), their parameters and slots, and repeats.
/// Prefabs are found under the root's "prefabs" folder; a prefab that includes itself is an error.
ContentNode expandDocument(const std::filesystem::path& root, std::string_view name);

/// Builds prototype objects from an expanded document. Throws `ContentError` on an unknown name or a wrong value.
std::vector<std::unique_ptr<Object>> buildObjects(const ContentNode& document, Library& library);

}  // namespace lk
