/*
 * Finds texts too large for their boxes by putting each one into its real label, asking the label
 * for its layout and then restoring the earlier text. The first pass takes the labels that a
 * LocalizedText fills from a tag, the second the texts that WritesTexts components list. Both need
 * the language service: without it the result is empty, which then says nothing about whether the
 * texts fit.
 */
#include "foundation/texts/text_fit.hpp"

#include <fmt/format.h>

#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/texts/localization.hpp"
#include "foundation/texts/written_texts.hpp"

namespace lk {

std::vector<std::string> overflowingTexts(Object& root) {
    std::vector<std::string> problems;
    const LanguageControllerNew* service = LanguageControllerNew::instance.get().get();
    if (service == nullptr) return problems;
    for (LocalizedText* localised : root.getAllInChildren<LocalizedText>(true)) {
        Label* label = localised->object().get<Label>();
        // Only a component with a label on the same object, a tag and the LOCALIZE_UI_TEXT binding
        // has a text that can be looked up by tag here.
        if (label == nullptr || localised->xmlTag.empty() || localised->bindWith != BindWith::LOCALIZE_UI_TEXT) {
            continue;
        }
        // Localising runs the replacement, the change of case and the right-to-left fix that the label would show.
        const std::string shown = label->text;
        // The component's two texts are kept along with the label's, so that the trial run of
        // Localize leaves no trace in them.
        const std::string looked = localised->originalText;
        const std::string produced = localised->finalText;
        localised->Localize(service->ReturnInnerText(localised->xmlTag));
        // Held by reference, so its figures go into the message before the label gets its old text
        // back.
        const text::TextLayout& laid = label->layout();
        if (!laid.fits) {
            const RectTransform* rect = localised->object().get<RectTransform>();
            // The third and fourth values of the rectangle are its width and height. A label
            // without a RectTransform is reported with a box of 0 by 0.
            const glm::vec4 box = rect != nullptr ? rect->rect() : glm::vec4(0.0F);
            problems.push_back(fmt::format("{}: \"{}\" needs {:.0f} by {:.0f} in a box of {:.0f} by {:.0f}",
                                           localised->object().path(), localised->xmlTag, laid.width, laid.height,
                                           box.z, box.w));
        }
        label->text = shown;
        localised->originalText = looked;
        localised->finalText = produced;
    }
    // What code writes into labels of its own.
    root.visit(
        [&problems](Object& o) {
            for (const auto& component : o.components()) {
                // WritesTexts is not derived from Component, so the cast asks each component
                // whether it implements that interface as well.
                auto* writer = dynamic_cast<WritesTexts*>(component.get());
                if (writer == nullptr) continue;
                for (const WrittenText& written : writer->writtenTexts()) {
                    // Writers must name a label in every entry they list, as it is dereferenced at
                    // once.
                    Label& label = *written.label;
                    const std::string shown = label.text;
                    label.setText(written.text);
                    const text::TextLayout& laid = label.layout();
                    if (!laid.fits) {
                        const RectTransform* rect = label.object().get<RectTransform>();
                        const glm::vec4 box = rect != nullptr ? rect->rect() : glm::vec4(0.0F);
                        // There is no tag to report here, so the line quotes the first 60 bytes of
                        // the text and names the component that writes it.
                        problems.push_back(
                            fmt::format("{}: \"{}\" (from {}) needs {:.0f} by {:.0f} in a box of {:.0f} by {:.0f}",
                                        label.object().path(), written.text.substr(0, 60), component->describePath(),
                                        laid.width, laid.height, box.z, box.w));
                    }
                    // Restored after each entry, so several texts listed for one label are tried
                    // one by one and the label ends as it began.
                    label.setText(shown);
                }
            }
        },
        true);
    return problems;
}

}  // namespace lk
