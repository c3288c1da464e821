#pragma once

#include "engine/render/GL.h"

namespace engine {

// Makes a depth24/stencil8 renderbuffer of the size and attaches it to the bound framebuffer as both its depth
// and its stencil buffer; returns its name (the caller deletes it).
inline GLuint attachDepthStencilBuffer(GLsizei width, GLsizei height)
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
    return buffer;
}

} // namespace engine
