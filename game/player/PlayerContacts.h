#pragma once
// The contact step both player controllers share: every collision event of the owner in this frame is
// answered (or not) and summed up by side.

class GameObject;
class Physics;

struct ContactRules {
    // Also give no response when the player's own collider is radiant (the full controller); the
    // lantern-less one tests only the other object's collider.
    bool ownRadiantCounts = true;
    // Two contacts in one frame with squeezing plants (puzzle plants of sub-type 2) crush the player.
    bool crushByPlants = true;
    // Remember the sub-type of a touched lantern plant (the charge's colour).
    bool trackLanternPlants = true;
};

struct Contacts {
    bool grounded = false;     // rests on something (side Top)
    bool blockedLeft = false;  // something on the left (side Right)
    bool blockedRight = false; // something on the right (side Left)
    // A second squeezing contact arrived; the events after it were not looked at.
    bool crushed = false;
    // Sub-type of the last lantern plant touched this frame, -1 for none.
    int lanternPlantType = -1;
};

Contacts ResolvePlayerContacts(GameObject& owner, Physics& body, float dt, const ContactRules& rules);
