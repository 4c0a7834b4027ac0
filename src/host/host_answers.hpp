#pragma once

#include <string>

namespace lk {

/// Hands one answer of the host to the game, on the main thread: the operation is called with the text on every
/// component of the first active object of that name. An object that is missing, or an operation that it lacks, takes
/// nothing, as on the phone.
void deliverHostAnswer(const std::string& object, const std::string& operation, const std::string& text);

}  // namespace lk
