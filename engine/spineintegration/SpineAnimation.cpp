/*
 * Loads one skeleton from its atlas and binary data file, hands it to the Spine wrapper and passes
 * playback, mix, skin and tint requests on to it. init builds in order of dependence: atlas,
 * skeleton data, mix table, then the wrapper's state; destroy releases them in the opposite
 * direction. The loaded flag is set only near the end of init, and the playback calls test it
 * before they touch the runtime. Tint and mixes are kept in the component, outside the runtime
 * objects, so init can apply them again to a replacement skeleton.
 */
#include "engine/spineintegration/SpineAnimation.h"

#include "common/log/ReportBadData.h"
#include "engine/assets/AssetLoader.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/Deserializer.h"
#include "engine/serialization/Serializer.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "graphics/render/Colors.h"
#include "graphics/shaders/ShaderIndex.h"

#include <cfloat>
#include <initializer_list>
#include <new>
#include <utility>

namespace {

// operator new and operator delete must pass the same alignment, because memory from the aligned
// allocation form has to be released by the matching aligned form.
constexpr std::align_val_t kAlignment{16};
// Skeleton units to world units.
constexpr float kSkeletonScale = 0.006f;

// A missing (read as -1), negative or out-of-range tint is not a colour: white instead, reported.
float ReadTint(Deserializer& deserializer, const char* key, const std::string& owner) {
    const double value = deserializer.GetDoubleProperty(key);
    // The range is tested while the value is still a double, since converting one beyond FLT_MAX
    // to float is undefined. There is no upper limit of 1: a tint of 1.5 passes unchanged.
    if (value < 0.0 || value > static_cast<double>(FLT_MAX)) {
        ReportBadData("Spine Animation", "",
                      "skeleton of \"" + owner + "\": \"" + key +
                          "\" is missing, negative or out of range; using 1");
        return 1.0f;
    }
    return static_cast<float>(value);
}

// Sets one cross-fade. A mix naming an animation the skeleton lacks changes nothing and is said once.
void SetMix(Log& log, const std::string& file, spAnimationStateData* data, const SpineMixData& mix) {
    // The loop returns at the first miss, so when both names are unknown only the start animation
    // is logged.
    for (const std::string* name : {&mix.startAnimation, &mix.endAnimation}) {
        if (spSkeletonData_findAnimation(data->skeletonData, name->c_str()) == nullptr) {
            log.Warn("%s has no animation \"%s\"; that mix is ignored", file.c_str(), name->c_str());
            return;
        }
    }
    spAnimationStateData_setMixByName(data, mix.startAnimation.c_str(), mix.endAnimation.c_str(),
                                      mix.duration);
}

} // namespace

SpineAnimation::SpineAnimation() = default;

SpineAnimation::SpineAnimation(std::string name) {
    init(std::move(name));
}

SpineAnimation::~SpineAnimation() {
    // The runtime objects and the pool are held by raw pointers that release nothing themselves,
    // so destroy has to run here.
    destroy();
}

void* SpineAnimation::operator new(std::size_t size) {
    return ::operator new(size, kAlignment);
}

void SpineAnimation::operator delete(void* memory) {
    ::operator delete(memory, kAlignment);
}

std::type_index SpineAnimation::GetType() {
    static const std::type_index type(typeid(SpineAnimation));
    return type;
}

std::type_index SpineAnimation::Type() const {
    return GetType();
}

Component* SpineAnimation::Clone() const {
    // The name is kept even after a failed load, so cloning such a component tries the files
    // again.
    return new SpineAnimation(fileName);
}

bool SpineAnimation::loadAtlasFile(std::string path) {
    char error[256] = "";
    // Overwrites atlas without releasing an earlier one; init calls destroy first for that reason.
    // The runtime creates the page textures during this call, through _spAtlasPage_createTexture.
    atlas = spAtlas_createFromFileWithError(path.c_str(), nullptr, error, sizeof error);
    if (atlas == nullptr) {
        ReportBadData("Spine Animation", AssetLoader::BuildFullPath(path, "", "Spine"),
                      "Atlas File failed to load : " + path + " (" + error + ")");
    }
    return atlas != nullptr;
}

bool SpineAnimation::loadSkeletonData(std::string path, float scale) {
    spSkeletonBinary* reader = spSkeletonBinary_create(atlas);
    reader->scale = scale;
    skeletonData = spSkeletonBinary_readSkeletonDataFile(reader, path.c_str());
    // The messages are copied into strings because disposing the reader also frees its error text
    // and its attachment loader.
    const std::string error = reader->error != nullptr ? reader->error : "";
    // A region the atlas lacks (an atlas cut short, or another skeleton's) is the atlas's fault: name it.
    const spAttachmentLoader* loader = reader->attachmentLoader;
    // The comparison needs the runtime's exact text, trailing space included; any other wording
    // falls through to the general report below.
    const std::string missingRegion = skeletonData == nullptr && loader->error1 != nullptr &&
                                              std::string(loader->error1) == "Region not found: " &&
                                              loader->error2 != nullptr
                                          ? loader->error2
                                          : "";
    spSkeletonBinary_dispose(reader);
    if (!missingRegion.empty()) {
        // Five characters are the length of ".skel": "hero.skel" becomes "hero" and then
        // "hero.atlas".
        const std::string atlasName =
            (path.ends_with(".skel") ? path.substr(0, path.size() - 5) : path) + ".atlas";
        ReportBadData("Spine Animation", AssetLoader::BuildFullPath(atlasName, "", "Spine"),
                      "Skeleton data File failed to load : " + path + ": its atlas " + atlasName +
                          " has no region \"" + missingRegion + "\" (the atlas may be cut short)");
        return false;
    }
    if (skeletonData == nullptr) {
        ReportBadData("Spine Animation", AssetLoader::BuildFullPath(path, "", "Spine"),
                      "Skeleton data File failed to load : " + path +
                          (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    return true;
}

void SpineAnimation::init(std::string name) {
    // Tested before destroy, so an empty name leaves an already loaded skeleton in place.
    if (name.empty()) {
        return;
    }
    // A second skeleton replaces the first.
    destroy();
    loaded = false;
    // Stored before the files are tried, so Save still writes the name of a skeleton that failed
    // to load.
    fileName = name;
    if (!loadAtlasFile(name + ".atlas")) {
        return;
    }
    if (!loadSkeletonData(name + ".skel", kSkeletonScale)) {
        // Only the atlas exists at this point; releasing it returns the component to the same
        // state as after destroy.
        spAtlas_dispose(atlas);
        atlas = nullptr;
        return;
    }
    transformMatrix = Matrix4x4();
    textureMatrix = Matrix4x4();
    // The mix table is made from the skeleton data, and the wrapper needs both, so neither step
    // can move up.
    stateData = spAnimationStateData_create(skeletonData);
    spine.initalize(skeletonData, stateData);
    shader.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
    if (renderPool.capacity() < kInitialPoolSize) {
        renderPool.reserve(kInitialPoolSize);
    }
    // destroy has emptied the pool, so it holds exactly kInitialPoolSize objects afterwards;
    // drawing may add more later.
    for (std::size_t i = 0; i < kInitialPoolSize; ++i) {
        renderPool.push_back(new SpineRenderObject(transformMatrix, textureMatrix, shader, nullptr,
                                                   TRANSFORM_WORLD, Colors::White()));
    }
    // The new mix table starts empty. Mixes recorded for an earlier skeleton are applied again,
    // and those naming animations this one lacks are skipped with a warning.
    for (const SpineMixData& mix : mixList) {
        SetMix(log, fileName, stateData, mix);
    }
    loaded = true;
    spine.SetColor(tint[0], tint[1], tint[2], tint[3]);
}

void SpineAnimation::destroy() {
    log.Info("clearing spine animation object");
    // The state goes first: it refers to the mix table, which refers to the skeleton data.
    spine.destory();
    // Each pointer is tested and then cleared, so these releases can be repeated: init runs
    // destroy before every load and the destructor runs it once more.
    if (stateData != nullptr) {
        spAnimationStateData_dispose(stateData);
        stateData = nullptr;
    }
    // Skeleton data goes before the atlas because its attachments refer to atlas regions.
    if (skeletonData != nullptr) {
        spSkeletonData_dispose(skeletonData);
        skeletonData = nullptr;
    }
    if (atlas != nullptr) {
        spAtlas_dispose(atlas);
        atlas = nullptr;
    }
    loaded = false;
    // The renderer borrows these objects until the end of the frame, so a skeleton must not be
    // destroyed between being drawn and that point.
    for (SpineRenderObject* object : renderPool) {
        delete object;
    }
    renderPool.clear();
}

void SpineAnimation::SetAnimation(std::string name, bool loop) {
    if (!loaded) {
        return;
    }
    if (spAnimationState_setAnimationByName(spine.GetAnimationState(), 0, name.c_str(), loop ? 1 : 0) ==
        nullptr) {
        log.Warn("%s has no animation \"%s\"", fileName.c_str(), name.c_str());
    }
}

void SpineAnimation::AddAnimation(std::string name, bool loop, float delay) {
    if (!loaded) {
        return;
    }
    // A positive delay counts from the start of the previous entry; zero or less counts from its
    // end, minus the mix. After a non-looping 2 s animation with a 0.2 s mix, delay 0 starts this
    // one at 1.8 s.
    if (spAnimationState_addAnimationByName(spine.GetAnimationState(), 0, name.c_str(), loop ? 1 : 0,
                                            delay) == nullptr) {
        log.Warn("%s has no animation \"%s\"", fileName.c_str(), name.c_str());
    }
}

void SpineAnimation::SetAnimationTransition(std::string from, std::string to, float duration) {
    if (!loaded) {
        return;
    }
    // Recorded before the names are checked, so Save also writes a mix that SetMix rejects.
    // Setting a pair again appends a second entry; replayed in order, the later duration wins.
    mixList.push_back({from, to, duration});
    SetMix(log, fileName, stateData, mixList.back());
}

void SpineAnimation::SetSkin(std::string name) {
    spSkeleton* skeleton = spine.GetSkeleton();
    if (skeleton == nullptr) {
        return;
    }
    // A null name removes the skin and counts as success, so 0 is returned only for an unknown
    // name.
    if (spSkeleton_setSkinByName(skeleton, name.empty() ? nullptr : name.c_str()) == 0) {
        log.Warn("%s has no skin \"%s\"", fileName.c_str(), name.c_str());
    }
}

void SpineAnimation::SetColor(float r, float g, float b, float a) {
    // Stored even when nothing is loaded; init applies it to the next skeleton.
    tint[0] = r;
    tint[1] = g;
    tint[2] = b;
    tint[3] = a;
    spine.SetColor(r, g, b, a);
}

void SpineAnimation::ReloadAnimation() {
    if (!loaded) {
        return;
    }
    // Entries are queued behind whatever track 0 already holds, so a second call queues the whole
    // list again.
    for (const SpineAnimationData& entry : animationList) {
        AddAnimation(entry.animationName, entry.looping, entry.duration);
    }
}

void SpineAnimation::Save(Serializer& serializer) {
    serializer.AddProperty("Spine FileName", fileName);
    serializer.AddProperty("Red", tint[0]);
    serializer.AddProperty("Green", tint[1]);
    serializer.AddProperty("Blue", tint[2]);
    serializer.AddProperty("Alpha", tint[3]);
    serializer.StartArrayProperty("Mixes");
    for (const SpineMixData& mix : mixList) {
        serializer.NewObjectElement();
        serializer.AddProperty("Start Animation", mix.startAnimation);
        serializer.AddProperty("End Animation", mix.endAnimation);
        serializer.AddProperty("Duration", mix.duration);
    }
    serializer.EndArrayProperty();
    // This is the name Load read, not the animation now playing; SetAnimation does not change it.
    if (!recordAnimation.empty()) {
        serializer.AddProperty("Animation", recordAnimation);
    }
}

void SpineAnimation::Load(Deserializer& deserializer) {
    const std::string owner = gameObject == nullptr ? std::string() : gameObject->Name();
    // The tint is read before init because init passes it to the new skeleton as its last step.
    tint[0] = ReadTint(deserializer, "Red", owner);
    tint[1] = ReadTint(deserializer, "Green", owner);
    tint[2] = ReadTint(deserializer, "Blue", owner);
    tint[3] = ReadTint(deserializer, "Alpha", owner);
    init(deserializer.GetStringProperty("Spine FileName"));
    deserializer.StartArrayProperty("Mixes");
    while (deserializer.NextObjectElement()) {
        SpineMixData mix;
        mix.startAnimation = deserializer.GetStringProperty("Start Animation");
        mix.endAnimation = deserializer.GetStringProperty("End Animation");
        mix.duration = static_cast<float>(deserializer.GetDoubleProperty("Duration"));
        // Kept even when the skeleton failed to load, so saving the component does not lose its
        // mixes.
        mixList.push_back(mix);
        if (loaded) {
            log.Info("loading Mix from %s to %s", mix.startAnimation.c_str(), mix.endAnimation.c_str());
            SetMix(log, fileName, stateData, mix);
        }
    }
    deserializer.EndArrayProperty();
    recordAnimation = deserializer.GetStringProperty("Animation");
    // Started after the mixes are in the table, so later changes from this animation can use them.
    if (!recordAnimation.empty()) {
        SetAnimation(recordAnimation, true);
    }
}
