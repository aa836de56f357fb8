#pragma once
// The action button: runs the action of the object the interaction ray found, chosen by its
// action number. Its process-wide flags are saved and read by the world state.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class DialogText;
class Instruktion;
class Inventar;
class Items;
class RayHero;

class ButtonMain : public Component {
  public:
    static inline bool mapPoluchena = false; // this level's map is in hand; not saved
    static inline bool chastPuzzle = false;  // the puzzle part was placed; not saved
    static inline bool GetGirl = false;      // the girl was found; saved as "GetGirl"

    Ref<Items> BuferObjectItems; // taken when the button appears
    ObjectRef BuferObject;
    Ref<gloam::DialogText> DialogText;
    Ref<gloam::RayHero> RayHero;
    Ref<Inventar> _Inventar;
    ObjectRef ButtonMap;

    static void resetStatics();

    void onEnable() override;
    void onDisable() override;
    // A tap on the button's own object runs press(); it needs no Button wired to it.
    void onPointerClick(PointerEvent&) override;

    // The tap: the captured object's action.
    void press();
    // Sets the map flag of the level by the scene's build index.
    void mapSelect();
    static void mapSelect(int sceneIndex); // none for the menu (0) and the last level (5)

  private:
    void action(std::int32_t number);
    void showLine();
    void take();
    void enterPuzzleView(Instruktion& r);
    void closeSlotBarIfOpen();
    Instruktion* registry() const;
    SceneObject* target() const;
};

} // namespace gloam
