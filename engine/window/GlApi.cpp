/*
 * Looks up each listed OpenGL function by name through SDL, in list order, and stops at the first
 * null result, leaving the later fields as they were.
 */
#include "engine/window/GlApi.h"

#include <SDL.h>

namespace engine::gl {

bool Load(Api& api, const char** missing) {
#define COURTHERO_GL_LOAD(type, name)                                     \
    api.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!api.name) {                                                      \
        if (missing) *missing = "gl" #name;                               \
        return false;                                                     \
    }
    COURTHERO_GL_FUNCTIONS(COURTHERO_GL_LOAD)
#undef COURTHERO_GL_LOAD
    return true;
}

}  // namespace engine::gl
