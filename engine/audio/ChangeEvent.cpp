/*
 * Fills one change request; the path is moved into its member.
 */
#include "engine/audio/ChangeEvent.h"

#include <utility>

ChangeEvent::ChangeEvent(std::string path, ChangeAction action, float value, float paramValue)
    : path(std::move(path)), action(action), value(value), paramValue(paramValue) {}
