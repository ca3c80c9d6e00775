#pragma once

#include "app/playthrough/PlayScript.h"
#include "graphics/screenshot/FramePixels.h"

#include <string>

// Whether a condition holds in the running game: the current scene, the object named "Ysel", the shared
// gameplay state, the menus' samples and journal, and (for "sees") the frame last presented. Returns an
// empty text when it holds, otherwise what was found instead.
std::string FailedCondition(const PlayCondition& condition, const FramePixels& frame);

// Share of the frame's pixels within 40 of the colour on every channel.
double ShareNear(const FramePixels& frame, int red, int green, int blue);
