#include "volume_level.h"

#include <algorithm>
#include <sstream>

#include "enemies/gerl_ai.h"
#include "platform/core/state_probes.h"
#include "world/map_gps.h"
#include "world/save_items.h"
#include "triggers/clown_triggers.h"
#include "triggers/screen_hints.h"

namespace gloam::test {

namespace {
const bool probeRegistered = reflect<CreatureProbe>("VolumeCreatureProbe", [](TypeBuilder<CreatureProbe>& t) {
    t.field("TimeToDie", &CreatureProbe::TimeToDie)
        .field("Active", &CreatureProbe::Active)
        .field("pointGo", &CreatureProbe::pointGo);
});

class DogStandIn : public Component {};
} // namespace

const TypeInfo& dogType() {
    // Registered on first use, after every class of the build has registered its own.
    if (!reflection::find("Dog")) reflect<DogStandIn>("Dog", [](TypeBuilder<DogStandIn>&) {});
    return *reflection::find("Dog");
}

std::string VolumeLevel::observed() {
    std::ostringstream out;
    for (const auto& o : engine.scene().objects()) {
        out << o->name() << (o->activeSelf() ? " on" : " off") << (o->destroyed() ? " destroyed" : "");
        if (SceneObject* parent = o->transform().parent()) out << " under " << parent->name();
        // A test moves these bodies between two snapshots, so their positions alone would make the
        // texts differ; their other state is still written.
        if (std::find(movers.begin(), movers.end(), o->ref()) == movers.end()) {
            const Vec3 p = o->transform().position();
            out << " at " << p.x << ',' << p.y << ',' << p.z;
        }
        for (const auto& c : o->components()) {
            out << "\n  " << c->typeName() << (c->enabled() ? " enabled" : " disabled");
            // Fields of other kinds, such as floats, are skipped, so a change in one of them goes
            // unnoticed here.
            if (const TypeInfo* type = c->type())
                for (const FieldInfo& f : type->fields)
                    if (f.type->kind == ValueKind::Bool || f.type->kind == ValueKind::Int)
                        out << ' ' << f.name << '=' << f.get(*c).toString();
            // The names come from the level's one shared controllerDesc, whose parameters are all
            // Bool, so getBool() fits each of them.
            if (auto* a = dynamic_cast<Animator*>(c.get()))
                for (const ControllerParameterDesc& p : controllerDesc.parameters)
                    out << ' ' << p.name << '=' << a->getBool(p.name);
        }
        out << '\n';
    }
    for (bool* flag : SaveItems::allFlags()) out << *flag;
    out << "\nGPS_num=" << MapGPS::GPS_num << " Savenum=" << TriggerMap::Savenum
        << " clown=" << TriggerScriptActive::clown << " GerlChase=" << GerlAI::GerlChase
        << "\nsounds=" << engine.audio().nullDevice()->log().size()
        << " sequences=" << engine.sequences().runningCount();
    return out.str();
}

} // namespace gloam::test
