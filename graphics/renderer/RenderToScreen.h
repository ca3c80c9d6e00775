#pragma once

class Framebuffer;
class Renderer;

// Copies the frame buffer's picture into the window's default frame buffer. A null frame buffer or
// renderer does nothing.
void RenderToScreen(Renderer& renderer, Framebuffer* frameBuffer);
void RenderToScreen(Renderer* renderer, Framebuffer* frameBuffer);
