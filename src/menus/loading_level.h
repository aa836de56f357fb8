#pragma once
// Changing scenes: the loading screen, which loads a level by index in the background and fills
// its bar; the by-name loader, which loads at once; and the loader that would restore a
// numbered checkpoint.

#include <cstdint>
#include <string>

#include "platform/app/scene_manager.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"

namespace gloam {

class Instruktion;

class LoadingLevel : public Component {
  public:
    // The scene index the menu hands over; it keeps its value across scenes.
    static inline std::int32_t LevelNumber = 0;

    Ref<Image> LoadingImage; // the progress bar (a filled image)
    SceneLoadOperation operation;
    // -1 the main menu, 0 the index in LevelNumber, any other value that index.
    std::int32_t Level = 0;
    // Authored, never read.
    float LoadingProgres = 0;
    Ref<Text> progerssText;
    ObjectRef textLoading;

    // The load starts the first time the component is enabled.
    void start() override;
    // From the loading screen's animation: enables the component, so the load starts then.
    void EvenStartGame();

    // The scene index this screen loads.
    int sceneToLoad() const;

    static void resetStatics() { LevelNumber = 0; }

  private:
    Sequence load();
};

class LoadLevel : public Component {
  public:
    std::string LevelName;
    ObjectRef LoadingImage;
    ObjectRef Text_Glava; // the chapter's title
    ObjectRef Sound_Main; // music to silence; may be empty

    // Loads the first time the component is enabled.
    void start() override;
    // From an animation event: enables the component.
    void Loading();
};

class LoadingSace : public Component {
  public:
    std::int32_t Levelbuffer = 0;
    Ref<Instruktion> inst;

    void onEnable() override;
};

} // namespace gloam
