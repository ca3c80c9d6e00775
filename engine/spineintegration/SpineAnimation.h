#pragma once
// A skeletal animation on a game object. It names a skeleton by file (without extension, in the project's
// "Spine" folder: "<name>.atlas" and "<name>.skel"), loads its own atlas and skeleton data (only page
// textures are shared, through the asset cache), keeps the mix table and offers what scripts use: play and
// queue animations, cross-fades, skins and tint. Until a skeleton has loaded, every operation is ignored.

#include "common/log/Log.h"
#include "engine/objects/Component.h"
#include "engine/spineintegration/Spine.h"
#include "engine/spineintegration/SpineAnimationData.h"
#include "engine/spineintegration/SpineMixData.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/shaders/Shader.h"
#include "spine/spine.h"

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

class SpineRenderObject;

class SpineAnimation : public Component {
public:
    // Render objects made when a skeleton loads.
    static constexpr std::size_t kInitialPoolSize = 50;

    // Nothing loaded; white tint.
    SpineAnimation();
    // Loads the named skeleton at once; white tint.
    explicit SpineAnimation(std::string fileName);
    SpineAnimation(const SpineAnimation&) = delete;
    SpineAnimation& operator=(const SpineAnimation&) = delete;
    ~SpineAnimation() override;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Keys "Spine FileName", "Red", "Green", "Blue", "Alpha", "Mixes" (objects with "Start Animation",
    // "End Animation", "Duration") and, optional, "Animation": played looping on track 0 once loaded, so
    // a scene shows its skeletons moving before any script takes them over (written only when set).
    void Save(Serializer& serializer) override;
    void Load(Deserializer& deserializer) override;
    std::type_index Type() const override;
    static std::type_index GetType();
    // The same file loaded afresh; mixes, animation list and tint are not copied (the copy is white).
    Component* Clone() const override;

    // Loads the skeleton; an empty name does nothing. A missing or broken file is reported and leaves the
    // component not loaded.
    void init(std::string fileName);
    void destroy();

    // Track 0: replace the current animation / queue after it. An unknown name changes nothing.
    void SetAnimation(std::string name, bool loop);
    void AddAnimation(std::string name, bool loop, float delay);
    void SetAnimationTransition(std::string from, std::string to, float duration);
    // Empty: no skin. An unknown name leaves the skin unchanged.
    void SetSkin(std::string name);
    void SetColor(float r, float g, float b, float a);
    void ReloadAnimation();
    void ReloadMixes() {}

    Spine& getSpine() { return spine; }
    bool IsLoaded() const { return loaded; }
    const std::string& GetFileName() const { return fileName; }
    std::vector<SpineAnimationData>& AnimationList() { return animationList; }
    const std::vector<SpineMixData>& MixList() const { return mixList; }
    std::vector<SpineRenderObject*>& RenderPool() { return renderPool; }
    Matrix4x4& TransformMatrix() { return transformMatrix; }
    Shader& GetShader() { return shader; }
    float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f}; // red, green, blue, alpha

private:
    bool loadAtlasFile(std::string path);
    bool loadSkeletonData(std::string path, float scale);

    Log log{"Spine Animation"};
    spAtlas* atlas = nullptr;
    spSkeletonData* skeletonData = nullptr;
    Matrix4x4 transformMatrix;
    Matrix4x4 textureMatrix;
    Spine spine;
    Shader shader;
    spAnimationStateData* stateData = nullptr;
    std::vector<SpineRenderObject*> renderPool;
    std::string fileName;
    std::string recordAnimation; // the record's "Animation", empty without one
    bool loaded = false;
    std::vector<SpineAnimationData> animationList;
    std::vector<SpineMixData> mixList;
};
