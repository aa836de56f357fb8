#include "frontend/play_windowed.h"

#include <cstdlib>
#include <iostream>

#include "frontend/window_frontend.h"
#include "platform/app/scene_manager.h"
#include "platform/content/content.h"
#include "platform/content/content_dir.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/save_location.h"
#include "platform/storage/save_store.h"

namespace gloam::app {

namespace {

// Played, the first that exists, until the build list has a story level (the menu alone leads
// nowhere yet): the proving ground has a little of every part of a level; the smoke room is the
// engine's own test room.
constexpr const char* kStandInScenes[] = {"proving_ground", "smoke_room"};
constexpr int kFirstStoryLevel = 1;

bool set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

void openSaveStore(Engine& engine, const PlayOptions& options) {
    std::string message;
    const auto path = saveFilePath(options.global.saveDir.value_or(""), &message);
    if (path.empty()) {
        logWarn("save store: ", message, "; progress will not be kept");
        return;
    }
    if (auto store = SaveStore::open(path, &message)) {
        logInfo("save store: ", path.string());
        engine.setSaveStore(std::move(store));
    } else {
        logWarn("save store: ", message, "; progress will not be kept");
    }
}

// Loads what there is to play, or the scene asked for; empty when something was loaded, else
// why not (for the title).
std::string loadFirstScene(Engine& engine, const std::optional<std::string>& asked) {
    const Content& content = engine.content();
    if (asked) {
        if (engine.scenes().loadSceneNow(*asked)) return {};
        return cat("scene '", *asked, "' could not be loaded (see the log)");
    }
    if (content.buildList().count() > kFirstStoryLevel) {
        if (engine.scenes().loadSceneNow(0)) return {};
        return cat("scene '", content.buildList().name(0), "' could not be loaded (see the log)");
    }
    for (const char* name : kStandInScenes) {
        if (!content.files().exists(sceneFile(name))) continue;
        if (engine.scenes().loadSceneNow(name)) return {};
        return cat("scene '", name, "' could not be loaded (see the log)");
    }
    return "no scenes to play yet (build.json lists none)";
}

} // namespace

bool displayAvailable() {
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int runPlayWindowed(const PlayOptions& options) {
    const ContentDirChoice dir = findContentDir(options.global.dataDir.value_or(""));
    if (!dir.found()) {
        std::cerr << "gloam play: " << dir.report << '\n';
        return 1;
    }
    logInfo(dir.report);

    Engine engine;
    ContentErrors errors;
    std::unique_ptr<Content> content = Content::load(dir.dir, errors);
    for (const ContentError& e : errors.list()) logWarn(e.toString());
    engine.setContent(std::move(content));
    openSaveStore(engine, options);

    WindowOptions window;
    if (const std::string problem = loadFirstScene(engine, options.scene); !problem.empty()) {
        logWarn("gloam play: ", problem);
        window.title = cat("gloam - ", problem);
    }
    if (options.frames) window.frames = *options.frames;
    if (options.screenshot) {
        window.screenshotFile = *options.screenshot;
        if (window.frames == 0) window.frames = PlayOptions::kScreenshotFrames;
        window.fixedFrameSeconds = 1.0f / 60.0f;
    }
    return runWindowed(engine, window);
}

} // namespace gloam::app
