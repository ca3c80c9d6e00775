#pragma once
// The colour test every puzzle plant makes: the lantern is lit and holds a charge of the plant's colour.

class GameObject;

// The lantern is on and its charge type equals `colourType`.
bool LanternMatches(int colourType);
// Some collision of the plant this frame is with the player, and the lantern matches.
bool PlayerTouchesWithMatchingLantern(GameObject* plant, int colourType);
