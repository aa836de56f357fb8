#pragma once
// The main menu's controls: continue the saved game, the new-game and no-saved-game panels,
// the settings panel, language, exit, and the maker's two social pages.

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace gloam {

class MainMenuButton : public Component {
  public:
    ObjectRef buttonProdoljit; // continue
    ObjectRef NameGame;
    ObjectRef buttonOption;
    ObjectRef buttonExit;
    ObjectRef PanelOption;
    ObjectRef PanelSaveDannie; // the new-game panel
    ObjectRef NoSaveDannih;    // the no-saved-game panel
    ObjectRef insta;
    ObjectRef vk;
    ObjectRef Lavels; // the chapter buttons
    ObjectRef LoadingImage;
    ObjectRef Sound_Main;
    Ref<AudioSource> _Source;
    const AudioClipDesc* _ClickClip = nullptr;
    // The social pages, set in the menu scene rather than in the code.
    std::string addressVK;
    std::string addressInsta;

    void SoundClick();
    void KeyNawGame(ObjectRef Levl);
    void OtmenaNawGame();
    void KeyProdoljit();
    void NoSaveOk();
    void KeyOption();
    void KeyBackOption();
    void KeyExit();
    void KeyLangue(std::string lang);
    void KeyVK();
    void KeyInsta();

  private:
    void showMainButtons(bool shown);
    void showMainScreen(bool shown);
    void openPage(const std::string& address, const char* field);
};

} // namespace gloam
