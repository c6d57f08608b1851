/*
 * Draws weapon icons in code: a painter function lays polygons on a 128 x 48 grid, and a sampler
 * turns the ordered list into an image. MakeWeaponIcon looks the painter up by kind, lets it fill
 * a fresh Drawing, then tests 16 points per pixel against the shapes in the order they were added.
 * Later shapes override earlier ones, so the call order inside a painter is its layering. Both
 * styles use the same shapes; the plain one turns dark lines into gaps and skips shading and
 * outline.
 */
#include "tools/mapgen/weapon_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

namespace mapgen {
namespace {

struct Pt {
  float x, y;
};

enum Tone { kMetal, kDark, kWood, kLight, kOlive };

// Rows are indexed by Tone, so their order must follow the enum: kWood is 2 and picks {0.58, 0.35,
// 0.18}.
const float kTones[][3] = {
    {0.40f, 0.41f, 0.44f}, {0.22f, 0.23f, 0.25f}, {0.58f, 0.35f, 0.18f},
    {0.66f, 0.67f, 0.70f}, {0.36f, 0.40f, 0.24f},
};

// Fill paints its tone; Cut clears; Line darkens what lies below in the shaded picture and
// cuts a gap into the plain one.
enum class Op { kFill, kCut, kLine };

struct Shape {
  std::vector<Pt> pts;
  Op op;
  Tone tone;
};

// A side view as an ordered list of polygons on the 128 x 48 icon grid.
class Drawing {
 public:
  // Op and tone stay set for the shapes that follow until another call changes them. Cut and Line
  // leave the tone alone.
  Drawing& Fill(Tone t) {
    op_ = Op::kFill;
    tone_ = t;
    return *this;
  }
  Drawing& Cut() {
    op_ = Op::kCut;
    return *this;
  }
  Drawing& Line() {
    op_ = Op::kLine;
    return *this;
  }
  void Poly(std::initializer_list<Pt> pts) { shapes_.push_back({pts, op_, tone_}); }
  void Rect(float x0, float y0, float x1, float y1) {
    Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  }
  // A straight bar of a thickness between two points.
  void Bar(float x0, float y0, float x1, float y1, float thick) {
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor on the length avoids dividing by zero when both ends coincide; such a bar shrinks
    // to a point and covers nothing.
    const float len = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
    // (nx, ny) is the bar's normal scaled to half the thickness. For Bar(42, 30, 56, 30, 1.2f) it
    // is (0, 0.6), so the bar spans y 29.4 to 30.6.
    const float nx = -dy / len * thick / 2, ny = dx / len * thick / 2;
    Poly({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}});
  }
  void Ellipse(float cx, float cy, float rx, float ry) {
    Shape s{{}, op_, tone_};
    constexpr int kSegments = 32;
    for (int i = 0; i < kSegments; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSegments;
      s.pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    shapes_.push_back(std::move(s));
  }
  // A ring: an ellipse with a cut centre, in the current tone.
  void Ring(float cx, float cy, float rx, float ry, float width) {
    // Cut changes only the op, so saving the op is enough to give the caller its state back. The
    // inner ellipse clears everything painted there before, not just the ring.
    const Op op = op_;
    Ellipse(cx, cy, rx, ry);
    Cut();
    Ellipse(cx, cy, rx - width, ry - width);
    op_ = op;
  }
  // A trigger guard: a loop under the receiver between two x positions.
  void Guard(float x0, float x1, float top, float bottom) {
    // Call this before painting the receiver: the opening cut below starts at the same `top` as
    // the loop and clears what is already there, and the receiver then closes the loop. Guard(60,
    // 78, 23, 34) opens x 62 to 76 at y 23, narrowing to 63.5 to 74.5 at y 32.
    const Op op = op_;
    Poly({{x0, top}, {x1, top}, {x1 - 2, bottom}, {x0 + 2, bottom}});
    Cut();
    Poly({{x0 + 2, top}, {x1 - 2, top}, {x1 - 3.5f, bottom - 2}, {x0 + 3.5f, bottom - 2}});
    op_ = op;
    // The tone stays kDark after the call, as only the op is restored below; a painter has to call
    // Fill again before its next part.
    Fill(kDark);
    Bar(x0 + 6, top, x0 + 5, bottom - 3, 1.5f);  // trigger
    op_ = op;
  }

  const std::vector<Shape>& shapes() const { return shapes_; }

 private:
  std::vector<Shape> shapes_;
  Op op_ = Op::kFill;
  Tone tone_ = kMetal;
};

// Even-odd test: counts the polygon edges to the right of the point, and an odd count means
// inside, whatever the winding order. For Rect(38, 11, 102, 22) and the point (50, 15) only the
// edge at x 102 counts, so the result is true. An empty polygon gives false, as the loop never
// runs.
bool Inside(const std::vector<Pt>& pts, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Pt& a = pts[i];
    const Pt& b = pts[j];
    // The first comparison is false for horizontal edges, so the division by b.y - a.y never sees
    // zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

void Knife(Drawing& d) {
  d.Fill(kLight);
  d.Poly({{50, 19}, {104, 17}, {124, 23}, {110, 29}, {50, 29}});
  d.Line();
  d.Bar(54, 22, 104, 21, 1.2f);
  d.Fill(kDark);
  d.Rect(44, 13, 51, 35);
  d.Fill(kDark);
  d.Poly({{14, 19}, {44, 18}, {44, 30}, {14, 29}});
  d.Ellipse(13, 24, 5, 6.5f);
  d.Line();
  // The stripes reach slightly past the tapered handle; a line marks only what is already covered,
  // so the overhang leaves no trace.
  for (float x : {22.0f, 29.0f, 36.0f}) d.Bar(x, 18, x, 30, 1.5f);
}

void Pistol(Drawing& d) {
  d.Fill(kDark);
  d.Poly({{44, 22}, {62, 22}, {58, 42}, {40, 42}, {40, 38}});  // grip
  d.Guard(60, 78, 23, 34);
  d.Fill(kMetal);
  // The frame comes after the guard and covers its open top, which starts at y 23, inside the
  // frame's 21 to 26.
  d.Rect(42, 21, 98, 26);  // frame
  d.Fill(kLight);
  d.Rect(38, 11, 102, 22);  // slide
  d.Rect(42, 8, 46, 11);    // rear sight
  d.Rect(96, 8, 99, 11);    // front sight
  d.Fill(kDark);
  d.Poly({{34, 9}, {39, 11}, {39, 17}, {35, 16}});  // hammer
  d.Line();
  for (float x : {44.0f, 48.0f, 52.0f}) d.Bar(x, 12, x, 21, 1.2f);  // slide serrations
  d.Bar(42, 30, 56, 30, 1.2f);
}

void Revolver(Drawing& d) {
  d.Fill(kWood);
  d.Poly({{36, 21}, {52, 21}, {50, 30}, {46, 42}, {30, 42}, {30, 34}});  // grip
  d.Fill(kMetal);
  d.Guard(48, 64, 23, 33);
  // Needed again because Guard left the tone dark.
  d.Fill(kMetal);
  d.Rect(34, 11, 50, 24);                           // frame
  d.Poly({{30, 7}, {38, 10}, {38, 15}, {32, 13}});  // hammer spur
  d.Fill(kDark);
  d.Poly({{48, 10}, {66, 10}, {68, 13}, {68, 22}, {66, 25}, {48, 25}});  // cylinder
  d.Fill(kMetal);
  d.Rect(66, 12, 112, 19);  // barrel
  d.Rect(66, 10, 110, 12);  // rib
  d.Rect(107, 7, 111, 10);  // front sight
  d.Rect(68, 19, 96, 22);   // ejector rod housing
  d.Line();
  d.Bar(54, 11, 54, 24, 1.3f);
  d.Bar(61, 11, 61, 24, 1.3f);
  d.Bar(38, 26, 48, 26, 1.2f);
}

void Shotgun(Drawing& d) {
  d.Fill(kWood);
  d.Poly({{2, 20}, {10, 19}, {36, 16}, {36, 26}, {28, 27}, {10, 36}, {2, 36}});  // stock
  d.Fill(kMetal);
  d.Guard(38, 52, 25, 33);
  d.Fill(kMetal);
  d.Rect(34, 14, 62, 26);  // receiver
  d.Fill(kDark);
  d.Rect(60, 15, 126, 19);  // barrel
  d.Rect(60, 20, 116, 23);  // magazine tube
  d.Fill(kWood);
  d.Poly({{72, 19}, {98, 19}, {99, 21}, {98, 27}, {72, 27}, {71, 25}});  // pump
  d.Fill(kDark);
  d.Rect(120, 12, 123, 15);  // bead sight
  d.Line();
  // A line goes through all layers below it: in the plain picture these gaps open the magazine
  // tube behind the pump as well.
  for (float x : {78.0f, 84.0f, 90.0f}) d.Bar(x, 20, x, 27, 1.3f);
  d.Bar(5, 20, 5, 36, 1.5f);  // butt pad
}

void Smg(Drawing& d) {
  d.Fill(kDark);
  d.Rect(8, 10, 14, 28);  // butt plate
  // Two struts with nothing filled between them make an open stock. Both run 2 units into the butt
  // plate and the receiver, so no seam shows.
  d.Bar(12, 13, 38, 14, 3);
  d.Bar(12, 25, 38, 20, 3);
  d.Poly({{48, 21}, {60, 21}, {56, 38}, {44, 38}});                      // grip
  d.Poly({{70, 21}, {78, 21}, {82, 31}, {87, 41}, {79, 44}, {74, 33}});  // curved magazine
  d.Fill(kMetal);
  d.Guard(58, 70, 22, 31);
  d.Fill(kMetal);
  d.Rect(36, 11, 90, 22);  // receiver
  d.Fill(kDark);
  d.Poly({{88, 13}, {106, 13}, {106, 22}, {90, 22}});  // handguard
  d.Rect(106, 15, 116, 19);                            // muzzle
  d.Rect(98, 7, 102, 13);                              // front sight
  d.Rect(40, 7, 48, 11);                               // rear sight
  d.Line();
  d.Bar(40, 16, 86, 16, 1.2f);
  for (float x : {93.0f, 98.0f, 103.0f}) d.Bar(x, 14, x, 21, 1.2f);
}

void Rifle(Drawing& d) {
  d.Fill(kWood);
  d.Poly({{2, 21}, {30, 15}, {32, 24}, {8, 34}, {2, 34}});  // stock
  d.Fill(kDark);
  d.Poly({{36, 23}, {46, 23}, {42, 38}, {32, 37}});  // grip
  d.Fill(kDark);
  d.Poly({{52, 23}, {62, 23}, {66, 33}, {73, 43}, {64, 46}, {57, 35}});  // banana magazine
  d.Fill(kMetal);
  d.Guard(42, 54, 23, 31);
  d.Fill(kMetal);
  d.Rect(30, 14, 72, 24);  // receiver
  d.Rect(70, 11, 98, 14);  // gas tube
  d.Fill(kWood);
  d.Poly({{70, 14}, {96, 14}, {96, 23}, {72, 23}});  // handguard
  d.Fill(kDark);
  d.Rect(94, 16, 120, 20);   // barrel
  d.Rect(112, 9, 115, 16);   // front sight
  d.Rect(118, 15, 126, 21);  // muzzle brake
  d.Rect(60, 11, 64, 14);    // rear sight
  d.Line();
  d.Bar(34, 19, 68, 19, 1.2f);
  d.Bar(5, 22, 5, 34, 1.5f);
}

void Sniper(Drawing& d) {
  d.Fill(kOlive);
  d.Poly({{2, 18}, {10, 18}, {36, 18}, {36, 27}, {30, 28}, {24, 35}, {2, 35}});  // stock
  // This is a hole in both pictures, as kCut clears coverage in either style. It has to follow the
  // stock it pierces, and the next Fill ends the cutting.
  d.Cut();
  d.Poly({{14, 25}, {24, 24}, {20, 30}, {12, 30}});  // thumbhole
  d.Fill(kOlive);
  d.Poly({{36, 18}, {86, 20}, {86, 25}, {36, 26}});  // fore-end
  d.Fill(kMetal);
  d.Guard(38, 50, 25, 33);
  d.Fill(kDark);
  d.Rect(84, 20, 126, 23);   // barrel
  d.Rect(120, 19, 127, 24);  // muzzle brake
  d.Bar(56, 21, 60, 30, 2);  // bolt handle
  d.Ellipse(60, 30, 2.5f, 2.5f);
  d.Rect(46, 14, 50, 18);  // scope mounts
  d.Rect(68, 14, 72, 18);
  d.Rect(40, 9, 76, 14);                           // scope tube
  d.Poly({{74, 7}, {82, 6}, {82, 17}, {74, 16}});  // objective bell
  d.Poly({{34, 8}, {42, 9}, {42, 14}, {34, 15}});  // eyepiece
  d.Rect(55, 6, 59, 9);                            // turret
  d.Bar(98, 23, 90, 40, 2);                        // bipod
  d.Bar(100, 23, 108, 40, 2);
}

void MachineGun(Drawing& d) {
  d.Fill(kDark);
  d.Poly({{2, 17}, {28, 15}, {28, 27}, {4, 31}, {2, 31}});  // stock
  d.Poly({{30, 25}, {40, 25}, {36, 38}, {27, 38}});         // grip
  d.Fill(kMetal);
  d.Guard(38, 50, 26, 33);
  d.Fill(kOlive);
  d.Rect(52, 26, 70, 42);  // ammunition box
  d.Fill(kMetal);
  d.Rect(26, 13, 74, 26);  // receiver
  d.Fill(kDark);
  d.Rect(46, 6, 64, 9);  // carrying handle
  // The two posts join the handle to the receiver top at y 13; the space between x 50 and 60 stays
  // see-through.
  d.Rect(47, 8, 50, 13);
  d.Rect(60, 8, 63, 13);
  d.Fill(kMetal);
  d.Rect(72, 13, 98, 20);  // heat shield
  d.Fill(kDark);
  d.Rect(96, 16, 122, 20);    // barrel
  d.Rect(120, 15, 127, 21);   // flash hider
  d.Rect(112, 10, 115, 16);   // front sight
  d.Bar(104, 20, 96, 40, 2);  // bipod
  d.Bar(106, 20, 114, 40, 2);
  d.Line();
  for (float x : {78.0f, 84.0f, 90.0f}) d.Bar(x, 14, x, 19, 1.5f);
  d.Bar(56, 30, 66, 30, 1.2f);
}

void Launcher(Drawing& d) {
  d.Fill(kOlive);
  d.Rect(14, 16, 104, 23);                         // tube
  d.Poly({{4, 13}, {16, 15}, {16, 24}, {4, 26}});  // rear flare
  d.Fill(kDark);
  d.Poly({{40, 22}, {49, 22}, {46, 36}, {37, 36}});  // rear grip
  d.Poly({{66, 22}, {74, 22}, {72, 33}, {64, 33}});  // front grip
  d.Rect(52, 9, 62, 16);                             // sight
  d.Rect(56, 14, 58, 17);
  d.Fill(kOlive);
  d.Poly({{102, 18},
          {106, 14},
          {114, 11},
          {121, 13},
          {127, 19.5f},
          {121, 26},
          {114, 28},
          {106, 25}});  // warhead
  d.Line();
  d.Bar(106, 14, 106, 25, 1.3f);
}

void Grenade(Drawing& d) {
  d.Fill(kOlive);
  d.Ellipse(62, 30, 13, 15);  // body
  d.Fill(kDark);
  d.Rect(56, 11, 68, 17);                                                          // fuse head
  d.Poly({{66, 11}, {72, 12}, {77, 22}, {76, 34}, {73, 35}, {73, 23}, {68, 15}});  // lever
  d.Fill(kMetal);
  d.Ring(49, 12, 6, 6, 2);  // pull ring
  d.Bar(54, 13, 57, 14, 1.5f);
  d.Line();
  // Three lines across and one down divide the body into four rows of two segments. They come last
  // so that no later fill hides them.
  d.Bar(49, 24, 75, 24, 1.3f);
  d.Bar(49, 31, 75, 31, 1.3f);
  d.Bar(49, 38, 75, 38, 1.3f);
  d.Bar(62, 16, 62, 45, 1.3f);
}

// The table is built once, on first use. Its keys must match WeaponIconNames: a name listed there
// without a painter here makes MakeWeaponIcon return false.
const std::map<std::string, std::function<void(Drawing&)>>& Painters() {
  static const std::map<std::string, std::function<void(Drawing&)>> kPainters = {
      {"knife", Knife},       {"pistol", Pistol},
      {"revolver", Revolver}, {"shotgun", Shotgun},
      {"smg", Smg},           {"rifle", Rifle},
      {"sniper", Sniper},     {"machinegun", MachineGun},
      {"launcher", Launcher}, {"grenade", Grenade},
  };
  return kPainters;
}

}  // namespace

const std::vector<std::string>& WeaponIconNames() {
  static const std::vector<std::string> kNames = {"knife",    "pistol", "revolver", "shotgun",
                                                  "smg",      "rifle",  "sniper",   "machinegun",
                                                  "launcher", "grenade"};
  return kNames;
}

bool MakeWeaponIcon(const std::string& kind, bool plain, Image* out) {
  const auto it = Painters().find(kind);
  // An unknown kind leaves *out untouched.
  if (it == Painters().end()) return false;
  Drawing d;
  it->second(d);
  constexpr int kW = kWeaponIconWidth, kH = kWeaponIconHeight, kSub = 4;
  // Coverage and mean colour per pixel from kSub x kSub samples.
  std::vector<float> alpha(static_cast<size_t>(kW) * kH, 0);
  std::vector<float> color(static_cast<size_t>(kW) * kH * 3, 0);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      int hits = 0;
      float c[3] = {0, 0, 0};
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          // Sample points sit at the centres of a 4 x 4 subgrid: 0.125, 0.375, 0.625 and 0.875
          // into the pixel.
          const float px = x + (sx + 0.5f) / kSub, py = y + (sy + 0.5f) / kSub;
          bool covered = false;
          float k[3] = {0, 0, 0};
          for (const Shape& s : d.shapes()) {
            if (!Inside(s.pts, px, py)) continue;
            if (s.op == Op::kFill) {
              covered = true;
              std::copy(std::begin(kTones[s.tone]), std::end(kTones[s.tone]), k);
            } else if (s.op == Op::kCut || plain) {
              covered = false;
            } else {
              // Lines multiply, so a crossing is darker: the 0.36 red of kOlive falls to 0.162
              // under one line and 0.073 under two. Coverage is unchanged.
              for (float& v : k) v *= 0.45f;
            }
          }
          if (!covered) continue;
          ++hits;
          for (int i = 0; i < 3; ++i) c[i] += k[i];
        }
      }
      const size_t p = static_cast<size_t>(y) * kW + x;
      alpha[p] = static_cast<float>(hits) / (kSub * kSub);
      // Averaging over the hits, not all 16 samples, keeps edge pixels at full tone: 4 hits give
      // alpha 0.25 and an undimmed colour.
      for (int i = 0; i < 3; ++i) color[p * 3 + i] = hits ? c[i] / hits : 0;
    }
  }
  *out = Image(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const size_t p = static_cast<size_t>(y) * kW + x;
      const float a = alpha[p];
      if (plain) {
        out->Set(x, y, 1, 1, 1, a);
        continue;
      }
      // A one-pixel dark outline keeps the picture readable on light and dark backgrounds.
      float edge = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < kW && ny < kH) {
            // Reads the coverage buffer, not the output, so the outline cannot spread beyond one
            // pixel.
            edge = std::max(edge, alpha[static_cast<size_t>(ny) * kW + nx]);
          }
        }
      }
      // Puts the shape over the outline. With a = 0 and edge = 1 the pixel is opaque outline
      // colour, 0.06; with a = 0.5 and edge = 1 it is opaque and an even mix of both.
      const float out_a = a + edge * (1 - a);
      // edge is at least a, so zero here means the whole neighbourhood is empty. Skipping it also
      // avoids dividing by zero below.
      if (out_a <= 0) {
        out->Set(x, y, 0, 0, 0, 0);
        continue;
      }
      // The factor falls from 1.15 in the top row to about 0.86 in the last. The brightest tone
      // value gives 0.70 * 1.15 = 0.805, still below 1.
      const float light = 1.15f - 0.3f * static_cast<float>(y) / kH;
      const float outline = 0.06f;
      float rgb[3];
      for (int i = 0; i < 3; ++i) {
        rgb[i] = (color[p * 3 + i] * light * a + outline * edge * (1 - a)) / out_a;
      }
      out->Set(x, y, rgb[0], rgb[1], rgb[2], out_a);
    }
  }
  return true;
}

}  // namespace mapgen
