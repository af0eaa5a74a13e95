/*
 * Turns changes in a running game into time-stamped lines and counts them by kind. Events arrive
 * in two ways: callbacks set by attach() and hookButtons() fire when an address is opened, an
 * advert is shown or a button is pressed, while afterFrame() compares the present state with what
 * was saved before. Both end in event(), which counts the kind and passes the text to line().
 * attach() comes first, since it stores the runtime that supplies the stamps and reads the key
 * values that later changes are measured against.
 */
#include "app/trace.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>

#include "app/scene_watch.h"
#include "engine/core/runtime.h"
#include "engine/platform/browser.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/button.h"
#include "game/core/stored_keys.h"
#include "game/scenes/screen_panels.h"
#include "kits/ads/ads_sdk.h"

namespace tw {

namespace {

// The order matters only in that keys_ runs parallel to this array: keys_[i] holds the last value
// of kTracedKeys[i].
constexpr const char* kTracedKeys[] = {
    keys::kCurrentLevel, keys::kLevel,      keys::kGunNumber,
    keys::kPrivacy,      keys::kRate,       keys::kIncreaseCurrentLevel,
    keys::kLevelPassed,  keys::kConsentSet, keys::kSwipeUp,
    keys::kHover2,       keys::kHover3,     keys::kAnim};

// Passes every address on to the opener that was in use, after the trace has seen it.
class TracingOpener final : public UrlOpener {
public:
    TracingOpener(std::shared_ptr<UrlOpener> inner, std::function<void(const std::string&)> seen)
        : inner_(std::move(inner)), seen_(std::move(seen)) {}
    bool open(const std::string& address) override {
        seen_(address);
        return inner_->open(address);
    }
    void poll() override { inner_->poll(); }

private:
    std::shared_ptr<UrlOpener> inner_;
    std::function<void(const std::string&)> seen_;
};

}  // namespace

// The SDK's callback captures this trace, so it is cleared here. That reads runtime_, so the
// runtime must outlive the trace once attach() has run.
Trace::~Trace() {
    if (runtime_) {
        if (AdsSdk* sdk = runtime_->findSystem<AdsSdk>()) sdk->onEvent = nullptr;
    }
}

void Trace::attach(Runtime& runtime, std::shared_ptr<UrlOpener> opener) {
    runtime_ = &runtime;
    if (!enabled_) {
        setUrlOpener(std::move(opener));
        return;
    }
    setUrlOpener(std::make_shared<TracingOpener>(
        std::move(opener), [this](const std::string& a) { event("address opened", a); }));
    // Takes over the SDK's one onEvent slot, replacing any handler already set there.
    runtime.system<AdsSdk>().onEvent = [this](const AdEvent& e) {
        if (e.kind != AdEventKind::Shown) return;
        event("advert shown", std::string(e.format == AdFormat::Banner ? "banner" : "full screen") +
                                  (e.served == AdKind::Personalised
                                       ? ", picked for the player"
                                       : ", not picked for the player (child-directed)"));
    };
    // Values stored before the run become the starting point, so only later changes are printed.
    const SettingsStore& store = runtime.settings();
    keys_.clear();
    for (const char* key : kTracedKeys)
        keys_.push_back(store.hasKey(key) ? store.getInt(key) : -1);
}

void Trace::line(const std::string& text) {
    if (!enabled_) return;
    char stamp[32];
    const double t = runtime_ ? runtime_->time().realtimeExact() : 0.0;
    std::snprintf(stamp, sizeof stamp, "[%8.2f] ", t);
    out_ << stamp << text << '\n';
    // Flushed line by line, so what was printed is already out if the run ends abruptly.
    out_.flush();
}

void Trace::summary() {
    if (!enabled_) return;
    char text[160];
    // The names must match the kinds given to event() exactly, as count() returns 0 for an unknown
    // one. Losses by time up are included, being "level lost" too.
    std::snprintf(text, sizeof text, "summary: %d levels won, %d lost, %d kills in %.1f s",
                  count("level won"), count("level lost"), count("kill counted"),
                  runtime_ ? runtime_->time().realtimeExact() : 0.0);
    line(text);
}

void Trace::event(const std::string& kind, const std::string& detail) {
    ++counts_[kind];
    line(detail.empty() ? kind : kind + ": " + detail);
}

int Trace::count(const std::string& kind) const {
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

void Trace::afterFrame(Runtime& runtime, const SceneWatch& scenes, const MissionOutcome& mission) {
    if (!enabled_) return;
    // Must precede the checks: it resets the values they compare with, so the new scene is not
    // measured against the old one.
    if (scenes.loaded()) sceneLoaded(runtime, scenes.index(), mission);
    checkPanels();
    checkCounters(mission);
    checkOutcome(mission);
    checkKeys(runtime);
}

void Trace::sceneLoaded(Runtime& runtime, int index, const MissionOutcome& mission) {
    event("scene loaded", runtime.sceneList().name(index) + " (" + std::to_string(index) + ")");
    hookButtons(runtime);
    watchPanels(runtime);
    // checkOutcome() returns early outside a mission, so without this a win would stay set through
    // a menu and hide the next mission's win.
    won_ = lost_ = timeUp_ = false;
    kills_ = mission.kills;
    checkpoints_ = mission.checkpoints;
}

void Trace::hookButtons(Runtime& runtime) {
    std::erase_if(hooked_, [](const Ref<ui::Button>& b) { return !b; });
    for (ui::Button* b : runtime.findObjectsOfType<ui::Button>(true)) {
        bool known = false;
        for (const Ref<ui::Button>& h : hooked_)
            known = known || h.get() == b;
        // A button that outlives a scene load is found again; a second listener would print each
        // press twice.
        if (known) continue;
        hooked_.emplace_back(*b);
        Ref<GameObject> owner(b->gameObject());
        b->onClick.addListener([this, owner] {
            if (GameObject* g = owner.get()) event("button pressed", g->name());
        });
    }
}

void Trace::watch(const Ref<GameObject>& object) {
    if (!object) return;
    for (const Watched& w : panels_) {
        if (w.object == object) return;
    }
    // Starts from the panel's present state, so one already showing when first watched gives no
    // "popup shown" line.
    panels_.push_back({object, object->activeSelf()});
}

void Trace::watchPanels(Runtime& runtime) {
    std::erase_if(panels_, [](const Watched& w) { return !w.object; });
    for (const Ref<GameObject>& panel : scenes::screenPanels(runtime))
        watch(panel);
}

void Trace::checkPanels() {
    for (Watched& w : panels_) {
        GameObject* g = w.object.get();
        const bool shown = g && g->activeSelf();
        if (shown && !w.shown) event("popup shown", g->name());
        // Saved when hidden too, so a popup that closes and opens again is reported again.
        w.shown = shown;
    }
}

void Trace::checkCounters(const MissionOutcome& now) {
    // The line carries the new total: a change from 2 to 3 with a target of 4 prints "3 of 4", and
    // with a target of 0 just "3".
    if (now.kills > kills_) {
        std::string detail = std::to_string(now.kills);
        if (now.killTarget > 0) detail += " of " + std::to_string(now.killTarget);
        event("kill counted", detail);
    }
    kills_ = now.kills;
    if (now.checkpoints > checkpoints_) event("checkpoint passed", std::to_string(now.checkpoints));
    checkpoints_ = now.checkpoints;
}

void Trace::checkOutcome(const MissionOutcome& now) {
    if (!now.inMission) return;
    const std::string level = "level " + std::to_string(now.level);
    if (now.won && !won_) event("level won", level);
    // Time up is tested first, so when it and the loss appear in the same frame only one "level
    // lost" line is printed.
    if (now.timeUp && !timeUp_)
        event("level lost", level + " (time up)");
    else if (now.lost && !lost_)
        event("level lost", now.lossCause ? level + " (" + now.lossCause + ")" : level);
    won_ = now.won;
    lost_ = now.lost;
    timeUp_ = now.timeUp;
}

void Trace::checkKeys(Runtime& runtime) {
    const SettingsStore& store = runtime.settings();
    // Nothing stored since the last frame: every key is as it was.
    if (store.revision() == keysRevision_ && !keys_.empty()) return;
    keysRevision_ = store.revision();
    keys_.resize(std::size(kTracedKeys), -1);
    for (std::size_t i = 0; i < std::size(kTracedKeys); ++i) {
        const char* key = kTracedKeys[i];
        const int value = store.hasKey(key) ? store.getInt(key) : -1;
        int& last = keys_[i];
        // A removed key reads as -1 and prints nothing, but the -1 is saved: after 3, removal,
        // then 3 again in a later frame, the second 3 is reported.
        if (value != last && value != -1)
            event("key stored", std::string(key) + " = " + std::to_string(value));
        last = value;
    }
}

}  // namespace tw
