#pragma once
// The carousel: with the park's power on, a ride watched from the carousel's own camera until
// the exit button is pressed; without it, only a line saying so. The ride takes the player's
// controls and sends the pig and the street zombie back to patrolling.

#include <string>

#include "platform/core/component.h"

namespace gloam {

class DialogText;
class Instruktion;
class RayHero;
class Swin;
class ZombieAITown;
struct AudioClipDesc;

class Get_Karusel : public Component {
  public:
    static inline bool electrisity = false; // the park has power; saved as "electrisity"
    static void resetStatics() { electrisity = false; }

    ObjectRef CameraKarusel;
    ObjectRef Clown; // shown during the ride when useClown is set
    bool useClown = false;
    Ref<DialogText> text; // the line said without power
    std::string textId;
    const AudioClipDesc* Sound = nullptr;

    // Found at creation.
    Ref<Instruktion> inst;
    Ref<gloam::RayHero> Ray;
    // Found when a ride starts, on the registry's Swin and Enemy_2.
    Ref<gloam::Swin> swin;
    Ref<ZombieAITown> zombie;

    void awake() override;
    // The action button's carousel action.
    void GetKarusel();

  private:
    void sayNoPower();
    void pointExitAtRideCamera(Instruktion& r);
    void takeThePlayerOff(Instruktion& r);
    void calmMonsters();
};

} // namespace gloam
