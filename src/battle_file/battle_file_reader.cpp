// Reading a battle file: the whole document is checked while it is read into a fresh scenario,
// and the scenario is handed out only when nothing was wrong.

#include "army/army_file.h"
#include "battle_file/battle_file.h"
#include "battle_file/field_reader.h"
#include "battle_file/file_reference.h"
#include "magic/magic_list_file.h"
#include "text/file_io.h"
#include "text/message_text.h"
#include "data/battle_tables.h"
#include "data/unit_catalogue.h"

#include <array>
#include <limits>

namespace torvik {

namespace {

using battle_file::FieldReader;
using battle_file::indexPath;
using battle_file::Json;
using battle_file::keyPath;

// Ranges of the magic dialog's fields, which take at most 4, 5 or 6 digits.

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
// Held in 64 bits like the other bounds handed to the field reader. Together with the minimum it
// gives the range of the settings limits.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Walks the document from the top down, handing each level its key path and the part of the
// scenario to fill. Problems are not returned: they are recorded in the shared `fields_`, and
// reading may go on for a while after one. The targets are filled in place and may be half read
// after a problem, so a caller has to ask `failed()` before using them.
class ScenarioReader {
  public:
    // `fields` is kept by reference and has to outlive the reader; the directory is the reader's
    // own copy.
    ScenarioReader(FieldReader& fields, std::filesystem::path baseDirectory)
        : fields_(fields), baseDirectory_(std::move(baseDirectory)) {}

    // The whole file: the battle and, when given, the battles fought before it.
    void readFile(const Json& document, BattleScenario& scenario, std::vector<FoughtBattle>& history) {
        // Told apart here so that a top-level array or number gets a message about the battle as a
        // whole. The path stays empty, so `battleFileProblem` shows the message without a key in
        // front.
        if (!document.is_object()) {
            fields_.fail("", "бой записывается одним объектом JSON, найдено: " +
                                 fields_.describe(document, ""));
            return;
        }
        // Apart from "history" this is the same list as the one for a battle inside the history. A
        // key added to `readBattleKeys` belongs in both.
        if (!fields_.checkObject(document, "",
                                 {"terrain", "attacker", "defender", "buildings", "specialisation",
                                  "pearlDefence", "settings", "history"})) {
            return;
        }
        // Copied before the battle is read, because its "settings" key overwrites
        // `scenario.settings` in place. History battles fall back on the values the caller passed
        // in, not on those of the file's main battle.
        const EffectSettings defaults = scenario.settings;
        readBattleKeys(document, "", scenario);
        if (const Json* v = FieldReader::member(document, "history")) {
            readHistory(*v, "history", defaults, history);
        }
    }

  private:
    // Serves both the main battle and those of the history, which differ in `path` alone. With an
    // empty path a bad count is reported as "attacker.counts[3]"; for the third history entry the
    // same fault reads "history[2].battle.attacker.counts[3]".
    void readBattleKeys(const Json& document, const std::string& path, BattleScenario& scenario) {
        if (const Json* v = FieldReader::member(document, "terrain")) {
            // Here the terrain ends at `kTerrainCount - 1`; a magic entry's terrain may be one
            // higher.
            fields_.readWhole(*v, keyPath(path, "terrain"), 0, kTerrainCount - 1, scenario.terrain);
        }
        if (const Json* v = FieldReader::member(document, "attacker")) {
            readSide(*v, keyPath(path, "attacker"), scenario.attacker);
        }
        if (const Json* v = FieldReader::member(document, "defender")) {
            readSide(*v, keyPath(path, "defender"), scenario.defender);
        }
        if (const Json* v = FieldReader::member(document, "buildings")) {
            readBuildings(*v, keyPath(path, "buildings"), scenario.buildings);
        }
        if (const Json* v = FieldReader::member(document, "specialisation")) {
            fields_.readWhole(*v, keyPath(path, "specialisation"), 0, kMaxSpecialisation,
                              scenario.specialisation);
        }
        if (const Json* v = FieldReader::member(document, "pearlDefence")) {
            fields_.readBool(*v, keyPath(path, "pearlDefence"), scenario.pearlDefence);
        }
        if (const Json* v = FieldReader::member(document, "settings")) {
            readSettings(*v, keyPath(path, "settings"), scenario.settings);
        }
    }

    // Each history battle is read like the file's own: keys it omits take the start values.
    void readHistory(const Json& list, const std::string& path, const EffectSettings& defaults,
                     std::vector<FoughtBattle>& history) {
        // A problem in the main battle ends the work here, before any history entry is looked at.
        if (fields_.failed()) {
            return;
        }
        // One message serves both refusals: an array that is too long is reported by its size,
        // such as 101, and anything else by a description of what was found.
        if (!list.is_array() || list.size() > kMaxHistoryEntries) {
            fields_.fail(path, "ожидался массив не более чем из " + std::to_string(kMaxHistoryEntries) +
                                   " проведённых боёв, найдено" +
                                   (list.is_array() ? " записей: " + std::to_string(list.size())
                                                    : ": " + fields_.describe(list, path)));
            return;
        }
        // Stops after the first entry with a problem. That entry is still appended half read,
        // which does no harm because `parseBattleFile` drops the whole list after a failure.
        for (std::size_t i = 0; i < list.size() && !fields_.failed(); ++i) {
            FoughtBattle fought;
            // Each entry starts from a fresh scenario with the caller's settings, so a key it
            // omits is not inherited from the entry before it or from the main battle.
            fought.scenario.settings = defaults;
            readFoughtBattle(list[i], indexPath(path, i), fought);
            history.push_back(std::move(fought));
        }
    }

    void readFoughtBattle(const Json& item, const std::string& path, FoughtBattle& fought) {
        if (!fields_.checkObject(item, path, {"time", "wave", "battle"})) {
            return;
        }
        // Has to come before the reads below: they dereference what `member` returns, which is
        // null for a key that is not there.
        for (std::string_view key : {"time", "wave", "battle"}) {
            if (FieldReader::member(item, key) == nullptr) {
                fields_.fail(keyPath(path, key),
                             "нет ключа; у записи истории должны быть все три ключа: time, wave, battle");
                return;
            }
        }
        const std::string timePath = keyPath(path, "time");
        const Json& time = *FieldReader::member(item, "time");
        // The type is tested first, so the text is taken out of a string value and of nothing
        // else. That keeps the promise not to throw when, say, a number stands here.
        if (!time.is_string() || !isHistoryTime(time.get<std::string>())) {
            fields_.fail(timePath, "ожидались существующие дата и время в виде "
                                   "\"2026-12-15 20:10:35\", найдено: " + fields_.describe(time, timePath));
            return;
        }
        fought.time = time.get<std::string>();
        fields_.readWhole(*FieldReader::member(item, "wave"), keyPath(path, "wave"), 1, kMaxHistoryWave,
                          fought.wave);
        const std::string battlePath = keyPath(path, "battle");
        const Json& battle = *FieldReader::member(item, "battle");
        // "history" is left out of this list on purpose of structure: a battle in the history has
        // no history of its own, so nesting ends at one level.
        if (!fields_.checkObject(battle, battlePath,
                                 {"terrain", "attacker", "defender", "buildings", "specialisation",
                                  "pearlDefence", "settings"})) {
            return;
        }
        readBattleKeys(battle, battlePath, fought.scenario);
    }

    // Works in three steps: key combinations are checked, then the keys written in the file are
    // read, then the named files are applied on top. Keys that may stand beside "armyFile", such
    // as "retreat" or "attackLevel", are therefore already in `army` when its file is applied.
    void readSide(const Json& side, const std::string& path, ArmyInput& army) {
        if (!fields_.checkObject(side, path,
                                 {"faction", "monsterLevel", "renegade", "counts", "levels",
                                  "attackLevel", "exactAttack", "retreat", "upkeepLevel", "magic",
                                  "siege", "armyFile", "magicFile"})) {
            return;
        }
        // Keys beside a file that replaces them are named first, before any of them is read.
        if (FieldReader::member(side, "armyFile") != nullptr) {
            refuseKeysReplacedBy(side, path, "armyFile", {"faction", "monsterLevel", "renegade", "counts", "levels"});
        }
        if (FieldReader::member(side, "magicFile") != nullptr) {
            refuseKeysReplacedBy(side, path, "magicFile", {"magic", "siege"});
        }
        // Runs even after a refused combination; the problem is recorded by then, and
        // `referencedFile` gives no file after it.
        readSideKeys(side, path, army);
        // The files replace what they hold, as the window's load commands do.
        if (const Json* v = FieldReader::member(side, "armyFile")) {
            loadArmy(side, *v, path, army);
        }
        if (const Json* v = FieldReader::member(side, "magicFile")) {
            loadMagic(*v, path, army);
        }
    }

    // A file key may not come with keys whose values the file replaces: which would count?
    void refuseKeysReplacedBy(const Json& side, const std::string& path, std::string_view fileKey,
                              std::initializer_list<std::string_view> replaced) {
        // Goes through the keys in the order of the caller's list, so with both "faction" and
        // "counts" beside "armyFile" the faction is refused first.
        for (std::string_view key : replaced) {
            if (FieldReader::member(side, key) != nullptr) {
                fields_.fail(keyPath(path, std::string(key)),
                             "нельзя задавать вместе с \"" + std::string(fileKey) +
                                 "\": это значение берётся из его файла");
            }
        }
    }

    // The file a key names, or nullopt once the problem is recorded.
    std::optional<std::filesystem::path> referencedFile(const Json& value, const std::string& key) {
        std::string name;
        fields_.readText(value, key, name);
        // True for a problem recorded earlier too, not just for a bad name here. Once anything in
        // the document is wrong, no further file is resolved or read.
        if (fields_.failed()) {
            return std::nullopt;
        }
        battle_file::ReferencedFile file = battle_file::resolveReference(baseDirectory_, name);
        // A non-empty `problem` means the name was refused and `path` is not to be used.
        if (!file.problem.empty()) {
            fields_.fail(key, std::move(file.problem));
            return std::nullopt;
        }
        return std::move(file.path);
    }

    void loadArmy(const Json& side, const Json& value, const std::string& path, ArmyInput& army) {
        const std::string key = keyPath(path, "armyFile");
        const std::optional<std::filesystem::path> file = referencedFile(value, key);
        if (!file) {
            return;
        }
        // `files_` belongs to the reader, so both sides and the history battles go through the
        // same object.
        const ArmyFileRead& read = files_.army(*file);
        if (!read.contents) {
            fields_.fail(key, read.problem);
            return;
        }
        // Taken before the army file is applied, so that the check below judges the value read
        // from the battle file, whatever applying does to the field.
        const int retreatBefore = army.retreatThreshold;
        applyArmyFile(army, *read.contents);
        // `readSideKeys` cannot make this check, since the faction from the army file is not known
        // there. A monster file beside "retreat": 60 is refused under the key "retreat"; with the
        // key omitted nothing is refused, whatever the start value was.
        if (army.faction == Faction::Ruins && FieldReader::member(side, "retreat") != nullptr &&
            retreatBefore != kMaxRetreat) {
            fields_.fail(keyPath(path, "retreat"),
                         "для армии монстров из файла армии должно быть 100: монстры не отступают");
        }
    }

    void loadMagic(const Json& value, const std::string& path, ArmyInput& army) {
        const std::string key = keyPath(path, "magicFile");
        const std::optional<std::filesystem::path> file = referencedFile(value, key);
        if (!file) {
            return;
        }
        const MagicListFileRead& read = files_.magicList(*file);
        if (!read.contents) {
            fields_.fail(key, read.problem);
            return;
        }
        applyMagicListFile(army, *read.contents);
    }

    // The order of the keys matters: the faction decides which later keys are allowed, and the
    // monster level has to be known before unit levels are filled in and counts are checked.
    void readSideKeys(const Json& side, const std::string& path, ArmyInput& army) {
        if (const Json* v = FieldReader::member(side, "faction")) {
            fields_.readWhole(*v, keyPath(path, "faction"), 0, kFactionCount - 1, army.faction);
        }
        // Fixed after "faction" is read and before any rule that depends on it. If the key is
        // omitted, the faction `army` came with decides.
        const bool monsters = army.faction == Faction::Ruins;
        if (const Json* v = FieldReader::member(side, "monsterLevel")) {
            // No return after the refusal: the value is still read, but the recorded problem
            // already condemns the file.
            if (!monsters) {
                fields_.fail(keyPath(path, "monsterLevel"), "задаётся только для фракции 4 (Руины)");
            }
            fields_.readWhole(*v, keyPath(path, "monsterLevel"), 1, kMonsterLevelCount,
                              army.monsterLevel);
        }
        if (const Json* v = FieldReader::member(side, "renegade")) {
            fields_.readBool(*v, keyPath(path, "renegade"), army.renegade);
            // A monster army may carry the key as long as it says false; true is what gets
            // refused.
            if (monsters && army.renegade) {
                fields_.fail(keyPath(path, "renegade"), "для фракции 4 (Руины) должно быть false или не "
                                                        "задано: монстры не бывают отступниками");
            }
        }
        if (const Json* v = FieldReader::member(side, "counts")) {
            fields_.readWholeArray(*v, keyPath(path, "counts"), 0, kMaxCount, army.counts);
        }
        if (const Json* v = FieldReader::member(side, "levels")) {
            // Unit levels written in the file win. A monster army without them takes those of its
            // monster level, while any other army keeps its start values. The lookup waits for a
            // clean state, because after a problem `monsterLevel` need not be a valid level.
            fields_.readWholeArray(*v, keyPath(path, "levels"), 1, kUnitLevelCount, army.levels);
        } else if (monsters && !fields_.failed()) {
            const MonsterComposition& composition = monsterComposition(army.monsterLevel);
            for (std::size_t slot = 0; slot < army.levels.size(); ++slot) {
                army.levels[slot] = composition[slot].unitLevel;
            }
        }
        // Comes after "counts" and "monsterLevel" are both read, and also covers counts the file
        // omitted.
        if (monsters && !fields_.failed()) {
            checkMonsterSlots(army, path);
        }
        if (const Json* v = FieldReader::member(side, "attackLevel")) {
            fields_.readWhole(*v, keyPath(path, "attackLevel"),
                              static_cast<std::int64_t>(AttackLevel::Min),
                              static_cast<std::int64_t>(AttackLevel::Exact), army.attackLevel);
        }
        if (const Json* v = FieldReader::member(side, "exactAttack")) {
            // Read whatever "attackLevel" says, so a side that is not in exact mode can still
            // carry its exact values.
            fields_.readNumberArray(*v, keyPath(path, "exactAttack"), 0, kMaxCount,
                                    army.exactAttack);
        }
        if (const Json* v = FieldReader::member(side, "retreat")) {
            fields_.readWhole(*v, keyPath(path, "retreat"), kMinRetreat, kMaxRetreat,
                              army.retreatThreshold);
            // Sits inside the branch for the key, so an omitted "retreat" is not judged. 60 lies
            // in the general range and passes the read above, but is refused here for monsters.
            if (monsters && army.retreatThreshold != kMaxRetreat) {
                fields_.fail(keyPath(path, "retreat"),
                             "для фракции 4 (Руины) должно быть 100: монстры не отступают");
            }
        }
        if (const Json* v = FieldReader::member(side, "upkeepLevel")) {
            fields_.readWhole(*v, keyPath(path, "upkeepLevel"), 0, kMaxUpkeepLevel,
                              army.upkeepLevel);
        }
        if (const Json* v = FieldReader::member(side, "magic")) {
            readMagic(*v, keyPath(path, "magic"), army.magic);
        }
        if (const Json* v = FieldReader::member(side, "siege")) {
            readSiege(*v, keyPath(path, "siege"), army.siege);
        }
    }

    // A monster army has no unit in the slots its level lacks.
    void checkMonsterSlots(const ArmyInput& army, const std::string& path) {
        const MonsterComposition& composition = monsterComposition(army.monsterLevel);
        for (std::size_t slot = 0; slot < army.counts.size(); ++slot) {
            // A zero in a missing slot is allowed, so a full-length array can be written for any
            // level. The key path counts slots from 0 and the message from 1: a unit at
            // "counts[3]" is reported as slot 4.
            if (!composition[slot].present && army.counts[slot] != 0) {
                fields_.fail(indexPath(keyPath(path, "counts"), slot),
                             "должно быть 0: у монстров уровня " + std::to_string(army.monsterLevel) +
                                 " нет юнитов в слоте " + std::to_string(slot + 1));
            }
        }
    }

    void readMagic(const Json& list, const std::string& path, MagicList& magic) {
        if (fields_.failed()) {
            return;
        }
        // The size check also protects the loop below, which adds one entry per array element and
        // so stays within the list's capacity.
        if (!list.is_array() || list.size() > static_cast<std::size_t>(kMagicListCapacity)) {
            fields_.fail(path, "ожидался массив не более чем из " + std::to_string(kMagicListCapacity) +
                                   " записей магии, найдено" +
                                   (list.is_array() ? " записей: " + std::to_string(list.size())
                                                    : ": " + fields_.describe(list, path)));
            return;
        }
        // Emptied first, so that the file's list replaces what was there instead of being appended
        // to it. An empty array thus means no magic, while an omitted key leaves the list alone.
        magic = MagicList{};
        for (std::size_t i = 0; i < list.size() && !fields_.failed(); ++i) {
            MagicEntry entry;
            readMagicEntry(list[i], indexPath(path, i), entry);
            magic.add(entry);
        }
    }

    void readMagicEntry(const Json& item, const std::string& path, MagicEntry& entry) {
        if (!fields_.checkObject(
                item, path,
                {"terrain", "target", "unitClass", "stat", "negative", "amount", "absolute"})) {
            return;
        }
        // Unlike the siege keys, a missing key is an error here. The calls below run in a fixed
        // order, so an entry lacking both "target" and "amount" meets the problem with "target"
        // first.
        const auto field = [&](std::string_view key, std::int64_t lo, std::int64_t hi, auto& out) {
            const Json* v = FieldReader::member(item, key);
            if (v == nullptr) {
                fields_.fail(keyPath(path, key),
                             "нет ключа; у записи магии должны быть все семь ключей: terrain, target, "
                             "unitClass, stat, negative, amount, absolute");
                return;
            }
            fields_.readWhole(*v, keyPath(path, key), lo, hi, out);
        };
        field("terrain", 0, kTerrainCount, entry.terrain);
        field("target", static_cast<std::int64_t>(EffectTarget::Self),
              static_cast<std::int64_t>(EffectTarget::Enemy), entry.target);
        // Both ends count, which allows one value more than there are slots; "terrain" above is
        // built the same way.
        field("unitClass", 0, kSlotCount, entry.unitClass);
        field("stat", 1, kEffectStatCount, entry.stat);
        // The sign is kept apart from the size: "amount" starts at 0, and this flag is a number 0
        // or 1, not true or false as "renegade" is.
        field("negative", 0, 1, entry.negative);
        field("amount", 0, kMaxMagicAmount, entry.amount);
        field("absolute", 0, 1, entry.absolute);
    }

    void readSiege(const Json& siege, const std::string& path, SiegeInput& out) {
        if (!fields_.checkObject(siege, path,
                                 {"weapon", "weaponLevel", "fortificationLoss", "magicTowerChange",
                                  "towerChange", "trojanHorse", "perRound"})) {
            return;
        }
        // The lower bound is 0 for all seven keys, so just the upper one is passed. A key the file
        // omits leaves its field as it was.
        const auto field = [&](std::string_view key, std::int64_t hi, auto& target) {
            if (const Json* v = FieldReader::member(siege, key)) {
                fields_.readWhole(*v, keyPath(path, key), 0, hi, target);
            }
        };
        field("weapon", 1, out.weapon);
        field("weaponLevel", kMaxSiegeLevel, out.weaponLevel);
        field("fortificationLoss", kMaxSiegePercent, out.fortificationLoss);
        field("magicTowerChange", kMaxSiegePercent, out.magicTowerChange);
        field("towerChange", kMaxSiegePercent, out.towerChange);
        field("trojanHorse", kMaxSiegeLevel, out.trojanHorse);
        field("perRound", kMaxPerRound, out.perRound);
    }

    void readBuildings(const Json& buildings, const std::string& path, BuildingCounts& out) {
        if (!fields_.checkObject(buildings, path, {"fortification", "tower", "magicTower"})) {
            return;
        }
        // The kind's number less one is the row in `counts`, so a kind numbered 1 fills row 0. A
        // kind numbered 0 must not be passed: the unsigned index would wrap round.
        const auto kind = [&](std::string_view key, BuildingKind buildingKind, std::int64_t most) {
            if (const Json* v = FieldReader::member(buildings, key)) {
                fields_.readWholeArray(*v, keyPath(path, key), 0, most,
                                       out.counts[static_cast<std::size_t>(buildingKind) - 1]);
            }
        };
        kind("fortification", BuildingKind::Fortification, kMaxBuildings);
        kind("tower", BuildingKind::Tower, kMaxTowersTogether);
        kind("magicTower", BuildingKind::MagicTower, kMaxTowersTogether);
        // The sums below make sense once all three arrays have been accepted.
        if (fields_.failed()) {
            return;
        }
        // The limits above hold for single values. One ordinary and one magic tower entry, each at
        // `kMaxTowersTogether`, pass there but come to twice the limit here.
        if (out.towersTogether() > kMaxTowersTogether) {
            fields_.fail(path, "обычных и магических башен вместе должно быть не больше " +
                                   std::to_string(kMaxTowersTogether) + ", найдено: " +
                                   std::to_string(out.towersTogether()));
        } else if (out.total() > kMaxBuildings) {
            fields_.fail(path, "всех зданий вместе должно быть не больше " +
                                   std::to_string(kMaxBuildings) + ", найдено: " +
                                   std::to_string(out.total()));
        }
    }

    void readSettings(const Json& settings, const std::string& path, EffectSettings& out) {
        if (!fields_.checkObject(settings, path, {"rules", "lo", "hi"})) {
            return;
        }
        if (const Json* v = FieldReader::member(settings, "rules")) {
            fields_.readWholeArray(*v, keyPath(path, "rules"),
                                   static_cast<std::int64_t>(StackingRule::Sum),
                                   static_cast<std::int64_t>(StackingRule::Max), out.rules);
        }
        // The file keeps lower and upper limits as two arrays, the scenario as pairs. Both arrays
        // start from the current limits, so a file giving just "hi" keeps the lower limits it was
        // handed.
        std::array<std::int32_t, kEffectKindCount> lo{};
        std::array<std::int32_t, kEffectKindCount> hi{};
        for (std::size_t k = 0; k < out.limits.size(); ++k) {
            lo[k] = out.limits[k].lo;
            hi[k] = out.limits[k].hi;
        }
        if (const Json* v = FieldReader::member(settings, "lo")) {
            fields_.readWholeArray(*v, keyPath(path, "lo"), kInt32Min, kInt32Max, lo);
        }
        if (const Json* v = FieldReader::member(settings, "hi")) {
            fields_.readWholeArray(*v, keyPath(path, "hi"), kInt32Min, kInt32Max, hi);
        }
        // The kinds shown negated stop one above the 32-bit minimum, as in Config.ini.
        for (const auto& [key, limits] : {std::pair{"lo", &lo}, std::pair{"hi", &hi}}) {
            // A second pass over arrays the first pass has accepted, this time with each kind's
            // own lowest value. Indexing `(*v)[k]` relies on that acceptance, which is why
            // `failed()` is asked before each step. An omitted key leaves `v` null and the loop
            // does nothing.
            const Json* v = FieldReader::member(settings, key);
            for (std::size_t k = 0; v != nullptr && k < limits->size() && !fields_.failed(); ++k) {
                fields_.readWhole((*v)[k], indexPath(keyPath(path, key), k),
                                  lowestLimit(static_cast<EffectKind>(k)), kInt32Max, (*limits)[k]);
            }
        }
        for (std::size_t k = 0; k < out.limits.size(); ++k) {
            out.limits[k] = {lo[k], hi[k]};
        }
    }

    // Owned by `parseBattleFile`, which asks it for the outcome afterwards.
    FieldReader& fields_;
    // Where the names in "armyFile" and "magicFile" are looked up, for history battles as well.
    std::filesystem::path baseDirectory_;
    battle_file::ReferencedFiles files_;
};

// A key path or message may quote any text of the file: shown escaped and cut.
BattleFileError shownError(const battle_file::JsonProblem& problem) {
    return {messageText(problem.path, kQuotedNameLimit), messageText(problem.message, kMessageLineLimit)};
}

} // namespace

bool isHistoryTime(std::string_view text) {
    // "YYYY-MM-DD hh:mm:ss"
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    // Equal lengths let the loop below index both texts with the same `i`.
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the shape stands for any digit; other characters have to match exactly.
        // "2026-12-15T20:10:35" fails at index 10, where the shape has a space.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) {
            return false;
        }
    }
    // Needs no checks of its own, as the shape test has proved these places to be digits. For
    // "2026-12-15 20:10:35", `number(5, 2)` goes from 1 to 1 * 10 + 2 = 12.
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    // The month has to be checked before it indexes the table below; month 00 would otherwise
    // reach outside it. The year 0000 is refused as well.
    if (year < 1 || month < 1 || month > 12) {
        return false;
    }
    // The Gregorian calendar, as the window's clock writes dates.
    constexpr std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 2100 is not.
    const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gets 28 + 1 days in a leap year, so "2024-02-29" is accepted and "2026-02-29"
    // refused.
    const int monthDays = kMonthDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leapYear ? 1 : 0);
    // Hours, minutes and seconds need no lower bound, since two digits cannot be negative. A leap
    // second written as 60 is refused.
    return day >= 1 && day <= monthDays && number(11, 2) <= 23 && number(14, 2) <= 59 &&
           number(17, 2) <= 59;
}

std::string battleFileProblem(const BattleFileError& error) {
    // Path and message were cut one by one in `shownError`; joined they can be too long again, so
    // the whole line is cut once more.
    return messageText(error.path.empty() ? error.message : error.path + ": " + error.message,
                       kMessageLineLimit);
}

BattleFileResult parseBattleFile(std::string_view json, const EffectSettings& defaults,
                                 const std::filesystem::path& baseDirectory) {
    BattleFileResult result;
    battle_file::JsonProblem problem;
    Json document;
    // Text that is not JSON ends here, before any key is looked at.
    if (!battle_file::parseJsonDocument(json, document, problem)) {
        result.error = shownError(problem);
        return result;
    }
    BattleScenario scenario;
    // Set before reading, since the reader changes just the settings the file gives and takes its
    // fallback for history battles from here.
    scenario.settings = defaults;
    std::vector<FoughtBattle> history;
    FieldReader fields(json);
    // The reader itself is temporary; what it found stays in `scenario`, `history` and `fields`.
    ScenarioReader(fields, baseDirectory).readFile(document, scenario, history);
    // The two locals may be half filled at this point. Returning without copying them is what
    // keeps a faulty file from handing out part of a battle.
    if (fields.failed()) {
        result.error = shownError(fields.problem());
        return result;
    }
    result.scenario = scenario;
    result.history = std::move(history);
    return result;
}

BattleFileResult loadBattleFile(const std::filesystem::path& path, const EffectSettings& defaults) {
    const FileBytes read = readFile(path);
    if (!read.bytes) {
        BattleFileResult result;
        // The key path is empty because the fault lies in the file as a whole; the message already
        // names it.
        result.error = {"", unreadableFileMessage("файл боя", path, read.problem)};
        return result;
    }
    // For a bare file name the parent path is empty, the same as the default `baseDirectory`.
    return parseBattleFile(*read.bytes, defaults, path.parent_path());
}

} // namespace torvik
