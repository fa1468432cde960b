/*
 * Draws the interface pictures as signed distance functions on a canvas whose sides run from 0 to
 * 1, with y growing downwards, and registers them with the engine during static initialisation.
 * The recipes share one function, Draw, which picks the picture by shape id and paints it in place
 * or calls a helper. A distance below zero is inside, so std::min joins parts and subtracting a
 * number fattens an outline. Call order matters: a later Fill covers earlier ones, and an Erase
 * cuts only what is already there.
 */
#include "common/GameShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/DistanceField.h"
#include "platform/render/ShapeCanvas.h"

namespace {
using namespace engine;
using namespace engine::sdf;

constexpr float kStroke = 0.045f;  // half of the icons' line width (0.09 of the side)
constexpr float kPanelCorner = 0.2f;
constexpr float kButtonCorner = 0.22f;
constexpr float kButtonLip = 0.08f;
constexpr float kFrameLine = 0.06f;

void DrawStar(ShapeCanvas& c, Rgba light, Rgba dark) {
  constexpr float kOuter = 0.435f, kRound = 0.035f;
  // An upright five-pointed star reaches kOuter above its centre but only cos(36 degrees) = 0.809
  // of that below. Moving the centre down by half the difference, 0.0955 of kOuter, leaves equal
  // space above and below.
  const V2 centre{0.5f, 0.5f + 0.0955f * kOuter};
  const std::vector<V2> pts = StarPoints(centre, 5, kOuter, kOuter * 0.5f, 270);
  // Each arm is split along its axis: one half lit, the other in shade.
  const auto facet = [&](V2 p) {
    const V2 q = p - centre;
    // Angle clockwise from the upper point. fmod keeps the sign of its input, so 720 is added
    // first to make it positive: a point straight right of the centre gives 0 - 270 + 720 = 450,
    // so 90, which is sector 2.
    const float rel = std::fmod(std::atan2(q.y, q.x) * 180 / kPi - 270 + 720, 360.f);
    const int sector = static_cast<int>(rel / 36) % 10;
    const float t = rel - sector * 36.f;
    // Distance to the nearer of the sector's two border rays. On the ray the colours mix evenly;
    // half a pixel further in the sector's own colour is reached, which smooths the seam.
    const float edge = Len(q) * std::sin(std::min(t, 36 - t) * kPi / 180);
    const Rgba own = sector % 2 ? light : dark, other = sector % 2 ? dark : light;
    return Mix(other, own, std::clamp(0.5f + edge / c.Px(), 0.f, 1.f));
  };
  c.FillWith([&](V2 p) { return SdPolygon(p, pts) - kRound; }, facet);
}

void DrawDiamond(ShapeCanvas& c) {
  const float top = 0.15f, girdle = 0.36f, bottom = 0.86f;
  const V2 g0{0.07f, girdle}, g1{0.33f, girdle}, g2{0.67f, girdle}, g3{0.93f, girdle};
  const V2 t0{0.3f, top}, t1{0.7f, top}, tip{0.5f, bottom};
  const RoundPoly gem({t0, t1, g3, tip, g0}, 0.025f);
  const Rgba crownL{0.55f, 0.9f, 1, 1}, crownM{0.78f, 0.97f, 1, 1}, crownR{0.36f, 0.8f, 0.98f, 1};
  const Rgba pavL{0.18f, 0.66f, 0.95f, 1}, pavM{0.3f, 0.8f, 1, 1}, pavR{0.1f, 0.45f, 0.86f, 1};
  // Each HalfPlane takes two points of a line, then a point on the side it selects. Crown and
  // pavilion are each coloured from left to right, and the girdle line g0 to g3 decides last which
  // of the two a point gets.
  const auto facet = [&](V2 p) {
    const Rgba crown =
        Mix(Mix(crownL, crownM, HalfPlane(c, p, t0, g1, t1)), crownR, HalfPlane(c, p, t1, g2, g3));
    const Rgba pav = Mix(Mix(pavL, pavM, HalfPlane(c, p, g1, tip, g2)), pavR, HalfPlane(c, p, g2, tip, g3));
    return Mix(pav, crown, HalfPlane(c, p, g0, g3, t0));
  };
  c.FillWith(gem, facet);
  // A small glint on the lit crown facet.
  const std::vector<V2> glint = StarPoints({0.36f, 0.25f}, 4, 0.07f, 0.018f, 270);
  c.Paint([&](V2 p) { return SdPolygon(p, glint); }, kWhite);
}

void DrawLock(ShapeCanvas& c) {
  c.Fill(
      [](V2 p) {
        // The half circle ends at x = 0.33 and 0.67, where the legs take over. They run down to
        // 0.5, below the body's top edge at 0.43, so the body drawn next hides their ends.
        const float arc = SdArc(p, {0.5f, 0.4f}, 0.17f, 0.06f, 180, 360);
        const float legs = std::min(SdSegment(p, {0.33f, 0.4f}, {0.33f, 0.5f}, 0.06f),
                                    SdSegment(p, {0.67f, 0.4f}, {0.67f, 0.5f}, 0.06f));
        return std::min(arc, legs);
      },
      Grey(0.72f));
  c.Fill([](V2 p) { return SdRect(p, {0.2f, 0.43f}, {0.8f, 0.85f}, 0.09f); }, kWhite);
  const RoundPoly slot({{0.47f, 0.6f}, {0.53f, 0.6f}, {0.55f, 0.75f}, {0.45f, 0.75f}}, 0.015f);
  c.Paint([&](V2 p) { return std::min(SdCircle(p, {0.5f, 0.6f}, 0.065f), slot(p)); }, Grey(0.42f));
}

void DrawRibbon(ShapeCanvas& c) {
  const std::vector<V2> tail{{0.02f, 0.41f}, {0.25f, 0.41f}, {0.25f, 0.7f}, {0.02f, 0.7f}, {0.1f, 0.555f}};
  const std::vector<V2> fold{{0.14f, 0.58f}, {0.25f, 0.58f}, {0.25f, 0.7f}};
  // Takes the smaller of a point's own distance and its mirror image's, so each part is described
  // for the left side only.
  const auto both = [](auto sd) { return [sd](V2 p) { return std::min(sd(p), sd(MirrorX(p))); }; };
  c.Fill(both([&](V2 p) { return SdPolygon(p, tail) - 0.01f; }), Grey(0.74f));
  c.Fill(both([&](V2 p) { return SdPolygon(p, fold); }), Grey(0.5f));
  // The banner goes last, over the inner ends of the tails; the dark folds below its edge at 0.58
  // stay visible and seem to lead behind it.
  c.Fill([](V2 p) { return SdRect(p, {0.14f, 0.3f}, {0.86f, 0.58f}, 0.015f); }, kWhite);
}

void DrawGear(ShapeCanvas& c) {
  constexpr int kTeeth = 8;
  const auto gear = [](V2 p) {
    const V2 q = p - kCentre;
    const float sector = 360.f / kTeeth;
    float a = std::atan2(q.y, q.x) * 180 / kPi;
    // Folds the angle into -22.5 to 22.5 degrees about its nearest tooth, so one tooth along the x
    // axis stands for all eight. For example 100 gives (100 + 22.5 + 720) mod 45 = 32.5, less 22.5
    // = 10: ten degrees past the tooth at 90.
    a = std::fmod(a + sector * 0.5f + 720, sector) - sector * 0.5f;
    const V2 local = Dir(a) * Len(q);
    const float tooth = SdRect(local, {0.2f, -0.068f}, {0.395f, 0.068f}, 0.03f);
    return std::min(tooth, SdCircle(p, kCentre, 0.28f));
  };
  c.Fill(gear, kWhite);
  c.Erase([](V2 p) { return SdCircle(p, kCentre, 0.1f); });
}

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
  // Cuts a band 0.04 wider on each side than the roof drawn next, so that a clear gap parts roof
  // and walls.
  c.Erase([&](V2 p) { return roof(p, 0.055f + 0.04f); });
  c.Fill([&](V2 p) { return roof(p, 0.055f); }, kWhite);
  c.Erase([](V2 p) { return SdRect(p, {0.43f, 0.6f}, {0.57f, 0.95f}, 0.04f); });
}

void DrawRetry(ShapeCanvas& c) {
  const V2 centre{0.5f, 0.53f};
  // The arc turns clockwise on screen from 335 through 285 degrees to 620, the same direction as
  // 260, which leaves a gap of 75 at the upper right for the arrowhead.
  const float r = 0.27f, a0 = 335, a1 = 335 + 285;
  const V2 end = centre + Dir(a1) * r, tangent = Dir(a1 + 90), radial = Dir(a1);
  const RoundPoly head(
      {end + tangent * 0.14f, end - tangent * 0.03f + radial * 0.13f, end - tangent * 0.03f - radial * 0.13f},
      0.02f);
  // The stroke stops 10 degrees early so that its end is hidden in the arrowhead's broad back.
  c.Fill([&](V2 p) { return std::min(SdArc(p, centre, r, 0.05f, a0, a1 - 10), head(p)); }, kWhite);
}

void DrawArrow(ShapeCanvas& c, bool left) {
  const auto arrow = [](V2 p) {
    return std::min(SdSegment(p, {0.2f, 0.5f}, {0.74f, 0.5f}, 0.05f),
                    SdPolyline(p, {{0.52f, 0.27f}, {0.77f, 0.5f}, {0.52f, 0.73f}}, 0.05f));
  };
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
  c.Erase(play);
}

void DrawHelp(ShapeCanvas& c) {
  const float hw = 0.055f;
  // The end of the arc, where the stem must begin: 405 degrees is 45 past a full turn, which gives
  // about (0.613, 0.473). The angle has to match the arc's end below, or the hook comes apart.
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
        // The right handle ends at 450 rather than 90 so that the sweep rises from 270 and passes
        // through the right-hand side.
        const float handles = std::min(SdArc(p, {0.28f, 0.3f}, 0.1f, 0.04f, 90, 270),
                                       SdArc(p, {0.72f, 0.3f}, 0.1f, 0.04f, 270, 450));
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
  // Cuts the ribbon through lid and box. It must come before the bow, whose lower parts reach into
  // the same strip and would be cut too.
  c.Erase([](V2 p) { return SdRect(p, {0.465f, 0.3f}, {0.535f, 0.9f}, 0); });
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
  // Each gap is centred where two fingers meet: 0.4 + 0.07 = 0.47 and 0.54 - 0.065 = 0.475 give
  // 0.4725. The palm is filled afterwards and closes the gaps again from 0.6 down.
  c.Erase([](V2 p) {
    float d = 1e9f;
    for (float x : {0.4725f, 0.605f, 0.725f}) d = std::min(d, SdSegment(p, {x, 0.3f}, {x, 0.7f}, 0.009f));
    return d;
  });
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
    // Arcs 0.15 apart and 0.09 thick leave clear bands of 0.06; 225 to 315 degrees is the quarter
    // facing up.
    for (float r : {0.19f, 0.34f, 0.49f}) d = std::min(d, SdArc(p, base, r, kStroke, 225, 315));
    return d;
  };
  const auto slash = [](V2 p, float hw) { return SdSegment(p, {0.2f, 0.18f}, {0.8f, 0.86f}, hw); };
  c.Fill(wifi, kWhite);
  // The wider cut keeps the slash apart from the arcs it crosses; without it they would merge,
  // being the same white.
  c.Erase([&](V2 p) { return slash(p, kStroke + 0.04f); });
  c.Fill([&](V2 p) { return slash(p, kStroke); }, kWhite);
}

// Serves every recipe in the table, so a new shape needs a case here as well as an entry there; an
// id without a case draws nothing.
void Draw(ShapeCanvas& c, Shape s) {
  [[maybe_unused]] const float m = c.Px();  // the transparent margin of canvas-filling shapes
  switch (s.id()) {
    case GameShapes::Glow.id():
      c.Glow(
          [](V2 p) {
            const float t = std::min(Len(p - kCentre) / 0.5f, 1.f);
            // The bell curve is still exp(-4.5), about 0.011, at the rim. Taking that off and
            // rescaling makes it exactly 1 in the centre and 0 from 0.5 outwards, so no edge
            // shows; halfway out it is about 0.32.
            const float k = std::exp(-4.5f);
            return (std::exp(-4.5f * t * t) - k) / (1 - k);
          },
          kWhite);
      return;
    case GameShapes::Star.id():
      return DrawStar(c, {1, 0.87f, 0.33f, 1}, {0.99f, 0.7f, 0.1f, 1});
    case GameShapes::StarOff.id():
      return DrawStar(c, kWhite, Grey(0.86f));
    case GameShapes::Diamond.id():
      return DrawDiamond(c);
    case GameShapes::Lock.id():
      return DrawLock(c);
    case GameShapes::Button.id():
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m}, kButtonCorner); }, Grey(0.72f));
      // The face ends 0.08 higher than the grey layer, which stays visible below it as the lip.
      c.Fill([m](V2 p) { return SdRect(p, {m, m}, {1 - m, 1 - m - kButtonLip}, kButtonCorner); }, kWhite);
      return;
    case GameShapes::Frame.id():
      c.Fill(
          [m](V2 p) {
            // Turns the filled rectangle into a line lying wholly inside its edge: distances from
            // -0.06 to 0 come out at or below zero, while -0.1 gives 0.04, outside.
            return std::fabs(SdRect(p, {m, m}, {1 - m, 1 - m}, kPanelCorner) + kFrameLine / 2) -
                   kFrameLine / 2;
          },
          kWhite);
      return;
    case GameShapes::Ribbon.id():
      return DrawRibbon(c);
    case GameShapes::Ring.id():
      c.Fill([m](V2 p) { return SdRing(p, kCentre, 0.45f - m, 0.05f); }, kWhite);
      return;
    case GameShapes::Dot.id():
      // The corners lie about 0.71 from the centre; max holds the base at 0 there, since a
      // negative number to the power 1.5 is not a number.
      c.Glow([](V2 p) { return 0.35f * std::pow(std::max(0.f, 1 - Len(p - kCentre) / 0.5f), 1.5f); }, kWhite);
      c.Fill([](V2 p) { return SdCircle(p, kCentre, 0.24f); }, kWhite);
      return;
    case GameShapes::Bar.id():
      // There is no limit in x, so the band runs to both side edges.
      c.Fill([](V2 p) { return std::fabs(p.y - 0.5f) - 0.125f; }, kWhite);
      return;
    case GameShapes::IconPause.id():
      c.Fill(
          [](V2 p) {
            return std::min(SdRect(p, {0.26f, 0.2f}, {0.42f, 0.8f}, 0.045f),
                            SdRect(p, {0.58f, 0.2f}, {0.74f, 0.8f}, 0.045f));
          },
          kWhite);
      return;
    case GameShapes::IconPlay.id():
      // The corners average to x = 0.507: the triangle is centred by weight, not by its outer
      // limits.
      c.Fill(RoundPoly({{0.33f, 0.19f}, {0.33f, 0.81f}, {0.86f, 0.5f}}, 0.06f), kWhite);
      return;
    case GameShapes::IconHome.id():
      return DrawHome(c);
    case GameShapes::IconRetry.id():
      return DrawRetry(c);
    case GameShapes::IconNext.id():
      return DrawArrow(c, false);
    case GameShapes::IconBack.id():
      return DrawArrow(c, true);
    case GameShapes::IconSoundOn.id():
      DrawSpeaker(c);
      c.Fill(
          [](V2 p) {
            return std::min(SdArc(p, {0.5f, 0.5f}, 0.15f, kStroke, -45, 45),
                            SdArc(p, {0.5f, 0.5f}, 0.29f, kStroke, -45, 45));
          },
          kWhite);
      return;
    case GameShapes::IconSoundOff.id():
      DrawSpeaker(c);
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.61f, 0.39f}, {0.83f, 0.61f}, kStroke),
                            SdSegment(p, {0.61f, 0.61f}, {0.83f, 0.39f}, kStroke));
          },
          kWhite);
      return;
    case GameShapes::IconSettings.id():
      return DrawGear(c);
    case GameShapes::IconShop.id():
      return DrawCart(c);
    case GameShapes::IconPlus.id():
      c.Fill(
          [](V2 p) {
            return std::min(SdSegment(p, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.055f),
                            SdSegment(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.055f));
          },
          kWhite);
      return;
    case GameShapes::IconCheck.id():
      c.Fill(
          [](V2 p) {
            return SdPolyline(p, {{0.2f, 0.52f}, {0.41f, 0.73f}, {0.8f, 0.3f}}, 0.06f);
          },
          kWhite);
      return;
    case GameShapes::IconVideo.id():
      return DrawVideo(c);
    case GameShapes::IconHelp.id():
      return DrawHelp(c);
    case GameShapes::IconTrophy.id():
      return DrawTrophy(c);
    case GameShapes::IconGift.id():
      return DrawGift(c);
    case GameShapes::IconHand.id():
      return DrawHand(c);
    case GameShapes::IconBolt.id(): {
      const std::vector<V2> bolt{{0.59f, 0.1f}, {0.22f, 0.56f}, {0.46f, 0.56f},
                                 {0.4f, 0.9f},  {0.78f, 0.42f}, {0.54f, 0.42f}};
      c.Fill([&](V2 p) { return SdPolygon(p, bolt) - 0.02f; }, kWhite);
      return;
    }
    case GameShapes::IconFastForward.id(): {
      const RoundPoly first({{0.14f, 0.24f}, {0.14f, 0.76f}, {0.5f, 0.5f}}, 0.04f);
      const RoundPoly second({{0.5f, 0.24f}, {0.5f, 0.76f}, {0.86f, 0.5f}}, 0.04f);
      c.Fill([&](V2 p) { return std::min(first(p), second(p)); }, kWhite);
      return;
    }
    case GameShapes::IconArrowDown.id():
      c.Fill(
          [](V2 p) {
            return std::min({SdSegment(p, {0.5f, 0.14f}, {0.5f, 0.64f}, 0.05f),
                             SdPolyline(p, {{0.29f, 0.45f}, {0.5f, 0.66f}, {0.71f, 0.45f}}, 0.05f),
                             SdSegment(p, {0.22f, 0.85f}, {0.78f, 0.85f}, 0.05f)});
          },
          kWhite);
      return;
    case GameShapes::IconNoInternet.id():
      return DrawNoInternet(c);
    case GameShapes::IconMoreGames.id():
      c.Fill(
          [](V2 p) {
            // Two starts per axis give four tiles, with 0.17 free at both ends (0.54 + 0.29 =
            // 0.83) and 0.08 between them. The large first value loses to the first real distance.
            float d = 1e9f;
            for (float x : {0.17f, 0.54f})
              for (float y : {0.17f, 0.54f})
                d = std::min(d, SdRect(p, {x, y}, {x + 0.29f, y + 0.29f}, 0.07f));
            return d;
          },
          kWhite);
      return;
  }
}

struct Recipe {
  Shape shape;
  const char* name;
  // Rim that must keep its proportions when the picture is stretched, as a fraction of the side.
  // The button's 0.32 covers its corner of 0.22 plus the lip of 0.08, the frame's 0.25 its corner
  // of 0.2; changing those constants may mean changing these.
  float nineSliceBorder;
  bool tintable;
};

// The value is not read: initialising it runs the registration. The engine's registry must
// therefore be usable during static initialisation, and this object file has to be linked in
// although no other code can name the variable.
[[maybe_unused]] const bool kRegistered = [] {
  const Recipe recipes[] = {
      {GameShapes::Glow, "glow", 0, true},
      {GameShapes::Star, "star", 0, false},
      {GameShapes::StarOff, "star_off", 0, true},
      {GameShapes::Diamond, "diamond", 0, false},
      {GameShapes::Lock, "lock", 0, true},
      {GameShapes::Button, "button", 0.32f, true},
      {GameShapes::Frame, "frame", 0.25f, true},
      {GameShapes::Ribbon, "ribbon", 0, true},
      {GameShapes::Ring, "ring", 0, true},
      {GameShapes::Dot, "dot", 0, true},
      {GameShapes::Bar, "bar", 0, true},
      {GameShapes::IconPause, "icon_pause", 0, true},
      {GameShapes::IconPlay, "icon_play", 0, true},
      {GameShapes::IconHome, "icon_home", 0, true},
      {GameShapes::IconRetry, "icon_retry", 0, true},
      {GameShapes::IconNext, "icon_next", 0, true},
      {GameShapes::IconBack, "icon_back", 0, true},
      {GameShapes::IconSoundOn, "icon_sound_on", 0, true},
      {GameShapes::IconSoundOff, "icon_sound_off", 0, true},
      {GameShapes::IconSettings, "icon_settings", 0, true},
      {GameShapes::IconShop, "icon_shop", 0, true},
      {GameShapes::IconPlus, "icon_plus", 0, true},
      {GameShapes::IconCheck, "icon_check", 0, true},
      {GameShapes::IconVideo, "icon_video", 0, true},
      {GameShapes::IconHelp, "icon_help", 0, true},
      {GameShapes::IconTrophy, "icon_trophy", 0, true},
      {GameShapes::IconGift, "icon_gift", 0, true},
      {GameShapes::IconHand, "icon_hand", 0, true},
      {GameShapes::IconBolt, "icon_bolt", 0, true},
      {GameShapes::IconFastForward, "icon_fast_forward", 0, true},
      {GameShapes::IconArrowDown, "icon_arrow_down", 0, true},
      {GameShapes::IconNoInternet, "icon_no_internet", 0, true},
      {GameShapes::IconMoreGames, "icon_more_games", 0, true},
  };
  for (const Recipe& r : recipes)
    engine::RegisterShape(r.shape, {r.name, &Draw, r.nineSliceBorder, r.tintable});
  return true;
}();
}  // namespace
