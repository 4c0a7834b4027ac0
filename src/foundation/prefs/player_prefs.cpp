#include "foundation/prefs/player_prefs.hpp"

#include <charconv>

#include "engine/scene/engine.hpp"
#include "engine/storage/preference_store.hpp"

namespace lk {
namespace {

PreferenceStore& store() {
    PreferenceStore* s = Engine::current().preferences();
    if (s == nullptr) throw std::logic_error("the game has no preference store");
    return *s;
}

std::string registryKey(std::size_t position) { return "LISTA" + std::to_string(position); }

std::string registryText(const PrefsPodatak& entry) { return entry.key + "###" + std::to_string(entry.tip); }

}  // namespace

void PrefsPodatak::describe(Record<PrefsPodatak>& record) {
    record.field("key", &PrefsPodatak::key).field("tip", &PrefsPodatak::tip);
}

void PlayerPrefs::registerKey(const std::string& key, int type) {
    if (ProveriKljuc(key)) return;
    // A key registered before the stored registry was read would be dropped by that read, so read it first; and the
    // new entry is stored at once, so that a killed game does not lose the key from later snapshots.
    if (!loaded) UcitajListu();
    if (ProveriKljuc(key)) return;
    auto& list = listaItemaPrefs.get();
    list.push_back(PrefsPodatak{key, type});
    store().setText(registryKey(list.size() - 1), registryText(list.back()));
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    registerKey(key, kInteger);
    store().setInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    registerKey(key, kFloat);
    store().setFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    registerKey(key, kText);
    store().setText(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int value) { return store().getInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float value) { return store().getFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& value) {
    return store().getText(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) { return store().hasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { store().deleteKey(key); }

void PlayerPrefs::DeleteAll() {
    auto& list = listaItemaPrefs.get();
    for (std::size_t i = 0; i < list.size(); ++i) {
        store().deleteKey(list[i].key);
        store().deleteKey(registryKey(i));
    }
    list.clear();
    loaded = true;  // The registry is now known to be empty.
}

void PlayerPrefs::Save() { store().commit(); }

void PlayerPrefs::UcitajListu() {
    auto& list = listaItemaPrefs.get();
    list.clear();
    loaded = true;
    for (std::size_t i = 0;; ++i) {
        const std::string k = registryKey(i);
        if (!store().hasKey(k)) break;
        const std::string text = store().getText(k);
        // An entry without "###" keeps the whole text as its key; a type that is not a number reads 0.
        const auto split = text.find("###");
        PrefsPodatak entry;
        entry.key = text.substr(0, split);
        if (split != std::string::npos) {
            const std::string type = text.substr(split + 3, text.find("###", split + 3) - split - 3);
            std::from_chars(type.data(), type.data() + type.size(), entry.tip);
        }
        list.push_back(std::move(entry));
    }
}

void PlayerPrefs::SacuvajCeluListu() {
    const auto& list = listaItemaPrefs.get();
    for (std::size_t i = 0; i < list.size(); ++i) store().setText(registryKey(i), registryText(list[i]));
}

bool PlayerPrefs::ProveriKljuc(const std::string& kljuc) {
    for (const PrefsPodatak& p : listaItemaPrefs.get()) {
        if (p.key == kljuc) return true;
    }
    return false;
}

void PlayerPrefs::StampajListu() {
    for (const PrefsPodatak& p : listaItemaPrefs.get()) (void)p;
}

}  // namespace lk
