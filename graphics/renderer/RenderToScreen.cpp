/*
 * Copies a frame buffer into the window by running RenderFrameBuffer with no destination and all
 * its pass flags false.
 */
#include "graphics/renderer/RenderToScreen.h"

#include "graphics/renderer/Renderer.h"

void RenderToScreen(Renderer& renderer, Framebuffer* frameBuffer) {
    renderer.RenderFrameBuffer(frameBuffer, nullptr, false, nullptr, false, false);
}

void RenderToScreen(Renderer* renderer, Framebuffer* frameBuffer) {
    if (renderer != nullptr) {
        RenderToScreen(*renderer, frameBuffer);
    }
}
