/*
 * Keeps one list of function types and names and expands it with different macros: here to declare
 * the pointers, in the source file to define them and to look them up. Callers write
 * gl::GenBuffers for these, while OpenGL 1.1 functions keep their plain names, such as glClear.
 * The pointers are shared by the whole program, and load() must have succeeded before they are
 * called. On some platforms an address holds only for the context that was current when it was
 * looked up.
 */
#pragma once
// The OpenGL 3.3 functions the renderer uses beyond OpenGL 1.1 (which the system library exports
// directly), looked up from the current context once it exists.

#include <SDL_opengl.h>

#include <string>

namespace gloam::app::gl {

// An entry is the pointer's type from the OpenGL headers and the function's name without its gl
// prefix, which the loader puts back: GenBuffers is looked up as "glGenBuffers". One new entry
// here is enough to declare, define and load another function. Whatever is listed becomes
// required, since load() fails when a lookup gives null, even if the renderer never calls that
// function. The list is a single macro, so every line but the last must end in a backslash.
#define GLOAM_GL_FUNCTIONS(X)                                                                                \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv)                                                                       \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                         \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv)                                                                       \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                       \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)

// The extern leaves storage to the one definition in gl_api.cpp; without it, each source that
// includes this header would define the pointers again.
#define GLOAM_GL_DECLARE(type, name) extern type name;
// Expands to declarations such as extern PFNGLGENBUFFERSPROC GenBuffers; in the gl namespace.
GLOAM_GL_FUNCTIONS(GLOAM_GL_DECLARE)
#undef GLOAM_GL_DECLARE

// Looks every function up through the window library; false, naming the first one missing.
bool load(std::string* missing);

} // namespace gloam::app::gl
