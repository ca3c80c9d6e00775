#pragma once
// Two music requests the game library exports for other code to queue; nothing inside the game uses them.

#include "engine/audio/PlayEvent.h"

extern const PlayEvent doug;
extern const PlayEvent opia;
