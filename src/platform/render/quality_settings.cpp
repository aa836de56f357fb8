/*
 * Keeps a list of named quality levels and a separate copy of the values in force. Choosing a
 * level copies its values over the active ones, so a single override lasts until the next choice.
 * A JSON text can replace the whole list: it is checked into a local list first, and the members
 * change once every check has passed. The setters correct a value out of range, while a level in a
 * file that would need correcting is refused.
 */
#include "platform/render/quality_settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace gloam {

namespace {
// Rounds down to a supported count: 7 gives 4, 3 gives 2, and 1 or a negative number gives 0.
std::int32_t roundSamples(std::int32_t samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 0;
}

// Works on its own copy, so loadText can compare the result with the original to find a value out
// of range.
QualityLevel sanitised(QualityLevel l) {
    l.textureLimit = std::clamp(l.textureLimit, 0, 3);
    l.antiAliasing = roundSamples(l.antiAliasing);
    l.anisotropicFiltering = std::clamp(l.anisotropicFiltering, 0, 2);
    l.vSyncCount = std::clamp(l.vSyncCount, 0, 2);
    return l;
}
} // namespace

QualitySettings::QualitySettings() {
    // The numbers follow the member order of QualityLevel: texture limit, anti-aliasing,
    // anisotropic filtering, vSync count.
    levels_ = {
        {"Fastest", 3, 0, 0, 0}, {"Fast", 2, 0, 0, 0},      {"Simple", 1, 0, 1, 1},
        {"Good", 0, 0, 1, 1},    {"Beautiful", 0, 2, 2, 1}, {"Fantastic", 0, 4, 2, 1},
    };
    setLevel(3);
}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    out.reserve(levels_.size());
    for (const QualityLevel& l : levels_)
        out.push_back(l.name);
    return out;
}

// A full apply clears the pending flag. A cheap one sets it when the sample count changes, as from
// "Good" (0) to "Fantastic" (4), and otherwise keeps what an earlier cheap switch left.
void QualitySettings::setLevel(int index, bool applyExpensiveChanges) {
    // With an empty list the upper bound below would be -1, under the lower bound, which
    // std::clamp does not allow.
    if (levels_.empty()) return;
    const int clamped = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
    if (clamped != index) logWarn("quality level ", index, " does not exist; using ", clamped);
    current_ = clamped;
    const QualityLevel& l = levels_[static_cast<std::size_t>(clamped)];
    // Compared before active_ is overwritten, and with the value in force, so an override by
    // setAntiAliasing counts too.
    const bool aaChanged = active_.antiAliasing != l.antiAliasing;
    active_ = l;
    // Reading a level's values without paying for them leaves the back buffer to a later full apply.
    expensivePending_ = applyExpensiveChanges ? false : (expensivePending_ || aaChanged);
}

void QualitySettings::setTextureLimit(std::int32_t limit) {
    active_.textureLimit = std::clamp(limit, 0, 3);
}
void QualitySettings::setAntiAliasing(std::int32_t samples) {
    active_.antiAliasing = roundSamples(samples);
}
void QualitySettings::setAnisotropicFiltering(std::int32_t mode) {
    active_.anisotropicFiltering = std::clamp(mode, 0, 2);
}
void QualitySettings::setVSyncCount(std::int32_t count) {
    active_.vSyncCount = std::clamp(count, 0, 2);
}

bool QualitySettings::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        logError(path, ": cannot read the quality levels");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return loadText(text.str(), path);
}

bool QualitySettings::loadText(std::string_view text, std::string_view source) {
    // The last arguments turn exceptions off and allow comments: a syntax error gives a discarded
    // value, tested below, instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    auto fail = [&](const std::string& where, const char* expected) {
        logError(source, ": ", where, ": expected ", expected);
        return false;
    };
    if (doc.is_discarded()) return fail("(document)", "valid JSON");
    if (!doc.is_object()) return fail("(document)", "an object with \"levels\"");
    const auto levels = doc.find("levels");
    if (levels == doc.end() || !levels->is_array() || levels->empty())
        return fail("levels", "a non-empty list of quality levels");

    std::vector<QualityLevel> loaded;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const nlohmann::json& entry = (*levels)[i];
        const std::string at = cat("levels[", i, "]");
        if (!entry.is_object()) return fail(at, "an object");
        QualityLevel l;
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
            return fail(at + ".name", "a non-empty string");
        l.name = name->get<std::string>();
        struct IntField {
            const char* key;
            std::int32_t* target;
        };
        // Pairs each key with the member it fills, and serves again below as the list of known
        // keys.
        const IntField ints[] = {{"textureLimit", &l.textureLimit},
                                 {"antiAliasing", &l.antiAliasing},
                                 {"anisotropicFiltering", &l.anisotropicFiltering},
                                 {"vSyncCount", &l.vSyncCount}};
        for (const IntField& f : ints) {
            const auto v = entry.find(f.key);
            // A key left out keeps the member's default of 0.
            if (v == entry.end()) continue;
            if (!v->is_number_integer()) return fail(at + "." + f.key, "a whole number");
            *f.target = v->get<std::int32_t>();
        }
        // An unknown key is an error, so a misspelt one cannot quietly leave a default in place.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key != "name" && std::none_of(std::begin(ints), std::end(ints),
                                              [&](const IntField& f) { return key == f.key; }))
                return fail(at + "." + key,
                            "one of name, textureLimit, antiAliasing, anisotropicFiltering, vSyncCount");
        }
        // A correction counts as an error here: antiAliasing 3 would become 2, the two differ, and
        // the load fails.
        const QualityLevel clean = sanitised(l);
        if (clean.textureLimit != l.textureLimit || clean.antiAliasing != l.antiAliasing ||
            clean.anisotropicFiltering != l.anisotropicFiltering || clean.vSyncCount != l.vSyncCount)
            return fail(at,
                        "textureLimit 0-3, antiAliasing 0/2/4/8, anisotropicFiltering 0-2, vSyncCount 0-2");
        loaded.push_back(std::move(l));
    }
    // Without a "default" key the last level is chosen.
    int initial = static_cast<int>(loaded.size()) - 1;
    if (const auto d = doc.find("default"); d != doc.end()) {
        if (!d->is_number_integer() || d->get<int>() < 0 || d->get<int>() >= static_cast<int>(loaded.size()))
            return fail("default", cat("a level index from 0 to ", loaded.size() - 1).c_str());
        initial = d->get<int>();
    }
    // The first change to the object, so a failed load leaves it as it was. setLevel then copies
    // the chosen level's values, which drops any overrides of the old ones.
    levels_ = std::move(loaded);
    setLevel(initial);
    return true;
}

} // namespace gloam
