/*
 * Checks how building counts become the row of places on the strip and the choices the dialog
 * offers. The counts are the only state: placesFor and dialogChoicesFor derive their answers from
 * them, while addBuilding and removeBuildingAt change them or refuse and return false. A place
 * number is an index into the row as it stands at that moment, so it may mean another building
 * after a removal. The row runs from magic towers through towers to fortifications, with higher
 * levels first within a kind.
 */
#include "fortifications/building_places.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvik {
namespace {

constexpr BuildingKind kFort = BuildingKind::Fortification;
constexpr BuildingKind kTower = BuildingKind::Tower;
constexpr BuildingKind kMagic = BuildingKind::MagicTower;

// The places sit in a container of which only the first size entries count, so the rest is cut off
// before comparing.
std::vector<BuildingPlace> shown(const BuildingCounts& counts) {
    const BuildingPlaces places = placesFor(counts);
    return {places.places.begin(), places.places.begin() + places.size};
}

// A failed ASSERT in a helper leaves only the helper: the loop ends and the failure is recorded,
// but the calling test goes on.
void add(BuildingCounts& counts, BuildingKind kind, int level, int times = 1) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(addBuilding(counts, kind, level));
    }
}

constexpr BuildingDialogChoices kEverything{true, true, 1};
constexpr BuildingDialogChoices kFortificationOnly{true, false, 1};
constexpr BuildingDialogChoices kNothing{false, false, 0};

TEST(BuildingStrip, NoBuildingShowsNoPlaceAndOffersEverything) {
    const BuildingCounts counts;
    EXPECT_TRUE(shown(counts).empty());
    EXPECT_EQ(dialogChoicesFor(counts), kEverything);
}

// The fortifications are added first, so the expected order can't come from the order of adding.
// Three of the same kind and level take one place with a count of 3.
TEST(BuildingStrip, TowerComesBeforeFortificationsAndSeveralShareOnePlace) {
    BuildingCounts counts;
    add(counts, kFort, 3, 3);
    add(counts, kTower, 5);
    EXPECT_EQ(shown(counts), (std::vector<BuildingPlace>{{kTower, 5, 1}, {kFort, 3, 3}}));
}

// Both tower kinds share one limit of two: a tower and a magic tower together already block a
// further one of either kind, while fortifications stay on offer.
TEST(BuildingStrip, MagicTowersComeFirstAndTwoTowersHideTheTowerChoices) {
    BuildingCounts counts;
    add(counts, kTower, 7);
    add(counts, kMagic, 2);
    EXPECT_EQ(shown(counts), (std::vector<BuildingPlace>{{kMagic, 2, 1}, {kTower, 7, 1}}));
    EXPECT_EQ(dialogChoicesFor(counts), kFortificationOnly);
    EXPECT_FALSE(addBuilding(counts, kTower, 1));
    EXPECT_FALSE(addBuilding(counts, kMagic, 1));
    EXPECT_EQ(shown(counts).size(), 2U);

    for (int place : {0, 1}) {
        // A fresh copy for each place, so that both removals start from two towers.
        BuildingCounts less = counts;
        ASSERT_TRUE(removeBuildingAt(less, place));
        EXPECT_EQ(dialogChoicesFor(less), kEverything) << "after removing place " << place;
    }
}

// The fullest row: seven fortification levels and two towers of different levels make 7 + 2 = 9
// places. The fortifications go in from level 1 up and come out from 7 down.
TEST(BuildingStrip, SevenFortificationLevelsAndTwoTowersFillAllNinePlaces) {
    BuildingCounts counts;
    for (int level = 1; level <= 7; ++level) {
        add(counts, kFort, level);
    }
    add(counts, kTower, 2);
    add(counts, kTower, 6);
    EXPECT_EQ(shown(counts), (std::vector<BuildingPlace>{{kTower, 6, 1},
                                                         {kTower, 2, 1},
                                                         {kFort, 7, 1},
                                                         {kFort, 6, 1},
                                                         {kFort, 5, 1},
                                                         {kFort, 4, 1},
                                                         {kFort, 3, 1},
                                                         {kFort, 2, 1},
                                                         {kFort, 1, 1}}));
}

TEST(BuildingStrip, RemovingFromAPlaceOfThreeLeavesTwo) {
    BuildingCounts counts;
    add(counts, kTower, 5);
    add(counts, kFort, 3, 3);
    ASSERT_TRUE(removeBuildingAt(counts, 1));
    EXPECT_EQ(shown(counts), (std::vector<BuildingPlace>{{kTower, 5, 1}, {kFort, 3, 2}}));
}

TEST(BuildingStrip, RemovingTheLastOfAPlaceMovesTheLaterPlacesLeft) {
    BuildingCounts counts;
    add(counts, kMagic, 4);
    add(counts, kTower, 5);
    add(counts, kFort, 3, 2);
    // Index 1 is the tower, behind the magic tower. Its count falls to zero, so its place
    // disappears and the fortifications move from index 2 to 1.
    ASSERT_TRUE(removeBuildingAt(counts, 1));
    EXPECT_EQ(shown(counts), (std::vector<BuildingPlace>{{kMagic, 4, 1}, {kFort, 3, 2}}));
}

TEST(BuildingStrip, RemovingAtAnEmptyPlaceChangesNothing) {
    BuildingCounts counts;
    add(counts, kFort, 1);
    const BuildingCounts before = counts;
    // The row has one place, so 1 is the first index past its end, and -1 lies before its start.
    EXPECT_FALSE(removeBuildingAt(counts, 1));
    EXPECT_FALSE(removeBuildingAt(counts, -1));
    EXPECT_EQ(counts, before);
}

TEST(BuildingDialog, TheFiftyFirstBuildingHidesAllChoicesUntilOneIsRemoved) {
    BuildingCounts counts;
    add(counts, kTower, 1);
    // One tower and 49 fortifications make 50, the last total at which everything is still
    // offered. The next one is accepted too, and only at 51 is adding refused.
    add(counts, kFort, 7, 49);
    EXPECT_EQ(dialogChoicesFor(counts), kEverything);
    add(counts, kFort, 2);
    EXPECT_EQ(counts.total(), 51);
    EXPECT_EQ(dialogChoicesFor(counts), kNothing);

    const BuildingCounts full = counts;
    EXPECT_FALSE(addBuilding(counts, kFort, 1));
    EXPECT_FALSE(addBuilding(counts, kMagic, 1));
    EXPECT_EQ(counts, full);

    // Index 0 is the tower, as towers stand before fortifications. That brings the total back to
    // 50.
    ASSERT_TRUE(removeBuildingAt(counts, 0));
    EXPECT_EQ(dialogChoicesFor(counts), kEverything);
}

TEST(BuildingDialog, RefusesLevelsOutsideOneToSeven) {
    BuildingCounts counts;
    // 0 and 8 are the nearest levels outside the range on each side.
    EXPECT_FALSE(addBuilding(counts, kFort, 0));
    EXPECT_FALSE(addBuilding(counts, kTower, 8));
    EXPECT_EQ(counts, BuildingCounts{});
}

} // namespace
} // namespace torvik
