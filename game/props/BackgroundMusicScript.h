#pragma once
// Starts its scene's music in the scene's first update and, with "Stop", stops it when the script is
// freed with its scene. A scene switched in directly that plays the same song keeps it playing: the old
// script leaves the stop to the new one, which is alive (read with its scene) before the old one is freed.

#include "common/log/Log.h"
#include "engine/scripts/Script.h"

#include <string>

class BackgroundMusicScript : public Script {
public:
    BackgroundMusicScript();
    BackgroundMusicScript(const BackgroundMusicScript& other);
    ~BackgroundMusicScript() override;

    // "Song path", "Parameter Value", "Play", "Stop" (booleans: a missing key reads false).
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    Component* Clone() const override;
    void OnUpdate(float dt) override;

    const std::string& SongPath() const { return songPath; }

private:
    // The live scripts of the song, counted so that a freed one knows whether another carries it on.
    void Hold();
    void Release();

    Log log{"BackgroundMusicScript"};
    std::string songPath;    // the music's event path
    float paramValue = 1.0f; // given to the event's parameter 0 when it starts
    bool play = true;        // start at the next update
    bool stop = true;        // stop when freed
};
