// Building prototype objects from expanded documents, and the library that keeps them.

#include <algorithm>
#include <charconv>

#include "engine/base/errors.hpp"
#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/lifecycle.hpp"

namespace lk {
namespace {

/// The child at a decimal index, or none when the text is no index or the index is out of range.
Object* childByIndex(Object& parent, std::string_view digits) {
    // The whole text must be digits: "2" names the third child, while "2x" and "-1" give none.
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return nullptr;
    return index < parent.childCount() ? &parent.child(index) : nullptr;
}

// Offered as suggestions when an attribute is unknown; keep it in step with the branches in
// makeObject.
const std::vector<std::string> kObjectAttributes = {"name", "at", "rot", "scale", "active", "tag", "layer"};

// A component whose object exists but whose fields are still unread. Both pointers are borrowed:
// `node` points into the document, which must outlive run().
struct Pending {
    Component* component;
    const ContentNode* node;
};

// Builds a document in passes: first all objects and components, then field values, then the
// checks that fields asked for, and last the whenBuilt calls. It is also the LoadContext that
// field readers call back into, with self_ and file_ telling them which component's object and
// which file is being read.
class Builder final : public LoadContext {
public:
    Builder(const ContentNode& document, Library& library) : document_(document), library_(library) {}

    // Meant for one call, since it moves the objects out at the end. A mistake in the document
    // throws ContentError and leaves the passes after it undone.
    std::vector<std::unique_ptr<Object>> run() {
        // The tag tells how "/" paths start: at the one root of an object document, or at a root
        // picked by name in a scene.
        singleRoot_ = document_.tag == "object-document";
        for (const ContentNode& n : document_.children) {
            if (n.tag != "object") fail(n, "a scene holds <object> elements, not <" + n.tag + ">");
            roots_.push_back(makeObject(n));
        }
        // Reading waits until the tree is complete, so a path in one component can reach an object
        // written further down the document.
        for (const Pending& p : pending_) readFields(p);
        // Checks may add further checks; they run in the order they were asked for.
        for (std::size_t i = 0; i < checks_.size(); ++i) {
            // The check is moved out before it runs, because a check that adds another may make
            // the vector reallocate and destroy the function being executed. The index loop is
            // there for the same growth.
            const std::function<void()> check = std::move(checks_[i]);
            check();
        }
        checks_.clear();
        for (const Pending& p : pending_) {
            // By now all fields are read and all checks have run, so whenBuilt sees the final
            // values. The calls go in document order.
            Engine::guarded(p.component, "whenBuilt", [&p] { Lifecycle::built(*p.component); });
        }
        return std::move(roots_);
    }

    Object& self() override { return *self_; }

    // Walks the path one part at a time from the object being read, or from a root after a leading
    // "/". In a scene "/Hall/Door/@2" picks the root Hall, its child Door and Door's third child;
    // in an object document the root's own name is left out, so "/Door" is enough. An empty path
    // is the object itself. A part that isn't found throws and suggests the nearest name.
    Object& resolveObject(std::string_view path, int line) override {
        Object* at = self_;
        std::string_view rest = path;
        if (!rest.empty() && rest.front() == '/') {
            rest.remove_prefix(1);
            if (singleRoot_) {
                at = roots_.front().get();
            } else {
                const auto slash = rest.find('/');
                const std::string_view first = rest.substr(0, slash);
                at = nullptr;
                for (const auto& r : roots_) {
                    if (r->name() == first) {
                        at = r.get();
                        break;
                    }
                }
                if (at == nullptr) {
                    std::vector<std::string> names;
                    for (const auto& r : roots_) names.push_back(r->name());
                    fail(line, "no root object \"" + std::string(first) + "\"; " + nearestName(first, names));
                }
                rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            }
        }
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            // Doubled or trailing slashes change nothing: "a//b" is "a/b".
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (at->parent() == nullptr) fail(line, "\"" + std::string(path) + "\" climbs above the root");
                at = at->parent();
                continue;
            }
            // "@n" names child n, for siblings that share one name because code matches them by it.
            Object* next = part.front() == '@' ? childByIndex(*at, part.substr(1)) : at->findChild(part);
            if (next == nullptr) {
                std::vector<std::string> names;
                for (std::size_t i = 0; i < at->childCount(); ++i) names.push_back(at->child(i).name());
                fail(line, "no object \"" + std::string(part) + "\" under " + at->path() + " (in \"" +
                               std::string(path) + "\"); " + nearestName(part, names));
            }
            at = next;
        }
        return *at;
    }

    std::string currentFile() const override { return file_ ? *file_ : std::string("?"); }
    using LoadContext::fail;

    void requireAsset(std::string_view kind, std::string_view name, int line) override {
        library_.requireAsset(kind, name, file_ ? *file_ : std::string("?"), line);
    }

    void afterReading(std::function<void()> check) override { checks_.push_back(std::move(check)); }

private:
    [[noreturn]] void fail(const ContentNode& at, const std::string& message) {
        throw ContentError(at.file ? *at.file : std::string("?"), at.line, message);
    }

    static glm::vec3 vectorOf(const ContentNode& n, const std::string& text, const char* what) {
        glm::vec3 v{0.0F};
        // Three numbers are tried first, then two with z set to 0.
        if (!describeValueType(TypeTag<glm::vec3>{}).fromText(&v, text)) {
            glm::vec2 v2{0.0F};
            if (!describeValueType(TypeTag<glm::vec2>{}).fromText(&v2, text)) {
                throw ContentError(*n.file, n.line,
                                   std::string(what) + " is \"x y\" or \"x y z\", not \"" + text + "\"");
            }
            v = glm::vec3(v2, 0.0F);
        }
        return v;
    }

    // Makes the object, applies its attributes and then works through its child elements: nested
    // objects by recursion, and any other tag as a component type. Components are created here but
    // their fields wait in pending_, as the objects they refer to may not exist yet.
    std::unique_ptr<Object> makeObject(const ContentNode& n) {
        auto object = std::make_unique<Object>();
        for (const auto& a : n.attributes) {
            if (a.name == "name") {
                object->setName(a.value);
            } else if (a.name == "at") {
                object->transform().setLocalPosition(vectorOf(n, a.value, "at"));
            } else if (a.name == "rot") {
                glm::quat q;
                if (!describeValueType(TypeTag<glm::quat>{}).fromText(&q, a.value)) {
                    fail(n, "rot is degrees about z, or \"x y z\", not \"" + a.value + "\"");
                }
                object->transform().setLocalRotation(q);
            } else if (a.name == "scale") {
                float uniform = 0;
                if (describeValueType(TypeTag<float>{}).fromText(&uniform, a.value)) {
                    object->transform().setLocalScale(glm::vec3(uniform));
                } else {
                    glm::vec3 s = vectorOf(n, a.value, "scale");
                    // One blank means that find and rfind agree, as in "2 3". vectorOf gave z as 0
                    // there, which would flatten the object.
                    if (a.value.find(' ') == a.value.rfind(' ')) s.z = 1.0F;  // "x y" leaves depth alone.
                    object->transform().setLocalScale(s);
                }
            } else if (a.name == "active") {
                if (a.value != "true" && a.value != "false") fail(n, "active is true or false");
                object->setActive(a.value == "true");
            } else if (a.name == "tag") {
                object->setTag(a.value);
            } else if (a.name == "layer") {
                int layer = 0;
                if (!describeValueType(TypeTag<int>{}).fromText(&layer, a.value)) fail(n, "layer is a whole number");
                object->setLayer(layer);
            } else {
                fail(n, "an <object> has no attribute \"" + a.name + "\"; " + nearestName(a.name, kObjectAttributes));
            }
        }
        for (const ContentNode& child : n.children) {
            if (child.tag == "object") {
                std::unique_ptr<Object> c = makeObject(child);
                Object* raw = c.get();
                adopt(*object, std::move(c));
                (void)raw;
                continue;
            }
            const TypeInfo* type = TypeInfo::find(child.tag);
            if (type == nullptr) {
                fail(child, "no component type \"" + child.tag + "\"; " + nearestName(child.tag, TypeInfo::allNames()));
            }
            Component& c = object->addComponent(*type);
            pending_.push_back(Pending{&c, &child});
        }
        return object;
    }

    static void adopt(Object& parent, std::unique_ptr<Object> child);

    // Attributes are read before child elements, so a field given both ways is read from its
    // element last. Unknown names throw.
    void readFields(const Pending& p) {
        self_ = &p.component->object();
        file_ = p.node->file;
        const TypeInfo& type = p.component->type();
        for (const auto& a : p.node->attributes) {
            // `enabled` belongs to the component itself and is taken before the field lookup.
            if (a.name == "enabled") {
                if (a.value != "true" && a.value != "false") fail(*p.node, "enabled is true or false");
                p.component->setEnabled(a.value == "true");
                continue;
            }
            const FieldInfo* f = type.field(a.name);
            if (f == nullptr) {
                fail(*p.node,
                     type.name() + " has no field \"" + a.name + "\"; " + nearestName(a.name, type.fieldNames()));
            }
            // ContentValue carries the text of an attribute or the node of an element, with the
            // other pointer null.
            f->type->read(f->address(p.component), ContentValue{&a.value, nullptr, p.node->line}, *this);
            checkField(*f, *p.component, p.node->line);
        }
        for (const ContentNode& child : p.node->children) {
            const FieldInfo* f = type.field(child.tag);
            if (f == nullptr) {
                fail(child,
                     type.name() + " has no field \"" + child.tag + "\"; " + nearestName(child.tag, type.fieldNames()));
            }
            // After prefab expansion a child element may come from another file than its
            // component, so errors must name the child's own file.
            file_ = child.file;
            f->type->read(f->address(p.component), ContentValue{nullptr, &child, child.line}, *this);
            checkField(*f, *p.component, child.line);
        }
    }

    /// Asks for the field's own check once the document is read, when it has one.
    void checkField(const FieldInfo& field, Component& component, int line) {
        if (!field.check) return;
        // The value is turned into text when the check runs, after all reading. The file name is
        // copied now, because file_ will have moved on to the last component read by then.
        afterReading([&field, &component, line, file = currentFile()] {
            field.check(
                CheckedText{component.object(), &component, field.type->toText(field.address(&component)), file, line});
        });
    }

    const ContentNode& document_;
    Library& library_;
    bool singleRoot_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> checks_;  ///< Run once every field is read.
    Object* self_ = nullptr;
    std::shared_ptr<const std::string> file_;
};

}  // namespace

/// Gives the loader a way to hang children on prototype objects, which belong to no scene.
class TemplateAssembly {
public:
    // Links both directions together: parent_ is a plain pointer back, while children_ owns. The
    // back pointer must be set before the move empties `child`.
    static void adopt(Object& parent, std::unique_ptr<Object> child) {
        child->parent_ = &parent;
        parent.children_.push_back(std::move(child));
    }
};

void Builder::adopt(Object& parent, std::unique_ptr<Object> child) {
    TemplateAssembly::adopt(parent, std::move(child));
}

// If building throws, the objects made so far are freed along with the local builder.
std::vector<std::unique_ptr<Object>> buildObjects(const ContentNode& document, Library& library) {
    Builder builder(document, library);
    return builder.run();
}

// ---- templates and the library

Template::Template(std::string name, std::vector<std::unique_ptr<Object>> roots)
    : name_(std::move(name)), roots_(std::move(roots)) {}

Template::~Template() = default;

Object& Template::root() const {
    if (roots_.empty()) throw MissingReference("the document " + name_ + " has no objects");
    return *roots_.front();
}

Library::Library(std::filesystem::path root) : root_(std::move(root)) {}
Library::~Library() = default;

// Documents are cached by name. The entry is added after building succeeds, so a name that failed
// is tried afresh on the next call.
std::shared_ptr<const Template> Library::load(std::string_view name) {
    if (const auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    const ContentNode document = expandDocument(root_, name);
    auto loaded = std::make_shared<const Template>(std::string(name), buildObjects(document, *this));
    loaded_.emplace(std::string(name), loaded);
    return loaded;
}

bool Library::has(std::string_view name) const {
    // With an error_code, a missing path or an unreadable folder answers false instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(root_ / (std::string(name) + ".xml"), error);
}

// Names are relative to `folder`, without extension and with forward slashes:
// "prefabs/ui/button.xml" listed for "prefabs" becomes "ui/button". A missing folder gives an
// empty list, and sorting removes the directory's arbitrary order.
std::vector<std::string> Library::filesIn(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path base = root_ / std::string(folder);
    for (auto it = std::filesystem::recursive_directory_iterator(base, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != extension) continue;
        std::filesystem::path relative = std::filesystem::relative(it->path(), base);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Library::documents(std::string_view folder) const { return filesIn(folder, ".xml"); }

void Library::releaseUnused() {
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        // A count of 1 means that the cache holds the last reference. erase returns the next
        // entry, so the loop advances by itself only when it keeps one.
        if (it->second.use_count() == 1) {
            it = loaded_.erase(it);
        } else {
            ++it;
        }
    }
}

void Library::addAssetKind(std::string kind, AssetKind finder) { kinds_[std::move(kind)] = std::move(finder); }

// Throws ContentError at the given place for an unknown kind as well as an unknown name; the list
// of names is asked for only when an error needs it.
void Library::requireAsset(std::string_view kind, std::string_view name, const std::string& file, int line) const {
    const auto it = kinds_.find(kind);
    if (it == kinds_.end()) throw ContentError(file, line, "no kind of asset \"" + std::string(kind) + "\"");
    if (!it->second.exists(name)) {
        throw ContentError(
            file, line,
            "no " + std::string(kind) + " \"" + std::string(name) + "\"; " + nearestName(name, it->second.names()));
    }
}

}  // namespace lk
