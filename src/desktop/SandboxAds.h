#pragma once
// Connects the ad overlay to the world's sandbox ad networks, when the world
// uses them: the overlay shows their full-screen ad and ends it as the player
// does.

namespace engine {
class World;
}

namespace desktop {

class AdOverlay;

void ConnectAds(engine::World& world, AdOverlay& overlay);

}  // namespace desktop
