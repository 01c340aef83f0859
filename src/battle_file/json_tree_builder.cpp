#include "battle_file/json_tree_builder.h"

#include "battle_file/battle_file.h"
#include "magic/magic_list.h"

#include <algorithm>

namespace torvik::battle_file {
namespace {

static_assert(kMaxHistoryEntries <= kMostArrayElementsRead &&
                  static_cast<std::size_t>(kMagicListCapacity) <= kMostArrayElementsRead,
              "every element a battle file may hold is read");

// Up to this many members comparing every two keys is quicker than a sort.
constexpr std::size_t kMembersScanned = 8;

// The members in file order; appended to directly, because the map's own insert first looks
// for the key among all the members before it.
using Members = Json::object_t::Container;

Members& members(Json& object) {
    return object.get_ref<Json::object_t&>();
}

} // namespace

bool JsonTreeBuilder::start_object(std::size_t) {
    if (!kept()) {
        return openUncounted();
    }
    frames_.push_back(Frame{placed(Json::object()), {}, {}});
    return true;
}

bool JsonTreeBuilder::key(Json::string_t& key) {
    if (uncountedDepth_ > 0) {
        return true;
    }
    Frame& frame = frames_.back();
    frame.key = std::move(key);
    frame.keyOrder.push_back(keysRead_++);
    return true;
}

bool JsonTreeBuilder::end_object() {
    if (uncountedDepth_ > 0) {
        --uncountedDepth_;
        return true;
    }
    checkRepeatedKeys(frames_.back());
    frames_.pop_back();
    return true;
}

bool JsonTreeBuilder::start_array(std::size_t) {
    if (!kept()) {
        return openUncounted();
    }
    frames_.push_back(Frame{placed(Json::array()), {}, {}});
    return true;
}

bool JsonTreeBuilder::end_array() {
    if (uncountedDepth_ > 0) {
        --uncountedDepth_;
        return true;
    }
    frames_.pop_back();
    return true;
}

bool JsonTreeBuilder::parse_error(std::size_t, const std::string&,
                                  const nlohmann::detail::exception& error) {
    const auto* syntax = dynamic_cast<const Json::parse_error*>(&error);
    syntaxError_ = SyntaxError{error.what(), syntax != nullptr
                                                 ? std::optional<std::size_t>(syntax->byte)
                                                 : std::nullopt};
    return false;
}

bool JsonTreeBuilder::kept() const {
    return uncountedDepth_ == 0 &&
           (frames_.empty() || !frames_.back().container->is_array() ||
            frames_.back().container->size() < kMostArrayElementsRead);
}

bool JsonTreeBuilder::openUncounted() {
    // The element itself is counted where it begins; what it holds is passed over.
    if (uncountedDepth_ == 0) {
        frames_.back().container->push_back(counted());
    }
    ++uncountedDepth_;
    return true;
}

bool JsonTreeBuilder::place(Json value) {
    if (uncountedDepth_ > 0) {
        return true;
    }
    placed(kept() ? std::move(value) : counted());
    return true;
}

Json* JsonTreeBuilder::placed(Json value) {
    if (frames_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    Json& container = *frames_.back().container;
    if (container.is_array()) {
        container.push_back(std::move(value));
        return &container.back();
    }
    // A repeated key is appended too: the document is not used when there is one.
    Members& list = members(container);
    list.emplace_back(frames_.back().key, std::move(value));
    return &list.back().second;
}

void JsonTreeBuilder::checkRepeatedKeys(const Frame& frame) {
    const Members& list = members(*frame.container);
    // The first member whose key an earlier member has.
    std::size_t repeated = list.size();
    if (list.size() <= kMembersScanned) {
        for (std::size_t j = 1; j < list.size() && repeated == list.size(); ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                if (list[i].first == list[j].first) {
                    repeated = j;
                    break;
                }
            }
        }
    } else {
        std::vector<std::size_t> byKey(list.size());
        for (std::size_t i = 0; i < byKey.size(); ++i) {
            byKey[i] = i;
        }
        // Equal keys end up side by side, each run in file order.
        std::stable_sort(byKey.begin(), byKey.end(),
                         [&list](std::size_t a, std::size_t b) { return list[a].first < list[b].first; });
        for (std::size_t k = 1; k < byKey.size(); ++k) {
            if (list[byKey[k]].first == list[byKey[k - 1]].first) {
                repeated = std::min(repeated, byKey[k]);
            }
        }
    }
    if (repeated < list.size() && frame.keyOrder[repeated] < duplicateOrder_) {
        duplicateOrder_ = frame.keyOrder[repeated];
        duplicatePath_ = keyPath(parentPath(), list[repeated].first);
    }
}

std::string JsonTreeBuilder::parentPath() const {
    std::string path;
    for (std::size_t f = 0; f + 1 < frames_.size(); ++f) {
        const Frame& frame = frames_[f];
        // The value being read is always the last one begun in its container.
        path = frame.container->is_array() ? indexPath(path, frame.container->size() - 1)
                                           : keyPath(path, frame.key);
    }
    return path;
}

} // namespace torvik::battle_file
