/*
 * Builds the sequence of level IDs a player goes through and answers lookups between a level ID
 * and its position in it. The first component created registers itself and reads the stored IDs
 * into `raspored`; `FixLevels` must then run before the lookups are useful, because they read
 * `finalList`, which starts empty. `FixLevels` goes through `CreateList`, which keeps the played
 * part, refills the rest and stores the result, and then may move two levels in memory. Test mode
 * skips that rebuilding and uses a fixed order. Preferences carry the IDs and the flags that steer
 * the next build.
 */
#include "foundation/order/level_order.hpp"

#include <algorithm>
#include <numeric>

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "host/host_calls.hpp"

namespace lk {

LK_COMPONENT(RasporedNivoa);

namespace {

constexpr int kFirstRelease = 100;    ///< Levels 0 to 99 came first.
constexpr int kFixBefore = 12;        ///< The early-level fix holds while progress is below this.
constexpr int kFixMovedTo = 130;      ///< Where the fix moves the two early new levels.
constexpr float kReturnDelay = 3.0F;  ///< Seconds before the main scene loads again after a reset.
constexpr int kMainScene = 1;         ///< Build index of the main scene.
constexpr int kUnlockedLevels = 140;  ///< The test hook's constants are used as they stand.
constexpr int kUnlockedLastIndex = 139;
constexpr int kSkipped = -2;  ///< Points of a level counted as skipped.

/// The order of the first-release levels: every order index holds its own ID except these.
std::vector<int> firstReleaseOrder() {
    // The exceptions below are a permutation: 5, 55, 37 and 25 form a cycle and the other ten are
    // swaps such as 13 with 70. Each ID from 0 to 99 thus appears once, which `CreateList` needs
    // to fill in every unplayed old level.
    std::vector<int> order(kFirstRelease);
    std::iota(order.begin(), order.end(), 0);
    const std::pair<int, int> moved[] = {{5, 55},  {13, 70}, {15, 40}, {25, 5},  {26, 47}, {29, 86}, {37, 25},
                                         {40, 15}, {43, 60}, {47, 26}, {55, 37}, {60, 43}, {70, 13}, {86, 29}};
    for (const auto& [index, id] : moved) order[static_cast<std::size_t>(index)] = id;
    return order;
}

// The size of this list sets how many new levels there are, and an entry's position sets its level
// ID. Inserting in the middle would give every later level a different place, so additions belong
// at the end.
const std::vector<int> kPlaces = {12, 16, 17,  23,  28,  31,  36,  43,  47,  52,  57,  62, 70,  76,
                                  81, 88, 92,  100, 105, 112, 119, 124, 126, 136, 137, 67, 135, 102,
                                  84, 56, 131, 15,  51,  82,  138, 99,  116, 66,  41,  27};

const std::vector<int> kTestOrder = {
    0,   1,   2,   3,   108, 122, 124, 102, 105, 113, 116, 111, 120, 100, 103, 114, 123, 109, 106, 118,
    112, 119, 104, 101, 115, 107, 117, 110, 121, 86,  70,  31,  32,  33,  34,  35,  36,  25,  38,  39,
    15,  41,  42,  60,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,
    43,  61,  62,  63,  64,  65,  66,  67,  68,  69,  13,  71,  72,  73,  74,  75,  76,  77,  78,  79,
    80,  81,  82,  83,  84,  85,  29,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99};

RasporedNivoa::OneLevel levelOf(int id, int place = 0) { return {"Level " + std::to_string(id), id, place}; }

bool holds(const std::vector<RasporedNivoa::OneLevel>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& l) { return l.index == id; });
}

/// Moves the entry at `from` to `to`, or to the end when the order is shorter.
void moveEntry(std::vector<RasporedNivoa::OneLevel>& list, std::size_t from, std::size_t to) {
    if (from >= list.size()) return;
    // A copy, because the erase shifts the following entries into this slot. The target position
    // therefore counts in the list without the entry.
    const RasporedNivoa::OneLevel entry = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(to, list.size())), entry);
}

}  // namespace

void RasporedNivoa::OneLevel::describe(Record<OneLevel>& record) {
    record.field("name", &OneLevel::name).field("index", &OneLevel::index).field("place", &OneLevel::place);
}

RasporedNivoa::RasporedNivoa()
    : oldLevelsOrder(firstReleaseOrder()), placesForNewLevels(kPlaces), TestOldLevelsOrder(kTestOrder) {}

void RasporedNivoa::describe(Schema<RasporedNivoa>& schema) {
    schema.field("testOld", &RasporedNivoa::testOld);
    schema.operation("FixLevels", &RasporedNivoa::FixLevels)
        .operation("UnlockAll", &RasporedNivoa::UnlockAll)
        .operation("ReturnToMainScene", &RasporedNivoa::ReturnToMainScene)
        .operation("SetTestMode", &RasporedNivoa::SetTestMode)
        .operation("TestOldUsers", &RasporedNivoa::TestOldUsers)
        .operation("Delay", &RasporedNivoa::Delay);
}

void RasporedNivoa::whenCreated() {
    if (instance.get()) return;  // The first order stays; this one leaves with its scene.
    instance = Ref<RasporedNivoa>(*this);
    registered_ = true;
    // Must come before `readStoredOrder`: in test mode it stores the test order and sets
    // "novi_korisnik", so the read below picks that order up.
    TestOldUsers();
    ukupnoNivoa = sviNivoi = kFirstRelease + static_cast<int>(placesForNewLevels.size());
    Engine::current().keep(object().root());
    readStoredOrder();
}

void RasporedNivoa::readStoredOrder() {
    if (PlayerPrefs::HasKey("novi_korisnik")) {
        raspored = StoredValues::getIntArray("novi_raspored_nivoa");
    } else {
        // With nothing stored, the IDs simply run from 0 to 99, without the exceptions of
        // `firstReleaseOrder`.
        raspored.resize(kFirstRelease);
        std::iota(raspored.begin(), raspored.end(), 0);
    }
}

void RasporedNivoa::FixLevels() {
    if (testOld) {
        PlayerPrefsController::lastVersion = false;
        finalList.clear();
        for (const int id : raspored) finalList.push_back(levelOf(id));
        PlayerPrefs::DeleteKey(PlayerPrefsController::lastVersion_key.get());
    } else {
        // The order in memory may predate a restored snapshot, so it is read from the store again.
        readStoredOrder();
        // Replaces whatever was just read. `CreateList` sets "novih_25" when it saves, so the next
        // build keeps the stored order instead.
        if (PlayerPrefsController::lastVersion.get() && !PlayerPrefs::HasKey("novih_25")) raspored = oldLevelsOrder;
        finalList.clear();
        CreateList();
    }
    // Runs after `CreateList` has stored `raspored`, so the moves exist in `finalList` alone and
    // are made again on each build while progress is low enough.
    FixFor_v_3_5_6();
    rasporedUcitan = true;
}

void RasporedNivoa::CreateList() {
    const int progress = PlayerPrefs::GetInt("progress");
    // The bound is inclusive: the level at the progress position keeps its place too, so progress
    // 0 preserves one entry.
    for (int i = 0; i <= progress && i < static_cast<int>(raspored.size()); ++i) {
        finalList.push_back(levelOf(raspored[static_cast<std::size_t>(i)]));
    }
    // Old levels not yet met follow in first-release order. If the played part is 0 to 20 in plain
    // sequence, the next ones are 55, 70 and 40, then 21.
    for (const int id : oldLevelsOrder) {
        if (!holds(finalList, id)) finalList.push_back(levelOf(id));
    }
    newLevels.clear();
    for (std::size_t i = 0; i < placesForNewLevels.size(); ++i) {
        newLevels.push_back(levelOf(kFirstRelease + static_cast<int>(i), placesForNewLevels[i]));
    }
    std::stable_sort(newLevels.begin(), newLevels.end(),
                     [](const OneLevel& a, const OneLevel& b) { return a.place < b.place; });
    // A new level whose place the player has passed is left out; each one left out pulls the later places forward.
    int passed = 0;
    for (const OneLevel& level : newLevels) {
        // Already in the played part, so it keeps its position and does not count as left out.
        if (holds(finalList, level.index)) continue;
        // The test amounts to `progress < place - passed`, so an insertion lands after the
        // player's position and never shifts played levels. With progress 20 and only old levels
        // played, places 12, 15, 16, 17 and 23 are left out (for 23, 20 + 4 is not below 23);
        // place 27 then passes, as 25 < 27, and goes in at 27 - 5 = 22.
        if (progress + passed < level.place) {
            const auto at =
                static_cast<std::size_t>(std::min<int>(level.place - passed, static_cast<int>(finalList.size())));
            finalList.insert(finalList.begin() + static_cast<std::ptrdiff_t>(at), level);
        } else {
            ++passed;
        }
    }
    // The real length, which falls below 140 when levels were left out: 135 in the case of five.
    ukupnoNivoa = static_cast<int>(finalList.size());
    raspored.clear();
    for (const OneLevel& l : finalList) raspored.push_back(l.index);
    UsnimiPrefNiz();
}

bool RasporedNivoa::CheckFixFor_v_3_5_6() {
    // The key's presence separates a remembered "no" from a question never asked. A missing answer
    // is stored as 0 as well, so the host is not asked again.
    if (PlayerPrefs::HasKey("fix_v_3_5_6")) return PlayerPrefs::GetInt("fix_v_3_5_6") == 1;
    // No answer counts as no fix.
    const bool applies = HostCalls::askBool("CheckFixForRasporedNivoa_v_3_5_6").value_or(false);
    PlayerPrefs::SetInt("fix_v_3_5_6", applies ? 1 : 0);
    return applies;
}

void RasporedNivoa::FixFor_v_3_5_6() {
    if (!CheckFixFor_v_3_5_6() || PlayerPrefs::GetInt("progress") >= kFixBefore) return;
    moveEntry(finalList, kFixBefore, kFixMovedTo);
    // The first move has pulled later entries down by one, so index 16 now holds what was at 17.
    // In a full order of 140 this moves levels 100 and 102, which end at 129 and 130.
    moveEntry(finalList, kFixBefore + 4, kFixMovedTo);
}

int RasporedNivoa::UzmiIndexPoID(int id) const {
    for (std::size_t i = 0; i < finalList.size(); ++i) {
        if (finalList[i].index == id) return static_cast<int>(i);
    }
    // The same result as for the first level, so callers cannot tell an unknown ID from it:
    // `UzmiSledeci` then gives the second level and `GetPreviousOne` the last.
    return 0;
}

int RasporedNivoa::UzmiIDPoIndexu(int index) const {
    // Both bounds matter: the test order has 100 entries while `ukupnoNivoa` can still be 140, and
    // before `FixLevels` the list is empty.
    if (index < 0 || index >= ukupnoNivoa || index >= static_cast<int>(finalList.size())) {
        // The host bridge reports "RasporedNivoa.UzmiIDPoIndexu:" and the error's text to analytics here.
        logError("Game_flow", "RasporedNivoa.UzmiIDPoIndexu: index {} is outside the order of {} levels", index,
                 finalList.size());
        return finalList.empty() ? 0 : finalList.front().index;
    }
    return finalList[static_cast<std::size_t>(index)].index;
}

int RasporedNivoa::UzmiSledeci(int currentID) const {
    if (finalList.empty()) return 0;
    const auto next = static_cast<std::size_t>(UzmiIndexPoID(currentID) + 1);
    return finalList[next < finalList.size() ? next : 0].index;
}

int RasporedNivoa::GetPreviousOne(int currentID) const {
    if (finalList.empty()) return 0;
    const int index = UzmiIndexPoID(currentID);
    if (index <= 1) return finalList.back().index;
    return finalList[static_cast<std::size_t>(index - 1)].index;
}

void RasporedNivoa::UnlockAll() {
    StoredValues::setIntArray("points", std::vector<int>(kUnlockedLevels, kSkipped));
    PlayerPrefs::SetInt("lastPlayed", kUnlockedLastIndex);
    PlayerPrefs::SetInt("progress", kUnlockedLastIndex);
    // Needs a built `finalList`, otherwise an empty order is stored. With progress at 139 the next
    // `CreateList` copies the whole stored order as played, so the order in use is saved here,
    // including any moves made by the fix.
    raspored.clear();
    for (const OneLevel& l : finalList) raspored.push_back(l.index);
    UsnimiPrefNiz();
}

// The text must match the operation name given in `describe`.
void RasporedNivoa::ReturnToMainScene() { invoke("Delay", kReturnDelay); }

void RasporedNivoa::Delay() { Engine::current().loadSceneAsync(kMainScene); }

void RasporedNivoa::SetTestMode(std::string /*arg*/) {
    // Changes the flag and the stored order; `finalList` keeps the previous order until
    // `FixLevels` runs again.
    testOld = true;
    TestOldUsers();
}

void RasporedNivoa::TestOldUsers() {
    if (!testOld) return;
    PlayerPrefs::SetInt("novi_korisnik", 1);
    raspored = TestOldLevelsOrder;
    UsnimiPrefNiz();
}

void RasporedNivoa::UsnimiPrefNiz() {
    // The flags belong with the list: `readStoredOrder` ignores the stored IDs without
    // "novi_korisnik", and `FixLevels` may replace them without "novih_25".
    PlayerPrefs::SetInt("novi_korisnik", 1);
    PlayerPrefs::SetInt("novih_25", 1);
    StoredValues::setIntArray("novi_raspored_nivoa", raspored);
}

void RasporedNivoa::UsnimiRasporedSaNovimNivoima() {
    StoredValues::setIntArray("novi_raspored_nivoa", raspored);
    PlayerPrefs::SetInt("usnimljen_raspored", 1);
}

}  // namespace lk
