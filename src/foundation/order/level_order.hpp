#pragma once

#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// The order in which this player meets the 140 levels: the 100 of the first release with 40 newer ones placed
/// among them. Everything that counts progress works on the position in this order, the order index. The first
/// order component made registers itself and lives for the whole run.
class RasporedNivoa final : public Component {
public:
    /// One level of the order.
    struct OneLevel {
        std::string name;  ///< "Level " and the level ID.
        int index = 0;     ///< The level ID.
        int place = 0;     ///< For a new level, the order index it is meant for.

        static void describe(Record<OneLevel>& record);
    };

    static inline ClassWide<Ref<RasporedNivoa>> instance;

    bool rasporedUcitan = false;  ///< The order is built; the start screen waits for it.
    std::vector<int> raspored;    ///< The order as level IDs, as stored.
    std::vector<int> oldLevelsOrder;
    std::vector<int> placesForNewLevels;  ///< Entry i: the order index of level 100 + i.
    std::vector<OneLevel> finalList;      ///< The order in use; position = order index.
    int ukupnoNivoa = 140;                ///< Levels in this player's order.
    int sviNivoi = 140;                   ///< All levels.
    std::vector<OneLevel> newLevels;
    bool testOld = false;
    std::vector<int> TestOldLevelsOrder;

    RasporedNivoa();
    static void describe(Schema<RasporedNivoa>& schema);

    /// The order index of a level; 0 when it is not in the order.
    int UzmiIndexPoID(int id) const;
    /// The level at an order index; out of range, the first level.
    int UzmiIDPoIndexu(int index) const;
    /// The level after this one; after the last, the first.
    int UzmiSledeci(int currentID) const;
    /// The level before this one; order indexes 0 and 1 both give the last level.
    int GetPreviousOne(int currentID) const;
    int LevelsCount() const { return static_cast<int>(finalList.size()); }
    /// Builds the order for this start of the main scene.
    void FixLevels();
    /// Counts every level as skipped and moves progress to the last one; a test hook.
    void UnlockAll();
    /// Loads the main scene again after 3 seconds.
    void ReturnToMainScene();
    void SetTestMode(std::string arg);
    void TestOldUsers();

protected:
    void whenCreated() override;

private:
    void Delay();
    void CreateList();
    void UsnimiPrefNiz();
    void UsnimiRasporedSaNovimNivoima();
    /// Whether the early-level fix applies, asking the host once and remembering its answer.
    bool CheckFixFor_v_3_5_6();
    void FixFor_v_3_5_6();
    /// The stored order, or the first release's when none is stored.
    void readStoredOrder();
    bool registered_ = false;
};

}  // namespace lk
