#include "game/Bootstrapper.h"

void Bootstrapper_InitSystems() {
    // The game's script factory is installed here once the script framework exists.
}
