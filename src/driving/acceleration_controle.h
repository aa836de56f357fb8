#pragma once
// The car of the night road. It stays at the origin and slides sideways as the phone is tilted,
// yawing with its sideways speed and spinning its wheels with the road's speed. It speaks an
// opening line before steering is handed over, and a last line when the road runs out. Hitting
// an obstacle (tagged "Enemy") crashes it: road and car stop for good and the death panel opens.

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"
#include "world/instruktion.h"

namespace gloam {

struct AudioClipDesc;

// Limits of the car's place on the road; only the sideways ones are used. Authored as a list of
// four numbers: [xMin, xMax, zMin, zMax].
struct Boundary {
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
};

template <> struct FieldTraits<Boundary> {
    static const ValueType& type();
    static Value get(const Boundary& b);
    static bool set(Boundary& b, const Value& v);
};

class Acceleration_Controle : public Component {
  public:
    static inline bool upravlenie = false; // the player steers

    std::vector<ObjectRef> BackWheels;
    std::vector<ObjectRef> FrontWheels;
    float Speed = 0;         // sideways speed per g of tilt
    float SpeedCar = 0;      // the wheels' spin angle, from the road's speed
    float WhelsRotation = 0; // the front wheels' steering, from the sideways speed
    float tilt = 0;          // degrees of yaw per unit of sideways speed
    Boundary boundary;
    Ref<AudioSource> MyAudio;
    const AudioClipDesc* Voice = nullptr;
    const AudioClipDesc* VoliceFinal = nullptr;
    std::string Text;      // term of the opening line
    std::string TextFinal; // term of the last line
    Ref<gloam::Text> _Mytext;
    ObjectRef PictureGuroscope; // the tilt-to-steer hint
    Ref<AudioSource> Crash;
    Ref<AudioSource> Gaz;
    Ref<Animator> _AllSounds;
    Ref<Animator> CameraBlood;
    Ref<Instruktion> inst;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(Collision& collision) override;

    // The last line, when the road has run out.
    Sequence VoiceFinal();

    static void resetStatics() { upravlenie = false; }

  private:
    Sequence carStart();
    void say(const std::string& term, const AudioClipDesc* clip);
    void turnWheels(Vec3 velocity);
};

} // namespace gloam
