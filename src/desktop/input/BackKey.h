#pragma once
// Escape (and a controller's Start or Back) does what a phone's back key does
// in this game: it clicks the top-most button on screen that goes back (a
// method named "OnBack..." or "Back...") or that pauses or resumes ("Pause",
// "Pausebtn", "Resume"). When none is on screen it does nothing.

namespace engine {
class World;
}

namespace desktop {

// True when a button was clicked.
bool PressBackOrPause(engine::World& world);

}  // namespace desktop
