/*
 * Draws a frame's drawables into an off-screen scene buffer, then applies the point lights and a
 * glow and writes the result into the target given to Start. init makes the buffers and
 * initFrameBufferRendering the pass programs; both come before the first frame. A frame then runs
 * Start, Draw for each drawable, RenderDrawList, which sorts, batches, draws and ends with
 * RenderLight, and Finish, which swaps the window's buffers. Single draws and full-screen passes
 * share the same Render; the current light and the second texture reach it through members set
 * just around the call.
 */
#include "graphics/renderer/Renderer.h"

#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Colors.h"
#include "graphics/render/FrameBufferRenderObj.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/RenderInterface.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/InstanceBatch.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <utility>

namespace {
// Space reserved up front, so adding lights up to this count does not reallocate the vector.
constexpr std::size_t kLightCapacity = 50;

struct Size {
    int width = 0;
    int height = 0;
};

// Both 0: the primary monitor's current video mode, when one is known.
Size PassBufferSize(int width, int height) {
    // Only 0 by 0 asks for the monitor's size; 0 by 600 is returned as given. With no monitor or
    // no video mode the result stays 0 by 0.
    if (width == 0 && height == 0) {
        if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
            if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
                return {mode->width, mode->height};
            }
        }
    }
    return {width, height};
}

void ClearBound() {
    // Alpha is cleared to 1, so untouched pixels are opaque black; the light passes rely on this
    // for the pixels their program discards.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void EnableAlphaBlending() {
    glEnable(GL_BLEND);
    // A source alpha of 0.25 gives a quarter of the new colour plus three quarters of what is
    // already there, so the result depends on drawing order.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Frame-buffer textures hold their top row last: device-space drawing mirrors v.
Matrix4x4 MirroredForDevice(const Matrix4x4& textureTransform) {
    Matrix4x4 m = textureTransform;
    // The v scale is replaced, not multiplied. From an identity matrix, v = 0.25 becomes -0.25,
    // which repeat wrapping reads at 0.75.
    m(1, 1) = -1.0f;
    return m;
}

// The sorted list visits drawables in depth order, scattered over the heap, and each draw call evicts
// much of the cache: fetching the next one's first lines (its table pointer and usually its matrices)
// while the current one is drawn hides most of that latency.
void PrefetchDrawable(const RenderInterface* object) {
    const char* bytes = reinterpret_cast<const char*>(object);
    // Four lines of 64 bytes cover the first 256 bytes. A prefetch is only a hint and does not
    // fault, so running past the end of a smaller object does no harm.
    for (int line = 0; line < 4; ++line) {
        __builtin_prefetch(bytes + line * 64);
    }
}

void SetBlurDirection(Shader& blur, int horizontal) {
    // A negative location means the program has no such uniform. The value stays in the program,
    // so it is set before the Pass that draws with it.
    if (blur.GetShaderProgramID() == 0 || blur.GetSwitchLocation() < 0) {
        return;
    }
    // glUniform1i writes to the program in use. Binding it behind the state cache's back is fine
    // here, since RenderDrawList ends the cache before it calls RenderLight.
    glUseProgram(blur.GetShaderProgramID());
    glUniform1i(blur.GetSwitchLocation(), horizontal);
}
} // namespace

Renderer::Renderer() {
    lights.reserve(kLightCapacity);
}

Renderer::Renderer(Engine*) : Renderer() {}

Renderer::~Renderer() {
    if (plainTexture != 0 && GLFWWrapper::HasCurrentContext()) {
        glDeleteTextures(1, &plainTexture);
    }
}

void Renderer::init(int width, int height) {
    currentContext = glfwGetCurrentContext();
    previousContext = currentContext;
    // A size of 0 by 0 makes the buffers as large as the primary monitor's video mode.
    ResizeBuffers(width, height);
    if (GLFWWrapper::HasCurrentContext()) {
        EnableAlphaBlending();
        CreatePlainTexture();
    }
}

void Renderer::CreatePlainTexture() {
    // One white texel stands in for a missing texture: multiplied by the drawable's colour it
    // leaves that colour unchanged. The check keeps a second init from creating another texture
    // and losing the first name.
    if (plainTexture != 0) {
        return;
    }
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &plainTexture);
    glBindTexture(GL_TEXTURE_2D, plainTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::initFrameBufferRendering() {
    const auto make = [](int vertex, int fragment) {
        auto shader = std::make_unique<Shader>();
        shader->createShaderProgram(vertex, fragment);
        return shader;
    };
    lightProgram = make(ShaderIndex::kTextureVertex, ShaderIndex::kLightFragment);
    copyProgram = make(ShaderIndex::kTextureVertex, ShaderIndex::kTextureFragment);
    lightMapProgram = make(ShaderIndex::kTextureVertex, ShaderIndex::kLightMapFragment);
    blurProgram = make(ShaderIndex::kTextureVertex, ShaderIndex::kBlurFragment);
    blendProgram = make(ShaderIndex::kTextureVertex, ShaderIndex::kBlendBlurFragment);
    // Without a context these pointers stay null. Pass and RenderFrameBuffer then skip their draw,
    // RenderLight falls back to separate passes, and BatchEnd reports runs of one.
    if (GLFWWrapper::HasCurrentContext()) {
        passQuad = std::make_unique<Mesh>();
        lightMapBlur = std::make_unique<GlowPassProgram>(GlowPassProgram::Kind::LightMapAndHorizontalBlur);
        blurBlend = std::make_unique<GlowPassProgram>(GlowPassProgram::Kind::VerticalBlurAndBlend);
        batch = std::make_unique<InstanceBatch>();
    }
}

void Renderer::SetWorldTransform(const Matrix4x4& transform) {
    worldTransform = transform;
}

void Renderer::SetScreenTransform(const Matrix4x4& transform) {
    screenTransform = transform;
}

void Renderer::Start(Framebuffer* frameTarget) {
    GLFWWrapper::glErrorCheck("pre-reder error cleanup");
    if (!validateCurrentContext()) {
        return;
    }
    // Kept for the end of the frame, when RenderLight writes the finished picture into it. Null
    // means the window.
    target = frameTarget;
    BindFrameBuffer(target);
    // The scene buffer has to be the last one bound: the clear below and the draws of the list go
    // to whatever is bound.
    BindFrameBuffer(scene.get());
    ClearBound();
}

void Renderer::Draw(RenderInterface* object) {
    // Nothing is drawn yet. The list holds the pointer, so the drawable must stay alive until
    // RenderDrawList has run.
    if (object != nullptr) {
        drawList.getList().push_back(object);
    }
}

void Renderer::Render(RenderInterface& object) {
    // RenderBatch reads the getters in this same order. Keep the two alike, because one getter may
    // change what a later one returns.
    const Color color = object.GetColor();
    const eTransformType type = object.GetTransformType();
    const Matrix4x4& textureTransform = object.GetTextureTransform();
    const Matrix4x4& transform = object.GetTransform();
    Texture* texture = object.GetTexture();
    Shader& shader = object.GetShader();
    Mesh& mesh = object.GetMesh();
    Render(mesh, shader, texture, transform, textureTransform, type, color);
}

// The two unnamed parameters are ignored: the light is taken from currentLight and the second
// texture from backBufferTexture. A shader or mesh whose GL name is 0 is skipped without drawing.
void Renderer::Render(Mesh& mesh, Shader& shader, Texture* texture, const Matrix4x4& transform,
                      const Matrix4x4& textureTransform, eTransformType type, Color color, Lightinfo*,
                      Texture*) {
    GLFWWrapper::glErrorCheck("Pre-Render Error Check (in render)");
    // The draw-list loop checked the context once for all of its entries.
    if ((!stateCache.Active() && !validateCurrentContext()) || shader.GetShaderProgramID() == 0 ||
        mesh.GetVAO_ID() == 0) {
        return;
    }
    BindTextures(texture);
    GLFWWrapper::glErrorCheck("Bind texture Error Check (in render)");

    // The program is put in use before the uniforms below are uploaded.
    stateCache.UseProgram(shader.GetShaderProgramID());
    const Matrix4x4 m = DeviceMatrix(type, transform);
    GLFWWrapper::glErrorCheck("Pre-Transform Error Check (in render)");
    shader.SetTransform(m);
    GLFWWrapper::glErrorCheck("Transform Error Check (in render)");
    if (type == TRANSFORM_DEVICE) {
        UploadTextureTransform(shader, MirroredForDevice(textureTransform));
    } else {
        UploadTextureTransform(shader, textureTransform);
    }
    GLFWWrapper::glErrorCheck("Texture Transform Error Check (in render)");
    UploadColor(shader, color);
    GLFWWrapper::glErrorCheck("Error setting the color uniform of the shader (in render)");
    // Set only while a light pass draws, so ordinary drawables skip the light uniforms and the
    // viewport query.
    if (currentLight != nullptr) {
        SetLightUniforms(shader, *currentLight);
    }

    BindMesh(mesh, shader);
    glDrawElements(GL_TRIANGLES, mesh.GetIndiceCount(), GL_UNSIGNED_INT, nullptr);
    GLFWWrapper::glErrorCheck("Error drawing elements (in render)");
    stateCache.AfterDraw();
}

// World and screen matrices are applied on the left, after the drawable's own transform; other
// types are taken as already in device space. noalias lets the product be written straight into m,
// which is not one of its operands.
Matrix4x4 Renderer::DeviceMatrix(eTransformType type, const Matrix4x4& transform) const {
    Matrix4x4 m;
    if (type == TRANSFORM_WORLD) {
        m.noalias() = worldTransform * transform;
    } else if (type == TRANSFORM_SCREEN) {
        m.noalias() = screenSpaceView * transform;
    } else {
        m = transform;
    }
    return m;
}

// Leaves texture unit 0 active, holding the texture, or the plain white one when none is given.
void Renderer::BindTextures(Texture* texture) {
    stateCache.BindTexture(texture != nullptr ? texture->GetTexture() : plainTexture);
    // The second texture is needed only by the blend pass of RenderLight. Unit 0 is made active
    // again afterwards, because later texture binds go to whichever unit is active.
    if (useBackBuffer && backBufferTexture != nullptr) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, backBufferTexture->GetTexture());
        glActiveTexture(GL_TEXTURE0);
    }
}

void Renderer::UploadTextureTransform(Shader& shader, const Matrix4x4& uvTransform) {
    if (stateCache.NeedsTextureTransform(uvTransform)) {
        shader.SetTextureTransform(uvTransform);
    }
}

void Renderer::UploadColor(Shader& shader, const Color& color) {
    if (stateCache.NeedsColor(color)) {
        shader.SetColor(color);
    }
}

void Renderer::BindMesh(const Mesh& mesh, Shader& shader) {
    const bool newArray = stateCache.BindMesh(mesh.GetVAO_ID(), mesh.GetVBO_ID_indicies());
    GLFWWrapper::glErrorCheck("Error binding the vertex array and its index buffer (in render)");
    // Attribute enables are stored in the vertex array, so they are repeated only when the cache
    // reports a newly bound one.
    if (newArray) {
        shader.EnableAttributes();
    }
    GLFWWrapper::glErrorCheck("Error enabling attributes (in render)");
    stateCache.SetPolygonMode(shader.GetRenderType());
    GLFWWrapper::glErrorCheck("Setting render type (in render)");
}

void Renderer::SetLightUniforms(Shader& shader, const Lightinfo& light) {
    // Takes the light's centre as the point (x, y, 0, 1) through the world matrix, then maps -1..1
    // to 0..1. With a scale of 0.1 and no offset, x = 5 gives 0.5 in device space and 0.75 on the
    // screen.
    const float dx = worldTransform(0, 0) * light.x + worldTransform(0, 1) * light.y + worldTransform(0, 3);
    const float dy = worldTransform(1, 0) * light.x + worldTransform(1, 1) * light.y + worldTransform(1, 3);
    shader.SetLightInfo(dx * 0.5f + 0.5f, dy * 0.5f + 0.5f, light.radius, light.intensity, 1);
    shader.SetLightColor(light.red, light.green, light.blue);
    // The size of what is being drawn into, so the light shader's 0-to-1 screen units span it.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    shader.SetResolution(viewport[2], viewport[3]);
}

void Renderer::RenderDrawList() {
    if (!validateCurrentContext() || scene == nullptr) {
        // The list is emptied even when nothing can be drawn, so this frame's pointers are not
        // carried into the next.
        drawList.clear();
        return;
    }
    EnableAlphaBlending();
    drawList.sort();
    // From here to End the cache is active, and Render skips its own context check for the
    // entries.
    stateCache.Begin();
    if (batch != nullptr) {
        // Meshes may have been freed since the last list and their buffer names reused, so the
        // remembered name cannot be relied on.
        batch->ForgetMesh();
    }
    drawListDraws = 0;
    const std::vector<RenderInterface*>& list = drawList.getList();
    std::size_t i = 0;
    while (i < list.size()) {
        // Always at least i + 1, so the loop moves forward. A run of one takes the ordinary path
        // through Render.
        const std::size_t end = BatchEnd(list, i);
        if (end - i > 1) {
            RenderBatch(list, i, end);
        } else {
            if (i + 1 < list.size()) {
                PrefetchDrawable(list[i + 1]);
            }
            Render(*list[i]);
        }
        GLFWWrapper::glErrorCheck("Error while rendering object from draw list");
        // Counts runs, not entries: a batch of 98 followed by two single entries adds 3.
        ++drawListDraws;
        i = end;
    }
    stateCache.End();
    // The passes of RenderLight have to overwrite their destination; with blending left on they
    // would mix with its old contents.
    glDisable(GL_BLEND);
    RenderLight(nullptr);
    drawList.clear();
}

// One past the last entry from begin on that can share begin's draw call.
std::size_t Renderer::BatchEnd(const std::vector<RenderInterface*>& list, std::size_t begin) {
    RenderInterface& first = *list[begin];
    const Shader& shader = first.GetShader();
    const Mesh& mesh = first.GetMesh();
    // A mesh without a vertex array also ends up alone, and Render then skips it.
    if (!batching || batch == nullptr || mesh.GetVAO_ID() == 0 || !batch->Supports(shader)) {
        return begin + 1;
    }
    const Texture* texture = first.GetTexture();
    const unsigned textureName = texture != nullptr ? texture->GetTexture() : 0;
    std::size_t end = begin + 1;
    for (; end < list.size(); ++end) {
        RenderInterface& next = *list[end];
        const Shader& nextShader = next.GetShader();
        const Mesh& nextMesh = next.GetMesh();
        const Texture* nextTexture = next.GetTexture();
        // Everything one draw call shares must be equal, compared by GL name, so two texture
        // objects with the same name still match. Transform, transform type and colour may differ,
        // since each instance carries its own.
        const bool same = nextShader.GetShaderProgramID() == shader.GetShaderProgramID() &&
                          nextShader.GetRenderType() == shader.GetRenderType() &&
                          nextMesh.GetVAO_ID() == mesh.GetVAO_ID() &&
                          nextMesh.GetVBO_ID_vertices() == mesh.GetVBO_ID_vertices() &&
                          nextMesh.GetVBO_ID_indicies() == mesh.GetVBO_ID_indicies() &&
                          nextMesh.GetIndiceCount() == mesh.GetIndiceCount() &&
                          (nextTexture != nullptr ? nextTexture->GetTexture() : 0) == textureName;
        if (!same) {
            // Only neighbours are joined, which keeps the sorted order. Entries that use textures
            // A A B A become three draws of 2, 1 and 1.
            break;
        }
    }
    return end;
}

// Each entry's values are read in the order a single Render reads them, so a drawable whose matrix getter
// also settles its transform type behaves as it does when drawn alone.
void Renderer::RenderBatch(const std::vector<RenderInterface*>& list, std::size_t begin, std::size_t end) {
    batch->Clear();
    for (std::size_t k = begin; k < end; ++k) {
        RenderInterface& object = *list[k];
        const Color color = object.GetColor();
        const eTransformType type = object.GetTransformType();
        const Matrix4x4& textureTransform = object.GetTextureTransform();
        const Matrix4x4& transform = object.GetTransform();
        // The same mirroring as in Render, decided per entry, so a batch can mix device-space
        // drawables with others.
        if (type == TRANSFORM_DEVICE) {
            batch->Add(DeviceMatrix(type, transform), MirroredForDevice(textureTransform), color);
        } else {
            batch->Add(DeviceMatrix(type, transform), textureTransform, color);
        }
    }
    RenderInterface& first = *list[begin];
    // The first entry's texture stands for the whole run, as BatchEnd found them equal. It has to
    // be on unit 0 before the batch draws.
    BindTextures(first.GetTexture());
    batch->Draw(first.GetMesh(), first.GetShader(), stateCache);
    GLFWWrapper::glErrorCheck("Error drawing a batch of the draw list (in render)");
    stateCache.AfterDraw();
}

// Each pass overwrites every pixel of its destination (blending is off), so no buffer needs clearing
// between passes, and the buffers swap roles instead of being copied back: the lit scene stays where the
// last light left it, and the blend writes the finished picture straight into the target.
void Renderer::RenderLight(Framebuffer*) {
    // lit is the picture so far and other the buffer to write next; b is used only by the blur.
    // All three have the same size, so they can trade places.
    Framebuffer* lit = scene.get();
    Framebuffer* other = lightBuffer.get();
    Framebuffer* b = spare.get();
    if (lit == nullptr || other == nullptr || b == nullptr || !validateCurrentContext()) {
        return;
    }
    for (Lightinfo& light : lights) {
        // The light program discards transparent pixels; they keep the opaque black of a cleared buffer.
        BindFrameBuffer(other);
        ClearBound();
        Pass(*lit, other, lightProgram.get(), &light);
        // The buffer just written becomes the source of the next light. With two lights the
        // picture goes from scene to lightBuffer and back to scene, each light adding to the
        // result of the one before.
        std::swap(lit, other);
    }
    if (lightMapBlur != nullptr && lightMapBlur->IsValid() && blurBlend != nullptr && blurBlend->IsValid() &&
        passQuad != nullptr) {
        // Light map and horizontal blur into B, vertical blur and blend into the target: the picture of
        // the four separate passes below.
        BindFrameBuffer(b);
        lightMapBlur->Draw(*passQuad, lit->GetTextureNumber(), 0);
        BindFrameBuffer(target);
        blurBlend->Draw(*passQuad, b->GetTextureNumber(), lit->GetTextureNumber());
        return;
    }
    // Wraps the lit picture for the blend at the end. None of the passes below writes to lit, so
    // it still holds the scene by then.
    Texture sceneTexture(lit->GetTextureNumber(), lit->GetWidth(), lit->GetHeight());
    Pass(*lit, other, lightMapProgram.get(), nullptr);
    if (blurProgram != nullptr) {
        SetBlurDirection(*blurProgram, 1);
    }
    // Horizontal blur from other into b. The vertical blur then goes back into other, whose light
    // map is no longer needed.
    Pass(*other, b, blurProgram.get(), nullptr);
    if (blurProgram != nullptr) {
        SetBlurDirection(*blurProgram, 0);
    }
    Pass(*b, other, blurProgram.get(), nullptr);

    // The blend reads the blurred light on unit 0 and the lit scene on unit 1. The pointer refers
    // to a local variable, so it is reset before the function returns.
    backBufferTexture = &sceneTexture;
    useBackBuffer = true;
    Pass(*other, target, blendProgram.get(), nullptr);
    backBufferTexture = nullptr;
    useBackBuffer = false;
    BindFrameBuffer(target);
}

// Draws source's colour texture over the whole destination with the program; the light is the pass's
// current light.
void Renderer::Pass(Framebuffer& source, Framebuffer* destination, Shader* program, Lightinfo* light) {
    // The destination is bound even when the program or the quad is missing, and the pass then
    // leaves its contents as they were.
    BindFrameBuffer(destination);
    if (program == nullptr || passQuad == nullptr) {
        return;
    }
    Texture sourceTexture(source.GetTextureNumber(), source.GetWidth(), source.GetHeight());
    currentLight = light;
    // White leaves the sampled colour unscaled wherever the program multiplies by it, and the
    // device type skips the world and screen matrices.
    FrameBufferRenderObj quad(*passQuad, *program, &sourceTexture, TRANSFORM_DEVICE, Colors::White());
    Render(quad);
    currentLight = nullptr;
}

void Renderer::RenderFrameBuffer(Framebuffer* source, Framebuffer* destination, bool lightPass,
                                 Lightinfo* light, bool mapPass, bool blendPass) {
    if (source == nullptr || !validateCurrentContext()) {
        return;
    }
    BindFrameBuffer(destination);
    Texture sourceTexture(source->GetTextureNumber(), source->GetWidth(), source->GetHeight());
    Shader* program = ChoosePassProgram(lightPass, mapPass, blendPass);
    if (program != nullptr && passQuad != nullptr) {
        // The light goes along only with the flag pair for which ChoosePassProgram returns the
        // light program.
        currentLight = lightPass && !mapPass ? light : nullptr;
        FrameBufferRenderObj quad(*passQuad, *program, &sourceTexture, TRANSFORM_DEVICE, Colors::White());
        Render(quad);
        currentLight = nullptr;
    }
    // OpenGL orders the clear after the draw that reads the source: no wait is needed.
    if (!keepSource) {
        BindFrameBuffer(source);
        ClearBound();
    }
    // Leaves the frame's target bound, whatever the destination was.
    BindFrameBuffer(target);
}

// With no flags the result is the copy program, with mapPass alone the light map, with lightPass
// alone the light program. With both it is the blur, or the blend if blendPass is set too;
// blendPass has no effect otherwise.
Shader* Renderer::ChoosePassProgram(bool lightPass, bool mapPass, bool blendPass) {
    if (!lightPass) {
        return mapPass ? lightMapProgram.get() : copyProgram.get();
    }
    if (!mapPass) {
        return lightProgram.get();
    }
    return blendPass ? blendProgram.get() : blurProgram.get();
}

void Renderer::Finish() {
    if (!validateCurrentContext()) {
        // Lights belong to one frame, so they are dropped even when there is nothing to show.
        ClearLight();
        return;
    }
    // The swap waits for the frame's drawing itself. The window's buffer is not cleared afterwards: the
    // next frame's composition overwrites every pixel of it.
    glfwSwapBuffers(currentContext);
    BindFrameBuffer(nullptr);
    // Goes back to the context that was current before ChangeCurrentContext. The swap and the bind
    // above come first, because they concern the window just drawn. The two pointers trade places
    // and the flag is cleared, so this happens once per requested switch.
    if (contextSwitched) {
        GLFWwindow* wasCurrent = currentContext;
        glfwMakeContextCurrent(previousContext);
        currentContext = previousContext;
        previousContext = wasCurrent;
        contextSwitched = false;
    }
    ClearLight();
}

void Renderer::ResizeBuffers(int width, int height) {
    if (!GLFWWrapper::HasCurrentContext()) {
        return;
    }
    const Size size = PassBufferSize(width, height);
    // The three buffers get one size because RenderLight exchanges their roles.
    ResizeOrCreate(scene, size.width, size.height);
    ResizeOrCreate(spare, size.width, size.height);
    ResizeOrCreate(lightBuffer, size.width, size.height);
}

void Renderer::ResizeOrCreate(std::unique_ptr<Framebuffer>& buffer, int width, int height) {
    if (buffer == nullptr) {
        buffer = std::make_unique<Framebuffer>(width, height);
    } else {
        buffer->Resize(width, height);
    }
}

void Renderer::ClearLight() {
    lights.clear();
    // clear keeps a vector's capacity, so this reserves again only if the storage has been given
    // away in the meantime.
    if (lights.capacity() < kLightCapacity) {
        lights.reserve(kLightCapacity);
    }
}

void Renderer::ChangeCurrentContext(GLFWwindow* window, bool switchBack) {
    // Must be read before the switch below, or the context to return to would be lost.
    previousContext = glfwGetCurrentContext();
    glfwMakeContextCurrent(window);
    currentContext = window;
    if (switchBack) {
        contextSwitched = true;
    }
}

bool Renderer::validateCurrentContext() {
    // Asks GLFW again on each call, as the context may have been changed elsewhere. The refreshed
    // pointer is the window that Finish swaps and BindFrameBuffer measures.
    currentContext = glfwGetCurrentContext();
    return currentContext != nullptr && GLFWWrapper::HasCurrentContext();
}

// Binds the buffer (the window's default frame buffer when null or invalid) and fits the viewport to it.
void Renderer::BindFrameBuffer(Framebuffer* buffer) {
    if (buffer != nullptr && buffer->IsValid()) {
        buffer->Bind();
        glViewport(0, 0, buffer->GetWidth(), buffer->GetHeight());
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int width = 0;
    int height = 0;
    // The size is in pixels, which is what glViewport expects and may differ from the window size
    // in screen coordinates. currentContext must not be null here, so callers run
    // validateCurrentContext first.
    glfwGetFramebufferSize(currentContext, &width, &height);
    glViewport(0, 0, width, height);
}
