/*
 * Plays the two menu sounds through one helper, so they share the same play settings.
 */
#include "engine/menus/MenuSounds.h"

#include "engine/audio/AudioHandler.h"

namespace {
void PlayMenuSound(const char* path) {
    AudioHandler::AudioPlay(PlayEvent(path, -1, -1.0f, 1.0f));
}
} // namespace

void PlayMenuSwitch() {
    PlayMenuSound("event:/SFX/Misc/Menu_switch");
}

void PlayMenuSelect() {
    PlayMenuSound("event:/SFX/Misc/Menu_select");
}
