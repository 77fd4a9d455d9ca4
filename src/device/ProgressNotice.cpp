/*
 * Shows the store's notices as long toasts. Each frame Update takes the notices waiting in the
 * store and looks each one up in kTexts, which pairs a notice with the member that holds its
 * words. Describe exposes those members as scene fields, and Start keeps the object across scene
 * loads.
 */
#include "device/ProgressNotice.h"

#include <utility>

#include "device/ToastHelper.h"
#include "platform/engine/World.h"
#include "platform/core/Schema.h"

namespace game {

namespace {

using engine::StoreNotice;

// Each notice and the setting that holds its words.
constexpr std::pair<StoreNotice, std::string ProgressNotice::*> kTexts[] = {
    {StoreNotice::StartedAfresh, &ProgressNotice::startedAfresh},
    {StoreNotice::KeptAside, &ProgressNotice::keptAside},
    {StoreNotice::CannotSave, &ProgressNotice::cannotSave},
    {StoreNotice::OpenElsewhere, &ProgressNotice::openElsewhere},
    {StoreNotice::CannotSaveNow, &ProgressNotice::cannotSaveNow},
    {StoreNotice::SavedAgain, &ProgressNotice::savedAgain},
    {StoreNotice::SessionOnly, &ProgressNotice::sessionOnly},
};

}  // namespace

void ProgressNotice::Start() { world().DontDestroyOnLoad(gameObject()); }

void ProgressNotice::Update() {
  // An empty text silences its notice: it has been taken from the store by then and no toast
  // appears. Several notices in one frame give a toast each, in the order Take returns them.
  for (StoreNotice notice : world().store().notices().Take())
    for (auto& [kind, text] : kTexts)
      if (kind == notice && !(this->*text).empty()) ToastHelper::ShowToast(world(), this->*text, true);
}

void ProgressNotice::Describe(engine::Schema<ProgressNotice>& s) {
  s.Field("startedAfresh", &ProgressNotice::startedAfresh)
      .Field("keptAside", &ProgressNotice::keptAside)
      .Field("cannotSave", &ProgressNotice::cannotSave)
      .Field("openElsewhere", &ProgressNotice::openElsewhere)
      .Field("cannotSaveNow", &ProgressNotice::cannotSaveNow)
      .Field("savedAgain", &ProgressNotice::savedAgain)
      .Field("sessionOnly", &ProgressNotice::sessionOnly);
}

TRUCK_REGISTER(ProgressNotice)

}  // namespace game
