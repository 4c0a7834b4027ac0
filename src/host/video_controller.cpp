#include "host/video_controller.hpp"

#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(VideoController);

void VideoController::describe(Schema<VideoController>& /*schema*/) {}

void VideoController::whenCreated() {
    videoController = Ref<VideoController>(this);
    if (object().parent() == nullptr) engine().keep(object());
}

}  // namespace lk
