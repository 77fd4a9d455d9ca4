#pragma once
// The game in the browser: the desktop's window, picture, input and sound on
// the page's canvas (SDL2's browser backend: WebGL 2, touch, mouse, keys, Web
// Audio), with the frames handed out by the browser (one per animation frame)
// instead of a loop of our own.
//
// Start-up: the page's script has taken the progress lock and loaded the
// progress folder before main runs (page.js); the world is made with the
// store in that folder (or in memory, with a toast that says why), the canvas
// opened, scene 0 loaded, and the browser's frames begin. Module.firstFrame()
// tells the page when the first frame is drawn.
//
// Each frame: the page's events (touches, keys, the tab hidden or shown as
// the app's background and foreground), the world's step, the picture, then
// a save of the progress folder if the frame wrote (StoreFolderSync), and
// the phone's screen kept on and its buzzes (PhoneFeedback). The picture is
// drawn only when it changed (GameWindow::Show): a still screen leaves the
// browser nothing to draw or composite.

namespace web {

// Starts the game; false, with the reason on the page, when it cannot.
bool Start();

}  // namespace web
