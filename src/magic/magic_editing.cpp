/*
 * Keeps one editing row consistent while the user changes its stat, class or target, and converts
 * it to and from a stored entry. Each choose function stores the new value, adjusts the fields
 * that conflict with it and finishes with applySignRule, because the sign depends on both the
 * final stat and the final target. addEntryFromRow then validates the row's amount through
 * entryFromRow and appends the result to the list. The item lists supply the wording for
 * magicLineText, so their order has to match the numeric codes in the entries.
 */
#include "magic/magic_editing.h"

#include "data/unit_catalogue.h"
#include "text/text_lines.h"


namespace torvik {
namespace {

constexpr int kSelf = 1;
constexpr int kAlly = 2;
constexpr int kEnemy = 3;
constexpr int kAllUnits = 0;

bool isStat(const MagicEditRow& row, EffectStat stat) { return row.stat == static_cast<int>(stat); }

void resetToAttack(MagicEditRow& row) {
    row.stat = static_cast<int>(EffectStat::Attack);
    row.absolute = false;
}

} // namespace

// An item's position is the terrain code stored in an entry, with 0 for all terrains, so
// reordering the texts would relabel existing entries.
const std::vector<std::string_view>& terrainItems() {
    static const std::vector<std::string_view> kItems = {"Все террайны", "Священная земля", "Волшебные леса",
                                                         "Проклятые леса", "Мертвая земля", "Горы", "Пустыня",
                                                         "Лес", "Степь", "Подземелье"};
    return kItems;
}

const std::vector<std::string_view>& targetItems() {
    static const std::vector<std::string_view> kItems = {"на себя", "на союзника", "на противника"};
    return kItems;
}

// The views own no text, so whatever className returns has to outlive this static list. Building
// it in class order after "все юниты" makes the item index equal to the class code.
const std::vector<std::string_view>& classItems() {
    static const std::vector<std::string_view> kItems = [] {
        std::vector<std::string_view> items = {"все юниты"};
        for (int unitClass = 1; unitClass <= kSlotCount; ++unitClass) {
            items.push_back(className(static_cast<UnitClass>(unitClass)));
        }
        return items;
    }();
    return kItems;
}

// Items follow EffectStat one place lower: "ужас" is item 6 and code 7. EffectKind numbers the
// same effects differently, with Terror as 0, so its values cannot index this list.
const std::vector<std::string_view>& statItems() {
    static const std::vector<std::string_view> kItems = {"атака", "защита", "здоровье", "погл. урона", "лечение",
                                                         "преследов.", "ужас", "погл. башен", "добить ран.",
                                                         "макс.защита"};
    return kItems;
}

const std::vector<std::string_view>& weaponItems() {
    static const std::vector<std::string_view> kItems = {"катапульта", "баллиста"};
    return kItems;
}

// For the attacker, any index other than 1 gives the catapult, including -1 or a value past the
// end.
SiegeWeapon chooseWeapon(Side side, int index) {
    return side == Side::Defender || index == static_cast<int>(SiegeWeapon::Ballista) ? SiegeWeapon::Ballista
                                                                                      : SiegeWeapon::Catapult;
}

MagicDialogCaptions magicDialogCaptions(Side side) {
    if (side == Side::Attacker) {
        return {"Атакующий 1. Добавить магию.", " -", " -", " -"};
    }
    return {"Защитник 1. Добавить магию.", "+", "+", " +"};
}

// The sign is derived afresh from stat and target, so an earlier value of the flag never matters.
// Attack on the enemy is negative and on oneself positive; terror on the enemy is positive and on
// oneself negative.
void applySignRule(MagicEditRow& row) {
    const bool terror = isStat(row, EffectStat::Terror);
    row.negative = (row.target == kEnemy && !terror) || (terror && row.target != kEnemy);
}

// Changing the stat takes precedence over the class: where a stat is tied to certain units, the
// class is overwritten instead of the stat being refused. Attack, health and the two defence stats
// leave the class as it was.
void chooseStat(MagicEditRow& row, int stat) {
    row.stat = stat;
    switch (static_cast<EffectStat>(stat)) {
    case EffectStat::Defence:
    case EffectStat::MaxDefence:
        row.absolute = true;
        break;
    case EffectStat::MageAbsorbMain:
        row.absolute = true;
        row.unitClass = kMageClass;
        break;
    case EffectStat::Healing:
        row.absolute = false;
        row.unitClass = kHealerClass;
        break;
    case EffectStat::Pursuit:
    case EffectStat::Terror:
        row.absolute = false;
        row.unitClass = kAllUnits;
        break;
    case EffectStat::MageAbsorbTower:
        row.absolute = false;
        row.unitClass = kMageClass;
        break;
    case EffectStat::NoResurrect:
        row.absolute = false;
        row.unitClass = kHealerClass;
        // The target has to move before applySignRule runs below, since the sign is worked out
        // from it.
        if (row.target == kSelf || row.target == kAlly) {
            row.target = kEnemy;
        }
        break;
    default:
        row.absolute = false;
        break;
    }
    applySignRule(row);
}

// Here the class takes precedence and an unsuitable stat gives way, the reverse of chooseStat. At
// most one check resets the row, because attack matches none of the later ones. For example,
// moving a healing row to the mage class leaves attack in percent.
void chooseClass(MagicEditRow& row, int unitClass) {
    row.unitClass = unitClass;
    if (unitClass != kAllUnits && isStat(row, EffectStat::NoResurrect)) {
        resetToAttack(row);
    }
    if (unitClass != kMageClass && (isStat(row, EffectStat::MageAbsorbMain) || isStat(row, EffectStat::MageAbsorbTower))) {
        resetToAttack(row);
    }
    if (unitClass != kAllUnits && isStat(row, EffectStat::Terror)) {
        resetToAttack(row);
    }
    if (unitClass != kHealerClass && isStat(row, EffectStat::Healing)) {
        resetToAttack(row);
    }
    // "All units" is tested separately because it is code 0 and not a class; pursuit stays allowed
    // for it.
    if (!pursues(unitClass) && unitClass != kAllUnits && isStat(row, EffectStat::Pursuit)) {
        resetToAttack(row);
    }
    applySignRule(row);
}

// Health suits every class, so the row's class can stay as it is when the stat is replaced.
void chooseTarget(MagicEditRow& row, int target) {
    row.target = target;
    if ((target == kSelf || target == kAlly) && isStat(row, EffectStat::NoResurrect)) {
        row.stat = static_cast<int>(EffectStat::Health);
        row.absolute = false;
    }
    applySignRule(row);
}

// The amount is a magnitude only and the sign travels in its own flag, so negative input is
// refused. The other codes are narrowed to bytes without a check, so the row must already hold
// values within the ranges listed for its fields.
std::optional<MagicEntry> entryFromRow(const MagicEditRow& row) {
    const std::optional<std::int64_t> amount = parseInteger(row.amount);
    if (!amount || *amount < 0 || *amount > kMaxMagicAmount) {
        return std::nullopt;
    }
    MagicEntry entry;
    entry.terrain = static_cast<std::uint8_t>(row.terrain);
    entry.target = static_cast<std::uint8_t>(row.target);
    entry.unitClass = static_cast<std::uint8_t>(row.unitClass);
    entry.stat = static_cast<std::uint8_t>(row.stat);
    entry.negative = row.negative ? 1 : 0;
    entry.amount = static_cast<std::int32_t>(*amount);
    entry.absolute = row.absolute ? 1 : 0;
    return entry;
}

std::string addEntryFromRow(MagicList& list, const MagicEditRow& row) {
    // The capacity test has to come before the append, because MagicList::add writes at the
    // current count without checking it.
    if (list.full()) {
        return "В списке уже " + std::to_string(kMagicListCapacity) +
               " навыков и заклинаний: больше не помещается.";
    }
    const std::optional<MagicEntry> entry = entryFromRow(row);
    if (!entry) {
        return "Укажите величину навыка или заклинания: целое число от 0 до " + std::to_string(kMaxMagicAmount) + ".";
    }
    list.add(*entry);
    return {};
}

// The stored sign is copied and not recalculated, so the row shows the entry exactly as it was
// saved. Any later choice of stat, class or target derives it again.
MagicEditRow rowFromEntry(const MagicEntry& entry) {
    MagicEditRow row;
    row.terrain = entry.terrain;
    row.target = entry.target;
    row.unitClass = entry.unitClass;
    row.stat = entry.stat;
    row.negative = entry.negative != 0;
    row.absolute = entry.absolute != 0;
    row.amount = std::to_string(entry.amount);
    return row;
}

std::string magicLineText(const MagicEntry& entry) {
    const auto item = [](const std::vector<std::string_view>& list, std::size_t index) -> std::string {
        // Target and stat codes start at 1, hence the subtraction in the calls below. A code of 0
        // wraps round to a huge index there and so prints "?" like any other code outside the
        // list.
        return index < list.size() ? std::string(list[index]) : "?";
    };
    return "< " + item(terrainItems(), entry.terrain) + " >-< " +
           item(targetItems(), static_cast<std::size_t>(entry.target) - 1) + " >-< " +
           item(classItems(), entry.unitClass) + " >-< " +
           item(statItems(), static_cast<std::size_t>(entry.stat) - 1) + " >-< " +
           (entry.negative != 0 ? "-" : "+") + std::to_string(entry.amount) + (entry.absolute != 0 ? "ед." : "%") +
           " >";
}

// The caller repeats this until the text stops changing if it wants every leading zero gone. "000"
// becomes "0" at once, while "0012" needs two steps. Empty and one-character texts come back
// unchanged.
std::string tidyNumberText(std::string_view text) {
    if (text.size() > 1) {
        const std::optional<std::int64_t> value = parseInteger(text);
        if (value && *value == 0) {
            return "0";
        }
        if (text.front() == '0') {
            return std::string(text.substr(1));
        }
    }
    return std::string(text);
}

} // namespace torvik
