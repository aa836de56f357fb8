/*
 * Steers the car from the device's sideways acceleration while the road is moving, and handles the
 * crash that ends the drive. start runs carStart, which withholds control through the opening
 * line; fixedUpdate goes from the body's velocity to its yaw, the wheels and the next velocity.
 * RoadMooving::mooving is the shared switch: fixedUpdate does nothing without it, and
 * onCollisionEnter clears it. Boundary has its own field traits, so the limits are read and
 * written as a list.
 */
#include "driving/acceleration_controle.h"

#include "cutscenes/camera_nikita.h"
#include "driving/drive_switches.h"
#include "driving/road_mooving.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace gloam {

namespace {
constexpr float kBeforeOpeningLine = 0.5f;
constexpr float kLineShown = 2;
constexpr float kBeforeFinalLine = 0.5f;
constexpr float kSteeringPerSpeed = 2;  // front-wheel steering per unit of sideways speed
constexpr float kFrontWheelTurn = 1.5f; // front wheels turn further than the car yaws
constexpr float kSpinPerRoadStep = -50; // wheel spin degrees per unit of the road's last z
} // namespace

const ValueType& FieldTraits<Boundary>::type() {
    static const ValueType t = [] {
        ValueType limits{ValueKind::List, &FieldTraits<float>::type()};
        limits.shape = "[xMin, xMax, zMin, zMax]";
        return limits;
    }();
    return t;
}

Value FieldTraits<Boundary>::get(const Boundary& b) {
    return ValueList{b.xMin, b.xMax, b.zMin, b.zMax};
}

// Anything but exactly four numbers is refused, and b is written only after that check, so a
// failed set keeps the old limits. The order must match get and the shape text.
bool FieldTraits<Boundary>::set(Boundary& b, const Value& v) {
    std::vector<float> values;
    if (!FieldTraits<std::vector<float>>::set(values, v) || values.size() != 4) return false;
    b = {values[0], values[1], values[2], values[3]};
    return true;
}

void Acceleration_Controle::start() {
    startSequence(carStart());
}

// Control comes 0.5 + 2 = 2.5 seconds after the start. The registry is fetched before the first
// wait, so a crash during the opening line can already show the death panel.
Sequence Acceleration_Controle::carStart() {
    if (SceneObject* registry = engine().scene().findWithTag("GameController"))
        inst = registry->getComponent<Instruktion>();
    if (!inst)
        logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged GameController");
    upravlenie = false;
    co_await wait(kBeforeOpeningLine);

    say(Text, Voice);
    co_await wait(kLineShown);

    if (gloam::Text* subtitle = _Mytext.get()) subtitle->text.clear();
    upravlenie = true;
    drive::setActive(PictureGuroscope, true);
}

Sequence Acceleration_Controle::VoiceFinal() {
    co_await wait(kBeforeFinalLine);
    say(TextFinal, VoliceFinal);
    co_await wait(kLineShown);
    if (gloam::Text* subtitle = _Mytext.get()) subtitle->text.clear();
}

void Acceleration_Controle::say(const std::string& term, const AudioClipDesc* clip) {
    if (gloam::Text* subtitle = _Mytext.get()) subtitle->text = engine().localization().text(term);
    if (AudioSource* audio = MyAudio.get()) audio->playOneShot(clip);
}

void Acceleration_Controle::fixedUpdate() {
    if (!RoadMooving::mooving) return;
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) return;
    const Vec3 velocity = body->velocity();
    // With a sideways velocity of 3 and a tilt of 2, the body and back wheels yaw 6 degrees;
    // WhelsRotation is also 6, and the front wheels turn 6 * 1.5 = 9. These angles come from the
    // velocity before this step's steering.
    WhelsRotation = velocity.x * kSteeringPerSpeed;
    const float sideways = engine().input().acceleration().x;
    body->setRotation(Quat::euler(0, velocity.x * tilt, 0));
    // An angle set outright, not added to the last one: a road speed of 2 gives -100 degrees, and
    // the wheels turn only as that speed changes.
    SpeedCar = RoadMooving::speed * kSpinPerRoadStep;
    turnWheels(velocity);

    Vec3 steered = velocity;
    if (upravlenie) steered = {sideways * Speed, 0, 0};
    const float held = mathf::clamp(body->position().x, boundary.xMin, boundary.xMax);
    // The coming step stops at the limits rather than poking past them until the next clamp.
    const float step = engine().time().fixedDeltaTime();
    // With limits of -4 and 4, a 0.02 s step and the car at 3.95, the speed to the right is capped
    // at 0.05 / 0.02 = 2.5, which lands it on 4. Using held rather than the raw position keeps
    // zero inside the range, provided xMin is not above xMax.
    steered.x = mathf::clamp(steered.x, (boundary.xMin - held) / step, (boundary.xMax - held) / step);
    // Without control the velocity is left to the physics unless the limits changed it. With
    // control, y and z are zeroed.
    if (upravlenie || steered.x != velocity.x) body->setVelocity(steered);
    body->setPosition({held, 0, 0});
}

void Acceleration_Controle::turnWheels(Vec3 velocity) {
    for (const ObjectRef& wheel : FrontWheels)
        if (SceneObject* w = wheel.get())
            w->transform().setRotation(Quat::euler(SpeedCar, WhelsRotation * kFrontWheelTurn, 0));
    for (const ObjectRef& wheel : BackWheels)
        if (SceneObject* w = wheel.get())
            w->transform().setRotation(Quat::euler(SpeedCar, velocity.x * tilt, 0));
}

void Acceleration_Controle::onCollisionEnter(Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Enemy")) return;
    // Stops fixedUpdate from its next call on; it would otherwise go on writing velocity and
    // position to the frozen body.
    RoadMooving::mooving = false;
    drive::setEnabled(CameraBlood, true);
    if (Instruktion* registry = inst.get()) {
        drive::setActive(registry->UI_PunnelDeath, true);
        drive::setActive(registry->UI_Option, false);
    }
    if (Rigidbody* body = getComponent<Rigidbody>()) {
        body->constraints = RigidbodyConstraints::freezeAll;
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    CameraNikita::crash = true;
    drive::setEnabled(Crash, true);
    drive::setEnabled(Gaz, false);
    drive::setEnabled(_AllSounds, true);
}

namespace {
const bool registered =
    reflect<Acceleration_Controle>("Acceleration_Controle", [](TypeBuilder<Acceleration_Controle>& t) {
        t.field("BackWheels", &Acceleration_Controle::BackWheels)
            .field("FrontWheels", &Acceleration_Controle::FrontWheels)
            .field("Speed", &Acceleration_Controle::Speed)
            .field("tilt", &Acceleration_Controle::tilt)
            .field("boundary", &Acceleration_Controle::boundary)
            .field("MyAudio", &Acceleration_Controle::MyAudio)
            .field("Voice", &Acceleration_Controle::Voice)
            .field("VoliceFinal", &Acceleration_Controle::VoliceFinal)
            .term("Text", &Acceleration_Controle::Text)
            .term("TextFinal", &Acceleration_Controle::TextFinal)
            .field("_Mytext", &Acceleration_Controle::_Mytext)
            .field("PictureGuroscope", &Acceleration_Controle::PictureGuroscope)
            .field("Crash", &Acceleration_Controle::Crash)
            .field("Gaz", &Acceleration_Controle::Gaz)
            .field("_AllSounds", &Acceleration_Controle::_AllSounds)
            .field("CameraBlood", &Acceleration_Controle::CameraBlood)
            .op("VoiceFinal", &Acceleration_Controle::VoiceFinal);
    });
// Statics outlive the component, so what one run leaves in them would carry into the next without
// a reset.
const bool staticsRegistered =
    registerStaticReset("Acceleration_Controle", [] { Acceleration_Controle::resetStatics(); });
} // namespace

} // namespace gloam
