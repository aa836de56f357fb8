#pragma once
// The level's inventory: the item catalogue and the four slot objects, and the screen duties
// around them: the slot bar, the map view, the pause panel, hiding the controls for a dialogue,
// leaving a puzzle view and the short interface sounds.

#include <cstdint>
#include <string>
#include <vector>

#include "inventory/item_record.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace gloam {

class DialogText;
class Instruktion;
class Slot;

class Inventar : public Component {
  public:
    static inline bool Map = false; // the map view is open; movement waits while it is set

    std::vector<gloam::_items> _items; // the catalogue, indexed by id
    // The catalogue as content writes it: one list per record field, entry k for id k. The
    // records are built from them at creation when the catalogue is still empty.
    std::vector<std::string> _itemsName, _itemsNameID, _itemsInfo;
    std::vector<const SpriteDesc*> _itemsIcon;
    std::vector<const AudioClipDesc*> _itemsClip;
    std::vector<ObjectRef> slot;       // the slot objects 0 to 3, each with a Slot
    bool OpenInventar = false;         // the slot bar is shown
    AudioSource* _audioSourse = nullptr;
    const AudioClipDesc* _clipOpenInventar = nullptr;
    const AudioClipDesc* _clipTach = nullptr;
    const AudioClipDesc* _clipVziat = nullptr;
    const AudioClipDesc* _clipDoorClosed = nullptr;
    const AudioClipDesc* _clipPaper = nullptr;
    const AudioClipDesc* _clickRadio = nullptr;
    const AudioClipDesc* _clickSeif = nullptr;
    Ref<Instruktion> inst;
    Ref<DialogText> text;
    ObjectRef MapObject;
    ObjectRef PanelOption, ButtonInventar, Joustic, ButtonMap, ButtonOption, ButtonDeistvie, ButtonSprint1;

    void awake() override;

    // Puts catalogue record x into slot i and redraws it. An id outside the catalogue leaves the slot empty.
    void SlotLoadItems(std::int32_t i, std::int32_t x);
    // The first empty slot takes record num; with every slot taken nothing changes and false is
    // returned (the take then leaves the object in the world). Sets the item's flag on success.
    bool LoadDivaisInSlot(std::int32_t num);
    static void Change_Status(std::int32_t id);
    void LoadInventary();
    void LoadShowSlot();
    void SlotSort(); // one pass closing gaps
    bool full() const;

    void OpenClosedInventar();
    void ClosedInventar();

    void AudioLookItem();
    void AudioVziat();
    void AudioPaper();
    void AudioClosedDoor();
    void AudioRadio();
    void AudioSeif();

    void OpenMap();
    void ClosedMap();

    void KeyOption();
    void KeyContinue();
    void KeyRastart(std::string sceneName);
    void KeyMainMenu();
    static void AllClear();

    void DialogEnableUI();
    void ButtonEndPuzzle();
    void KeyPaperPuzzle();

    // Is x an id of the catalogue (0 always is: the empty item)?
    bool inCatalogue(std::int32_t x) const;
    Slot* slotAt(std::int32_t i) const;
    std::int32_t slotIndex(const Slot& s) const; // -1 when not one of ours

  private:
    void buildCatalogue();
    void oneShot(const AudioClipDesc* clip);
    void showSlots(bool shown);
    void setMouseLook(bool on);
};

} // namespace gloam
