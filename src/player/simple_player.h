#pragma once
// The player's health. Weapon volumes send the message "Damage"; each hit
// bleeds the screen, shakes the camera and lowers the bar, and at 1 health or
// less the player dies.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class Animator;
class AudioSource;
class CameraShake;
class Image;
class Slider;

class SimplePlayer : public Component {
  public:
    static inline bool PlayerDeathBool = false; // the player has died
    static void resetStatics() { PlayerDeathBool = false; }

    float maxHP = 100;
    float HP = 100;
    float damageBloodAmount = 3;     // screen blood per hit, scaled by the hit's share of health
    float maxBloodIndication = 0.5f; // blood always shown at zero health
    Ref<Animator> blood;             // the overlay: "num" 0 none, 1 hit, 2 death
    ObjectRef _panelDeath;
    Ref<Animator> _MusikDeath; // the chase music: "active" goes false at death
    Ref<AudioSource> _gerlAudio;
    Ref<AudioSource> _twarAudio;
    Ref<AudioSource> ZombieStritt_1;
    Ref<AudioSource> ZombieStritt_2;
    Ref<AudioSource> ZombieStritt_3;
    Ref<Slider> _SliderHP;
    Ref<Image> _ImageHP_Slider;
    Ref<CameraShake> cam; // on the overlay's object, found at creation

    void Damage(std::int32_t amount);
    void PlayerDeath();

    void awake() override;
    void update() override;

  private:
    void showMinimumBlood() const;
};

} // namespace gloam
