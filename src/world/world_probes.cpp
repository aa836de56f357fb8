// Scripted runs read the world's flags by the names they are saved under ("Reshotka",
// "key_scene", "kranOpen"), and the map marker as "GPS_num".

#include "platform/core/state_probes.h"
#include "world/world_keys.h"

namespace gloam {
namespace {

const bool probesRegistered = [] {
    for (const WorldKey& k : worldKeysInSaveOrder()) {
        if (k.kind == WorldKey::Kind::Flag) {
            bool* flag = k.flag;
            registerStateProbe(std::string(k.key), [flag](Engine&) { return Value(*flag); });
        } else if (k.kind == WorldKey::Kind::Number) {
            std::int32_t* number = k.number;
            registerStateProbe(std::string(k.key), [number](Engine&) { return Value(*number); });
        }
    }
    return true;
}();

} // namespace
} // namespace gloam
