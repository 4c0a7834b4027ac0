/*
 * Finds an animation's XML file by name under the assets root and parses it into content nodes,
 * with errors that suggest the closest existing name.
 */
#include "engine/animation/animation_document.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/errors.hpp"
#include "engine/loader/library.hpp"

namespace lk {
namespace {

// Used only to word the error for a missing animation. Names keep their subfolder with forward
// slashes, as in "props/door", and are sorted because directory order is unspecified. A folder
// that cannot be opened gives an empty list.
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
    // A leading slash must be refused because joining an absolute path would discard the folder in
    // front of it, and ".." could climb out of it. The test is on the bare text, so "a..b" is
    // refused too.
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
    return readXml(buffer.str(), label);
}

}  // namespace lk
