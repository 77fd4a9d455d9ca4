#pragma once
// A small read-only window into the running game for the page's tests (and
// anyone at the browser's console): the same questions a play script asks.
//
//   Module.probe('scene 2')               { "holds": true, "state": "scene 2" }
//   Module.probe('position Truck near 0 0 0 within 1')
//   Module.buttonRect('OnPlaybtnclick')   { "left": 480, "top": 500, "width": 320, "height": 96 }
//   Module.rectOf('Gas')                  the same for an object of the canvas, by NAME
//
// probe answers a play-script condition (script/Condition.h) with whether it
// holds and what the game shows; buttonRect gives the canvas rectangle (1280
// by 720 units, from the top-left) of the one button that `tap METHOD [ARG]`
// would press, rectOf that of the object a play script's NAME stands for.
// Errors come back as { "error": "..." }. Nothing is changed.

namespace engine {
class World;
}

namespace web {

void SetProbedWorld(engine::World* world);

}  // namespace web
