#pragma once
// The options page: two check boxes that mute and unmute the music and sound-effect groups, and the two
// display modes. The boxes start from the groups' real volumes, so reopening the page shows what is heard.
// It holds the game while open.

#include "engine/menus/EntryColumn.h"
#include "engine/menus/Menu.h"
#include "engine/menus/PageObjects.h"

#include <string>
#include <vector>

class OptionsMenu : public Menu {
public:
    enum Entry { Music, Sound, Fullscreen, Windowed };

    OptionsMenu();
    bool update(float dt) override;
    void Destroy() override;

    int Current() const { return current; }
    bool MusicMuted() const { return musicMuted; }
    bool SoundMuted() const { return soundMuted; }
    const PageObjects& Objects() const { return objects; }
    static std::vector<std::string> TextureNames();

    // Whether the group's volume is 0, counting changes queued in this frame; false for an unknown group.
    static bool GroupMuted(const std::string& group);

private:
    void SelectCurrent();
    void UnselectCurrent();
    void EnterCurrent();
    // Mutes a heard group, unmutes a muted one, and shows the box highlighted in its new state.
    void Toggle(const char* group, bool& muted);
    // The box picture of a check-box entry.
    void ShowBox(int entry, bool muted, bool highlighted);
    bool& MutedFlag(int entry) { return entry == Music ? musicMuted : soundMuted; }

    PageObjects objects;
    EntryColumn modes; // the two display entries, after the backdrop and the two boxes
    int current = 0;
    bool musicMuted = false;
    bool soundMuted = false;
};
