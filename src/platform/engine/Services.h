#pragma once
// The device services the game reaches through the world. Each is an
// interface; the runtimes choose the implementations (app/GameServices.h): the
// window the device's own (desktop/DesktopServices.h), the headless runtime
// the stand-ins its play script drives (app/StandInServices.h), tests the same.

#include <memory>

#include "platform/adnetworks/NetworkA.h"
#include "platform/adnetworks/NetworkB.h"
#include "platform/core/DebugLog.h"
#include "platform/engine/Clock.h"
#include "platform/engine/NetworkReachability.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/RuntimePlatform.h"
#include "platform/engine/ToastSink.h"
#include "platform/engine/UrlOpener.h"
#include "platform/store/ProgressStore.h"

namespace engine {

struct Services {
  std::unique_ptr<ProgressStore> store;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<NetworkReachability> network;
  std::unique_ptr<UrlOpener> urls;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::unique_ptr<DebugLog> log = std::make_unique<DebugLog>();
  std::unique_ptr<ToastSink> toasts = std::make_unique<ToastSink>();
  // The two ad networks; networks that never fill until a runtime sets others.
  std::unique_ptr<ads::NetworkA> networkA = ads::CreateNullNetworkA();
  std::unique_ptr<ads::NetworkB> networkB = ads::CreateNullNetworkB();
};

}  // namespace engine

