/*
 * Fills one binding; both strings are taken by value and moved into their members.
 */
#include "engine/audio/SoundControl.h"

#include <utility>

SoundControl::SoundControl(EventType eventType, bool play, std::string eventPath, int spineType,
                           std::string spineName)
    : eventType(eventType), play(play), eventPath(std::move(eventPath)), spineType(spineType),
      spineName(std::move(spineName)) {}
