/*
 * Checks the game state that GameplayData keeps behind static functions, where a call with a value
 * stores it and a call without one reads it. The state outlives a single test, so tests that
 * change it finish with Reset.
 */
#include "game/state/GameplayData.h"

#include <gtest/gtest.h>

namespace {

void ExpectStartState() {
    // Starts at 0 so that the -1 below proves the call wrote to it.
    int type = 0;
    EXPECT_TRUE(GameplayData::PlayerInputState());
    EXPECT_FALSE(GameplayData::CinematicPlaying());
    EXPECT_FALSE(GameplayData::LanternCharged(type));
    EXPECT_EQ(type, -1);
    EXPECT_FALSE(GameplayData::LanternCharging());
    EXPECT_FALSE(GameplayData::LanternOn());
    EXPECT_EQ(GameplayData::LoadingScene(), "");
    EXPECT_FALSE(GameplayData::YselDeath());
    EXPECT_FALSE(GameplayData::YselFallingDeath());
}

TEST(GameplayData, ResetRestoresEveryField) {
    // Each field is moved off its start value first, otherwise Reset could skip one unnoticed.
    GameplayData::PlayerInputState(false);
    GameplayData::CinematicPlaying(true);
    GameplayData::LanternCharged(true, 3);
    GameplayData::LanternCharging(true);
    GameplayData::LanternOn(true);
    GameplayData::LoadingScene("Grove");
    GameplayData::YselDeath(true);
    GameplayData::YselFallingDeath(true);
    GameplayData::Reset();
    ExpectStartState();
}

// The type is written whatever the flag says: a released lantern keeps reporting what was stored last.
TEST(GameplayData, ChargeTypeIsReportedAlsoWithoutACharge) {
    GameplayData::Reset();
    GameplayData::LanternCharged(false, 7);
    int type = 0;
    EXPECT_FALSE(GameplayData::LanternCharged(type));
    EXPECT_EQ(type, 7);
    GameplayData::Reset();
}

} // namespace
