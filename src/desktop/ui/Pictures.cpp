/*
 * Paints small UI symbols by name out of the batch's plain shapes. DrawPicture finds the painter
 * for a name in kPictures and calls it, and the painter appends rectangles, rings, discs and
 * triangles that later ones cover, so the order of calls inside a painter matters. Truck and Pedal
 * stretch with the box they get, while the other painters first cut it down to a centred square.
 * Positions are fractions of that box with y upward, and angles run counter-clockwise from the
 * right.
 */
#include "desktop/ui/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace desktop {

namespace {

using engine::Color;

// Scales the colour but keeps alpha, so the shades of one symbol fade together. A factor above 1
// brightens and stops at 1: with 1.6, a channel of 0.5 becomes 0.8 and one of 0.7 becomes 1.
Color Shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// The largest square centred in the box: symbols keep their proportions.
Box Square(const Box& b) {
  float h = std::min(b.hw, b.hh);
  return {b.cx, b.cy, h, h};
}

void Lock(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  // The shackle is a whole ring. The body drawn next reaches up to 0.62 and hides the ring's lower
  // part.
  u.Ring(s.Part(0.22f, 0.38f, 0.78f, 0.98f), s.hw * 0.14f, Shade(c, 0.8f));
  u.Rect(s.Part(0.12f, 0.02f, 0.88f, 0.62f), c, s.hw * 0.12f);
  u.Circle(s.Part(0.44f, 0.26f, 0.56f, 0.38f), {0, 0, 0, c.a * 0.55f});
}

void Coin(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  // Three layers: the darker disc shows as a rim a tenth of the radius wide around the face, and
  // the ring is the embossed line on it.
  u.Circle(s, Shade(c, 0.8f));
  u.Circle(s.Inset(s.hw * 0.1f), c);
  u.Ring(s.Inset(s.hw * 0.25f), s.hw * 0.08f, Shade(c, 0.75f));
}

void Truck(UiBatch& u, const Box& b, Color c) {
  u.Rect(b.Part(0.02f, 0.28f, 0.64f, 0.95f), c, b.hh * 0.08f);
  u.Rect(b.Part(0.66f, 0.28f, 0.98f, 0.72f), Shade(c, 0.85f), b.hh * 0.1f);
  u.Rect(b.Part(0.76f, 0.50f, 0.94f, 0.68f), {0.75f, 0.9f, 1, c.a}, b.hh * 0.04f);
  Color tyre{0.12f, 0.12f, 0.14f, c.a};
  // The wheels are squared again inside the stretched truck, so they stay round in a wide box.
  for (float x : {0.18f, 0.48f, 0.82f}) u.Circle(Square(b.Part(x - 0.11f, 0.0f, x + 0.11f, 0.36f)), tyre);
}

void Arrow(UiBatch& u, const Box& b, Color c, float degrees) { u.Triangle(Square(b).Inset(Square(b).hw * 0.12f), degrees, c); }

void Pause(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  u.Rect(s.Part(0.2f, 0.1f, 0.4f, 0.9f), c, s.hw * 0.06f);
  u.Rect(s.Part(0.6f, 0.1f, 0.8f, 0.9f), c, s.hw * 0.06f);
}

void Home(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  // Roof and walls overlap between 0.5 and 0.55, so no gap shows at the eaves.
  u.Triangle(s.Part(0.05f, 0.5f, 0.95f, 0.98f), 90, c);
  u.Rect(s.Part(0.2f, 0.05f, 0.8f, 0.55f), c);
  u.Rect(s.Part(0.42f, 0.05f, 0.58f, 0.32f), {0, 0, 0, c.a * 0.45f});
}

void Replay(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  u.Ring(s.Inset(s.hw * 0.12f), s.hw * 0.2f, c);
  // The arrowhead sits on the right side of the ring and points down, which makes the circle read
  // as clockwise.
  u.Triangle(s.Part(0.6f, 0.55f, 1.0f, 0.95f), -90, c);
}

void Close(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  Box bar{s.cx, s.cy, s.hw * 0.9f, s.hw * 0.14f};
  u.RotatedRect(bar, 45, c, bar.hh);
  u.RotatedRect(bar, -45, c, bar.hh);
}

void Settings(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  // Four bars through the centre, 45 degrees apart, give eight teeth. The disc of radius 0.8 drawn
  // over them leaves only their ends, out to 0.95, standing proud.
  for (int i = 0; i < 4; ++i) u.RotatedRect({s.cx, s.cy, s.hw * 0.95f, s.hw * 0.16f}, float(i) * 45.0f, c, 2);
  u.Circle(s.Inset(s.hw * 0.2f), c);
  u.Circle(s.Inset(s.hw * 0.58f), {0, 0, 0, c.a * 0.5f});
}

void Sound(UiBatch& u, const Box& b, Color c, bool on) {
  Box s = Square(b);
  u.Rect(s.Part(0.05f, 0.35f, 0.3f, 0.65f), c);
  // Points left into the small box behind it, so its wide side is the speaker's mouth.
  u.Triangle(s.Part(0.05f, 0.1f, 0.55f, 0.9f), 180, c);
  if (on) {
    u.Ring(s.Part(0.3f, 0.25f, 0.8f, 0.75f).Moved(0, 0), s.hw * 0.08f, c);
    u.Ring(s.Part(0.2f, 0.05f, 1.0f, 0.95f), s.hw * 0.08f, c);
  } else {
    Box bar = s.Part(0.6f, 0.42f, 1.0f, 0.58f);
    u.RotatedRect(bar, 45, c, bar.hh);
    u.RotatedRect(bar, -45, c, bar.hh);
  }
}

// Five points round a pentagon-sized hub: each point's base spans the hub's
// side, so the outline runs tip, notch, tip without gaps.
void Star(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  // With an outer radius of 1 the notches lie at 0.4, the base chord at 0.324 with half-width
  // 0.235, and the spike's centre at 0.662 with half-length 0.338, which puts the tip back at 1.
  const float outer = s.hw * 0.98f, inner = outer * 0.40f;
  for (int i = 0; i < 5; ++i) {
    float a = 90.0f + float(i) * 72.0f, rad = a * engine::kDegToRad;
    // The point's base: the chord between the two notches beside it, at the
    // inner radius, 36 degrees either side.
    float baseDistance = inner * std::cos(36.0f * engine::kDegToRad);
    float halfBase = inner * std::sin(36.0f * engine::kDegToRad);
    float halfLength = (outer - baseDistance) * 0.5f;
    float centre = baseDistance + halfLength;
    // Spike and not Triangle: Triangle would swap length and width for the points at 90, 234 and
    // 306 degrees, and the star would come out uneven.
    u.Spike({s.cx + std::cos(rad) * centre, s.cy + std::sin(rad) * centre, halfLength, halfBase}, a, c);
  }
  // Insetting by the difference leaves a disc of exactly the inner radius, which fills the middle
  // up to the notches.
  u.Circle(s.Inset(s.hw - inner), c);
}

void Wheel(UiBatch& u, const Box& b, Color c, float turn) {
  Box s = Square(b);
  u.Ring(s, s.hw * 0.2f, c);
  u.Circle(s.Inset(s.hw * 0.72f), c);
  for (float a : {0.0f, 120.0f, 240.0f}) {
    // Subtracting the turn makes it clockwise. Unturned, the spokes point to -90, 30 and 150
    // degrees; at a turn of 90 the lower one has moved to the left. Each runs from 0.05 to 0.85 of
    // the radius, so it overlaps both the hub and the rim.
    float d = a - 90 - turn;
    u.RotatedRect({s.cx + std::cos(d * engine::kDegToRad) * s.hw * 0.45f, s.cy + std::sin(d * engine::kDegToRad) * s.hw * 0.45f,
                   s.hw * 0.4f, s.hw * 0.09f},
                  d, c);
  }
  // A marker at the top of the rim shows how far it is turned.
  float top = (90 - turn) * engine::kDegToRad;
  u.Circle(Square({s.cx + std::cos(top) * s.hw * 0.9f, s.cy + std::sin(top) * s.hw * 0.9f, s.hw * 0.12f, s.hw * 0.12f}),
           Shade(c, 1.6f));
}

void Circle(UiBatch& u, const Box& b, Color c) { u.Circle(Square(b), c); }

// Two strokes meeting at the bottom: a short one down from the left, a long
// one up to the right. Each bar reaches a little past the corner so that they
// join there.
void Check(UiBatch& u, const Box& b, Color c) {
  Box s = Square(b);
  auto stroke = [&](float x0, float y0, float x1, float y1) {
    float dx = (x1 - x0) * s.hw, dy = (y1 - y0) * s.hw;
    // Coordinates are in half-sides from the centre. The short stroke is 0.636 long, so its
    // half-length is 0.318 plus the 0.06 that reaches past each end.
    float half = std::hypot(dx, dy) * 0.5f + s.hw * 0.06f;
    u.RotatedRect({s.cx + (x0 + x1) * 0.5f * s.hw, s.cy + (y0 + y1) * 0.5f * s.hw, half, s.hw * 0.12f},
                  std::atan2(dy, dx) * engine::kRadToDeg, c, s.hw * 0.1f);
  };
  stroke(-0.6f, 0.05f, -0.15f, -0.4f);
  stroke(-0.15f, -0.4f, 0.65f, 0.5f);
}

void Pedal(UiBatch& u, const Box& b, Color c) {
  u.Rect(b.Inset(2), c, std::min(b.hw, b.hh) * 0.25f);
  for (float y : {0.25f, 0.45f, 0.65f, 0.85f}) u.Rect(b.Part(0.2f, y - 0.04f, 0.8f, y + 0.04f), Shade(c, 0.7f), 2);
}

using Painter = void (*)(UiBatch&, const Box&, Color);
// The array size has to equal the number of entries, since a spare slot would hold a null painter.
// Lambdas without captures convert to Painter, which is how one function serves several
// directions.
const std::array<std::pair<std::string_view, Painter>, 22> kPictures{{
    {"circle", Circle},
    {"lock", Lock},
    {"coin", Coin},
    {"truck", Truck},
    {"left", [](UiBatch& u, const Box& b, Color c) { Arrow(u, b, c, 180); }},
    {"right", [](UiBatch& u, const Box& b, Color c) { Arrow(u, b, c, 0); }},
    {"up", [](UiBatch& u, const Box& b, Color c) { Arrow(u, b, c, 90); }},
    {"down", [](UiBatch& u, const Box& b, Color c) { Arrow(u, b, c, -90); }},
    {"arrow_left", [](UiBatch& u, const Box& b, Color c) { Arrow(u, b, c, 180); }},
    {"arrow_right", [](UiBatch& u, const Box& b, Color c) { Arrow(u, b, c, 0); }},
    {"play", [](UiBatch& u, const Box& b, Color c) { Arrow(u, b, c, 0); }},
    {"pause", Pause},
    {"home", Home},
    {"replay", Replay},
    {"restart", Replay},
    {"close", Close},
    {"settings", Settings},
    {"sound_on", [](UiBatch& u, const Box& b, Color c) { Sound(u, b, c, true); }},
    {"sound_off", [](UiBatch& u, const Box& b, Color c) { Sound(u, b, c, false); }},
    {"star", Star},
    {"check", Check},
    {"pedal", Pedal},
}};

}  // namespace

// The wheel is handled before the table because a Painter has no parameter for the turn; the other
// pictures ignore it. On false nothing was added to the batch, so the caller can draw something
// else.
bool DrawPicture(UiBatch& batch, std::string_view name, const Box& box, engine::Color color, float turnDegrees) {
  if (name == "wheel") {
    Wheel(batch, box, color, turnDegrees);
    return true;
  }
  for (const auto& [pictureName, paint] : kPictures)
    if (pictureName == name) {
      paint(batch, box, color);
      return true;
    }
  return false;
}

}  // namespace desktop
