/*
 * Fills one play request; the path is moved into its member.
 */
#include "engine/audio/PlayEvent.h"

#include <utility>

PlayEvent::PlayEvent(std::string path, int paramIndex, float paramValue, float volume)
    : path(std::move(path)), paramIndex(paramIndex), paramValue(paramValue), volume(volume) {}
