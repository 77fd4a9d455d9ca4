/*
 * Turns what a world reports into stamped text lines on one stream. Each listener formats its
 * event and hands it to Print, which takes the stamp, flattens line breaks and writes the line.
 */
#include "headless/Transcript.h"

#include <cstdio>

#include "platform/engine/World.h"
#include "script/ScriptTokens.h"

namespace headless {

namespace {

// One event, one line: line breaks inside a text are written as \n.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Carriage returns are dropped, so "a\r\nb" and "a\nb" print alike.
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

}  // namespace

void Transcript::Print(const std::string& line) {
  Stamp stamp = now_();
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "[frame %lld t=%.3f] ", static_cast<long long>(stamp.frame), stamp.seconds);
  out_ << prefix << OneLine(line) << '\n';
}

void Transcript::Follow(engine::World& world) {
  // Debug lines already held are printed before the listener is added, so they come ahead of later
  // ones.
  for (const std::string& line : world.log().lines()) Print("log " + line);
  // This listener and those below capture this, so the transcript must exist for as long as the
  // world reports.
  world.log().AddListener([this](const std::string& line) { Print("log " + line); });
  world.scenes().AddLoadListener([this](int index, const std::string& name) {
    Print("scene " + std::to_string(index) + " " + script::Quote(name) + " loaded");
  });
  world.store().AddWriteListener([this](std::string_view key, int32_t value) {
    Print("store " + std::string(key) + " = " + std::to_string(value));
  });
  world.toasts().AddListener([this](const engine::ToastSink::Toast& toast) {
    Print(std::string("toast ") + (toast.isLong ? "long " : "short ") + script::Quote(toast.text));
  });
  world.AddTraceListener([this](std::string_view kind, const std::string& text) {
    Print(std::string(kind) + " " + text);
  });
}

}  // namespace headless
