#include "game/mission/fading_process.h"

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"

namespace tw {

void fadingProcess::setOpacity(float value) {
    if (ui::Image* image = getComponent<ui::Image>()) image->color = {0.0f, 0.0f, 0.0f, value};
}

float fadingProcess::opacity() const {
    const ui::Image* image = getComponent<ui::Image>();
    return image ? image->color.a : 0.0f;
}

void fadingProcess::onEnable() {
    tranparancy = 0.0f;
    tranparancy1 = 1.0f;
    setOpacity(0.0f);
    GameManager::Instance().FadeProcess = false;
    startSequence(fadeToBlack());
}

void fadingProcess::onDisable() {
    tranparancy = 0.0f;
    tranparancy1 = 1.0f;
    setOpacity(0.0f);
    GameManager::Instance().FadeProcess = false;
}

// Each step is its own sequence that starts the next, so the steps run on after a disable
// (from the reset values), as they did when the fade was first written this way.
Task fadingProcess::fadeToBlack() {
    co_await WaitSeconds{0.07f};
    tranparancy += 0.1f;  // single precision: ten steps end just above 1
    setOpacity(tranparancy);
    if (opacity() < 1.0f) {
        startSequence(fadeToBlack());
        co_return;
    }
    if (oneF) co_return;
    oneF = true;
    co_await WaitSeconds{1.0f};
    startSequence(fadeBack());
}

Task fadingProcess::fadeBack() {
    co_await WaitSeconds{0.15f};
    tranparancy1 -= 0.1f;  // ten steps end just below 0
    setOpacity(tranparancy1);
    if (opacity() > 0.0f) {
        startSequence(fadeBack());
        co_return;
    }
    GameManager& gm = GameManager::Instance();
    if (!gm.FadeProcess) {
        gm.FadeProcess = true;
        tranparancy = 0.0f;
        tranparancy1 = 1.0f;
    }
    oneF = false;
    setEnabled(false);
}

void UIopacityHandler::start() {
    fadingTime = 1.0f;
    fade = false;
    fadingObject = getComponent<ui::Image>();
    startSequence(pulse());
}

Task UIopacityHandler::pulse() {
    for (;;) {  // a second faded out, a second back, for as long as the object is active
        co_await WaitSeconds{1.0f};
        fade = true;
        co_await WaitSeconds{1.0f};
        fade = false;
    }
}

void UIopacityHandler::update() {
    if (ui::Image* image = fadingObject.get()) {
        image->crossFadeAlpha(fade ? 1.0f : fadingValue, fadingTime * 0.5f, false);
    }
}

}  // namespace tw
