// An OpenGL context without any window (Mesa's surfaceless EGL platform) drawing into a
// framebuffer of its own, for the renderer tests and the benchmark.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <string>

// Sets up off-screen OpenGL drawing in steps, each needing the one before, and makes the context
// current on the constructing thread. A failed step returns early and leaves Valido() false, so
// callers check it before drawing. Colour and depth-stencil go to two renderbuffers of a
// framebuffer that stays bound, which is where Pixel reads unless other code binds another.
class ContextoEGL {
public:
    ContextoEGL(int ancho, int alto) : ancho(ancho), alto(alto) {
        auto obtener = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!obtener) return;
        pantalla = obtener(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (pantalla == EGL_NO_DISPLAY || !eglInitialize(pantalla, nullptr, nullptr)) return;
        eglBindAPI(EGL_OPENGL_API);
        // No config is needed because no EGL surface is ever attached.
        contexto = eglCreateContext(pantalla, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
        if (contexto == EGL_NO_CONTEXT ||
            !eglMakeCurrent(pantalla, EGL_NO_SURFACE, EGL_NO_SURFACE, contexto))
            return;
        glGenFramebuffers(1, &marco);
        glBindFramebuffer(GL_FRAMEBUFFER, marco);
        glGenRenderbuffers(2, bufferes.data());
        glBindRenderbuffer(GL_RENDERBUFFER, bufferes[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, ancho, alto);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  bufferes[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, bufferes[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, ancho, alto);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  bufferes[1]);
        valido = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~ContextoEGL() {
        // Still EGL_NO_CONTEXT when the constructor gave up before creating one. The context is
        // released first, since EGL puts off destroying one that is current; its framebuffer and
        // renderbuffers go with it.
        if (contexto != EGL_NO_CONTEXT) {
            eglMakeCurrent(pantalla, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(pantalla, contexto);
        }
    }
    ContextoEGL(const ContextoEGL&) = delete;
    ContextoEGL& operator=(const ContextoEGL&) = delete;

    bool Valido() const { return valido; }
    // The colour at (x, y) from the top left.
    std::array<int, 3> Pixel(int x, int y) const {
        // OpenGL counts rows from the bottom: with alto 64, y = 2 reads row 61.
        unsigned char p[4] = {};
        glReadPixels(x, alto - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    const int ancho, alto;

private:
    EGLDisplay pantalla = EGL_NO_DISPLAY;
    EGLContext contexto = EGL_NO_CONTEXT;
    GLuint marco = 0;
    std::array<GLuint, 2> bufferes{};
    bool valido = false;
};
