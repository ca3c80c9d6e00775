// Bank documents as the game uses them, on OpenAL Soft's null output: load the bank, list its events and
// strings, start an instance of every event before and after its sample data loads, move its parameters,
// run a few updates, then unload. One system serves every input. Samples are small tones under the names the
// demo banks use, so events taken from the demo banks find their files. Whatever the document holds, nothing
// crashes and the bank's own counts agree with what it lists.
#include "platform/audio/Bank.h"
#include "platform/audio/Diagnostics.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/EventInstance.h"
#include "platform/audio/StudioSystem.h"
#include "tools/fuzz/FuzzWorkspace.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using FMOD::Result;

constexpr int kRate = 22050;
constexpr int kUpdates = 3;

// A 20 ms tone in WAV, whatever the name's extension says (the decoder goes by the content).
void WriteTone(const fs::path& file) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out == nullptr) {
        fuzzing::Fail("cannot write the sample " + file.string());
    }
    std::array<short, kRate / 50> tone{};
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<short>((i % 50) * 400 - 10000);
    }
    sf_writef_short(out, tone.data(), static_cast<sf_count_t>(tone.size()));
    sf_close(out);
}

// The folder the banks are written to, with a tone under every sample name of the demo banks.
const fs::path& SoundFolder() {
    static const fs::path folder = [] {
        // Before any output opens: the null backend plays nothing and needs no sound server.
        setenv("ALSOFT_DRIVERS", "null", 1);
        FMOD::SetProblemReporter([](const std::string&, const std::string&) {});
        const fs::path sound = fuzzing::Workspace() / "Sound";
        fs::create_directories(sound);
        for (const auto& entry : fs::directory_iterator(VELMORA_DEMO_SOUND)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".ogg" || extension == ".wav" || extension == ".flac") {
                WriteTone(sound / entry.path().filename());
            }
        }
        WriteTone(sound / "a.wav");
        return sound;
    }();
    return folder;
}

void Exercise(FMOD::Studio::EventDescription& description, std::vector<FMOD::Studio::EventInstance>& made) {
    std::array<char, 512> path{};
    description.getPath(path.data(), static_cast<int>(path.size()), nullptr);
    bool oneshot = false;
    description.isOneshot(&oneshot);
    FMOD::Studio::EventInstance instance;
    if (description.createInstance(&instance) != Result::Ok) {
        return;
    }
    int parameters = 0;
    instance.getParameterCount(&parameters);
    for (int i = 0; i < parameters; ++i) {
        float value = 0.0f;
        instance.getParameterValueByIndex(i, &value, nullptr);
        instance.setParameterValueByIndex(i, value * 3.0f + 1.0f);
    }
    instance.setVolume(2.0f);
    instance.start();
    made.push_back(instance);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path bankFile = SoundFolder() / "Fuzz.bank";
    fuzzing::WriteInput(fs::relative(bankFile, fuzzing::Workspace()).string(), data, size);

    // One system for the whole run (opening an output per input would dominate the time); every input's
    // bank is unloaded again, which takes its instances and samples with it.
    static FMOD::Studio::System system = [] {
        FMOD::Studio::System made;
        if (FMOD::Studio::System::create(&made) != Result::Ok) {
            fuzzing::Fail("the system cannot be created");
        }
        made.initialize(32, 0, 0, nullptr);
        return made;
    }();
    FMOD::Studio::Bank bank;
    if (system.loadBankFile(bankFile.c_str(), 0, &bank) == Result::Ok) {
        int count = 0;
        bank.getEventCount(&count);
        std::vector<FMOD::Studio::EventDescription> list(static_cast<std::size_t>(count) + 1);
        int listed = 0;
        bank.getEventList(list.data(), static_cast<int>(list.size()), &listed);
        if (listed != count) {
            fuzzing::Fail("the bank counts " + std::to_string(count) + " events but lists " +
                          std::to_string(listed));
        }
        int strings = 0;
        bank.getStringCount(&strings);
        for (int i = 0; i < strings; ++i) {
            std::array<char, 64> path{}; // short on purpose: long paths are cut, never overrun
            bank.getStringInfo(i, path.data(), static_cast<int>(path.size()), nullptr);
        }
        std::vector<FMOD::Studio::EventInstance> made;
        for (int i = 0; i < listed; ++i) {
            Exercise(list[static_cast<std::size_t>(i)], made);
        }
        bank.loadSampleData();
        for (int i = 0; i < listed; ++i) {
            Exercise(list[static_cast<std::size_t>(i)], made);
        }
        for (int i = 0; i < kUpdates; ++i) {
            system.update();
        }
        for (FMOD::Studio::EventInstance& instance : made) {
            instance.stop(FMOD::Studio::StopMode::AllowFadeout);
        }
        system.update();
        bank.unload();
        system.update();
    }
    return 0;
}
