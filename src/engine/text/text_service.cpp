/*
 * Holds the one text service of the process, built at first request; the typesetter and the atlas
 * take the member `fonts_`, since the parameter is already moved from.
 */
#include "engine/text/text_service.hpp"

namespace lk::text {

TextService::TextService(std::shared_ptr<const FontLibrary> fonts)
    : fonts_(std::move(fonts)), typesetter_(fonts_), atlas_(fonts_) {}

TextService& TextService::shared() {
    static std::unique_ptr<TextService> service;
    if (!service) service = std::make_unique<TextService>(std::make_shared<const FontLibrary>());
    return *service;
}

}  // namespace lk::text
