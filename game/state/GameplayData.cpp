/*
 * Keeps one process-wide set of game flags behind static accessors: the overload with a value
 * stores it, the one without reads it back. Every accessor goes through Instance(), which builds
 * the object on first use.
 */
#include "game/state/GameplayData.h"

#include <utility>

GameplayData& GameplayData::Instance() {
    static GameplayData instance;
    return instance;
}

void GameplayData::PlayerInputState(bool obeys) {
    Instance().playerInputState = obeys;
}
bool GameplayData::PlayerInputState() {
    return Instance().playerInputState;
}
void GameplayData::CinematicPlaying(bool playing) {
    Instance().cinematicPlaying = playing;
}
bool GameplayData::CinematicPlaying() {
    return Instance().cinematicPlaying;
}
void GameplayData::LanternCharged(bool charged, int type) {
    Instance().lanternCharged = charged;
    Instance().chargeType = type;
}
bool GameplayData::LanternCharged(int& type) {
    // The type is written before the flag is looked at, so a caller gets -1 here until a charge
    // type has been stored.
    type = Instance().chargeType;
    return Instance().lanternCharged;
}
bool GameplayData::LanternCharged() {
    return Instance().lanternCharged;
}
void GameplayData::LanternCharging(bool charging) {
    Instance().lanternCharging = charging;
}
bool GameplayData::LanternCharging() {
    return Instance().lanternCharging;
}
void GameplayData::LanternOn(bool on) {
    Instance().lanternOn = on;
}
bool GameplayData::LanternOn() {
    return Instance().lanternOn;
}
void GameplayData::LoadingScene(std::string name) {
    Instance().loadingScene = std::move(name);
}
std::string GameplayData::LoadingScene() {
    // Returned by value, so a caller's name survives a later clear or Reset.
    return Instance().loadingScene;
}
void GameplayData::YselDeath(bool dead) {
    Instance().yselDeath = dead;
}
bool GameplayData::YselDeath() {
    return Instance().yselDeath;
}
void GameplayData::YselFallingDeath(bool falling) {
    Instance().yselFallingDeath = falling;
}
bool GameplayData::YselFallingDeath() {
    return Instance().yselFallingDeath;
}

void GameplayData::Reset() {
    // The start values come from the header's member initialisers, so a new field needs no extra
    // line here.
    Instance() = GameplayData();
}
