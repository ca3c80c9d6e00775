#pragma once
// The one reader of the frame's skeleton events for everything that reacts to them (sound control, the
// event-driven particle emitters): copies, so a reader may file new events while it walks them.

#include "engine/spineintegration/SpineEvent.h"

#include <vector>

// The skeleton events filed so far in the current frame, in the order they were raised. Anything else that
// was filed in the Animation list is passed over.
std::vector<SpineEvent> ReadFrameSpineEvents();
