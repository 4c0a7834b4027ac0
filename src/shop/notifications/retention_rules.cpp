#include "shop/notifications/retention_rules.hpp"

#include <pugixml.hpp>

namespace lk::retention {
namespace {

constexpr float kMotivationalShare = 1.2F;  ///< Of the level's average time.
constexpr int kMotivationalGifts = 1;       ///< The counter at which no more gifts are given.
constexpr int kMotivationalProgress = 20;   ///< Players at this "progress" or beyond get no motivational notice.
constexpr int kOlderPlayerProgress = 10;    ///< From this "progress" on, one gift uses up both.
constexpr int kPraiseLevels = 10;           ///< Levels solved in a run before praise is due.
constexpr float kPraiseMargin = 1.0F;       ///< Seconds under the sum of averages.

/// Every piece of text below an element, as one text.
void collectText(const pugi::xml_node& node, std::string& into) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            into += child.value();
        } else if (child.type() == pugi::node_element) {
            collectText(child, into);
        }
    }
}

}  // namespace

bool countsForRun(int n, int pocetniNivo, int zadjniPredjeni) { return n >= pocetniNivo && n > zadjniPredjeni; }

bool motivationalDue(float timePass, int averageTime, bool levelScreenShown, int motivaciona, int progress) {
    return timePass > kMotivationalShare * static_cast<float>(averageTime) && levelScreenShown &&
           motivaciona <= kMotivationalGifts && progress < kMotivationalProgress;
}

bool praiseDue(int pocetniNivo, int zadjniPredjeni, float ukupnoVremePredjenih, float ukupnoProsecnoVreme) {
    const int solved = zadjniPredjeni - pocetniNivo + 1;
    return ukupnoVremePredjenih > 0.0F && ukupnoVremePredjenih < ukupnoProsecnoVreme - kPraiseMargin &&
           solved >= kPraiseLevels;
}

MotivationalGift motivationalGift(int motivaciona, int progress, int skipsLeft) {
    MotivationalGift gift;
    gift.motivaciona = motivaciona;
    if (motivaciona > kMotivationalGifts) return gift;
    gift.possible = true;
    gift.motivaciona = motivaciona + (progress >= kOlderPlayerProgress ? 2 : 1);
    gift.grantSkip = skipsLeft == 0;
    gift.pointAtSkip = !gift.grantSkip;
    return gift;
}

std::optional<std::string> notificationText(std::string_view documentText, int id, std::string_view language) {
    pugi::xml_document document;
    if (!document.load_buffer(documentText.data(), documentText.size())) return std::nullopt;
    const std::string idName = "id_" + std::to_string(id);
    const std::string languageName(language);
    // Walked element by element rather than by a query built from the stored language, which could change it.
    std::optional<std::string> found;
    document.find_node([&](const pugi::xml_node& node) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "notification_text") return false;
        const pugi::xml_node text = node.child(idName.c_str()).child(languageName.c_str());
        if (!text) return false;
        std::string inner;
        collectText(text, inner);
        found = std::move(inner);
        return true;
    });
    return found;
}

}  // namespace lk::retention
