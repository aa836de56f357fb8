/*
 * Enabling this component stops the sequences of both referenced controllers and then disables
 * them; an empty reference is skipped and the other is still halted.
 */
#include "player/deth_sound_controle.h"

#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered =
    reflect<DethSoundControle>("DethSoundControle", [](TypeBuilder<DethSoundControle>& t) {
        t.field("girl", &DethSoundControle::girl).field("monter", &DethSoundControle::monter);
    });
} // namespace

void DethSoundControle::onEnable() {
    for (Component* enemy : {girl.get(), monter.get()}) {
        if (!enemy) continue;
        enemy->stopAllSequences();
        enemy->setEnabled(false);
    }
}

} // namespace gloam
