#pragma once
// Turns the frame's drawables into the picture on screen: the draw list is sorted by depth and drawn into
// an off-screen scene buffer with alpha blending, each point light multiplies the scene in a full-screen
// pass, nearly saturated pixels are extracted into a light map, blurred in two passes and added back as a
// glow, and the result is copied into the target (the window's frame buffer). Everything runs on the
// thread that owns the OpenGL context; without a current context drawing does nothing.

#include "common/log/Log.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"
#include "graphics/render/DrawOrder.h"
#include "graphics/render/TransformType.h"
#include "graphics/renderer/GLStateCache.h"
#include "graphics/renderer/GlowPassProgram.h"
#include "graphics/renderer/Lightinfo.h"

#include <cstddef>
#include <memory>
#include <vector>

class Engine;
class Framebuffer;
class InstanceBatch;
class Mesh;
class RenderInterface;
class Shader;
class Texture;
struct GLFWwindow;

class Renderer {
public:
    Renderer();
    // The engine passes itself; the renderer keeps no reference to it.
    explicit Renderer(Engine* engine);
    ~Renderer();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Creates the three pass buffers at width x height, or at the primary monitor's video-mode size when
    // both are 0. Needs the window's context to be current.
    void init(int width, int height);
    // Builds the pass programs; call once the ShaderManager exists.
    void initFrameBufferRendering();

    // Device-from-world matrix for transform type 0.
    void SetWorldTransform(const Matrix4x4& transform);
    // Stored only; screen-space drawing uses screenSpaceView.
    void SetScreenTransform(const Matrix4x4& transform);

    // Begins a frame: remembers the target (null: the window) and clears the scene buffer.
    void Start(Framebuffer* target);
    // Queues a drawable for RenderDrawList. Borrowed: it must stay alive and unchanged until then.
    void Draw(RenderInterface* object);
    // Draws one object at once into whatever frame buffer is bound.
    void Render(RenderInterface& object);
    // Draws one mesh at once. The light and the second texture come from the pass state; the two trailing
    // arguments are accepted for callers that pass them and are not used.
    void Render(Mesh& mesh, Shader& shader, Texture* texture, const Matrix4x4& transform,
                const Matrix4x4& textureTransform, eTransformType type, Color color,
                Lightinfo* light = nullptr, Texture* secondTexture = nullptr);
    // Sorts and draws the draw list and runs the light passes, which leave the result in the target. The
    // list is empty afterwards.
    void RenderDrawList();
    // The light, light-map, blur and blend passes over the scene buffer; the blend writes the finished
    // picture into the target and leaves it bound. The argument is not used.
    void RenderLight(Framebuffer* unused);
    // Draws source's colour texture over the whole destination (null: the window) with the program the
    // three flags choose: (false, false) copy; (false, true) light map; (true, false) one point light;
    // (true, true, false) blur; (true, true, true) blend with the back-buffer texture. Afterwards the
    // source is cleared unless the keep-source flag is set.
    void RenderFrameBuffer(Framebuffer* source, Framebuffer* destination, bool lightPass, Lightinfo* light,
                           bool mapPass, bool blendPass);
    // Presents the frame and empties the light list.
    void Finish();
    // Resizes the pass buffers by the rule of init.
    void ResizeBuffers(int width, int height);

    // The frame's lights; the light engine appends one record per active light each update.
    std::vector<Lightinfo>& GetLight() { return lights; }
    void ClearLight();

    // Makes the window's context current; with switchBack, Finish restores the previous one.
    void ChangeCurrentContext(GLFWwindow* window, bool switchBack);

    void setGlClearColor(const Color& color) { clearColor = color; }
    Color getGlClearColor() const { return clearColor; }

    // Adjacent draw-list entries that share mesh, program, texture and polygon mode are drawn with one
    // instanced call (on by default; the picture is the same either way). A batch is drawn and
    // error-checked as one entry.
    void SetBatching(bool on) { batching = on; }
    bool IsBatching() const { return batching; }
    // Draw calls the last RenderDrawList issued for its entries (a batch counts once).
    std::size_t LastDrawListDraws() const { return drawListDraws; }

    // The queued drawables of this frame, in submission order until RenderDrawList sorts them.
    DrawOrder& GetDrawOrder() { return drawList; }

    // Matrix for transform type 1; the engine writes the camera's view rotation into it every frame.
    Matrix4x4 screenSpaceView;

private:
    bool validateCurrentContext();
    void ResizeOrCreate(std::unique_ptr<Framebuffer>& buffer, int width, int height);
    Shader* ChoosePassProgram(bool lightPass, bool mapPass, bool blendPass);
    void Pass(Framebuffer& source, Framebuffer* destination, Shader* program, Lightinfo* light);
    void BindFrameBuffer(Framebuffer* buffer);
    void SetLightUniforms(Shader& shader, const Lightinfo& light);

    Matrix4x4 DeviceMatrix(eTransformType type, const Matrix4x4& transform) const;
    std::size_t BatchEnd(const std::vector<RenderInterface*>& list, std::size_t begin);
    void RenderBatch(const std::vector<RenderInterface*>& list, std::size_t begin, std::size_t end);
    void CreatePlainTexture();
    void BindTextures(Texture* texture);
    void UploadTextureTransform(Shader& shader, const Matrix4x4& uvTransform);
    void UploadColor(Shader& shader, const Color& color);
    void BindMesh(const Mesh& mesh, Shader& shader);

    GLFWwindow* previousContext = nullptr;
    GLFWwindow* currentContext = nullptr;
    Matrix4x4 worldTransform;
    Matrix4x4 screenTransform;
    Color clearColor;
    Log logger{"Renderer"}; // named for the system's log; the renderer reports through glErrorCheck
    static constexpr std::size_t kDrawListCapacity = 1000; // reserved once: a frame's usual drawables
    DrawOrder drawList{kDrawListCapacity};
    Framebuffer* target = nullptr;                 // the frame's destination, given to Start; not owned
    std::unique_ptr<Framebuffer> scene;            // A: the drawn scene
    std::unique_ptr<Framebuffer> spare;            // B
    std::unique_ptr<Framebuffer> lightBuffer;      // C
    std::unique_ptr<Shader> lightProgram;          // vertex 1, fragment 2
    std::unique_ptr<Shader> copyProgram;           // 1, 1
    std::unique_ptr<Shader> lightMapProgram;       // 1, 4
    std::unique_ptr<Shader> blurProgram;           // 1, 5
    std::unique_ptr<Shader> blendProgram;          // 1, 6
    std::unique_ptr<Mesh> passQuad;                // full-destination quad shared by every pass
    std::unique_ptr<GlowPassProgram> lightMapBlur; // the light map within the horizontal blur
    std::unique_ptr<GlowPassProgram> blurBlend;    // the vertical blur within the blend
    Texture* backBufferTexture = nullptr;          // bound to unit 1 while useBackBuffer is set
    // One opaque white texel, bound for a drawable without a texture, so that it shows as a plain quad and
    // never with whatever the drawable before it left bound. Created by init with the context.
    unsigned plainTexture = 0;
    bool useBackBuffer = false;
    bool keepSource = false;           // while set, a pass leaves its source uncleared
    Lightinfo* currentLight = nullptr; // set only during a point-light pass
    std::vector<Lightinfo> lights;
    bool contextSwitched = false;
    GLStateCache stateCache; // trusted while the draw list is drawn
    std::unique_ptr<InstanceBatch> batch;
    bool batching = true;
    std::size_t drawListDraws = 0;
};
