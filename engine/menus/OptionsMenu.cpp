/*
 * Drives a page of four entries: two check boxes that set a sound group's volume to 0 or 1, and
 * two display modes. Object 0 is the backdrop, so entry n is object n + 1. Entries below
 * kFirstMode are boxes drawn by ShowBox, and the others go through the `modes` column. The muted
 * flags are read from the audio once, on construction, and then follow each toggle.
 */
#include "engine/menus/OptionsMenu.h"

#include "engine/audio/AudioHandler.h"
#include "engine/core/EngineSwitches.h"
#include "engine/menus/VerticalList.h"

#include <array>

namespace {

const PageObject kBox{"Menu Box", "options_box.png", {0.0f, 0.0f, 100.0f}, {0.6084f, 1.4424f, 1.0f}};
// Must keep the order of OptionsMenu::Entry, because an entry's number selects its object.
const std::array<PageObject, 4> kEntries{{
    {"Music Box", "box_unchecked.png", {0.1244f, 0.2904f, 101.0f}, {0.0852f, 0.148f, 1.0f}},
    {"Sound Box", "box_unchecked.png", {0.1244f, 0.06f, 101.0f}, {0.0852f, 0.148f, 1.0f}},
    {"Fullscreen Box", "fullscreen_un.png", {0.1244f, -0.1704f, 101.0f}, {0.242f, 0.1536f, 1.0f}},
    {"Windowed Box", "windowed_un.png", {0.1244f, -0.4008f, 101.0f}, {0.242f, 0.1536f, 1.0f}},
}};
constexpr std::array<const char*, 2> kModeStems{"fullscreen", "windowed"};
constexpr std::size_t kFirstEntry = 1;
// Fullscreen is 2, so the column's entry 0 is page entry 2, at object 1 + 2 = 3.
constexpr int kFirstMode = OptionsMenu::Fullscreen;
constexpr const char* kMusicGroup = "vca:/Music";
constexpr const char* kSoundGroup = "vca:/SFX";

// A checked box means muted, not playing.
const char* BoxTexture(bool muted, bool highlighted) {
    if (muted) {
        return highlighted ? "box_checked_hv.png" : "box_checked.png";
    }
    return highlighted ? "box_unchecked_hv.png" : "box_unchecked.png";
}

} // namespace

OptionsMenu::OptionsMenu()
    : Menu(MenuList::Options), modes(objects, kFirstEntry + kFirstMode, kModeStems),
      musicMuted(GroupMuted(kMusicGroup)), soundMuted(GroupMuted(kSoundGroup)) {
    objects.Add(kBox);
    objects.AddAll(kEntries);
    // The objects start with the unchecked picture, so the real state is drawn over it.
    // SelectCurrent comes last, or these calls would remove the highlight from the first box.
    ShowBox(Music, musicMuted, false);
    ShowBox(Sound, soundMuted, false);
    SelectCurrent();
}

bool OptionsMenu::update(float /*dt*/) {
    const ListStep step = ReadVerticalList(current, static_cast<int>(kEntries.size()));
    if (step.enter) {
        EnterCurrent();
    } else if (step.index != current) {
        // Has to run while `current` still names the old entry, since both helpers work on
        // `current`.
        UnselectCurrent();
        current = step.index;
        SelectCurrent();
    }
    return true;
}

void OptionsMenu::Destroy() {
    objects.DestroyAll();
}

void OptionsMenu::ShowBox(int entry, bool muted, bool highlighted) {
    objects.SetTexture(kFirstEntry + static_cast<std::size_t>(entry), BoxTexture(muted, highlighted));
}

void OptionsMenu::SelectCurrent() {
    if (current < kFirstMode) {
        ShowBox(current, MutedFlag(current), true);
    } else {
        modes.Show(current - kFirstMode, EntryForm::Highlighted);
    }
}

void OptionsMenu::UnselectCurrent() {
    if (current < kFirstMode) {
        ShowBox(current, MutedFlag(current), false);
    } else {
        modes.Show(current - kFirstMode, EntryForm::Plain);
    }
}

// With `muted` true it sends volume 1 and the box ends unchecked; with false it sends 0 and the
// box ends checked. Unmuting gives full volume, whatever the level was before. The box redrawn is
// that of `current`, so the group passed in must belong to the current entry.
void OptionsMenu::Toggle(const char* group, bool& muted) {
    AudioHandler::AudioChange(ChangeEvent(group, ChangeEvent::Volume, muted ? 1.0f : 0.0f, -1.0f));
    muted = !muted;
    ShowBox(current, muted, true);
}

void OptionsMenu::EnterCurrent() {
    switch (current) {
    case Music:
        Toggle(kMusicGroup, musicMuted);
        break;
    case Sound:
        Toggle(kSoundGroup, soundMuted);
        break;
    case Fullscreen:
        modes.Show(current - kFirstMode, EntryForm::Entered);
        SwitchToFullscreen();
        break;
    case Windowed:
        modes.Show(current - kFirstMode, EntryForm::Entered);
        SwitchToWindowed();
        break;
    default:
        break;
    }
}

bool OptionsMenu::GroupMuted(const std::string& group) {
    float volume = 1.0f;
    const auto found = AudioHandler::activeVCAs.find(group);
    // The end test comes first because `found` may only be read when the group exists. A failed
    // volume query also counts as not muted.
    if (found == AudioHandler::activeVCAs.end() || found->second.getVolume(&volume) != FMOD::Result::Ok) {
        return false;
    }
    // A change queued earlier in this frame is what the group will have once the frame's audio runs.
    std::queue<ChangeEvent> pending = AudioHandler::changeEvents;
    // A std::queue can't be iterated, so a copy is popped until empty and the real queue keeps its
    // events. The last matching change wins: a volume of 1 with 0 and then 1 queued ends at 1, so
    // not muted.
    for (; !pending.empty(); pending.pop()) {
        const ChangeEvent& change = pending.front();
        if (change.action == ChangeEvent::Volume && change.path == group) {
            volume = change.value;
        }
    }
    return volume <= 0.0f;
}

std::vector<std::string> OptionsMenu::TextureNames() {
    constexpr std::array allForms{EntryForm::Plain, EntryForm::Highlighted, EntryForm::Entered};
    // The backdrop, four box pictures and two stems in three forms make 11 names.
    std::vector<std::string> names{kBox.texture};
    for (bool muted : {false, true}) {
        for (bool highlighted : {false, true}) {
            names.emplace_back(BoxTexture(muted, highlighted));
        }
    }
    const std::vector<std::string> stems = EntryColumn::Textures(kModeStems, allForms);
    names.insert(names.end(), stems.begin(), stems.end());
    return names;
}
