#pragma once
// Ground with grass and small detail objects; the detail can be thinned or switched off on
// slow devices.

#include "platform/core/component.h"

namespace gloam {

class Scene;

class Terrain : public Component {
public:
    float detailObjectDistance = 80;  // metres from the camera within which detail is drawn
    float detailObjectDensity = 1;    // 0 to 1
    bool collectDetailPatches = true; // false: detail is neither built nor drawn

    // The first enabled terrain on an active object of the scene, or null.
    static Terrain* active(Scene& scene);

    bool drawsDetail() const {
        return collectDetailPatches && detailObjectDensity > 0 && detailObjectDistance > 0;
    }
};

} // namespace gloam
