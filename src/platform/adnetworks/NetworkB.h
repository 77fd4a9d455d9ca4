#pragma once
// Ad network B, as the game uses it: a process-wide service with placements
// shown by id, a listener told of readiness, starts, finishes (with the result)
// and errors, and consent metadata. Listener calls reach the game on the main
// thread.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace engine::ads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class NetworkBListener {
 public:
  virtual ~NetworkBListener() = default;
  virtual void OnNetworkBReady(const std::string& placementId) = 0;
  virtual void OnNetworkBDidStart(const std::string& placementId) = 0;
  virtual void OnNetworkBDidError(const std::string& message) = 0;
  virtual void OnNetworkBDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// Consent metadata: a category ("gdpr", "privacy") with key/value pairs.
struct ConsentMetaData {
  std::string category;
  std::map<std::string, std::string> values;
  void Set(const std::string& key, const std::string& value) { values[key] = value; }
};

class NetworkB {
 public:
  virtual ~NetworkB() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // The default placement is ready.
  virtual bool IsReady() const = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
  virtual void Load(const std::string& placementId) = 0;
  // `owner` is the object the listener belongs to; a listener whose owner has
  // been destroyed is no longer called.
  virtual void AddListener(NetworkBListener& listener, const Object& owner) = 0;
  virtual void SetMetaData(const ConsentMetaData& metaData) = 0;
};

// A network B that is supported but never initialises and has nothing ready.
std::unique_ptr<NetworkB> CreateNullNetworkB();

}  // namespace engine::ads
