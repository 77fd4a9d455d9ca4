#pragma once
// A small read-only window into the running game for the page's tests (and
// anyone at the browser's console): the same questions a play script asks.
//
//   Module.probe('scene 2')               { "holds": true, "state": "scene 2" }
//   Module.probe('position Truck near 0 0 0 within 1')
//   Module.buttonRect('OnPlaybtnclick')   { "left": 480, "top": 500, "width": 320, "height": 96 }
//   Module.rectOf('Gas')                  the same for an object of the canvas, by NAME
//   Module.placeOf('Car1')                { "position": [0, 0, -48.9], "rotation": [0, 5.4, 0] }
//   Module.lifeCycle()                    { "frames": 812, "background": false }
//
// probe answers a play-script condition (script/Condition.h) with whether it
// holds and what the game shows; buttonRect gives the canvas rectangle (in
// canvas units from the screen's top-left: 1280 by 720 of them at 16:9, more
// on the longer side of another shape) of the one button that `tap METHOD [ARG]`
// would press, rectOf that of the object a play script's NAME stands for,
// placeOf where that object is in the world (metres, Euler degrees: a yaw
// turns +z towards +x, to the right);
// lifeCycle the frames the world has stepped and whether the app is in the
// background (the tab hidden, or a full-screen ad on screen), which no play
// script asks since a script drives the life cycle itself.
// Errors come back as { "error": "..." }. Nothing is changed.

namespace engine {
class World;
}

namespace web {

void SetProbedWorld(engine::World* world);

}  // namespace web
