#include "engine/animation/animation_document.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/errors.hpp"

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

ContentNode convert(const pugi::xml_node& node, const std::shared_ptr<const std::string>& file, const Lines& lines) {
    ContentNode out;
    out.tag = node.name();
    out.file = file;
    out.line = lines.lineOf(node.offset_debug());
    for (const pugi::xml_attribute& a : node.attributes()) out.attributes.push_back({a.name(), a.value()});
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) out.children.push_back(convert(child, file, lines));
    }
    return out;
}

std::vector<std::string> documentsIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".xml") continue;
        std::filesystem::path relative = std::filesystem::relative(it->path(), folder);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

ContentNode readAnimationDocument(const std::filesystem::path& root, std::string_view name) {
    auto label = std::make_shared<const std::string>("animations/" + std::string(name) + ".xml");
    const std::filesystem::path folder = root / "animations";
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') {
        throw ContentError(*label, 0, "\"" + std::string(name) + "\" is not the name of an animation");
    }
    std::ifstream in(folder / (std::string(name) + ".xml"), std::ios::binary);
    if (!in) {
        throw ContentError(
            *label, 0,
            "there is no animation \"" + std::string(name) + "\"; " + nearestName(name, documentsIn(folder)));
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    const Lines lines(text);
    if (!result) {
        throw ContentError(*label, lines.lineOf(result.offset), std::string("malformed XML: ") + result.description());
    }
    return convert(doc.document_element(), label, lines);
}

}  // namespace lk
