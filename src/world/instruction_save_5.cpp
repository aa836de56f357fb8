#include "world/instruction_save_5.h"

#include "platform/core/reflection.h"
#include "world/check_point.h"

namespace gloam {

void Instruction_Save_5::start() {
    recordLevel(5);
    Grafics(nastroyki); // the stored setting is not read on the road
}

namespace {
const bool registered =
    reflect<Instruction_Save_5>("Instruction_Save_5", [](TypeBuilder<Instruction_Save_5>& t) {
        t.field("c", &Instruction_Save_5::c)
            .field("nastroyki", &Instruction_Save_5::nastroyki)
            .field("cameras", &Instruction_Save_5::cameras)
            .op("Grafics", &Instruction_Save_5::Grafics);
    });
} // namespace

} // namespace gloam
