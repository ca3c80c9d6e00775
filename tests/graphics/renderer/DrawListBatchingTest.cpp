// Drawing adjacent draw-list entries with one instanced call: the picture must be, to the byte, the one the
// entries give drawn one by one, and only entries that share mesh, program, texture and polygon mode share
// a call.
#include "graphics/coordinates/Framebuffer.h"
#include "graphics/render/Mesh.h"
#include "graphics/render/Texture.h"
#include "graphics/render/UVList.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDrawable.h"

#include <GL/glew.h>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using rendertest::Rgba;
using rendertest::TestDrawable;

Matrix4x4 Place(float x, float y, float angle, float sx, float sy) {
    return Matrix4x4::CreateFullTransform(Vector3(x, y, 0), Vector3(0, 0, angle), Vector3(sx, sy, 1));
}

class DrawListBatchingTest : public rendertest::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        plain.createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
        glowing.createShaderProgram(ShaderIndex::kTextureVertex, ShaderIndex::kLightSpriteFragment);
        outlined.createShaderProgram(ShaderIndex::kColorVertex, ShaderIndex::kColorFragment);
        outlined.SetRenderType(GL_LINE);
        // A camera that scales, turns and moves the world, and a turned screen, so every transform type
        // goes through a matrix product of its own.
        renderer->SetWorldTransform(Place(0.1f, -0.05f, 0.3f, 0.08f, 0.12f));
        renderer->screenSpaceView = Place(0.0f, 0.0f, -0.2f, 1.0f, 1.0f);
    }

    // An image whose every texel differs, so a wrong texture coordinate shows.
    Texture& Image(int seed) {
        const std::string path = folder.File("image" + std::to_string(seed) + ".png");
        EXPECT_TRUE(rendertest::WriteImage(path, 16, 8, [seed](int x, int y) {
            return Rgba{static_cast<float>(x) / 15.0f, static_cast<float>(y) / 7.0f,
                        static_cast<float>(seed % 3) / 2.0f, static_cast<float>((x + y) % 4 + 1) / 4.0f};
        }));
        testing::internal::CaptureStderr();
        Texture& texture = textures.emplace_back(path);
        testing::internal::GetCapturedStderr();
        return texture;
    }

    TestDrawable& Add(Mesh& mesh, Shader& shader, Texture* texture, eTransformType type, float depth, int i) {
        const float f = static_cast<float>(i);
        const Color color(0.5f + 0.5f * std::sin(f), 0.6f, 0.5f + 0.5f * std::cos(f * 0.7f),
                          0.35f + 0.06f * static_cast<float>(i % 10));
        TestDrawable& d = drawables.emplace_back(mesh, shader, texture, type, color, depth);
        const float x = std::sin(f * 1.3f);
        const float y = std::cos(f * 0.9f);
        if (type == TRANSFORM_WORLD) {
            d.transform = Place(x * 8.0f, y * 5.0f, f * 0.4f, 2.5f, 1.5f);
        } else {
            d.transform = Place(x * 0.7f, y * 0.7f, f * 0.4f, 0.3f, 0.2f);
        }
        d.textureTransform = cells.getTransform(static_cast<unsigned>(i) % 8);
        return d;
    }

    // Draws the list one entry at a time or batched; returns the target's bytes.
    std::vector<unsigned char> Draw(bool batching, std::size_t& draws) {
        renderer->SetBatching(batching);
        for (TestDrawable& d : drawables) {
            renderer->Draw(&d);
        }
        RenderFrame();
        draws = renderer->LastDrawListDraws();
        std::vector<unsigned char> bytes(static_cast<std::size_t>(kWidth) * kHeight * 4);
        target->Bind();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return bytes;
    }

    testsupport::ScratchFolder folder;
    std::deque<Texture> textures;
    std::deque<TestDrawable> drawables;
    UVList cells{4, 2};
    Shader plain;
    Shader glowing;
    Shader outlined;
};

TEST_F(DrawListBatchingTest, BatchedRunsGiveTheBytesOfEntryByEntryDrawing) {
    Texture& a = Image(1);
    Texture& b = Image(2);
    Mesh triangle(1.0f);
    struct Run {
        const char* what;
        Mesh* mesh;
        Shader* shader;
        Texture* texture;
        int count;
    };
    const Run runs[] = {
        {"sprites of one texture", quad.get(), textured.get(), &a, 40},
        {"another texture", quad.get(), textured.get(), &b, 12},
        {"flat triangles", &triangle, &plain, nullptr, 30},
        {"a program that is not batched", quad.get(), &glowing, &a, 3},
        {"outlines", &triangle, &outlined, nullptr, 5},
        {"the first texture again", quad.get(), textured.get(), &a, 20},
    };
    const eTransformType types[] = {TRANSFORM_WORLD, TRANSFORM_SCREEN, TRANSFORM_DEVICE};
    int i = 0;
    float depth = -5.0f;
    for (const Run& run : runs) {
        for (int k = 0; k < run.count; ++k, ++i) {
            Add(*run.mesh, *run.shader, run.texture, types[i % 3], depth, i);
            depth += 0.01f;
        }
    }
    std::size_t oneByOne = 0;
    std::size_t batched = 0;
    const std::vector<unsigned char> expected = Draw(false, oneByOne);
    const std::vector<unsigned char> actual = Draw(true, batched);
    EXPECT_EQ(oneByOne, drawables.size());
    // One call per run, but the program without an instanced counterpart draws each of its three.
    EXPECT_EQ(batched, std::size(runs) - 1 + 3);
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t differing = 0;
    for (std::size_t byte = 0; byte < expected.size(); ++byte) {
        differing += actual[byte] != expected[byte] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "bytes that differ from entry-by-entry drawing";
}

TEST_F(DrawListBatchingTest, OnlyNeighboursThatShareEverythingShareACall) {
    Texture& a = Image(1);
    Texture& b = Image(2);
    Mesh triangle(1.0f);
    Mesh otherQuad;
    struct Case {
        const char* what;
        std::vector<Texture*> textures; // one entry each, in depth order; null: the triangle, plain
        std::size_t draws;
    };
    const Case cases[] = {
        {"alternating textures never merge", {&a, &b, &a, &b, &a}, 5},
        {"runs merge, the order is kept", {&a, &a, &b, &b, &b, &a}, 3},
        {"a lone entry is drawn on its own", {&a}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawables.clear();
        float depth = 0.0f;
        int i = 0;
        for (Texture* texture : c.textures) {
            Add(*quad, *textured, texture, TRANSFORM_DEVICE, depth, i++);
            depth += 1.0f;
        }
        std::size_t draws = 0;
        Draw(true, draws);
        EXPECT_EQ(draws, c.draws);
    }
    // The same texture on another mesh of the same shape, or the same mesh under another program of the
    // same stages, is another call.
    drawables.clear();
    Add(*quad, *textured, &a, TRANSFORM_DEVICE, 0.0f, 0);
    Add(otherQuad, *textured, &a, TRANSFORM_DEVICE, 1.0f, 1);
    Add(triangle, plain, nullptr, TRANSFORM_DEVICE, 2.0f, 2);
    Add(triangle, outlined, nullptr, TRANSFORM_DEVICE, 3.0f, 3);
    std::size_t draws = 0;
    Draw(true, draws);
    EXPECT_EQ(draws, 4u);
}

} // namespace
