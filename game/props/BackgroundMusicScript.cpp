/*
 * Asks the audio handler to start and stop a song, and counts the live scripts per song path
 * across all scenes. Construction, copying and Load add to the count through Hold; Load and
 * destruction take back through Release. The destructor reads the count to decide whether to stop
 * the song, so a change of songPath has to stand between a Release and a Hold.
 */
#include "game/props/BackgroundMusicScript.h"

#include "engine/audio/AudioHandler.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"

#include <map>

namespace {
// Live scripts per song path. Exact by construction: every script holds its path from its construction
// (or Load) to its destruction.
std::map<std::string, int>& LiveSongs() {
    static std::map<std::string, int> live;
    return live;
}
} // namespace

BackgroundMusicScript::BackgroundMusicScript() {
    Hold();
}

BackgroundMusicScript::BackgroundMusicScript(const BackgroundMusicScript& other)
    : Script(other), log(other.log.GetName()), songPath(other.songPath), paramValue(other.paramValue),
      play(other.play), stop(other.stop) {
    Hold();
}

BackgroundMusicScript::~BackgroundMusicScript() {
    // Released first, so that this script does not count itself: of two scripts on one path, the
    // first freed leaves 1 and sends nothing, the second leaves no entry and sends the stop.
    Release();
    if (stop && LiveSongs().count(songPath) == 0) {
        AudioHandler::AudioChange(ChangeEvent(songPath, ChangeEvent::Stop, -1.0f, -1.0f));
    }
}

void BackgroundMusicScript::Hold() {
    ++LiveSongs()[songPath];
}

void BackgroundMusicScript::Release() {
    auto found = LiveSongs().find(songPath);
    if (found != LiveSongs().end() && --found->second <= 0) {
        LiveSongs().erase(found);
    }
}

void BackgroundMusicScript::Save(Serializer& serializer) {
    serializer.AddProperty("Script Type", "BackgroundMusicScript");
    serializer.AddProperty("Song path", songPath);
    serializer.AddProperty("Parameter Value", paramValue);
    serializer.AddProperty("Play", play);
    serializer.AddProperty("Stop", stop);
}

void BackgroundMusicScript::Load(Deserializer& deserializer) {
    // The old path is given back before songPath is overwritten; afterwards its entry could no
    // longer be found.
    Release();
    songPath = deserializer.GetStringProperty("Song path");
    Hold();
    paramValue = static_cast<float>(deserializer.GetDoubleProperty("Parameter Value"));
    play = deserializer.GetBoolProperty("Play");
    stop = deserializer.GetBoolProperty("Stop");
}

// play is copied as it stands, so a clone of a script that has already started its music does not
// start it again.
Component* BackgroundMusicScript::Clone() const {
    return new BackgroundMusicScript(*this);
}

void BackgroundMusicScript::OnUpdate(float /*dt*/) {
    if (play) {
        AudioHandler::AudioPlay(PlayEvent(songPath, 0, paramValue, 1.0f));
        play = false;
    }
}
