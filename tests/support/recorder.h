/*
 * Each callback goes through one helper that joins the object's name and the callback's name with
 * a dot, so a test compares plain strings such as "Door.awake".
 */
#pragma once
// A component that writes every lifecycle call into a shared log, for order tests.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace gloam::test {

struct CallLog {
    std::vector<std::string> calls;
    void add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
    bool has(const std::string& entry) const {
        for (const auto& c : calls)
            if (c == entry) return true;
        return false;
    }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& c : calls) n += c == entry;
        return n;
    }
};

class Recorder : public Component {
public:
    // Null records nothing. It has to be set before awake runs for that entry to appear, and the
    // log must outlive the component, because onDestroy writes to it too.
    CallLog* log = nullptr;
    std::string who() const { return object().name(); }
    void note(const char* what) {
        if (log) log->add(who(), what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

} // namespace gloam::test
