/*
 * Defines two constant play requests, externally linked through the header's extern declarations.
 */
#include "game/bootstrap/MusicRequests.h"

const PlayEvent doug("event:/Music/D.O.U.G.", -1, -1.0f, 1.0f);
const PlayEvent opia("event:/Music/Opia", 0, 1.0f, 1.0f);
