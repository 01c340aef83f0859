#include "calculator/sweep/sweep_input_label.h"

#include "calculator/shown_fields.h"

#include <algorithm>
#include <vector>

namespace torvik {

std::string sweepInputLabel(const SweepInput& input) {
    if (input.kind == SweepInputKind::MagicAmount) {
        // The comparison takes magic lists as lists, so it has no label for one entry's amount.
        return sideLabel(input.side) + "магия " + std::to_string(input.index + 1) + ", количество";
    }
    // The labels do not depend on the values: any scenario's list of fields names every key.
    static const std::vector<ShownField> kFields = inputFields(BattleScenario{});
    const std::string key = sweepInputKeyPath(input);
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [&key](const ShownField& shown) { return shown.key == key; });
    return field != kFields.end() ? field->label : key;
}

} // namespace torvik
