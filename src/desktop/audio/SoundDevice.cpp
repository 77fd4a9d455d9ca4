#include "desktop/audio/SoundDevice.h"

namespace desktop {

SoundDevice::~SoundDevice() { Close(); }

void SoundDevice::LetGo() {
  mixer_.PlayThrough(nullptr);
  id_ = 0;
}

void SoundDevice::Close() {
  if (id_) SDL_CloseAudioDevice(id_);
  LetGo();
}

void SoundDevice::LeaveToProcessEnd() {
  if (id_) SDL_PauseAudioDevice(id_, 1);
  LetGo();
}

engine::Expected<void> SoundDevice::Open() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return engine::Unexpected(SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SoundDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No format changes allowed: SDL converts for the hardware, and the disk
  // driver's file is always 16-bit stereo at our rate (the tests read it).
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!id_) return engine::Unexpected(SDL_GetError());
  mixer_.PlayThrough(this);
  SDL_PauseAudioDevice(id_, 0);
  return {};
}

void SoundDevice::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SoundDevice*>(self)->mixer_.Render(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

}  // namespace desktop
