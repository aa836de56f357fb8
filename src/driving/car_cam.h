#pragma once
// A follow camera for the car, authored on a child of the car: it leaves its parent when the
// drive starts and then trails it, catching up with the car's position and turning towards the
// way the car moves (or faces, when it is nearly still).

#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

namespace gloam {

class CarCam : public Component {
  public:
    ObjectRef rootNode; // this object
    ObjectRef carCam;   // the main camera
    ObjectRef car;      // the parent, as authored
    Ref<Rigidbody> carPhysics;
    float rotationThreshold = 1; // below this speed the camera looks where the car faces
    float cameraStickiness = 10;
    float cameraRotationSpeed = 5;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
};

} // namespace gloam
