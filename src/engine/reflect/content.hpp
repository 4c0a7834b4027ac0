#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ref.hpp"

namespace lk {

class Object;
class TypeInfo;

/// One element of content after prefabs and repeats have been expanded, with the place it came from.
struct ContentNode {
    struct Attribute {
        std::string name;
        std::string value;
    };

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<ContentNode> children;
    std::string text;                         ///< Character data inside the element, blanks kept.
    std::shared_ptr<const std::string> file;  ///< The document that the element was written in.
    int line = 0;

    /// The attribute's value, or null when it is absent.
    const std::string* attribute(std::string_view name) const;
};

/// A field's value in content: an attribute's text or a whole element.
struct ContentValue {
    const std::string* text = nullptr;     ///< Set for an attribute.
    const ContentNode* element = nullptr;  ///< Set for a child element named after the field.
    int line = 0;

    /// The value as text: the attribute, or an element's "value" attribute or its character data. Null if neither.
    const std::string* asText() const;
};

/// What reading a field may ask of the loader.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// The object that carries the component being read.
    virtual Object& self() = 0;
    /// Finds the object at `path`: relative to `self`, or from the document's root when it starts with "/". Throws
    /// `ContentError`, naming the nearest child, when nothing is there.
    virtual Object& resolveObject(std::string_view path, int line) = 0;
    /// Throws `ContentError` at the given line of the current document.
    [[noreturn]] void fail(int line, const std::string& message);
    /// The document being read, for messages.
    virtual std::string currentFile() const = 0;
    /// Checks that an asset of a kind ("art", "sound", "animator", ...) exists; fails with the nearest name if not.
    virtual void requireAsset(std::string_view kind, std::string_view name, int line) = 0;
    /// Runs `check` once every field of the document is read, before any component is told it was built; a check
    /// that throws `ContentError` fails the load. Contexts that read no whole document run it at once.
    virtual void afterReading(std::function<void()> check) { check(); }
};

/// Tells a copied reference where its target went: references into the cloned subtree follow the copy.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Handle remap(Handle original) const = 0;
};

/// Gives the nearest of `candidates` to `name`, for messages such as "did you mean ...".
std::string nearestName(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace lk
