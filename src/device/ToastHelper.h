#pragma once
// Short on-screen messages: an Android toast, long or short. The ad mediator
// and the app-open ad use it for connection warnings, the reward confirmation
// and their test-mode diagnostics. On any platform other than Android the
// message goes to the debug log instead.
//
//   ToastHelper::ShowToast(world(), "Internet not Available. Please Connect to Internet", true);
//
// It returns as soon as the toast is handed to Android's UI thread; the toast
// shows up in the world's toast sink at the next device tick. The text goes to
// Android unchanged (colour markup included, shown as plain characters).

#include <string>

namespace engine {
class World;
}

namespace game {

class ToastHelper {
 public:
  static void ShowToast(engine::World& world, const std::string& toastMessage, bool isLong);
};

}  // namespace game
