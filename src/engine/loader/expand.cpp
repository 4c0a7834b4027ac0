// Reading documents: XML into plain elements, with prefabs, their parameters and slots, and repeats expanded.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/errors.hpp"
#include "engine/loader/library.hpp"

namespace lk {
namespace {

/// Turns byte offsets into line numbers.
class Lines {
public:
    explicit Lines(const std::string& text) {
        starts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') starts_.push_back(i + 1);
        }
    }
    int lineOf(std::ptrdiff_t offset) const {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(),
                                         static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
        return static_cast<int>(it - starts_.begin());
    }

private:
    std::vector<std::size_t> starts_;
};

// Copies the element and what lies below it, so the pugixml document can be freed afterwards. All
// nodes share one file label. Node kinds other than elements and text are dropped, and the text
// pieces are joined into one string, which loses their place among the child elements.
ContentNode convert(const pugi::xml_node& node, const std::shared_ptr<const std::string>& file, const Lines& lines) {
    ContentNode out;
    out.tag = node.name();
    out.file = file;
    out.line = lines.lineOf(node.offset_debug());
    for (const pugi::xml_attribute& a : node.attributes()) out.attributes.push_back({a.name(), a.value()});
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            out.children.push_back(convert(child, file, lines));
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out.text += child.value();
        }
    }
    return out;
}

// ---- expressions in braces

/// Evaluates the arithmetic inside "{...}": numbers, names bound in the scope, + - * / %, parentheses, floor().
class Expression {
public:
    // Works by recursive descent: sum calls product, product calls unary, unary calls primary, and
    // at_ marks how far the text is read. In "1+2*3" product takes 2*3 before sum adds, giving 7.
    // The text and the scope are borrowed, and at_ isn't rewound, so one object serves one
    // evaluation.
    Expression(std::string_view text, const std::map<std::string, std::string>& scope) : text_(text), scope_(scope) {}

    double evaluate() {
        const double v = sum();
        skipBlanks();
        if (at_ != text_.size()) fail("unexpected \"" + std::string(text_.substr(at_)) + "\"");
        return v;
    }
    const std::string& error() const { return error_; }

private:
    struct Failure {};
    // Failure carries nothing; the message stays in error_, where callers find it after failed()
    // returns true.
    [[noreturn]] void fail(std::string message) {
        error_ = std::move(message);
        throw Failure{};
    }
    void skipBlanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    // Looping instead of recursing groups from the left: 10-3-2 is 5.
    double sum() {
        double v = product();
        while (true) {
            skipBlanks();
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                const char op = text_[at_++];
                const double r = product();
                v = op == '+' ? v + r : v - r;
            } else {
                return v;
            }
        }
    }
    double product() {
        double v = unary();
        while (true) {
            skipBlanks();
            if (at_ < text_.size() && (text_[at_] == '*' || text_[at_] == '/' || text_[at_] == '%')) {
                const char op = text_[at_++];
                const double r = unary();
                if (op == '*') {
                    v *= r;
                } else if (r == 0) {
                    fail("division by zero");
                } else if (op == '/') {
                    v /= r;
                } else {
                    // The remainder takes the sign of the dividend: -7 % 3 is -1.
                    v = std::fmod(v, r);
                }
            } else {
                return v;
            }
        }
    }
    double unary() {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '-') {
            ++at_;
            return -unary();
        }
        return primary();
    }
    double primary() {
        skipBlanks();
        if (at_ >= text_.size()) fail("an expression ends too early");
        const char c = text_[at_];
        if (c == '(') {
            ++at_;
            const double v = sum();
            skipBlanks();
            if (at_ >= text_.size() || text_[at_] != ')') fail("a \")\" is missing");
            ++at_;
            return v;
        }
        if ((c >= '0' && c <= '9') || c == '.') {
            double v = 0;
            // from_chars also takes exponents, so "1e3" is 1000. It stops at the first character
            // that is no part of a number and leaves the rest to the callers.
            const auto r = std::from_chars(text_.data() + at_, text_.data() + text_.size(), v);
            if (r.ec != std::errc()) fail("a number is malformed");
            at_ = static_cast<std::size_t>(r.ptr - text_.data());
            return v;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
        if (at_ == start) fail(std::string("unexpected \"") + c + "\"");
        const std::string name(text_.substr(start, at_ - start));
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == '(') {
            ++at_;
            const double argument = sum();
            skipBlanks();
            if (at_ >= text_.size() || text_[at_] != ')') fail("a \")\" is missing");
            ++at_;
            if (name == "floor") return std::floor(argument);
            if (name == "round") return std::nearbyint(argument);
            fail("no function \"" + name + "\"; there are floor and round");
        }
        const auto it = scope_.find(name);
        if (it == scope_.end()) fail("nothing is called \"" + name + "\" here");
        double v = 0;
        const std::string& value = it->second;
        // Scope values are text, and the whole of it must be a number: "12px" is refused.
        const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
        if (r.ec != std::errc() || r.ptr != value.data() + value.size()) {
            fail("\"" + name + "\" is \"" + value + "\", not a number");
        }
        return v;
    }

    std::string_view text_;
    const std::map<std::string, std::string>& scope_;
    std::size_t at_ = 0;
    std::string error_;

public:
    // Whole results are written without a decimal point, so they can serve as counts or name
    // parts; the 1e15 limit keeps the cast within long long. Other results are narrowed to float
    // first, which hides the noise of double arithmetic: 0.1+0.2 comes out as 0.3.
    static std::string format(double v) {
        if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v));
        return {buffer, r.ptr};
    }
    // Tells {name}, whose text is inserted as it is, from an expression, which must come out as a
    // number. A leading digit makes it an expression.
    static bool isName(std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        }) && !std::isdigit(static_cast<unsigned char>(s.front()));
    }
    // Returns true on failure, and leaves `out` untouched then.
    bool failed(double& out) {
        try {
            out = evaluate();
            return false;
        } catch (const Failure&) {
            return true;
        }
    }
};

// What is visible at one point of the expansion: names bound by parameters and repeats, and the
// already expanded content for each slot. slotsUsed points to a map owned by expandUse, so copies
// of a scope made for repeats still mark the same record; it is null outside a prefab, where
// inPrefab guards it.
struct Scope {
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<ContentNode>> slots;
    std::map<std::string, bool>* slotsUsed = nullptr;
    bool inPrefab = false;
};

// Expands one document. files_ caches the raw elements of the files read so far, and stack_ lists
// the prefabs being expanded at the moment.
class Expander {
public:
    explicit Expander(std::filesystem::path root) : root_(std::move(root)) {}

    ContentNode document(std::string_view name) {
        const ContentNode& raw = file(std::string(name));
        if (raw.tag != "scene" && raw.tag != "object") {
            throw ContentError(*raw.file, raw.line, "a document holds <scene> or <object>, not <" + raw.tag + ">");
        }
        // The outermost scope is empty, so braces in a document can use names only inside a repeat
        // that binds them.
        Scope scope;
        ContentNode out = copyHead(raw, scope);
        out.children = expandChildren(raw.children, scope);
        if (raw.tag == "object") {
            // A lone object is wrapped in a node of its own, so the builder finds the root objects
            // among the children in both cases.
            std::vector<ContentNode> top{std::move(out)};
            ContentNode document;
            document.tag = "object-document";
            document.file = raw.file;
            document.line = raw.line;
            document.children = std::move(top);
            return document;
        }
        out.tag = "scene-document";
        return out;
    }

private:
    // A file that parses is read once. Callers keep the returned reference while expansion loads
    // further files; that works because std::map leaves its entries where they are when it grows.
    const ContentNode& file(const std::string& name) {
        if (const auto it = files_.find(name); it != files_.end()) return it->second;
        const std::filesystem::path path = root_ / (name + ".xml");
        auto label = std::make_shared<const std::string>(name + ".xml");
        std::ifstream in(path, std::ios::binary);
        if (!in) throw ContentError(*label, 0, "there is no such file under " + root_.string());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        pugi::xml_document doc;
        // The whitespace flag keeps blank text where it is the element's whole content and drops
        // the indentation between elements.
        const pugi::xml_parse_result result =
            doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        const Lines lines(text);
        if (!result)
            throw ContentError(*label, lines.lineOf(result.offset),
                               std::string("malformed XML: ") + result.description());
        const pugi::xml_node top = doc.document_element();
        return files_[name] = convert(top, label, lines);
    }

    [[noreturn]] static void fail(const ContentNode& at, const std::string& message) {
        throw ContentError(at.file ? *at.file : std::string("?"), at.line, message);
    }

    // Replaces each "{...}" once, without scanning the inserted text again. With n bound to 3,
    // "Item{n}" gives "Item3", "{n*2+1}" gives "7" and the doubled braces of "{{n}}" give "{n}". A
    // single "}" outside an expression stays as it is.
    std::string substitute(const std::string& text, const Scope& scope, const ContentNode& at) {
        if (text.find('{') == std::string::npos && text.find('}') == std::string::npos) return text;
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
                out += '{';
                ++i;
            } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
            } else if (c == '{') {
                const std::size_t end = text.find('}', i);
                if (end == std::string::npos) fail(at, "a \"}\" is missing in \"" + text + "\"");
                const std::string expression = text.substr(i + 1, end - i - 1);
                // A bare name may hold arbitrary text. With blanks around it, as in "{ n }", it
                // goes through Expression and must be a number.
                if (Expression::isName(expression)) {
                    const auto it = scope.values.find(expression);
                    if (it == scope.values.end()) {
                        std::vector<std::string> names;
                        for (const auto& [n, v] : scope.values) names.push_back(n);
                        fail(at, "nothing is called \"" + expression + "\" here; " + nearestName(expression, names));
                    }
                    out += it->second;
                } else {
                    Expression e(expression, scope.values);
                    double value = 0;
                    if (e.failed(value)) fail(at, "in {" + expression + "}: " + e.error());
                    out += Expression::format(value);
                }
                i = end;
            } else {
                out += c;
            }
        }
        return out;
    }

    // Copies all but the children. File and line stay those of the raw element, so later errors
    // point to where it was written.
    ContentNode copyHead(const ContentNode& raw, const Scope& scope) {
        ContentNode out;
        out.tag = raw.tag;
        out.file = raw.file;
        out.line = raw.line;
        out.text = substitute(raw.text, scope, raw);
        for (const auto& a : raw.attributes) out.attributes.push_back({a.name, substitute(a.value, scope, raw)});
        return out;
    }

    // One child can become none, one or many nodes. The use, repeat and slot elements are replaced
    // by what they produce and vanish from the result; ordinary elements are copied and their
    // children expanded in turn.
    std::vector<ContentNode> expandChildren(const std::vector<ContentNode>& children, const Scope& scope) {
        std::vector<ContentNode> out;
        for (const ContentNode& child : children) {
            if (child.tag == "use") {
                // A use inside another use may name the outer prefab's slot, unless its own prefab takes a
                // parameter of that name.
                const std::string* slot = child.attribute("slot");
                const bool placed = slot != nullptr && !prefabTakes(child, scope, "slot");
                for (ContentNode& n : expandUse(child, scope, placed)) {
                    // The outer expandUse sorts nodes by this attribute, so it is put back on each
                    // node, with the text as seen from here.
                    if (placed) n.attributes.push_back({"slot", substitute(*slot, scope, child)});
                    out.push_back(std::move(n));
                }
            } else if (child.tag == "repeat") {
                expandRepeat(child, scope, out);
            } else if (child.tag == "slot") {
                if (!scope.inPrefab) fail(child, "a <slot> belongs in a prefab");
                const std::string* name = child.attribute("name");
                const std::string key = name ? *name : "";
                (*scope.slotsUsed)[key] = true;
                const auto it = scope.slots.find(key);
                if (it != scope.slots.end()) {
                    // Copied rather than moved, since a prefab may place one slot several times,
                    // for example inside a repeat. The nodes were expanded where they were written
                    // and aren't expanded again.
                    for (const ContentNode& n : it->second) out.push_back(n);
                }
            } else if (child.tag == "param") {
                fail(child, "a <param> belongs at the top of a prefab");
            } else {
                ContentNode n = copyHead(child, scope);
                n.children = expandChildren(child.children, scope);
                out.push_back(std::move(n));
            }
        }
        return out;
    }

    // Expands the children once for each item and appends the results in order. With for="x" and
    // in="a b", "{x}" is "a" in the first pass and "b" in the second.
    void expandRepeat(const ContentNode& repeat, const Scope& scope, std::vector<ContentNode>& out) {
        const std::string* variable = repeat.attribute("for");
        if (variable == nullptr || !Expression::isName(*variable)) fail(repeat, "a <repeat> needs for=\"name\"");
        std::vector<std::string> items;
        if (const std::string* in = repeat.attribute("in")) {
            const std::string list = substitute(*in, scope, repeat);
            // A ";" as separator lets items hold blanks: "big door;gate" is two items. Empty items
            // between two ";" are kept, while repeated blanks count as one.
            const char separator = list.find(';') != std::string::npos ? ';' : ' ';
            std::stringstream stream(list);
            std::string item;
            while (std::getline(stream, item, separator)) {
                if (separator == ' ' && item.empty()) continue;
                items.push_back(item);
            }
        } else if (const std::string* count = repeat.attribute("count")) {
            // Substituted first, so the count may be computed; text such as "2.5" is refused, and
            // 0 produces nothing.
            const std::string n = substitute(*count, scope, repeat);
            int total = 0;
            const auto r = std::from_chars(n.data(), n.data() + n.size(), total);
            if (r.ec != std::errc() || r.ptr != n.data() + n.size() || total < 0)
                fail(repeat, "count is a whole number");
            for (int i = 0; i < total; ++i) items.push_back(std::to_string(i));
        } else {
            fail(repeat, "a <repeat> needs in=\"a b c\" or count=\"N\"");
        }
        const std::string* index = repeat.attribute("index");
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A copy per pass lets the new names shadow outer ones without changing them for the
            // siblings after the repeat.
            Scope inner = scope;
            inner.values[*variable] = items[i];
            if (index != nullptr) inner.values[*index] = std::to_string(i);
            for (ContentNode& n : expandChildren(repeat.children, inner)) out.push_back(std::move(n));
        }
    }

    /// The document name of the prefab that `use` places.
    std::string prefabName(const ContentNode& use, const Scope& outer) {
        const std::string* prefabAttribute = use.attribute("prefab");
        if (prefabAttribute == nullptr) fail(use, "a <use> needs prefab=\"name\"");
        // With or without the folder prefix the result is the same name, which the file cache and
        // the check for self-inclusion rely on.
        const std::string prefab = substitute(*prefabAttribute, outer, use);
        // Prefabs live under prefabs/, in folders of their own if they like ("ui/button").
        return prefab.starts_with("prefabs/") ? prefab : "prefabs/" + prefab;
    }

    /// Whether the prefab that `use` places declares the parameter `param`.
    bool prefabTakes(const ContentNode& use, const Scope& outer, const std::string& param) {
        const std::string name = prefabName(use, outer);
        const ContentNode* raw = nullptr;
        try {
            raw = &file(name);
        } catch (const ContentError&) {
            return false;  // expandUse reports the unreadable prefab
        }
        for (const ContentNode& p : raw->children) {
            const std::string* n = p.tag == "param" ? p.attribute("name") : nullptr;
            if (n != nullptr && *n == param) return true;
        }
        return false;
    }

    /// Expands a use; with `placed`, its "slot" attribute names where the outer prefab puts it, not a parameter.
    std::vector<ContentNode> expandUse(const ContentNode& use, const Scope& outer, bool placed = false) {
        const std::string name = prefabName(use, outer);
        const std::string prefab = name.substr(std::string("prefabs/").size());
        // Without this test a prefab that reaches itself, directly or through another, would
        // recurse without end.
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
            std::string chain;
            for (const std::string& s : stack_) chain += s + " > ";
            fail(use, "the prefab " + prefab + " includes itself: " + chain + name);
        }
        const ContentNode* raw = nullptr;
        try {
            raw = &file(name);
        } catch (const ContentError& e) {
            fail(use, std::string("the prefab ") + prefab + " cannot be read: " + e.what());
        }
        if (raw->tag != "prefab") fail(*raw, "a prefab's document holds <prefab>, not <" + raw->tag + ">");

        // Starts empty: a prefab sees its own parameters, and none of the names around the use.
        Scope inner;
        inner.inPrefab = true;
        std::vector<std::string> names;
        for (const ContentNode& p : raw->children) {
            if (p.tag != "param") continue;
            const std::string* n = p.attribute("name");
            if (n == nullptr) fail(p, "a <param> needs a name");
            names.push_back(*n);
            // Stored raw for now; the defaults are substituted once the given values are in.
            if (const std::string* d = p.attribute("default")) inner.values[*n] = *d;
        }
        std::vector<std::string> given;
        for (const auto& a : use.attributes) {
            if (a.name == "prefab" || (placed && a.name == "slot")) continue;
            if (std::find(names.begin(), names.end(), a.name) == names.end()) {
                fail(use,
                     "the prefab " + prefab + " has no parameter \"" + a.name + "\"; " + nearestName(a.name, names));
            }
            // Given values belong to the place of the use, so the outer scope applies.
            inner.values[a.name] = substitute(a.value, outer, use);
            given.push_back(a.name);
        }
        // A default may be written in terms of the parameters before it ("{name}Item"), as the use gives them.
        for (const ContentNode& p : raw->children) {
            const std::string* n = p.tag == "param" ? p.attribute("name") : nullptr;
            if (n == nullptr || p.attribute("default") == nullptr) continue;
            // A given value was already substituted; a second pass would treat braces in it as
            // expressions.
            if (std::find(given.begin(), given.end(), *n) != given.end()) continue;
            inner.values[*n] = substitute(inner.values[*n], inner, p);
        }
        for (const std::string& n : names) {
            if (!inner.values.contains(n)) fail(use, "the prefab " + prefab + " needs " + n + "=\"...\"");
        }
        // The body of <use> is expanded where it is written, then placed in the prefab's slots.
        for (ContentNode& n : expandChildren(use.children, outer)) {
            std::string slot;
            const auto it =
                std::find_if(n.attributes.begin(), n.attributes.end(), [](const auto& a) { return a.name == "slot"; });
            if (it != n.attributes.end()) {
                slot = it->value;
                // The attribute has done its work, and the object builder would reject it on an
                // object as unknown.
                n.attributes.erase(it);
            }
            inner.slots[slot].push_back(std::move(n));
        }
        std::map<std::string, bool> used;
        inner.slotsUsed = &used;

        std::vector<ContentNode> body;
        for (const ContentNode& c : raw->children) {
            // expandChildren treats a param as an error, so they are left out here.
            if (c.tag != "param") body.push_back(c);
        }
        // The name is pushed after the body of the use was expanded, so a prefab may be placed
        // inside another use of itself but not within its own document.
        stack_.push_back(name);
        std::vector<ContentNode> out = expandChildren(body, inner);
        stack_.pop_back();
        for (const auto& [slot, nodes] : inner.slots) {
            // Content for a slot that the prefab didn't reach is an error, as it would be lost
            // silently otherwise. `nodes` has at least one entry, because slots gain keys only by
            // push_back.
            if (!used.contains(slot)) {
                fail(nodes.front(), slot.empty() ? "the prefab " + prefab + " has no <slot/> for what <use> holds"
                                                 : "the prefab " + prefab + " has no slot \"" + slot + "\"");
            }
        }
        return out;
    }

    std::filesystem::path root_;
    std::map<std::string, ContentNode> files_;
    std::vector<std::string> stack_;
};

}  // namespace

// Parses text without expanding it: braces, uses and repeats stay as written. `label` must not be
// null, as errors read it.
ContentNode readXml(const std::string& text, const std::shared_ptr<const std::string>& label) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    const Lines lines(text);
    if (!result)
        throw ContentError(*label, lines.lineOf(result.offset), std::string("malformed XML: ") + result.description());
    return convert(doc.document_element(), label, lines);
}

// A fresh Expander for each call means that files are read from disk again next time.
ContentNode expandDocument(const std::filesystem::path& root, std::string_view name) {
    Expander expander(root);
    return expander.document(name);
}

}  // namespace lk
