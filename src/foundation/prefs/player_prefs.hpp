#pragma once

#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"

namespace lk {

/// One entry of the key registry: a key written through `PlayerPrefs` and the type of its value.
struct PrefsPodatak {
    std::string key;
    int tip = 0;  ///< 1 float, 2 integer, 3 text.

    static void describe(Record<PrefsPodatak>& record);
};

/// The one way the game keeps values between runs: the engine's preference store, plus a registry of every key ever
/// written, kept in the store itself as "LISTA0", "LISTA1", ... each holding key + "###" + type. Save snapshots walk
/// the registry to copy the player's data. Every member is class-wide.
class PlayerPrefs {
public:
    static constexpr int kFloat = 1;
    static constexpr int kInteger = 2;
    static constexpr int kText = 3;

    /// The registry in memory, in order of first registration (after a load: in stored order).
    static inline ClassWide<std::vector<PrefsPodatak>> listaItemaPrefs;

    /// Register the key (unless it is listed already, with any type), then write the value.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    /// The stored value, or 0, 0.0 or "" (or the given default) when the key is absent or holds another type.
    static int GetInt(const std::string& key, int value = 0);
    static float GetFloat(const std::string& key, float value = 0.0F);
    static std::string GetString(const std::string& key, const std::string& value = "");

    /// Whether the store holds the key; the registry is not consulted.
    static bool HasKey(const std::string& key);
    /// Removes the key from the store; its registry entry stays.
    static void DeleteKey(const std::string& key);
    /// Removes every registered key and its registry text, then empties the registry. Unregistered keys stay.
    static void DeleteAll();
    /// Writes what is pending to disk now.
    static void Save();
    /// Replaces the registry in memory with the stored one.
    static void UcitajListu();
    /// Writes the registry in memory to the store.
    static void SacuvajCeluListu();
    static bool ProveriKljuc(const std::string& kljuc);
    /// Walks the registry; it has no effect.
    static void StampajListu();

private:
    /// Whether the stored registry has been read in this run, so that a first registration can extend it.
    static inline ClassWide<bool> loaded;
    static void registerKey(const std::string& key, int type);
};

}  // namespace lk
