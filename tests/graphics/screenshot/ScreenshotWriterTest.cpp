// Pictures of the presented frame: the window's back buffer read the right way up, written as PNG files
// named after the time, each name new, and the outcome logged.

#include "graphics/screenshot/ScreenshotWriter.h"

#include "common/log/Log.h"
#include "graphics/screenshot/PngFile.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenshotName.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

// A picture read back from disk as tightly packed RGB bytes, top row first. It counts as valid
// only when ok is true; after a failed load rgb is empty.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    bool ok = false;
    // Three bytes a pixel, row after row: in a picture 4 wide, At(2, 1) starts at byte (4 + 2) * 3
    // = 18. The position must lie within a picture that was decoded.
    const unsigned char* At(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

Decoded Decode(const fs::path& path) {
    Decoded image;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, so At can count on its
    // step of 3.
    unsigned char* pixels = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 3);
    if (pixels == nullptr) {
        return image;
    }
    // The bytes are copied because the buffer belongs to stb_image and is freed on the next line.
    image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(pixels);
    image.ok = true;
    return image;
}

class ScreenshotWriterTest : public GLTestContext {
protected:
    void SetUp() override {
        GLTestContext::SetUp();
        // Successful saves are logged at Info, so the level is set to let them through and put
        // back in TearDown for the tests that follow.
        levelBefore = Log::GetMinimumLevel();
        Log::SetMinimumLevel(LogLevel::Info);
    }
    void TearDown() override {
        Log::Shutdown();
        Log::SetMinimumLevel(levelBefore);
    }

    // The default frame buffer: red in its top half, blue below, as the window would present it.
    void PaintBackBuffer() {
        glfwGetFramebufferSize(window, &width, &height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport but obeys the scissor box. Rows count upwards, so the box
        // starts at the middle and takes the upper half, including the extra row of an odd height.
        glScissor(0, height / 2, width, height - height / 2);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    testsupport::ScratchFolder scratch;
    LogLevel levelBefore = LogLevel::Warn;
    int width = 0;
    int height = 0;
};

TEST_F(ScreenshotWriterTest, WritesTheBackBufferTheRightWayUpAndLogsIt) {
    const std::string logFile = scratch.File("log.txt");
    Log::SetOutputFile(logFile);
    PaintBackBuffer();
    ScreenshotWriter writer;
    const fs::path path = writer.Take(scratch.Path());
    // Take returns the path, but the file and its log line can be relied on only after Wait.
    writer.Wait();
    // Ends logging before the file is read, so that the text is complete.
    Log::Shutdown();

    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path(), scratch.Path());
    EXPECT_TRUE(testsupport::IsScreenshotName(path.filename().string())) << path;
    const Decoded image = Decode(path);
    ASSERT_TRUE(image.ok) << "not a readable PNG: " << path;
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    // One row in from each edge. A picture saved in OpenGL's order, bottom row first, would be
    // blue here.
    const unsigned char* top = image.At(width / 2, 1);
    const unsigned char* bottom = image.At(width / 2, height - 2);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0) << "the top row of the picture is the top of the window";
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(bottom[2], 255);

    std::ifstream log(logFile);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Screenshot - INFO - saved " + path.string()), std::string::npos) << text.str();
}

TEST_F(ScreenshotWriterTest, PicturesTakenTogetherGetNamesOfTheirOwn) {
    PaintBackBuffer();
    ScreenshotWriter writer;
    // A set drops duplicates, so three entries at the end prove three different names, even for
    // pictures taken within the same second.
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        names.insert(writer.Take(scratch.Path()));
    }
    writer.Wait();
    EXPECT_EQ(names.size(), 3u);
    for (const std::string& name : names) {
        EXPECT_TRUE(Decode(name).ok) << name;
    }
}

TEST_F(ScreenshotWriterTest, AFolderThatCannotBeWrittenIsLoggedAsAnError) {
    const std::string logFile = scratch.File("log.txt");
    Log::SetOutputFile(logFile);
    // Two by two pixels at three bytes each make the 12 bytes of a valid picture, so only the
    // folder can make the save fail.
    FramePixels picture{2, 2, std::vector<std::uint8_t>(12, 128)};
    ScreenshotWriter writer;
    // Save returns the path it tried even though nothing can be written there, and the error line
    // must name that path.
    const std::string path = writer.Save(picture, scratch.Path() / "missing" / "folder");
    writer.Wait();
    Log::Shutdown();
    std::ifstream log(logFile);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Screenshot - ERROR - could not write " + path), std::string::npos)
        << text.str();
}

TEST(PngFileTest, EmptyOrShortPicturesAreNotWritten) {
    const testsupport::ScratchFolder scratch;
    EXPECT_FALSE(WritePngFile(scratch.File("empty.png"), FramePixels{}));
    // A 4 by 4 picture needs 48 bytes and gets 10, so it must be refused before a file is created.
    EXPECT_FALSE(
        WritePngFile(scratch.File("short.png"), FramePixels{4, 4, std::vector<std::uint8_t>(10, 0)}));
    EXPECT_FALSE(scratch.Exists("empty.png"));
    EXPECT_FALSE(scratch.Exists("short.png"));
}

} // namespace
