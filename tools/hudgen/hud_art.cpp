/*
 * Paints the HUD's pictures from geometric shapes. HudPictures lists each picture's name, size and
 * painter; a painter gets a canvas and layers shapes on it, so the order of its Paint calls
 * decides what lies on top. Most icons build a single glyph on a 100-unit grid and hand it to
 * Icon, which adds the plate and the shadow. The scope and the stretchable faces work in pixels
 * instead. Painters keep no state between calls and share just the constants and helpers here.
 */
#include "tools/hudgen/hud_art.h"

#include <algorithm>
#include <cmath>

namespace hudgen {
namespace {

constexpr float kPi = 3.14159265358979f;
// At this size one grid unit is 1.6 pixels, so g(46) is 73.6.
constexpr int kIcon = 160;

const Rgba kGlyph{0.97f, 0.97f, 0.97f, 1};
const Rgba kPlate{0.07f, 0.08f, 0.10f, 0.55f};
const Rgba kFirePlate{0.78f, 0.12f, 0.10f, 0.62f};
const Rgba kRim{1, 1, 1, 0.85f};
const Rgba kGlyphShadow{0, 0, 0, 0.55f};

// Icons are designed on a 100 x 100 grid and scaled to the picture.
struct Grid {
  // Taken from the width alone, so the grid suits square canvases. On the 1024 x 512 scope a unit
  // would be 10.24 pixels and y = 50 would already be the bottom edge.
  float s;
  explicit Grid(const Canvas& c) : s(static_cast<float>(c.width()) / 100) {}
  P operator()(float x, float y) const { return {x * s, y * s}; }
  float operator()(float v) const { return v * s; }
};

Shape Shifted(Shape shape, P by) {
  // Moves the shape by asking it about the point moved back: with `by` (2, 3), the point (12, 13)
  // is looked up at (10, 10). The capture copies the shape, so the result can outlive the
  // arguments.
  return [=](P p) { return shape({p.x - by.x, p.y - by.y}); };
}

void Plate(Canvas& c, const Rgba& fill) {
  const Grid g(c);
  c.Paint(Circle(g(50, 50), g(46)), fill);
  // Painted after the disc so that the rim covers its edge.
  c.Paint(Ring(g(50, 50), g(45), g(3.5f)), kRim);
}

// The glyph in white over a soft shadow that keeps it readable on bright scenes.
void Glyph(Canvas& c, const Shape& glyph) {
  const Grid g(c);
  // On a 160 pixel icon the shadow is grown by 1.28 pixels and moved 1.92 right and 2.88 down. It
  // has to be painted before the glyph, which would otherwise be darkened by it.
  c.Paint(Shifted(Grow(glyph, g(0.8f)), g(1.2f, 1.8f)), kGlyphShadow, g(2.5f));
  c.Paint(glyph, kGlyph);
}

void Icon(Canvas& c, const Shape& glyph) {
  Plate(c, kPlate);
  Glyph(c, glyph);
}

void Jump(Canvas& c) {
  const Grid g(c);
  // An upward arrow over a bar. y grows downwards, so the tip at y = 20 is above the shaft's foot
  // at 64.
  Icon(
      c,
      Union({Polygon({g(50, 20), g(73, 46), g(58, 46), g(58, 64), g(42, 64), g(42, 46), g(27, 46)}),
             RoundBox(g(50, 75), g(20, 3.5f), g(3))}));
}

// Two strokes that share the joint `b`. The points are plain grid units and are scaled here;
// passing g(x, y) would scale them twice.
Shape Limb(const Grid& g, P a, P b, P d, float w) {
  return Union({Segment(g(a.x, a.y), g(b.x, b.y), g(w)), Segment(g(b.x, b.y), g(d.x, d.y), g(w))});
}

void Run(Canvas& c) {
  const Grid g(c);
  // Both legs start at the hip (47, 56), where the trunk ends, so moving the hip means changing
  // three shapes.
  Icon(c, Union({Circle(g(60, 24), g(7)), Segment(g(56, 36), g(47, 56), g(5)),
                 Limb(g, {55, 40}, {67, 48}, {74, 40}, 3.5f),
                 Limb(g, {54, 40}, {41, 44}, {35, 53}, 3.5f),
                 Limb(g, {47, 56}, {60, 66}, {57, 80}, 4.5f),
                 Limb(g, {47, 56}, {38, 68}, {25, 69}, 4.5f)}));
}

void Crouch(Canvas& c) {
  const Grid g(c);
  // Here the trunk and both legs meet at (46, 57).
  Icon(c, Union({Circle(g(53, 27), g(7)), Segment(g(51, 38), g(46, 57), g(5)),
                 Limb(g, {46, 57}, {62, 60}, {62, 78}, 4.5f),
                 Limb(g, {46, 57}, {39, 72}, {52, 78}, 4.5f),
                 Limb(g, {50, 43}, {60, 50}, {68, 46}, 3.5f)}));
}

void Reload(Canvas& c) {
  const Grid g(c);
  // The angle at which the arc ends, in radians; it must agree with the 300 degrees given to Arc
  // below.
  const float r = 21, a = 300 * kPi / 180;
  // Comes to about (60.5, 31.8), on the upper right of the circle.
  const P end{50 + r * std::cos(a), 50 + r * std::sin(a)};
  // The tangent points the way the angle grows, clockwise on screen as y runs down. The head's tip
  // lies 12 units along it, near (70.9, 37.8), and its base reaches 10 units to either side of the
  // arc along the normal.
  const P tangent{-std::sin(a), std::cos(a)}, normal{std::cos(a), std::sin(a)};
  const Shape head = Polygon({g(end.x + tangent.x * 12, end.y + tangent.y * 12),
                              g(end.x + normal.x * 10, end.y + normal.y * 10),
                              g(end.x - normal.x * 10, end.y - normal.y * 10)});
  Icon(c, Union({Arc(g(50, 50), g(r), g(7.5f), 20, 300), head}));
}

// A hand grenade: the ribbed body, the lever and the ring of its pin.
void Grenade(Canvas& c) {
  const Grid g(c);
  Icon(c, Union({Circle(g(47, 58), g(20)), RoundBox(g(47, 35), g(8, 6), g(2)),
                 Segment(g(52, 31), g(68, 44), g(4)), Ring(g(36, 29), g(6), g(2.5f))}));
}

Shape Crosshair(const Grid& g) {
  return Union({Ring(g(50, 50), g(17), g(5)), Circle(g(50, 50), g(4)),
                Segment(g(50, 17), g(50, 31), g(2.8f)), Segment(g(50, 69), g(50, 83), g(2.8f)),
                Segment(g(17, 50), g(31, 50), g(2.8f)), Segment(g(69, 50), g(83, 50), g(2.8f))});
}

void Fire(Canvas& c) {
  // Icon would lay down the dark plate, so its two steps are done here with the red one.
  Plate(c, kFirePlate);
  Glyph(c, Crosshair(Grid(c)));
}

void Aim(Canvas& c) {
  const Grid g(c);
  // A magnifying glass with a plus. The handle starts about 18.4 units from the lens centre, where
  // it meets the ring of radius 17.
  Icon(c, Union({Ring(g(45, 45), g(17), g(6)), Segment(g(58, 58), g(73, 73), g(5.5f)),
                 Segment(g(37, 45), g(53, 45), g(2.2f)), Segment(g(45, 37), g(45, 53), g(2.2f))}));
}

// Crosshairs on a clear ground, white so that the camera can tint them.
void CrossGun(Canvas& c) {
  const Grid g(c);
  Glyph(c, Union({Ring(g(50, 50), g(26), g(3)), Circle(g(50, 50), g(3.5f)),
                  Segment(g(50, 8), g(50, 30), g(2.5f)), Segment(g(50, 70), g(50, 92), g(2.5f)),
                  Segment(g(8, 50), g(30, 50), g(2.5f)), Segment(g(70, 50), g(92, 50), g(2.5f))}));
}

void CrossLock(Canvas& c) {
  const Grid g(c);
  std::vector<Shape> corners;
  for (const float x : {12.0f, 88.0f}) {
    for (const float y : {12.0f, 88.0f}) {
      // Both strokes run from the corner towards the middle: from 12 to 30, or from 88 to 70. The
      // sides stay open between 30 and 70.
      const float dx = x < 50 ? 18 : -18, dy = y < 50 ? 18 : -18;
      corners.push_back(Segment(g(x, y), g(x + dx, y), g(3)));
      corners.push_back(Segment(g(x, y), g(x, y + dy), g(3)));
    }
  }
  Glyph(c, Union(corners));
}

// The sniper scope, twice as wide as high: black around a round lens with thin cross wires
// and a dark rim. The first-person view stretches it over the screen height.
void Scope(Canvas& c) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const P centre{w / 2, h / 2};
  // For a height of 512 the radius is about 235.5 pixels, which leaves some 20 black pixels above
  // and below the lens.
  const float lens = h * 0.46f;
  const Rgba black{0, 0, 0, 1};
  // The lens is cut out rather than painted over, so it stays clear for the view behind.
  c.Paint(Subtract(RoundBox(centre, {w / 2, h / 2}, 0), Circle(centre, lens)), black);
  c.Paint(Ring(centre, lens, h * 0.02f), {0.08f, 0.08f, 0.08f, 1});
  const float wire = h * 0.003f;
  c.Paint(Union({Segment({centre.x - lens, centre.y}, {centre.x + lens, centre.y}, wire),
                 Segment({centre.x, centre.y - lens}, {centre.x, centre.y + lens}, wire)}),
          black);
  // Posts four times as thick as the wires come in from the left, the right and below. They stop
  // at 0.3 of the radius, about 71 pixels from the centre, where the thin wires go on alone.
  c.Paint(Union({Segment({centre.x - lens, centre.y}, {centre.x - lens * 0.3f, centre.y}, wire * 4),
                 Segment({centre.x + lens * 0.3f, centre.y}, {centre.x + lens, centre.y}, wire * 4),
                 Segment({centre.x, centre.y + lens * 0.3f}, {centre.x, centre.y + lens}, wire * 4)}),
          black);
}

// A tick in a green disc: a decal the player owns.
void MarkOwned(Canvas& c) {
  const Grid g(c);
  c.Paint(Circle(g(50, 50), g(46)), {0.15f, 0.7f, 0.25f, 1});
  Glyph(c, Union({Segment(g(28, 52), g(44, 68), g(7)), Segment(g(44, 68), g(74, 34), g(7))}));
}

// A soft round glow, white so that a lamp's flare tints it.
void Flare(Canvas& c) {
  const Grid g(c);
  c.PaintWith(Circle(g(50, 50), g(49)), [&g](P p) {
    // The painter receives pixels; dividing by g(1) brings them back to grid units.
    const float dx = p.x / g(1) - 50, dy = p.y / g(1) - 50;
    // Runs from 0 at the centre to 1 at the rim. Without the clamp, points just past the rim would
    // brighten again, because the fade below is squared.
    const float t = std::clamp(std::sqrt(dx * dx + dy * dy) / 49, 0.0f, 1.0f);
    // Falls to 0.25 halfway out and to 0 at the rim, so the disc shows no edge.
    const float a = (1 - t) * (1 - t);
    return Rgba{1, 1, 1, a};
  });
}

void Weapon(Canvas& c) {
  const Grid g(c);
  // A pistol as one outline. The points go round it in order, so a new one belongs between its
  // neighbours.
  Icon(c, Polygon({g(22, 38), g(78, 38), g(78, 50), g(52, 50), g(49, 56), g(44, 56), g(40, 73),
                   g(27, 73), g(32, 54), g(22, 51)}));
}

void Car(Canvas& c) {
  const Grid g(c);
  const Shape cabin = Polygon({g(29, 50), g(37, 35), g(63, 35), g(73, 50)});
  const Shape windows = Union({Polygon({g(37, 48), g(41, 39), g(48, 39), g(48, 48)}),
                               Polygon({g(52, 48), g(52, 39), g(60, 39), g(66, 48)})});
  // The windows are cut from the cabin before the body joins it, so they can't cut into the body.
  const Shape body = Union({RoundBox(g(50, 57), g(31, 9), g(5)), Subtract(cabin, windows)});
  const Shape wheels = Union({Circle(g(34, 67), g(8)), Circle(g(66, 67), g(8))});
  // The hubs and a thin ring around each wheel are cut last, from body and wheels together. The
  // rings part the wheels from the body, which would otherwise merge with them in a single colour.
  Icon(c, Subtract(Union({body, wheels}),
                   Union({Circle(g(34, 67), g(3)), Circle(g(66, 67), g(3)),
                          Ring(g(34, 67), g(9.5f), g(2)), Ring(g(66, 67), g(9.5f), g(2))})));
}

void Camera(Canvas& c) {
  const Grid g(c);
  const Shape body =
      Union({RoundBox(g(50, 55), g(25, 16), g(5)), RoundBox(g(41, 37), g(9, 5), g(2))});
  // The hole of radius 11 is cut before the lens of 6.5 is added, leaving a dark ring between
  // them. In the other order the cut would remove the lens too.
  Icon(c, Union({Subtract(body, Circle(g(50, 55), g(11))), Circle(g(50, 55), g(6.5f))}));
}

void Menu(Canvas& c) {
  const Grid g(c);
  // RoundBox takes half sizes: each bar is 8 units high and they sit 15 apart, so the gaps are 7.
  Icon(c, Union({RoundBox(g(50, 35), g(21, 4), g(3.5f)), RoundBox(g(50, 50), g(21, 4), g(3.5f)),
                 RoundBox(g(50, 65), g(21, 4), g(3.5f))}));
}

// The button options: three sliders with their knobs.
void Layout(Canvas& c) {
  const Grid g(c);
  Icon(c, Union({Segment(g(28, 33), g(72, 33), g(2.5f)), Circle(g(40, 33), g(7)),
                 Segment(g(28, 50), g(72, 50), g(2.5f)), Circle(g(62, 50), g(7)),
                 Segment(g(28, 67), g(72, 67), g(2.5f)), Circle(g(48, 67), g(7))}));
}

// The weapon shop: a cart.
void Shop(Canvas& c) {
  const Grid g(c);
  Icon(c, Union({Polygon({g(26, 34), g(76, 34), g(70, 58), g(34, 58)}),
                 Segment(g(20, 26), g(30, 28), g(3)), Segment(g(30, 28), g(38, 62), g(3)),
                 Circle(g(40, 71), g(5.5f)), Circle(g(64, 71), g(5.5f))}));
}

// The market: a shopping bag with its handle.
void Market(Canvas& c) {
  const Grid g(c);
  // Angles run clockwise on screen, so 180 to 360 is the upper half of the circle, the handle.
  Icon(c, Union({RoundBox(g(50, 58), g(22, 18), g(4)), Arc(g(50, 38), g(11), g(3.5f), 180, 360)}));
}

// The items window: a pouch with its flap.
void Items(Canvas& c) {
  const Grid g(c);
  // The flap's line and the clasp are holes, as a glyph has just one colour to draw with.
  Icon(c, Subtract(RoundBox(g(50, 56), g(22, 22), g(8)),
                   Union({Segment(g(30, 48), g(70, 48), g(2)), Circle(g(50, 54), g(4))})));
}

// The frame of a control that can be dragged, with arrows at its sides.
void Move(Canvas& c) {
  const Grid g(c);
  const Shape frame = Outline(RoundBox(g(50, 50), g(40, 40), g(8)), g(2.5f));
  Glyph(c, Union({frame, Polygon({g(50, 2), g(43, 12), g(57, 12)}),
                 Polygon({g(50, 98), g(43, 88), g(57, 88)}),
                 Polygon({g(2, 50), g(12, 43), g(12, 57)}),
                 Polygon({g(98, 50), g(88, 43), g(88, 57)})}));
}

// Shared so that the body, from y = 48 to 76, stays put when the icon changes between locked and
// unlocked.
Shape LockBody(const Grid& g) {
  return Subtract(RoundBox(g(50, 62), g(18, 14), g(4)),
                  Union({Circle(g(50, 59), g(4)), Segment(g(50, 59), g(50, 68), g(2))}));
}

void Lock(Canvas& c) {
  const Grid g(c);
  Icon(c, Union({LockBody(g), Arc(g(50, 42), g(11), g(6), 180, 360),
                 Segment(g(39, 42), g(39, 50), g(3)), Segment(g(61, 42), g(61, 50), g(3))}));
}

void Unlock(Canvas& c) {
  const Grid g(c);
  // The shackle sits 10 units higher than in Lock. Its left leg still reaches into the body, while
  // the right one ends at y = 36, 12 units short of it.
  Icon(c, Union({LockBody(g), Arc(g(50, 32), g(11), g(6), 180, 360),
                 Segment(g(39, 32), g(39, 50), g(3)), Segment(g(61, 32), g(61, 36), g(3))}));
}

// A solid arrow head pointing along (dx, dy).
void Arrow(Canvas& c, float dx, float dy) {
  const Grid g(c);
  // Expects (dx, dy) of length 1. For up, (0, -1), the tip is (50, 26), the back (50, 66) and the
  // side (24, 0), which puts the base corners at (74, 66) and (26, 66).
  const P tip{50 + dx * 24, 50 + dy * 24};
  const P back{50 - dx * 16, 50 - dy * 16};
  const P side{-dy * 24, dx * 24};
  Icon(c, Polygon({g(tip.x, tip.y), g(back.x + side.x, back.y + side.y),
                   g(back.x - side.x, back.y - side.y)}));
}

void ArrowUp(Canvas& c) {
  Arrow(c, 0, -1);
}
void ArrowDown(Canvas& c) {
  Arrow(c, 0, 1);
}
void ArrowLeft(Canvas& c) {
  Arrow(c, -1, 0);
}
void ArrowRight(Canvas& c) {
  Arrow(c, 1, 0);
}

void StickBase(Canvas& c) {
  const Grid g(c);
  c.Paint(Circle(g(50, 50), g(47)), {0.05f, 0.06f, 0.08f, 0.35f});
  c.Paint(Ring(g(50, 50), g(46), g(2.2f)), {1, 1, 1, 0.7f});
  c.Paint(Ring(g(50, 50), g(26), g(1.2f)), {1, 1, 1, 0.25f});
  for (int k = 0; k < 4; ++k) {
    const float a = static_cast<float>(k) * kPi / 2;
    const P d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    // One small arrow per quarter turn, between the two rings. For k = 1 it points down: tip (50,
    // 91), base corners (45, 84) and (55, 84).
    const P tip{50 + d.x * 41, 50 + d.y * 41}, base{50 + d.x * 34, 50 + d.y * 34};
    c.Paint(Polygon({g(tip.x, tip.y), g(base.x + n.x * 5, base.y + n.y * 5),
                     g(base.x - n.x * 5, base.y - n.y * 5)}),
            {1, 1, 1, 0.7f});
  }
}

void StickKnob(Canvas& c) {
  const Grid g(c);
  c.Paint(Shifted(Circle(g(50, 50), g(44)), g(1.5f, 2.5f)), kGlyphShadow, g(4));
  c.PaintWith(Circle(g(50, 50), g(44)), [&g](P p) {
    // Shades the knob from light at the top to darker at the bottom; at mid height red is 0.95 -
    // 0.125 = 0.825.
    const float t = std::clamp((p.y / g(1)) / 100, 0.0f, 1.0f);
    return Rgba{0.95f - 0.25f * t, 0.95f - 0.25f * t, 0.97f - 0.22f * t, 0.9f};
  });
  c.Paint(Ring(g(50, 50), g(43), g(2.5f)), {1, 1, 1, 0.95f});
}

// Nine-slice faces: the corners stay crisp when the middle stretches.
void Face(Canvas& c, const Rgba& fill, const Rgba& edge, float corner, float line) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  // One pixel inside the canvas on each side, so a 64 x 16 bar gets a 62 x 14 box. `corner` and
  // `line` are pixels, not grid units.
  const Shape box = RoundBox({w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, corner);
  c.Paint(box, fill);
  // Limited to the box, so the edge line does not spill outside the face.
  c.Paint(Intersect(Outline(box, line), Grow(box, 0)), edge);
}

void Button(Canvas& c) {
  // Corners of 14 leave 62 - 28 = 34 straight pixels per side to stretch.
  Face(c, {0.09f, 0.10f, 0.12f, 0.72f}, {1, 1, 1, 0.75f}, 14, 3);
}
void Box(Canvas& c) {
  Face(c, {0.05f, 0.06f, 0.08f, 0.78f}, {1, 1, 1, 0.3f}, 12, 2);
}
void Panel(Canvas& c) {
  Face(c, {0.12f, 0.13f, 0.16f, 0.9f}, {0.95f, 0.75f, 0.25f, 0.9f}, 12, 3);
}
void BarBack(Canvas& c) {
  // The box is 14 pixels high here, so the corner must stay within 7.
  Face(c, {0, 0, 0, 0.55f}, {1, 1, 1, 0.55f}, 4, 1.5f);
}
void BarFill(Canvas& c) {
  Face(c, {1, 1, 1, 1}, {1, 1, 1, 1}, 3, 1);
}

}  // namespace

const std::vector<Picture>& HudPictures() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A painter that uses Grid needs a square size; the scope and the two bars, which are not
  // square, paint in pixels.
  static const std::vector<Picture> pictures = {
      {"jump", kIcon, kIcon, Jump},
      {"run", kIcon, kIcon, Run},
      {"crouch", kIcon, kIcon, Crouch},
      {"reload", kIcon, kIcon, Reload},
      {"grenade", kIcon, kIcon, Grenade},
      {"fire", 192, 192, Fire},
      {"aim", kIcon, kIcon, Aim},
      {"cross_gun", kIcon, kIcon, CrossGun},
      {"cross_lock", kIcon, kIcon, CrossLock},
      {"scope", 1024, 512, Scope},
      {"mark_owned", 64, 64, MarkOwned},
      {"flare", 64, 64, Flare},
      {"weapon", kIcon, kIcon, Weapon},
      {"car", kIcon, kIcon, Car},
      {"camera", kIcon, kIcon, Camera},
      {"menu", kIcon, kIcon, Menu},
      {"layout", kIcon, kIcon, Layout},
      {"shop", kIcon, kIcon, Shop},
      {"market", kIcon, kIcon, Market},
      {"items", kIcon, kIcon, Items},
      {"move", kIcon, kIcon, Move},
      {"lock", kIcon, kIcon, Lock},
      {"unlock", kIcon, kIcon, Unlock},
      {"arrow_up", kIcon, kIcon, ArrowUp},
      {"arrow_down", kIcon, kIcon, ArrowDown},
      {"arrow_left", kIcon, kIcon, ArrowLeft},
      {"arrow_right", kIcon, kIcon, ArrowRight},
      {"stick_base", 256, 256, StickBase},
      {"stick_knob", 128, 128, StickKnob},
      {"button", 64, 64, Button},
      {"box", 64, 64, Box},
      {"panel", 64, 64, Panel},
      {"bar_back", 64, 16, BarBack},
      {"bar_fill", 64, 16, BarFill},
  };
  return pictures;
}

}  // namespace hudgen
