#pragma once

#include <string>
#include <vector>

namespace lk {

class Label;

/// A text that code puts into a label from the language documents, as it would show in the current language.
struct WrittenText {
    Label* label = nullptr;
    std::string text;
};

/// A component that writes texts of the language documents into labels of its own, rather than leaving them to a
/// `LocalizedText`. It lists every text it may write there, so that the check of the texts' fit covers them too.
class WritesTexts {
public:
    virtual ~WritesTexts() = default;
    virtual std::vector<WrittenText> writtenTexts() = 0;
};

}  // namespace lk
