#pragma once
// The scene registry: one per level, on the object tagged "INSTRUKTION" and named "INSTRUCTION".
// It holds the level's important objects, so that a component in one place can open a door, hide
// the controls or wake a monster elsewhere. A level fills only the fields its components use.

#include <vector>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/component.h"
#include "platform/physics/colliders.h"

namespace gloam {

class Inventar;

class Instruktion : public Component {
  public:
    // Player, cameras and screen
    ObjectRef Player;
    ObjectRef BlakWindows;
    ObjectRef CanvasUI;
    ObjectRef CanvasControl;
    ObjectRef UI_Option;
    ObjectRef UI_Inventar;
    ObjectRef UI_Button_Deistvie;
    ObjectRef UI_Button_Sprint;
    ObjectRef UI_Button_Map;
    ObjectRef ButtonEndPuzzle;
    ObjectRef CameraPuzzleComplite;
    ObjectRef PanerlSeif;
    ObjectRef CameraQuest;
    ObjectRef BarHP;
    ObjectRef ImageCEL;
    ObjectRef CameraSkazochnik;
    ObjectRef CanvasSkajochnik;
    ObjectRef CameraElectro;
    ObjectRef Jostyc;
    ObjectRef JostycBase;
    ObjectRef JostycStick;
    ObjectRef Button_Exit_electro;
    ObjectRef UI_PunnelHelth;
    ObjectRef UI_PunnelDeath;
    ObjectRef CameraMolotok;
    Ref<gloam::Inventar> Inventar;

    // Characters and creatures
    ObjectRef Enemy;
    ObjectRef Enemy_2;
    ObjectRef Enemy_3;
    ObjectRef Swin;
    ObjectRef EnemyDetskayapzojadka;
    ObjectRef AllEnemies;
    ObjectRef EnemyPlochadka;
    ObjectRef ClownSit;
    ObjectRef ClownStand;
    ObjectRef Girl;
    ObjectRef Man;
    ObjectRef DeadMan;
    ObjectRef ClownAgressive;
    ObjectRef Dog;
    ObjectRef DogDead;
    ObjectRef PointEnemyLoad;
    ObjectRef pig;
    ObjectRef Woolf;
    ObjectRef Vorona;

    // Sound
    ObjectRef MusikStritt;
    Ref<AudioSource> _audioTelephone;
    ObjectRef AUDIO_SCENE;
    ObjectRef AUDIO_Final;
    ObjectRef AudioBackground;
    ObjectRef AudioPark;
    ObjectRef SoundKarusel;

    // Vehicles
    ObjectRef Car_Supermarket_1;
    ObjectRef Car_Supermarket_2;
    ObjectRef My_Kar_1;
    ObjectRef My_Kar_2;

    // Puzzles
    Ref<BoxCollider> PuzzleBoxCollider;
    ObjectRef PuzzlePaper;
    ObjectRef PaperPuzzleForDestroy;
    const MaterialDesc* MaskOn = nullptr; // the material of a mask placed on the board
    Ref<Component> Dosca;                 // the mask board
    ObjectRef Electro;
    ObjectRef PuzzlePart1;
    ObjectRef PuzzlePart2;
    ObjectRef ElectroShit;
    ObjectRef Altar;
    ObjectRef MaskaSchstiya;
    ObjectRef MaskaStraha;
    ObjectRef MaskaZlosty;
    ObjectRef MaskaSchstiyaOBJ;
    ObjectRef MaskaStrahaOBJ;
    ObjectRef MaskaZlostyOBJ;
    std::vector<Ref<Animation>> Karusel;
    Ref<Animator> KaruselPoni;
    ObjectRef Puzzle;
    ObjectRef PuzzlePart;

    // Doors, gates and mechanisms
    Ref<Animator> _animatorFrozent;
    Ref<Animator> _animatorDoorRashotka;
    Ref<Animator> _animSliv;
    Ref<Animator> _animVentel;
    Ref<Animator> _animDoorCabinet;
    ObjectRef PartiklSliv;
    ObjectRef DoorExit_Clos;
    ObjectRef DoorExit_Open;
    ObjectRef DoorMotel;
    ObjectRef DoorSkazachnikZagadki;
    ObjectRef Vorota;
    ObjectRef PravayaDver;
    ObjectRef Zamok;
    ObjectRef ChurchDoors;
    ObjectRef ChurchDoorsRight;
    ObjectRef ChurchDoorsLeft;
    ObjectRef WC;
    ObjectRef pigdoor;
    ObjectRef kalitka;
    ObjectRef Dverca;
    ObjectRef Dverca1;
    ObjectRef DoorMorg;
    ObjectRef DoorToilet;
    ObjectRef DoorWhite;
    ObjectRef Kabinka1;
    ObjectRef Kabinka2;
    ObjectRef WhiteLeft;
    ObjectRef WhiteRight;
    ObjectRef WhiteLeft1;
    ObjectRef WhiteRight2;
    ObjectRef Skaf;
    ObjectRef MonsterDoor;
    ObjectRef NextMonsterDoor;

    // World items and props
    ObjectRef KeyKabinet;
    ObjectRef KeyKran;
    ObjectRef KeyNoKran;
    ObjectRef Telephone;
    static inline bool kranOpen = false;    // the valve wheel was turned; saved as "kranOpen"
    static inline bool ventilOpen = false;  // the drain was opened; saved as "ventilOpen"
    static inline bool puzzlePaper = false; // the puzzle note was taken; not saved
    Ref<BoxCollider> BoxColliderTelephone;
    ObjectRef GROB;
    ObjectRef KEY;
    ObjectRef CRISHKA;
    ObjectRef showel;
    ObjectRef pila;
    ObjectRef armatura;
    ObjectRef map;
    ObjectRef buttonCall;
    ObjectRef kanistra;
    ObjectRef bochka;
    Ref<Animator> PickUp; // the car with the alarm; its object carries the alarm's sound

    // Trigger volumes
    ObjectRef TriggerMotel;
    ObjectRef triggerDeadman;
    ObjectRef triggerClown1;
    ObjectRef triggerClown2;
    ObjectRef TriggerSave;
    ObjectRef TriggerDogDEAD;
    ObjectRef triggerdogBlooding;
    ObjectRef TriggerDogActive;
    ObjectRef triggerkalitka;
    ObjectRef triggerVorona;
    ObjectRef triggerWolf;
    ObjectRef triggerWolfAudio;
    ObjectRef TriggerBochka;
    ObjectRef triggerbody;
    ObjectRef triggerGirl;
    ObjectRef triggerCar;

    // A new registry means a new level: its map is not in hand yet.
    void awake() override;

    static void resetStatics();
};

} // namespace gloam
