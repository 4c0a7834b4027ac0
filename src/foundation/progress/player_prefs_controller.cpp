#include "foundation/progress/player_prefs_controller.hpp"

#include "engine/reflect/schema.hpp"

namespace lk {

LK_COMPONENT(PlayerPrefsController);

void PlayerPrefsController::describe(Schema<PlayerPrefsController>& /*schema*/) {}

}  // namespace lk
