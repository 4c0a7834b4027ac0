#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "playtest/script.hpp"

namespace lk::playtest {

/// How `playtest room` plays a room.
enum class RoomMode {
    Plain,    ///< The solution, once.
    Restart,  ///< Part of the solution, a restart, the solution; then in again through level select, and again.
    Hints,    ///< Only what the hints show, with the room's hints script where a hint needs more.
};

/// What every room of one run shares.
struct RoomRunSetup {
    GameOptions game;                 ///< Assets, size and seed; each room has a data folder of its own.
    std::string language;             ///< A language code, stored before the game starts; empty: the device's.
    std::filesystem::path solutions;  ///< Holds ID.play, and where needed ID.hints.play and ID.again.play.
    std::filesystem::path shots;      ///< Where the pictures go; empty: none.
    std::filesystem::path dataDir;    ///< The data folder; empty: a fresh temporary one for each room.
    RoomMode mode = RoomMode::Plain;
    std::string size;  ///< As given, for the line that repeats a run.
};

/// How one room's run ended.
struct RoomOutcome {
    bool passed = false;
    std::string message;  ///< What failed, where, what was found and how to repeat it; or what passed.
};

/// The level IDs in the order that the game stores for a new player, read from a first start of the game itself.
std::vector<int> newPlayerOrder(const RoomRunSetup& setup);

/// The room shown under "/Rooms", if any.
Object* currentRoom(Engine& engine);

/// Lets scripts ask "room ID" (the room is in place) and "playing ID" (and it is being played, with no dialog over
/// it).
void addRoomConditions();

/// Stores a returning player who has solved the first `index` rooms of `order`, with full points, so that the
/// room at `index` is the next to play. Call it once the game's data folder is set and before the game starts.
void prepareReturningPlayer(const std::vector<int>& order, int index);

/// Plays room `id` in the setup's mode, as a returning player for whom it is the next room to play.
RoomOutcome playRoom(int id, const std::vector<int>& order, const RoomRunSetup& setup);

/// The IDs of the rooms in an assets folder, in increasing order.
std::vector<int> roomsIn(const std::filesystem::path& assets);

/// How many steps of a solution `--restart` plays before it restarts: about half, never the last one, and never
/// while a finger is held down.
std::size_t restartCut(const std::vector<Step>& steps);

}  // namespace lk::playtest
