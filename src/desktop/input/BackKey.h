#pragma once
// Escape (and a controller's Start or Back) does what a phone's back key does
// in this game: it clicks the button on screen that goes back (a method named
// "OnBack..." or "Back...") or that pauses or resumes ("Pause", "Pausebtn",
// "Resume"), on the top-most panel only: the top-most such button that a tap
// at its centre would press, so a panel laid over the screen (a completion
// card over the gameplay HUD) keeps the key from the buttons it covers. When
// none is in reach it does nothing.

namespace engine {
class World;
}

namespace desktop {

// True when a button was clicked.
bool PressBackOrPause(engine::World& world);

}  // namespace desktop
