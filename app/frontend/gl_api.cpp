/*
 * Defines the function pointers declared in the header and fills them through SDL, both from the
 * same list.
 */
#include "frontend/gl_api.h"

#include <SDL.h>

namespace gloam::app::gl {

// Each pointer is null until load() finds it.
#define GLOAM_GL_DEFINE(type, name) type name = nullptr;
GLOAM_GL_FUNCTIONS(GLOAM_GL_DEFINE)
#undef GLOAM_GL_DEFINE

bool load(std::string* missing) {
// The return leaves load() itself, so the first failed lookup ends it and later pointers are not
// looked up.
#define GLOAM_GL_LOAD(type, name)                                                                            \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                       \
    if (!name) {                                                                                             \
        if (missing) *missing = "gl" #name;                                                                  \
        return false;                                                                                        \
    }
    GLOAM_GL_FUNCTIONS(GLOAM_GL_LOAD)
#undef GLOAM_GL_LOAD
    return true;
}

} // namespace gloam::app::gl
