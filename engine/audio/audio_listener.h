// AudioListener: the one listener of the run. Its pause silences every source at once and
// freezes their playback clocks; lifting it lets each source go on from where it was.
// Sources started while the listener is paused wait silently at their start.
#pragma once

namespace tw {

class AudioListener {
public:
    AudioListener() = delete;

    // Pauses or resumes all sound of the run; needs a Runtime. Sources keep isPlaying().
    static void setPause(bool paused);
    // True while the listener is paused; false when no Runtime exists.
    static bool paused();
};

}  // namespace tw
