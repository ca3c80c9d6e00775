#pragma once
// The flags through which the game's scripts talk to each other: the player controller, the plants, the
// pick-ups and the scene changes read and write only these. Process-wide; main thread only (no lock).
// The state at program start equals the state Reset() produces. Never saved.

#include <string>

class GameplayData {
public:
    // The player obeys movement input; cleared for a jump without air control, set again on landing.
    static void PlayerInputState(bool obeys);
    static bool PlayerInputState();
    // A cinematic runs: the lantern-less controller then only resolves its contacts.
    static void CinematicPlaying(bool playing);
    static bool CinematicPlaying();
    // The charged flag and the charge's colour type are set together; -1 is "no charge".
    static void LanternCharged(bool charged, int type);
    // Writes the stored type (also when not charged) and returns the charged flag.
    static bool LanternCharged(int& type);
    static bool LanternCharged();
    static void LanternCharging(bool charging);
    static bool LanternCharging();
    static void LanternOn(bool on);
    static bool LanternOn();
    // The scene the loading scene loads next; also the scene a dead player restarts in.
    static void LoadingScene(std::string name);
    static std::string LoadingScene();
    static void YselDeath(bool dead);
    static bool YselDeath();
    // The death was a fall (selects the falling death animation).
    static void YselFallingDeath(bool falling);
    static bool YselFallingDeath();

    // Every field back to its start value, the empty LoadingScene included.
    static void Reset();
    // The state is never written to or read from a file.
    static void Load() {}
    static void Save() {}

private:
    GameplayData() = default;
    static GameplayData& Instance();

    bool playerInputState = true;
    bool cinematicPlaying = false;
    bool lanternCharged = false;
    bool lanternCharging = false;
    bool lanternOn = false;
    int chargeType = -1;
    std::string loadingScene;
    bool yselDeath = false;
    bool yselFallingDeath = false;
};
