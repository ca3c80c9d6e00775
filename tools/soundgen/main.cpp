// soundgen <Sound folder>: synthesises every sound of the demo project and writes them, with the four
// banks that describe them, into the folder. The output is the same byte for byte on every run.

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/OggWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <json/json.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using soundgen::Buffer;

constexpr double kMusicQuality = 0.3;
constexpr double kEffectQuality = 0.4;

// One row becomes one event with a single layer in EventValue, and its path is also listed in the
// strings bank. The text is held as plain pointers, which works because the tables are filled from
// string literals that live as long as the program.
struct EventRecipe {
    const char* path;
    // Names carry no extension: "lamp_suck" is written to the bank as "lamp_suck.ogg", so each
    // name has to equal the base name of a file that main writes.
    std::vector<const char*> samples; // variants of one layer
    bool loop;
    double fadeOut;
    double volume;
};

// Every event the game asks for, by bank.
const std::vector<EventRecipe> kSfx = {
    {"event:/SFX/Lamp/Lamp_suck", {"lamp_suck"}, true, 0.25, 0.8},
    {"event:/SFX/Lamp/Lamp_stop", {"lamp_stop"}, false, 0.1, 0.8},
    {"event:/SFX/Lamp/Lamp_release", {"lamp_release"}, false, 0.1, 0.8},
    {"event:/SFX/Lamp/Release_particles", {"release_particles"}, false, 0.1, 0.7},
    {"event:/SFX/Ysel/Footsteps/Grass",
     {"footstep_grass_1", "footstep_grass_2", "footstep_grass_3", "footstep_grass_4"},
     false,
     0.0,
     0.6},
    {"event:/SFX/Plants/Platform_Plant_Active", {"platform_plant"}, false, 0.3, 0.7},
    {"event:/SFX/Plants/Curtain_plant_up", {"curtain_up"}, false, 0.2, 0.7},
    {"event:/SFX/Plants/Curtain_pant_down", {"curtain_down"}, false, 0.2, 0.7},
    {"event:/SFX/Plants/Bounce_plant", {"bounce_plant"}, false, 0.1, 0.8},
    {"event:/SFX/Plants/Brample_eat", {"bramble_eat"}, false, 0.1, 0.9},
    {"event:/SFX/Misc/Menu_switch", {"menu_switch"}, false, 0.0, 0.6},
    {"event:/SFX/Misc/Menu_select", {"menu_select"}, false, 0.0, 0.7},
    {"event:/SFX/Misc/Journal_entry", {"journal_entry"}, false, 0.2, 0.8},
    {"event:/SFX/Misc/Collect_sample", {"collect_sample"}, false, 0.2, 0.8},
};
// The sample names here must match the two music file names spelled out in main.
const std::vector<EventRecipe> kMusic = {
    {"event:/Music/Opia", {"music_opia"}, true, 1.5, 0.6},
    {"event:/Music/D.O.U.G.", {"music_doug"}, true, 1.5, 0.6},
};

// Builds the JSON for one event. `vca` must be one of the names WriteBanks lists in the master
// bank, and `music` adds streaming and the Intensity parameter.
Json::Value EventValue(const EventRecipe& recipe, const char* vca, bool music) {
    Json::Value event;
    event["path"] = recipe.path;
    event["loop"] = recipe.loop;
    event["fadeOut"] = recipe.fadeOut;
    event["volume"] = recipe.volume;
    event["vca"] = vca;
    Json::Value layer;
    for (const char* sample : recipe.samples) {
        // The first append turns the null value into an array, so a recipe without samples would
        // leave the key out altogether.
        layer["samples"].append(std::string(sample) + ".ogg");
    }
    if (music) {
        layer["stream"] = true; // half a minute of music is decoded while it plays, not held whole
    }
    // The layer is copied into the event here, so "stream" has to be set before this point.
    event["layers"].append(layer);
    if (music) {
        // Parameter 0 of a music event sets how present the piece is; the game starts it at 1.
        Json::Value intensity;
        intensity["name"] = "Intensity";
        intensity["min"] = 0.0;
        intensity["max"] = 1.0;
        intensity["default"] = 1.0;
        intensity["drives"] = "volume";
        intensity["from"] = 0.35;
        intensity["to"] = 1.0;
        // Goes in first to hold index 0; a parameter appended ahead of it would shift that index.
        event["parameters"].append(intensity);
    }
    return event;
}

Json::Value Bank() {
    Json::Value bank;
    bank["format"] = 1;
    return bank;
}

// Binary mode keeps "\n" as one byte on every platform, which the identical output relies on. A
// failed open leaves the stream in a failed state, so the single check after writing covers it
// too.
bool WriteJson(const std::filesystem::path& file, const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Json::writeString(builder, value) << "\n";
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

bool WriteBanks(const std::filesystem::path& folder) {
    Json::Value master = Bank();
    master["vcas"].append("vca:/Music");
    master["vcas"].append("vca:/SFX");
    // Nothing is appended to this list, so it is set explicitly to come out as an empty array
    // instead of a missing key.
    master["events"] = Json::Value(Json::arrayValue);

    Json::Value strings = Bank();
    Json::Value music = Bank();
    Json::Value sfx = Bank();
    for (const EventRecipe& recipe : kMusic) {
        music["events"].append(EventValue(recipe, "vca:/Music", true));
        strings["strings"].append(recipe.path);
    }
    for (const EventRecipe& recipe : kSfx) {
        sfx["events"].append(EventValue(recipe, "vca:/SFX", false));
        strings["strings"].append(recipe.path);
    }
    // With these two the list holds 18 entries: 2 music paths, 14 effect paths, then the VCAs.
    strings["strings"].append("vca:/Music");
    strings["strings"].append("vca:/SFX");
    // Stops at the first bank that fails, leaving the later ones unwritten.
    return WriteJson(folder / "Master Bank.bank", master) &&
           WriteJson(folder / "Master Bank.strings.bank", strings) &&
           WriteJson(folder / "Music.bank", music) && WriteJson(folder / "SFX.bank", sfx);
}

} // namespace

// Returns 2 for wrong usage, 1 if any write failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <Sound folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error-code overload does not throw, and an existing folder is no error. If the folder
    // cannot be made, the writes below fail and set the exit code.
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    for (const auto& effect : soundgen::MakeEffects()) {
        // The call stands left of `&&` so that it runs even after an earlier failure; with `ok`
        // first, one bad file would skip all the rest.
        ok = soundgen::WriteOgg((folder / (effect.file + ".ogg")).string(), effect.sound, kEffectQuality) &&
             ok;
    }
    ok = soundgen::WriteOgg((folder / "music_opia.ogg").string(), soundgen::ComposeOpia(), kMusicQuality) &&
         ok;
    ok = soundgen::WriteOgg((folder / "music_doug.ogg").string(), soundgen::ComposeDoug(), kMusicQuality) &&
         ok;
    ok = WriteBanks(folder) && ok;
    return ok ? 0 : 1;
}
