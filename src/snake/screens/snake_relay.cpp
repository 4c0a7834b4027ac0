/*
 * Passes the snake's requests to the host as a method name with one text, and turns the host's
 * answer about videos into a message that opens the next screen.
 */
#include "snake/screens/snake_relay.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "host/host_calls.hpp"
#include "snake/board/snake_game.hpp"

namespace lk {

LK_COMPONENT(KomunikacijaZmija);

void KomunikacijaZmija::describe(Schema<KomunikacijaZmija>& schema) {
    using Self = KomunikacijaZmija;
    // The video check is registered under one name in two forms, without an argument and with a
    // text, and both end in the same request.
    schema.operation("PozoviEclipse", &Self::PozoviEclipse)
        .operation("ProveriVideoReklame", &Self::ProveriVideoReklame)
        .operation("ProveriVideoReklame", &Self::ProveriVideoReklameFor)
        .operation("ProverioReklame", &Self::ProverioReklame)
        .operation("Vibriraj", &Self::Vibriraj)
        .operation("VibrirajGameOver", &Self::VibrirajGameOver)
        .operation("OnemoguciResume", &Self::OnemoguciResume)
        .operation("Reklame", &Self::Reklame);
}

void KomunikacijaZmija::PozoviEclipse(std::string method, std::string argument) {
    HostCalls::call(method, {HostArgument(std::move(argument))});
}

void KomunikacijaZmija::ProveriVideoReklame() { PozoviEclipse("ProveraVideoReklama", "aaaa"); }

void KomunikacijaZmija::ProverioReklame(std::string answer) {
    // The match is exact, so an empty answer or "Ima" also leads to the game-over screen.
    messageTo("KontrolaProtokaKrozEkraneZmija", answer == "ima" ? "UpaliReviveEkran" : "UpaliKrajEkran");
}

}  // namespace lk
