// Small look-ups the menu screens share: the paging buttons' canvas groups and the music
// source, both found by object name. Missing objects do nothing.
#pragma once

#include <string_view>

namespace tw {

class AudioSource;

// Sets the interactable flag of the canvas group on the active object named `objectName`.
void setGroupInteractable(std::string_view objectName, bool interactable);

// The audio source on "bgSound" (the background music), or nullptr.
AudioSource* musicSource();

}  // namespace tw
