// What should be so at this point of a scenario: texts shown, objects active or gone, flags,
// saved keys, the scene, the player alive or dead. A failure says what was found instead.

#include <algorithm>
#include <optional>

#include "platform/app/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/state_probes.h"
#include "platform/storage/save_store.h"
#include "runner/actions.h"
#include "runner/format.h"
#include "runner/object_path.h"
#include "runner/run_context.h"
#include "runner/scenario.h"
#include "runner/transcript.h"

namespace gloam::app {

namespace {

// A bool is written in the words a scenario uses for it, so the message can be compared with the
// line that failed.
std::string describe(const Value& v) {
    if (const bool* b = v.as<bool>()) return *b ? "true" : "false";
    if (v.empty()) return "nothing";
    return v.toString();
}

// Reads a probe; fails (and gives nothing) when there is none by that name.
std::optional<Value> probe(RunContext& c, std::string_view name, std::string_view what) {
    // The failure is already reported when this returns nullopt, so callers just stop. The message
    // lists the names that are registered, which shows up a misspelt one.
    const StateProbe* p = findStateProbe(name);
    if (!p) {
        const std::vector<std::string> names = stateProbeNames();
        c.fail(cat("no ", what, " named '", name, "' is registered",
                   names.empty() ? " (nothing is: gameplay registers them with registerStateProbe)"
                                 : cat(" (registered: ", listed(names, false), ")")));
        return std::nullopt;
    }
    return (*p)(c.engine());
}

// True when the probe's value is what the scenario wrote ("true", "false" or a whole number).
bool reads(const Value& v, std::string_view expected) {
    // The written word decides the type: "true" and "false" match just a bool, anything else just
    // a 32-bit integer. A probe holding 1 therefore does not read as "true". Integers are compared
    // as text, so 3 matches "3" but not "03".
    if (expected == "true" || expected == "false") {
        const bool* b = v.as<bool>();
        return b && *b == (expected == "true");
    }
    const std::int32_t* i = v.as<std::int32_t>();
    return i && cat(*i) == expected;
}

// Shared by expectAlive and expectDead. A probe that holds something other than a bool fails both,
// rather than counting as alive.
ActionRun expectPlayer(RunContext& c, bool dead) {
    const std::optional<Value> v = probe(c, kPlayerDeadProbe, "player state probe");
    if (!v) co_return;
    const bool* isDead = v->as<bool>();
    if (!isDead)
        co_return c.fail(
            cat("the probe '", kPlayerDeadProbe, "' reads ", describe(*v), ", not true or false"));
    if (*isDead != dead) c.fail(*isDead ? "the player is dead" : "the player is alive");
}

} // namespace

ActionRun expectText(RunContext& c, const Action& a) {
    const std::string& wanted = a.args.text("text");
    const std::vector<std::string> shown = textsOnScreen(c.scene());
    // Part of a text is enough: "Door" is found in "Open Door". The case of the letters counts.
    if (std::any_of(shown.begin(), shown.end(),
                    [&](const std::string& s) { return s.find(wanted) != s.npos; }))
        co_return;
    c.fail(shown.empty() ? "no text is shown"
                         : cat("no text on the screen shows it; shown: ", listed(shown, true)));
}

ActionRun expectActive(RunContext& c, const Action& a) {
    const std::string& path = a.args.text("target");
    const SceneObject* o = c.find(path);
    // An object that does not exist is reported apart from an inactive one, for which whyInactive
    // gives the reason.
    if (!o) co_return c.fail(cat("no object at @", path));
    if (!o->activeInHierarchy()) c.fail(cat("@", path, " is ", whyInactive(*o)));
}

ActionRun expectInactive(RunContext& c, const Action& a) {
    const std::string& path = a.args.text("target");
    const SceneObject* o = c.find(path);
    // Inactive means present but switched off, so an object that has been removed fails here and
    // belongs to expect gone.
    if (!o) co_return c.fail(cat("no object at @", path, " (if it should no longer be there, expect gone)"));
    if (o->activeInHierarchy()) c.fail(cat("@", path, " is active"));
}

ActionRun expectGone(RunContext& c, const Action& a) {
    const std::string& path = a.args.text("target");
    // An inactive object still counts as there; just a path that finds nothing passes.
    if (const SceneObject* o = c.find(path))
        c.fail(cat("@", path, " is still there (", o->activeInHierarchy() ? "active" : "inactive", ")"));
    // Without a coroutine keyword in its body this would be a plain function with no ActionRun to
    // return.
    co_return;
}

ActionRun expectFlag(RunContext& c, const Action& a) {
    const std::string& name = a.args.text("name");
    const std::optional<Value> v = probe(c, name, "flag");
    // When v is empty, probe has already reported the failure, and a second one is not added.
    if (v && !reads(*v, a.args.text("value"))) c.fail(cat(name, " is ", describe(*v)));
    co_return;
}

ActionRun expectSaved(RunContext& c, const Action& a) {
    const std::string& key = a.args.text("key");
    // Kept in a local because `e` below points into it until the message has been built.
    const std::vector<SaveEntry> entries = c.engine().saveStore().entries();
    const auto e =
        std::find_if(entries.begin(), entries.end(), [&](const SaveEntry& s) { return s.key == key; });
    if (e == entries.end()) co_return c.fail(cat("\"", key, "\" is not saved"));
    // The value is optional: without it, being saved is enough. With it, the stored text has to be
    // equal, and the stored type appears in the message but is not compared.
    if (a.args.has("value") && e->value != a.args.text("value"))
        c.fail(cat("\"", key, "\" holds ", e->type, " ", e->value));
}

ActionRun expectUnsaved(RunContext& c, const Action& a) {
    const std::string& key = a.args.text("key");
    // Running off the end of the loop is the passing case, which also covers an empty store.
    for (const SaveEntry& e : c.engine().saveStore().entries())
        if (e.key == key) co_return c.fail(cat("\"", key, "\" is saved: ", e.type, " ", e.value));
}

ActionRun expectScene(RunContext& c, const Action& a) {
    const SceneManager& scenes = c.engine().scenes();
    // The fallback of -1 marks a scene given by name. "expect scene 2" compares build indices,
    // while a name is compared with the active scene's name, which also works for a scene outside
    // the build list.
    const double index = a.args.number("scene", -1);
    const bool same =
        index >= 0 ? scenes.activeSceneIndex() == index : scenes.activeSceneName() == a.args.text("scene");
    if (same) co_return;
    c.fail(cat("the current scene is ", scenes.activeSceneName(),
               scenes.activeSceneIndex() >= 0 ? cat(" (index ", scenes.activeSceneIndex(), ")")
                                              : " (not in the build list)"));
}

// Not a coroutine itself: it passes on the one expectPlayer makes, which does its checking when
// the runner first resumes it.
ActionRun expectAlive(RunContext& c, const Action&) {
    return expectPlayer(c, false);
}

ActionRun expectDead(RunContext& c, const Action&) {
    return expectPlayer(c, true);
}

} // namespace gloam::app
