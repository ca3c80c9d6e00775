/*
 * Forwards its arguments to RenderObj; matrix and draw value come from their member initialisers.
 */
#include "graphics/render/FrameBufferRenderObj.h"

FrameBufferRenderObj::FrameBufferRenderObj(Mesh& mesh, Shader& shader, Texture* texture, eTransformType type,
                                           Color color)
    : RenderObj(mesh, shader, texture, type, color) {}
