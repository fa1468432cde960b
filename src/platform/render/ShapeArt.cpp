/*
 * Turns a shape id and a pixel size into an image. DrawShape checks both, makes a square canvas,
 * passes it to a registered recipe or to the switch in Draw, and then converts it to bytes.
 * Outlines are signed distances on a unit square with y pointing down, negative inside, so the
 * minimum of two distances is their union. Layers are drawn in order, and a later one may cover,
 * recolour or cut what is there. Engine shapes sit in a constant table indexed by id, while
 * registered ones sit in a shared catalogue and must be added before they are drawn or looked up.
 */
#include "platform/render/ShapeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DistanceField.h"
#include "platform/render/ShapeCanvas.h"

// The engine's interface kit, and the catalogue of every shape the game registered.

namespace engine {
namespace {
using namespace sdf;

constexpr float kStroke = 0.045f;  // half of the icons' line width (0.09 of the side)
// Lengths from here on are fractions of the canvas side. Panel and Frame share this radius so that
// their outer edges coincide. NineSliceBorder() has to stay larger than the corners, so change the
// two together.
constexpr float kPanelCorner = 0.2f;
constexpr float kButtonCorner = 0.22f;
constexpr float kButtonLip = 0.08f;
// The full line width, unlike kStroke, which is a half width; the Frame case halves it itself.
constexpr float kFrameLine = 0.06f;
constexpr float kPillCorner = 0.4f;

void DrawStar(ShapeCanvas& c, Rgba light, Rgba dark) {
  constexpr float kOuter = 0.435f, kRound = 0.035f;
  // A five-pointed star reaches R above its centre but only R * cos 36 = 0.809 R below it.
  // Shifting the centre down by half the difference, 0.0955 R, centres the star vertically.
  const V2 centre{0.5f, 0.5f + 0.0955f * kOuter};
  const std::vector<V2> pts = StarPoints(centre, 5, kOuter, kOuter * 0.5f, 270);
  // Each arm is split along its axis: one half lit, the other in shade.
  const auto facet = [&](V2 p) {
    const V2 q = p - centre;
    // Angle measured from the top arm. atan2 gives -180..180, and adding 720 keeps the value
    // positive, because fmod keeps the sign of its input. A point at -80 degrees gives 370, hence
    // 10: sector 0, the dark half of the top arm.
    const float rel = std::fmod(std::atan2(q.y, q.x) * 180 / kPi - 270 + 720, 360.f);
    const int sector = static_cast<int>(rel / 36) % 10;
    const float t = rel - sector * 36.f;
    // Distance from the point to the nearer of the two rays that bound its 36 degree sector.
    const float edge = Len(q) * std::sin(std::min(t, 36 - t) * kPi / 180);
    const Rgba own = sector % 2 ? light : dark, other = sector % 2 ? dark : light;
    // On a ray the two colours mix half and half; half a pixel away the sector's own colour is
    // pure. This smooths the facet lines just as coverage smooths the outline.
    return Mix(other, own, std::clamp(0.5f + edge / c.Px(), 0.f, 1.f));
  };
  // Subtracting kRound moves the edge outwards and rounds the tips, so the star reaches 0.435 +
  // 0.035 = 0.47 from its centre.
  c.FillWith([&](V2 p) { return SdPolygon(p, pts) - kRound; }, facet);
}

// One outline is filled once, and the facets are only a colour function of the point. No facet has
// an edge of its own in the alpha, so no seams can show between them.
void DrawDiamond(ShapeCanvas& c) {
  const float top = 0.15f, girdle = 0.36f, bottom = 0.86f;
  const V2 g0{0.07f, girdle}, g1{0.33f, girdle}, g2{0.67f, girdle}, g3{0.93f, girdle};
  const V2 t0{0.3f, top}, t1{0.7f, top}, tip{0.5f, bottom};
  const RoundPoly gem({t0, t1, g3, tip, g0}, 0.025f);
  const Rgba crownL{0.55f, 0.9f, 1, 1}, crownM{0.78f, 0.97f, 1, 1}, crownR{0.36f, 0.8f, 0.98f, 1};
  const Rgba pavL{0.18f, 0.66f, 0.95f, 1}, pavM{0.3f, 0.8f, 1, 1}, pavR{0.1f, 0.45f, 0.86f, 1};
  const auto facet = [&](V2 p) {
    // The last argument of HalfPlane is a point on the side that gets weight 1. The left colour is
    // the base, the middle one replaces it beyond t0-g1, and the right one replaces that beyond
    // t1-g2.
    const Rgba crown =
        Mix(Mix(crownL, crownM, HalfPlane(c, p, t0, g1, t1)), crownR, HalfPlane(c, p, t1, g2, g3));
    const Rgba pav = Mix(Mix(pavL, pavM, HalfPlane(c, p, g1, tip, g2)), pavR, HalfPlane(c, p, g2, tip, g3));
    // The horizontal line g0-g3 chooses between the upper and the lower set of facets; t0 marks
    // the upper side.
    return Mix(pav, crown, HalfPlane(c, p, g0, g3, t0));
  };
  c.FillWith(gem, facet);
  // A small glint on the lit crown facet.
  const std::vector<V2> glint = StarPoints({0.36f, 0.25f}, 4, 0.07f, 0.018f, 270);
  // Paint leaves alpha alone, so the glint cannot alter the gem's outline.
  c.Paint([&](V2 p) { return SdPolygon(p, glint); }, kWhite);
}

void DrawLock(ShapeCanvas& c) {
  // The shackle goes first because its legs run down to y 0.5 while the body starts at 0.43, so
  // the body hides their ends. The legs start at x 0.33 and 0.67, which is 0.5 minus and plus the
  // arc's radius of 0.17.
  c.Fill(
      [](V2 p) {
        const float arc = SdArc(p, {0.5f, 0.4f}, 0.17f, 0.06f, 180, 360);
        const float legs = std::min(SdSegment(p, {0.33f, 0.4f}, {0.33f, 0.5f}, 0.06f),
                                    SdSegment(p, {0.67f, 0.4f}, {0.67f, 0.5f}, 0.06f));
        return std::min(arc, legs);
      },
      Grey(0.72f));
  c.Fill([](V2 p) { return SdRect(p, {0.2f, 0.43f}, {0.8f, 0.85f}, 0.09f); }, kWhite);
  const RoundPoly slot({{0.47f, 0.6f}, {0.53f, 0.6f}, {0.55f, 0.75f}, {0.45f, 0.75f}}, 0.015f);
  // The keyhole is painted, not erased, so it stays opaque and takes a darker shade of the tint.
  c.Paint([&](V2 p) { return std::min(SdCircle(p, {0.5f, 0.6f}, 0.065f), slot(p)); }, Grey(0.42f));
}

void DrawRibbon(ShapeCanvas& c) {
  const std::vector<V2> tail{{0.02f, 0.41f}, {0.25f, 0.41f}, {0.25f, 0.7f}, {0.02f, 0.7f}, {0.1f, 0.555f}};
  const std::vector<V2> fold{{0.14f, 0.58f}, {0.25f, 0.58f}, {0.25f, 0.7f}};
  // Makes a left-hand distance symmetric by taking the nearer of the point and its mirror image.
  // The inner lambda copies sd because the parameter is gone once both() returns.
  const auto both = [](auto sd) { return [sd](V2 p) { return std::min(sd(p), sd(MirrorX(p))); }; };
  // Back to front: the tails, then the darker folds, then the band over the inner ends of both.
  // Another order would put the tails on top of the band.
  c.Fill(both([&](V2 p) { return SdPolygon(p, tail) - 0.01f; }), Grey(0.74f));
  c.Fill(both([&](V2 p) { return SdPolygon(p, fold); }), Grey(0.5f));
  c.Fill([](V2 p) { return SdRect(p, {0.14f, 0.3f}, {0.86f, 0.58f}, 0.015f); }, kWhite);
}

void DrawGear(ShapeCanvas& c) {
  constexpr int kTeeth = 8;
  const auto gear = [](V2 p) {
    const V2 q = p - kCentre;
    const float sector = 360.f / kTeeth;
    float a = std::atan2(q.y, q.x) * 180 / kPi;
    // Folds the angle into -22.5..22.5 so that one tooth stands for all eight. For 50 degrees,
    // 792.5 mod 45 is 27.5, and minus 22.5 gives 5 degrees from the tooth's axis.
    a = std::fmod(a + sector * 0.5f + 720, sector) - sector * 0.5f;
    const V2 local = Dir(a) * Len(q);
    // The tooth starts at 0.2, well inside the disc of radius 0.28, so the two join without a gap.
    const float tooth = SdRect(local, {0.2f, -0.068f}, {0.395f, 0.068f}, 0.03f);
    return std::min(tooth, SdCircle(p, kCentre, 0.28f));
  };
  c.Fill(gear, kWhite);
  c.Erase([](V2 p) { return SdCircle(p, kCentre, 0.1f); });
}

// Draws only the left part, common to both sound icons; Draw() then adds the waves or the cross on
// the right.
void DrawSpeaker(ShapeCanvas& c) {
  const RoundPoly cone({{0.26f, 0.38f}, {0.49f, 0.19f}, {0.49f, 0.81f}, {0.26f, 0.62f}}, 0.03f);
  c.Fill([&](V2 p) { return std::min(SdRect(p, {0.13f, 0.38f}, {0.32f, 0.62f}, 0.035f), cone(p)); }, kWhite);
}

void DrawHome(ShapeCanvas& c) {
  const auto roof = [](V2 p, float hw) {
    return SdPolyline(p, {{0.13f, 0.48f}, {0.5f, 0.15f}, {0.87f, 0.48f}}, hw);
  };
  const RoundPoly house({{0.25f, 0.45f}, {0.5f, 0.24f}, {0.75f, 0.45f}, {0.75f, 0.85f}, {0.25f, 0.85f}},
                        0.04f);
  c.Fill(house, kWhite);
  // Erasing a wider roof line before drawing the real one leaves a clear gap of 0.04 between roof
  // and walls. The erase must come after the walls and before the roof, or it would cut the wrong
  // layer.
  c.Erase([&](V2 p) { return roof(p, 0.055f + 0.04f); });
  c.Fill([&](V2 p) { return roof(p, 0.055f); }, kWhite);
  // The door runs to 0.95, past the wall's foot at 0.85, so its rounded lower corners fall outside
  // and the opening is square at the bottom.
  c.Erase([](V2 p) { return SdRect(p, {0.43f, 0.6f}, {0.57f, 0.95f}, 0.04f); });
}

void DrawRetry(ShapeCanvas& c) {
  const V2 centre{0.5f, 0.53f};
  const float r = 0.27f, a0 = 335, a1 = 335 + 285;
  // The arc's end point and its directions along and across the stroke place the arrowhead there,
  // so a new sweep or radius moves the head too. Angles run past 360 to keep a1 above a0.
  const V2 end = centre + Dir(a1) * r, tangent = Dir(a1 + 90), radial = Dir(a1);
  const RoundPoly head(
      {end + tangent * 0.14f, end - tangent * 0.03f + radial * 0.13f, end - tangent * 0.03f - radial * 0.13f},
      0.02f);
  // The stroke stops 10 degrees before the head's reference point, so that it does not show beside
  // the narrowing tip.
  c.Fill([&](V2 p) { return std::min(SdArc(p, centre, r, 0.05f, a0, a1 - 10), head(p)); }, kWhite);
}

void DrawArrow(ShapeCanvas& c, bool left) {
  const auto arrow = [](V2 p) {
    return std::min(SdSegment(p, {0.2f, 0.5f}, {0.74f, 0.5f}, 0.05f),
                    SdPolyline(p, {{0.52f, 0.27f}, {0.77f, 0.5f}, {0.52f, 0.73f}}, 0.05f));
  };
  // Mirroring the sampled point mirrors the picture, which keeps Back an exact reflection of Next.
  c.Fill([&](V2 p) { return arrow(left ? MirrorX(p) : p); }, kWhite);
}

void DrawCart(ShapeCanvas& c) {
  const RoundPoly basket({{0.22f, 0.3f}, {0.87f, 0.3f}, {0.79f, 0.56f}, {0.285f, 0.56f}}, 0.03f);
  c.Fill(
      [&](V2 p) {
        const float handle =
            SdPolyline(p, {{0.1f, 0.2f}, {0.2f, 0.2f}, {0.3f, 0.64f}, {0.8f, 0.64f}}, kStroke);
        const float wheels =
            std::min(SdCircle(p, {0.36f, 0.79f}, 0.065f), SdCircle(p, {0.72f, 0.79f}, 0.065f));
        return std::min({basket(p), handle, wheels});
      },
      kWhite);
}

void DrawVideo(ShapeCanvas& c) {
  const RoundPoly lens({{0.6f, 0.44f}, {0.88f, 0.3f}, {0.88f, 0.7f}, {0.6f, 0.56f}}, 0.03f);
  const RoundPoly play({{0.31f, 0.39f}, {0.31f, 0.61f}, {0.49f, 0.5f}}, 0.02f);
  c.Fill([&](V2 p) { return std::min(SdRect(p, {0.12f, 0.28f}, {0.65f, 0.72f}, 0.08f), lens(p)); }, kWhite);
  // The play sign is a real hole, so whatever lies behind the icon shows through and tinting does
  // not affect it.
  c.Erase(play);
}

void DrawHelp(ShapeCanvas& c) {
  const float hw = 0.055f;
  // The end of the arc below: 405 degrees is 45 after a full turn, giving about (0.613, 0.473).
  // The stem starts here, so centre, radius and end angle must match those passed to SdArc.
  const V2 hook = V2{0.5f, 0.36f} + Dir(405) * 0.16f;
  c.Fill(
      [&](V2 p) {
        return std::min({SdArc(p, {0.5f, 0.36f}, 0.16f, hw, 180, 405),
                         SdPolyline(p, {hook, {0.5f, 0.56f}, {0.5f, 0.62f}}, hw),
                         SdCircle(p, {0.5f, 0.8f}, 0.065f)});
      },
      kWhite);
}

void DrawTrophy(ShapeCanvas& c) {
  const RoundPoly bowl(
      {{0.28f, 0.16f}, {0.72f, 0.16f}, {0.7f, 0.36f}, {0.6f, 0.52f}, {0.4f, 0.52f}, {0.3f, 0.36f}}, 0.04f);
  c.Fill(
      [&](V2 p) {
        const float handles = std::min(SdArc(p, {0.28f, 0.3f}, 0.1f, 0.04f, 90, 270),
                                       SdArc(p, {0.72f, 0.3f}, 0.1f, 0.04f, 270, 450));
        // The stem overlaps the bowl above (0.48 against 0.52) and the base below (0.72 against
        // 0.7), so the union has no gaps.
        const float stem = SdRect(p, {0.455f, 0.48f}, {0.545f, 0.72f}, 0);
        const float base = SdRect(p, {0.3f, 0.7f}, {0.7f, 0.83f}, 0.035f);
        return std::min({bowl(p), handles, stem, base});
      },
      kWhite);
}

void DrawGift(ShapeCanvas& c) {
  c.Fill(
      [](V2 p) {
        return std::min(SdRect(p, {0.15f, 0.33f}, {0.85f, 0.47f}, 0.03f),
                        SdRect(p, {0.2f, 0.5f}, {0.8f, 0.85f}, 0.03f));
      },
      kWhite);
  // The vertical ribbon is a transparent strip that runs beyond both the lid and the box.
  c.Erase([](V2 p) { return SdRect(p, {0.465f, 0.3f}, {0.535f, 0.9f}, 0); });
  // The bow comes after the erase because its rings reach below y 0.3, where the strip begins, and
  // would be nicked by it.
  c.Fill(
      [](V2 p) {
        return std::min(SdRing(p, {0.4f, 0.24f}, 0.065f, 0.035f), SdRing(p, {0.6f, 0.24f}, 0.065f, 0.035f));
      },
      kWhite);
}

void DrawHand(ShapeCanvas& c) {
  // The index finger points up; the folded fingers stand beside it, parted by thin gaps.
  c.Fill(
      [](V2 p) {
        return std::min({SdSegment(p, {0.4f, 0.2f}, {0.4f, 0.62f}, 0.07f),
                         SdSegment(p, {0.54f, 0.45f}, {0.54f, 0.62f}, 0.065f),
                         SdSegment(p, {0.665f, 0.49f}, {0.665f, 0.62f}, 0.06f),
                         SdSegment(p, {0.775f, 0.545f}, {0.775f, 0.62f}, 0.05f)});
      },
      kWhite);
  c.Erase([](V2 p) {
    float d = 1e9f;
    // Each gap is centred where two fingers meet: the second ends at 0.54 + 0.065 = 0.605, and the
    // third starts at 0.665 - 0.06 = 0.605.
    for (float x : {0.4725f, 0.605f, 0.725f}) d = std::min(d, SdSegment(p, {x, 0.3f}, {x, 0.7f}, 0.009f));
    return d;
  });
  // Palm and thumb are filled after the gaps are cut. The cuts run down to y 0.7, and the palm,
  // from 0.6, closes their lower ends.
  c.Fill(
      [](V2 p) {
        return std::min(SdRect(p, {0.33f, 0.6f}, {0.825f, 0.88f}, 0.12f),
                        SdSegment(p, {0.37f, 0.71f}, {0.19f, 0.55f}, 0.065f));
      },
      kWhite);
}

void DrawNoInternet(ShapeCanvas& c) {
  const V2 base{0.5f, 0.74f};
  const auto wifi = [&](V2 p) {
    float d = SdCircle(p, base, 0.07f);
    // Radii step by 0.15 and strokes are 0.09 wide, which leaves 0.06 between waves. The angles
    // 225 to 315 face upwards.
    for (float r : {0.19f, 0.34f, 0.49f}) d = std::min(d, SdArc(p, base, r, kStroke, 225, 315));
    return d;
  };
  const auto slash = [](V2 p, float hw) { return SdSegment(p, {0.2f, 0.18f}, {0.8f, 0.86f}, hw); };
  c.Fill(wifi, kWhite);
  // Clears a band 0.04 wider on each side than the slash, so the slash stays legible although it
  // has the same colour as the waves.
  c.Erase([&](V2 p) { return slash(p, kStroke + 0.04f); });
  c.Fill([&](V2 p) { return slash(p, kStroke); }, kWhite);
}

// Draws the engine's own shapes. An id without a case leaves the canvas empty, so DrawShape()
// rejects unknown ids first, and a new engine shape needs a case here as well as a table entry.
void Draw(ShapeCanvas& c, Shape s) {
  const float m = c.Px();  // the transparent margin of canvas-filling shapes
  switch (s.id()) {
    case Shape::Glow.id():
      c.Glow(
          [](V2 p) {
            const float t = std::min(Len(p - kCentre) / 0.5f, 1.f);
            // The bell curve is still about 0.011 at the rim. Subtracting that and rescaling gives
            // exactly 1 at the centre and 0 at the rim; halfway out it is about 0.32. The clamp on
            // t keeps the corners at 0.
            const float k = std::exp(-4.5f);
            return (std::exp(-4.5f * t * t) - k) / (1 - k);
          },
          kWhite);
      return;
    case Shape::Star.id():
      return DrawStar(c, {1, 0.87f, 0.33f, 1}, {0.99f, 0.7f, 0.1f, 1});
    case Shape::StarOff.id():
      return DrawStar(c, kWhite, Grey(0.86f));
    case Shape::Diamond.id():
      return DrawDiamond(c);
    case Shape::Lock.id():
      return DrawLock(c);
    case Shape::Panel.id():
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kPanelCorner); }, kWhite);
      return;
    case Shape::Button.id():
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kButtonCorner); }, Grey(0.72f));
      // The white face stops kButtonLip above the grey shape's bottom, which leaves the grey
      // visible there as the lip.
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m - kButtonLip}, kButtonCorner); }, kWhite);
      return;
    case Shape::Frame.id():
      c.Fill(
          [m](V2 p) {
            // Turns the filled panel into a line lying wholly inside its edge: distances 0 and
            // -0.06 both give 0, and -0.03, the middle of the line, gives -0.03.
            return std::fabs(SdRect(p, {m, m}, {1 - m, 1 - m}, kPanelCorner) + kFrameLine / 2) -
                   kFrameLine / 2;
          },
          kWhite);
      return;
    case Shape::Pill.id():
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kPillCorner); }, kWhite);
      return;
    case Shape::Ribbon.id():
      return DrawRibbon(c);
    case Shape::Circle.id():
      c.Fill([m](V2 p) { return SdCircle(p, kCentre, 0.5f - m); }, kWhite);
      return;
    case Shape::Ring.id():
      // The outer edge is at 0.45 - m + 0.05 = 0.5 - m, the same as Circle's.
      c.Fill([m](V2 p) { return SdRing(p, kCentre, 0.45f - m, 0.05f); }, kWhite);
      return;
    case Shape::Dot.id():
      // The max() matters in the corners, where the base would be negative and pow with exponent
      // 1.5 would give NaN.
      c.Glow([](V2 p) { return 0.35f * std::pow(std::max(0.f, 1 - Len(p - kCentre) / 0.5f), 1.5f); }, kWhite);
      c.Fill([](V2 p) { return SdCircle(p, kCentre, 0.24f); }, kWhite);
      return;
    case Shape::Bar.id():
      // Ignores x altogether and has no side margin, which is what makes the band uniform along
      // its length.
      c.Fill([](V2 p) { return std::fabs(p.y - 0.5f) - 0.125f; }, kWhite);
      return;
    case Shape::IconPause.id():
      c.Fill(
          [](V2 p) {
            return std::min(SdRect(p, {0.26f, 0.2f}, {0.42f, 0.8f}, 0.045f),
                            SdRect(p, {0.58f, 0.2f}, {0.74f, 0.8f}, 0.045f));
          },
          kWhite);
      return;
    case Shape::IconPlay.id():
      c.Fill(RoundPoly({{0.33f, 0.19f}, {0.33f, 0.81f}, {0.86f, 0.5f}}, 0.06f), kWhite);
      return;
    case Shape::IconHome.id():
      return DrawHome(c);
    case Shape::IconRetry.id():
      return DrawRetry(c);
    case Shape::IconNext.id():
      return DrawArrow(c, false);
    case Shape::IconBack.id():
      return DrawArrow(c, true);
    case Shape::IconSoundOn.id():
      DrawSpeaker(c);
      c.Fill(
          [](V2 p) {
            return std::min(SdArc(p, {0.5f, 0.5f}, 0.15f, kStroke, -45, 45),
                            SdArc(p, {0.5f, 0.5f}, 0.29f, kStroke, -45, 45));
          },
          kWhite);
      return;
    case Shape::IconSoundOff.id():
      DrawSpeaker(c);
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.61f, 0.39f}, {0.83f, 0.61f}, kStroke),
                            SdSegment(p, {0.61f, 0.61f}, {0.83f, 0.39f}, kStroke));
          },
          kWhite);
      return;
    case Shape::IconSettings.id():
      return DrawGear(c);
    case Shape::IconShop.id():
      return DrawCart(c);
    case Shape::IconClose.id():
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.26f, 0.26f}, {0.74f, 0.74f}, 0.055f),
                            SdSegment(p, {0.26f, 0.74f}, {0.74f, 0.26f}, 0.055f));
          },
          kWhite);
      return;
    case Shape::IconPlus.id():
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.055f),
                            SdSegment(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.055f));
          },
          kWhite);
      return;
    case Shape::IconCheck.id():
      c.Fill(
          [](V2 p) {
            return SdPolyline(p, {{0.2f, 0.52f}, {0.41f, 0.73f}, {0.8f, 0.3f}}, 0.06f);
          },
          kWhite);
      return;
    case Shape::IconVideo.id():
      return DrawVideo(c);
    case Shape::IconHelp.id():
      return DrawHelp(c);
    case Shape::IconTrophy.id():
      return DrawTrophy(c);
    case Shape::IconGift.id():
      return DrawGift(c);
    case Shape::IconHand.id():
      return DrawHand(c);
    case Shape::IconBolt.id(): {
      const std::vector<V2> bolt{{0.59f, 0.1f}, {0.22f, 0.56f}, {0.46f, 0.56f},
                                 {0.4f, 0.9f},  {0.78f, 0.42f}, {0.54f, 0.42f}};
      c.Fill([&](V2 p) { return SdPolygon(p, bolt) - 0.02f; }, kWhite);
      return;
    }
    case Shape::IconFastForward.id(): {
      const RoundPoly first({{0.14f, 0.24f}, {0.14f, 0.76f}, {0.5f, 0.5f}}, 0.04f);
      const RoundPoly second({{0.5f, 0.24f}, {0.5f, 0.76f}, {0.86f, 0.5f}}, 0.04f);
      c.Fill([&](V2 p) { return std::min(first(p), second(p)); }, kWhite);
      return;
    }
    case Shape::IconArrowDown.id():
      c.Fill(
          [](V2 p) {
            return std::min({SdSegment(p, {0.5f, 0.14f}, {0.5f, 0.64f}, 0.05f),
                             SdPolyline(p, {{0.29f, 0.45f}, {0.5f, 0.66f}, {0.71f, 0.45f}}, 0.05f),
                             SdSegment(p, {0.22f, 0.85f}, {0.78f, 0.85f}, 0.05f)});
          },
          kWhite);
      return;
    case Shape::IconNoInternet.id():
      return DrawNoInternet(c);
    case Shape::IconMoreGames.id():
      c.Fill(
          [](V2 p) {
            float d = 1e9f;
            // Tiles span 0.17 to 0.46 and 0.54 to 0.83, so the grid is centred with a gap of 0.08.
            for (float x : {0.17f, 0.54f})
              for (float y : {0.17f, 0.54f})
                d = std::min(d, SdRect(p, {x, y}, {x + 0.29f, y + 0.29f}, 0.07f));
            return d;
          },
          kWhite);
      return;
  }
}

struct Entry {
  Shape shape;
  const char* name;
};
// The position in this table is the shape's id; ShapeName() indexes it directly.
constexpr std::array kShapes{
    Entry{Shape::Glow, "glow"},
    Entry{Shape::Star, "star"},
    Entry{Shape::StarOff, "star_off"},
    Entry{Shape::Diamond, "diamond"},
    Entry{Shape::Lock, "lock"},
    Entry{Shape::Panel, "panel"},
    Entry{Shape::Button, "button"},
    Entry{Shape::Frame, "frame"},
    Entry{Shape::Pill, "pill"},
    Entry{Shape::Ribbon, "ribbon"},
    Entry{Shape::Circle, "circle"},
    Entry{Shape::Ring, "ring"},
    Entry{Shape::Dot, "dot"},
    Entry{Shape::Bar, "bar"},
    Entry{Shape::IconPause, "icon_pause"},
    Entry{Shape::IconPlay, "icon_play"},
    Entry{Shape::IconHome, "icon_home"},
    Entry{Shape::IconRetry, "icon_retry"},
    Entry{Shape::IconNext, "icon_next"},
    Entry{Shape::IconBack, "icon_back"},
    Entry{Shape::IconSoundOn, "icon_sound_on"},
    Entry{Shape::IconSoundOff, "icon_sound_off"},
    Entry{Shape::IconSettings, "icon_settings"},
    Entry{Shape::IconShop, "icon_shop"},
    Entry{Shape::IconClose, "icon_close"},
    Entry{Shape::IconPlus, "icon_plus"},
    Entry{Shape::IconCheck, "icon_check"},
    Entry{Shape::IconVideo, "icon_video"},
    Entry{Shape::IconHelp, "icon_help"},
    Entry{Shape::IconTrophy, "icon_trophy"},
    Entry{Shape::IconGift, "icon_gift"},
    Entry{Shape::IconHand, "icon_hand"},
    Entry{Shape::IconBolt, "icon_bolt"},
    Entry{Shape::IconFastForward, "icon_fast_forward"},
    Entry{Shape::IconArrowDown, "icon_arrow_down"},
    Entry{Shape::IconNoInternet, "icon_no_internet"},
    Entry{Shape::IconMoreGames, "icon_more_games"},
};

// Checked at compile time, so a missing or swapped entry stops the build. It also keeps engine ids
// below the game's range. Appending a shape means naming the new last one in the size test.
constexpr bool TableInOrder() {
  for (size_t i = 0; i < kShapes.size(); ++i)
    if (kShapes[i].shape.id() != i) return false;
  return kShapes.size() == Shape::IconMoreGames.id() + 1u && kShapes.size() <= Shape::kFirstGameId;
}
static_assert(TableInOrder(), "kShapes must list every Shape in declaration order");

bool BuiltIn(Shape s) { return s.id() < kShapes.size(); }

struct Catalogue {
  std::map<Shape, ShapeRecipe> game;
  // Kept sorted by id, engine shapes first.
  std::vector<Shape> all;
};
// Built on first use, so shapes can be registered during static initialisation too. Nothing here
// locks, so registration must not overlap with other use of the catalogue.
Catalogue& Cat() {
  static Catalogue c = [] {
    Catalogue n;
    for (const Entry& e : kShapes) n.all.push_back(e.shape);
    return n;
  }();
  return c;
}
// Null for engine shapes and unknown ids. The pointer survives later registrations, since map
// nodes do not move.
const ShapeRecipe* GameRecipe(Shape s) {
  const auto& game = Cat().game;
  auto it = game.find(s);
  return it == game.end() ? nullptr : &it->second;
}

}  // namespace

// The recipe is copied, but its name is kept as a pointer, so that string must outlive the
// catalogue. A refused call changes nothing.
void RegisterShape(Shape shape, const ShapeRecipe& recipe) {
  // The null test on the name must precede ShapeFromName(), which would otherwise build a
  // string_view from a null pointer.
  if (shape.id() < Shape::kFirstGameId || !recipe.name || !recipe.draw || GameRecipe(shape) ||
      ShapeFromName(recipe.name)) {
    Log::Write(std::string("ShapeArt: cannot register shape ") + (recipe.name ? recipe.name : "(no name)") +
               " as " + std::to_string(shape.id()) + ": its id or name is taken, or it is not the game's");
    return;
  }
  Catalogue& c = Cat();
  c.game.emplace(shape, recipe);
  // Inserting at the upper bound keeps the id order whatever the order of registration.
  c.all.insert(std::upper_bound(c.all.begin(), c.all.end(), shape), shape);
}

// The span points into a vector that RegisterShape() grows, so fetch it again after registering.
std::span<const Shape> AllShapes() { return Cat().all; }

Image DrawShape(Shape s, int pixels) {
  const ShapeRecipe* recipe = GameRecipe(s);
  if (!BuiltIn(s) && !recipe) {
    Log::Write("ShapeArt: unknown shape " + std::to_string(s.id()));
    return {};
  }
  if (pixels < 1 || pixels > kMaxShapePixels) {
    Log::Write(std::string("ShapeArt: ") + ShapeName(s) + " asked at " + std::to_string(pixels) +
               " px; sizes run from 1 to " + std::to_string(kMaxShapePixels));
    return {};
  }
  ShapeCanvas canvas(pixels);
  if (recipe)
    recipe->draw(canvas, s);
  else
    Draw(canvas, s);
  return canvas.Finish();
}

// Gives "unknown" for an unregistered id, never null, so callers can put it straight into a
// message.
const char* ShapeName(Shape s) {
  if (BuiltIn(s)) return kShapes[s.id()].name;
  const ShapeRecipe* recipe = GameRecipe(s);
  return recipe ? recipe->name : "unknown";
}

// The match is exact and case-sensitive. RegisterShape() relies on this search covering both
// engine and game names.
std::optional<Shape> ShapeFromName(std::string_view name) {
  for (const Entry& e : kShapes)
    if (name == e.name) return e.shape;
  for (const auto& [shape, recipe] : Cat().game)
    if (name == recipe.name) return shape;
  return std::nullopt;
}

float NineSliceBorder(Shape s) {
  if (const ShapeRecipe* recipe = GameRecipe(s)) return recipe->nineSliceBorder;
  switch (s.id()) {
    case Shape::Panel.id():
    case Shape::Frame.id():
      // Corner radius 0.2 plus the one-pixel margin, which is 0.05 at 20 px. Pill follows the same
      // sum: 0.4 + 0.05 = 0.45.
      return 0.25f;
    case Shape::Button.id():
      return 0.32f;
    case Shape::Pill.id():
      return 0.45f;
    default:
      return 0;
  }
}

// An id that is neither registered nor Star or Diamond counts as tintable, unknown ones included.
bool IsTintable(Shape s) {
  if (const ShapeRecipe* recipe = GameRecipe(s)) return recipe->tintable;
  return s != Shape::Star && s != Shape::Diamond;
}

}  // namespace engine
