#include "enemies/destroy_by_contact.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collision.h"
#include "world/named_components.h"

namespace gloam {

namespace {
// The road's speeds are statics of the driving level's road class, reached by name through
// the road's components so that the obstacle needs none of its code.
constexpr std::string_view kRoadType = "RoadMooving";
} // namespace

void Destroy_By_Contact::onCollisionEnter(Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    stopTheRoad();
    object().destroy();
}

void Destroy_By_Contact::stopTheRoad() {
    bool stopped = false;
    for (const auto& o : object().scene().objects()) {
        if (o->destroyed()) continue;
        Component* road = o->getComponent(kRoadType);
        if (!road) continue;
        const bool plus = named::set(road, "plusSpeed", Value(0.0f));
        const bool speed = named::set(road, "speed", Value(0.0f));
        stopped = stopped || (plus && speed);
    }
    if (!stopped)
        logWarn("Destroy_By_Contact on ", object().name(), ": no ", kRoadType,
                " with speed and plusSpeed in the scene; the road goes on");
}

namespace {
const bool registered =
    reflect<Destroy_By_Contact>("Destroy_By_Contact", [](TypeBuilder<Destroy_By_Contact>&) {});
} // namespace

} // namespace gloam
