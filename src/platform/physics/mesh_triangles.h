#pragma once
// A content mesh as triangles, in its own space: what a mesh collider collides with and what the
// navmesh is baked from.

#include "platform/physics/physics_types.h"

namespace gloam {

struct MeshDesc;

// Faces point outwards (a plane's faces up). A triangle list keeps its own triangles, less those
// whose corners are out of range.
TriangleMesh triangleMeshOf(const MeshDesc& mesh);

} // namespace gloam
