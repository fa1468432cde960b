/*
 * Assembles the board's pieces, laser beams, effects, side walls and warning band from sprites,
 * colliders, animation clips and behaviours. Each prefab function prepares its sprites once and
 * returns a name with a builder that fills in whatever object it is given; RegisterPiecePrefabs
 * hands these to the pool manager as templates. The two Build functions create their objects at
 * once under a given parent. Pictures sit on child objects, so clips can scale, turn and fade them
 * without changing the collider on the root.
 */
#include "scenes/PiecePrefabs.h"

#include <string>
#include <utility>
#include <vector>

#include "common/GameLayers.h"
#include "common/GameShapes.h"
#include "common/GameSounds.h"
#include "common/Palette.h"
#include "level/ObjectPoolerManager.h"
#include "pieces/Dangreous.h"
#include "pieces/EffectStart.h"
#include "pieces/InsideItemXoay.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "pieces/OffSceneObject.h"
#include "pieces/PieceArt.h"
#include "pieces/Pulsate.h"
#include "pieces/Rotate.h"
#include "pieces/WallControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/LevelLayout.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::SpritePtr;
using engine::Vector3;

namespace scenes {
namespace {

// Pieces count up from here: the glow at 5, the art at 6 and the spinner's blades at 7, so each
// part covers the one behind it.
constexpr int kPieceOrder = 5;  // over the board panel, beside the blocks
constexpr float kWallThickness = 0.5f;
constexpr float kWallLineWidth = 0.14f;     // what shows of the wall: a lit rail at the board's edge
constexpr float kWarningBandHeight = 0.9f;  // the bottom row only, short of the fail line

SpritePtr Art(Shape s) { return engine::Sprite::Create(s, 100, 100); }

// A clip track needs both the transform it moves and the renderer it tints, so they travel
// together. Neither pointer is owned.
struct Drawn {
  GameObject* object;
  engine::SpriteRenderer* renderer;
};

// The scale goes on the new child and not on the parent, so the piece's collider keeps its size
// and the parts can be scaled apart from each other.
Drawn AddSprite(GameObject& parent, const char* name, const SpritePtr& sprite, Color color, Vector3 scale,
                const char* sortingLayer, int order) {
  GameObject* g = GameObject::Create(name, parent.transform());
  g->transform()->SetLocalScale(scale);
  auto* r = g->AddComponent<engine::SpriteRenderer>(sprite, color);
  r->sortingLayerName = sortingLayer;
  r->sortingOrder = order;
  return {g, r};
}

// A trigger reports a touch without pushing back, so balls pass through the piece instead of
// bouncing off it.
engine::CircleCollider2D* AddTrigger(GameObject& g, float radius) {
  auto* c = g.AddComponent<engine::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(true);
  return c;
}

// A laser piece: a ring with its arrows over a soft glow; it swells and flares white as it fires.
engine::Prefab LaserPrefab(const char* name, Shape shape, bool horizontal, bool vertical, bool cross) {
  // The sprites are made here and not in the builder, so all copies made from this prefab share
  // them. The builder captures by value because it runs after this function has returned.
  SpritePtr face = Art(shape), glow = Art(GameShapes::Glow);
  return {name, [=](GameObject& g) {
            g.SetLayer(layers::kPiece);
            AddTrigger(g, kPieceRadius);
            AddSprite(g, "glow", glow, Color::Hex(palette::kLaser, 0.45f), {1.3f, 1.3f, 1},
                      layout::kSortBoard, kPieceOrder);
            Drawn art = AddSprite(g, "art", face, Color::Hex(palette::kLaser), {0.8f, 0.8f, 1},
                                  layout::kSortBoard, kPieceOrder + 1);
            auto* anim = g.AddComponent<engine::Animator>();
            // Only the art is animated; the glow behind it stays as it is while the laser fires.
            anim->target = art.object->transform();
            anim->renderer = art.renderer;
            AnimationClip fire;
            // The art swells to 1.35 at 0.07 s and is back to 1 at 0.3 s, just as the white flare
            // reaches 0.
            fire.scale = AnimationCurve{{0, 1}, {0.07f, 1.35f}, {0.3f, 1}};
            fire.brighten = AnimationCurve{{0, 0.9f}, {0.3f, 0}};
            // The state has this name for the horizontal and vertical lasers too, so code that
            // plays it needs no case for the kind. The clip is moved in, so it must be complete
            // before this line.
            anim->AddState("lazerCross", std::move(fire));
            auto* laser = g.AddComponent<ItemLaser>();
            laser->anim = anim;
            // The callers set exactly one of the three flags. A cross laser has only cross set,
            // not horizontal and vertical together, so code testing for a row or column beam must
            // check cross as well.
            laser->horizontal = horizontal;
            laser->vertical = vertical;
            laser->cross = cross;
          }};
}

// A beam: a bright band that snaps open, flares white and thins out as it fades, with its own
// laser sound, and goes back to its pool after kBeamTime.
engine::Prefab BeamPrefab(const char* name, bool vertical) {
  SpritePtr core = Art(PieceArt::Laser), glow = Art(GameShapes::Glow);
  return {name, [=](GameObject& g) {
            g.SetLayer(layers::kBeam);
            auto* box = g.AddComponent<engine::BoxCollider2D>();
            // The root is never turned, so the box itself swaps width and height for a column. The
            // pictures below are turned instead.
            box->SetSize(vertical ? engine::Vector2{kBeamThickness, kColumnBeamLength}
                                  : engine::Vector2{kRowBeamLength, kBeamThickness});
            box->SetIsTrigger(true);
            const float length = vertical ? kColumnBeamLength : kRowBeamLength;
            // Drawn along x, then turned for the column.
            Drawn halo = AddSprite(g, "halo", glow, Color::Hex(palette::kLaser, 0.55f),
                                   {length + 0.4f, 0.9f, 1}, layout::kSortEffects, 0);
            Drawn beam = AddSprite(g, "beam", core, Color::Hex(palette::kLaser), {length + 0.2f, 0.55f, 1},
                                   layout::kSortEffects, 1);
            // Scale works along the picture's own axes before the turn, so scaleY in the clips
            // means the beam's thickness for rows and columns alike.
            if (vertical) {
              halo.object->transform()->SetLocalRotation(90);
              beam.object->transform()->SetLocalRotation(90);
            }
            auto* audio = g.AddComponent<engine::AudioSource>();
            audio->clip = engine::AudioClip::Get(GameSounds::kLaser);
            auto* off = g.AddComponent<OffSceneObject>();
            off->offTime = true;
            // The beam leaves at the same moment its clips reach their last key, where alpha is 0.
            // A different time here would cut the fade short or leave an invisible beam that still
            // has its collider.
            off->timeOff = kBeamTime;
            off->lazer = true;
            off->audioLazer = audio;
            AnimationClip flash;
            // The thickness jumps from 0.3 to 1.45 in 0.04 s, settles at 1 by 0.12 s and thins to
            // 0.35 at the end. kBeamTime must stay above 0.12 to keep the keys in order.
            flash.scaleY = AnimationCurve{{0, 0.3f}, {0.04f, 1.45f}, {0.12f, 1}, {kBeamTime, 0.35f}};
            flash.brighten = AnimationCurve{{0, 0.85f}, {0.12f, 0}};
            flash.alpha = AnimationCurve{{0, 1}, {0.12f, 1}, {kBeamTime, 0}};
            AnimationClip bloom;
            bloom.scaleY = AnimationCurve{{0, 0.5f}, {0.06f, 1.7f}, {kBeamTime, 1.2f}};
            bloom.alpha = AnimationCurve{{0, 1}, {kBeamTime, 0}};
            auto* player = g.AddComponent<engine::AnimationPlayer>();
            player->AddAnimation("flash", {{beam.object->transform(), beam.renderer, std::move(flash)},
                                           {halo.object->transform(), halo.renderer, std::move(bloom)}});
            // Playing on enable is what restarts the flash each time a pooled beam is switched on
            // again. The name must match the one added above.
            player->playOnEnable = "flash";
          }};
}

}  // namespace

engine::Prefab PlusBallPrefab() {
  SpritePtr face = Art(PieceArt::ExtraBall), glow = Art(GameShapes::Glow), ring = Art(GameShapes::Ring);
  return {"plusBall", [=](GameObject& g) {
            g.SetLayer(layers::kPiece);
            AddTrigger(g, kPieceRadius);
            g.AddComponent<ItemPlusBall>();
            // A gentle heartbeat, with a thin orbit turning about the upright axis around it.
            GameObject* pulse = GameObject::Create("pulse", g.transform());
            // The beat is put on a child that holds all three pictures, so they swell together
            // while the trigger on the root keeps its radius.
            auto* beat = pulse->AddComponent<Pulsate>();
            beat->value = 1;
            beat->difference = 0.08f;
            AddSprite(*pulse, "glow", glow, Color::Hex(palette::kExtraBall, 0.4f), {1.3f, 1.3f, 1},
                      layout::kSortBoard, kPieceOrder);
            AddSprite(*pulse, "art", face, Color::Hex(palette::kExtraBall), {0.8f, 0.8f, 1},
                      layout::kSortBoard, kPieceOrder + 1);
            Drawn orbit = AddSprite(*pulse, "orbit", ring, Color::Hex(palette::kExtraBall, 0.6f),
                                    {0.98f, 0.98f, 1}, layout::kSortBoard, kPieceOrder + 1);
            // Only the orbit gets the turning behaviour; the plus in the middle stays upright.
            orbit.object->AddComponent<Rotate>();
          }};
}

engine::Prefab LaserHorizontalPrefab() {
  return LaserPrefab("laserHorizontal", PieceArt::LaserItemHorizontal, true, false, false);
}
engine::Prefab LaserVerticalPrefab() {
  return LaserPrefab("laserVertical", PieceArt::LaserItemVertical, false, true, false);
}
engine::Prefab LaserCrossPrefab() {
  return LaserPrefab("laserCross", PieceArt::LaserItemCross, false, false, true);
}

engine::Prefab XoayPrefab() {
  SpritePtr blades = Art(PieceArt::Spinner), glow = Art(GameShapes::Glow), ring = Art(GameShapes::Ring);
  return {"xoay", [=](GameObject& g) {
            // The spinner has a layer of its own, apart from the kPiece layer of the lasers and
            // plus rings, so collisions with it can be told apart.
            g.SetLayer(layers::kDeflector);
            AddTrigger(g, kXoayRadius);
            g.AddComponent<ItemXoay>();
            AddSprite(g, "glow", glow, Color::Hex(palette::kDeflector, 0.35f), {1.25f, 1.25f, 1},
                      layout::kSortBoard, kPieceOrder);
            AddSprite(g, "ring", ring, Color::Hex(palette::kDeflector, 0.75f), {0.86f, 0.86f, 1},
                      layout::kSortBoard, kPieceOrder + 1);
            Drawn inside = AddSprite(g, "inside", blades, Color::Hex(palette::kDeflector), {0.72f, 0.72f, 1},
                                     layout::kSortBoard, kPieceOrder + 2);
            // The blades are a separate child with their own behaviour, so they can move while the
            // ring and glow stay still.
            inside.object->AddComponent<InsideItemXoay>();
          }};
}

engine::Prefab LaserBeamHorizontalPrefab() { return BeamPrefab("LaserHorizontal", false); }
engine::Prefab LaserBeamVerticalPrefab() { return BeamPrefab("LaserVertical", true); }

// A picture only, with no layer or collider set, so it takes no part in play. Glow and ring are
// gone at 0.5 s, while the plus sign stays until kPlusBallEffectTime, when the object is switched
// off. That time must be above 0.35 to keep the sign's keys in order, and no shorter than 0.5 if
// the glow and ring are to finish.
engine::Prefab PlusBallEffectPrefab() {
  SpritePtr ring = Art(GameShapes::Ring), glow = Art(GameShapes::Glow), plus = Art(GameShapes::IconPlus);
  return {
      "effectPlusBall", [=](GameObject& g) {
        Drawn halo = AddSprite(g, "glow", glow, Color::Hex(palette::kExtraBall, 0.9f), {0.8f, 0.8f, 1},
                               layout::kSortEffects, 0);
        Drawn wave = AddSprite(g, "ring", ring, Color::Hex(palette::kExtraBall), {0.6f, 0.6f, 1},
                               layout::kSortEffects, 1);
        Drawn sign = AddSprite(g, "plus", plus, Color::white(), {0.45f, 0.45f, 1}, layout::kSortEffects, 2);
        AnimationClip glowClip;
        glowClip.scale = AnimationCurve{{0, 1}, {0.15f, 2.2f}, {0.5f, 3}};
        glowClip.alpha = AnimationCurve{{0, 1}, {0.5f, 0}};
        AnimationClip ringClip;
        ringClip.scale = AnimationCurve{{0, 1}, {0.5f, 3.6f}};
        ringClip.alpha = AnimationCurve{{0, 1}, {0.5f, 0}};
        AnimationClip signClip;  // the "+" floats up out of the pop
        // Only the sign has a y curve, so it rises 0.9 out of a glow and ring that stay in place.
        signClip.y = AnimationCurve{{0, 0}, {kPlusBallEffectTime, 0.9f}};
        signClip.scale = AnimationCurve{{0, 0.6f}, {0.12f, 1.35f}, {kPlusBallEffectTime, 1.1f}};
        signClip.alpha = AnimationCurve{{0, 1}, {0.35f, 1}, {kPlusBallEffectTime, 0}};
        auto* player = g.AddComponent<engine::AnimationPlayer>();
        player->AddAnimation("pop", {{halo.object->transform(), halo.renderer, std::move(glowClip)},
                                     {wave.object->transform(), wave.renderer, std::move(ringClip)},
                                     {sign.object->transform(), sign.renderer, std::move(signClip)}});
        player->playOnEnable = "pop";
        auto* off = g.AddComponent<OffSceneObject>();
        off->offTime = true;
        off->timeOff = kPlusBallEffectTime;
      }};
}

// Four layers played as one animation, on the front sorting layer. The flash, star and first ring
// are over by 0.9 s and the second ring ends last, at 1.2 s, which sets the length of the whole
// effect.
engine::Prefab StartEffectPrefab() {
  SpritePtr glow = Art(GameShapes::Glow), ring = Art(GameShapes::Ring), burst = Art(PieceArt::Burst);
  return {
      "effectStart", [=](GameObject& g) {
        Drawn flash =
            AddSprite(g, "flash", glow, Color::Hex(0xFFFFFF, 0.8f), {1, 1, 1}, layout::kSortFront, 0);
        Drawn star =
            AddSprite(g, "burst", burst, Color::Hex(palette::kBlockYellow), {1, 1, 1}, layout::kSortFront, 1);
        Drawn wave1 =
            AddSprite(g, "ring1", ring, Color::Hex(palette::kLaser), {1, 1, 1}, layout::kSortFront, 2);
        Drawn wave2 =
            AddSprite(g, "ring2", ring, Color::Hex(palette::kBlockPink), {1, 1, 1}, layout::kSortFront, 2);
        AnimationClip flashClip;
        flashClip.scale = AnimationCurve{{0, 1}, {0.25f, 9}, {0.9f, 12}};
        flashClip.alpha = AnimationCurve{{0, 0}, {0.08f, 1}, {0.9f, 0}};
        AnimationClip starClip;
        starClip.scale = AnimationCurve{{0, 0}, {0.2f, 2.4f}, {0.8f, 2.8f}};
        starClip.rotation = AnimationCurve{{0, 0}, {0.8f, 60}};
        starClip.alpha = AnimationCurve{{0, 1}, {0.3f, 1}, {0.8f, 0}};
        AnimationClip ring1Clip;
        // Rings thicken as they grow, so they fade before they get heavy.
        ring1Clip.scale = AnimationCurve{{0, 0.5f}, {0.9f, 8}};
        ring1Clip.alpha = AnimationCurve{{0, 1}, {0.3f, 0.7f}, {0.9f, 0}};
        AnimationClip ring2Clip;  // a second wave a moment later
        // Held at 0.2 for the first 0.2 s while it fades in, which makes the delay: the ring
        // starts to grow only once the first one is well on its way.
        ring2Clip.scale = AnimationCurve{{0, 0.2f}, {0.2f, 0.2f}, {1.2f, 6.5f}};
        ring2Clip.alpha = AnimationCurve{{0, 0}, {0.2f, 1}, {0.5f, 0.6f}, {1.2f, 0}};
        auto* player = g.AddComponent<engine::AnimationPlayer>();
        player->AddAnimation("start", {{flash.object->transform(), flash.renderer, std::move(flashClip)},
                                       {star.object->transform(), star.renderer, std::move(starClip)},
                                       {wave1.object->transform(), wave1.renderer, std::move(ring1Clip)},
                                       {wave2.object->transform(), wave2.renderer, std::move(ring2Clip)}});
        auto* effect = g.AddComponent<EffectStart>();
        // No playOnEnable is set here, unlike in the other effects. EffectStart is given the
        // player and the animation's name instead, and the name must match the one added above.
        effect->skeletonAnimation = player;
        effect->anim = "start";
      }};
}

// Fills the manager's templates, which have to be set before it can make copies of them. The plain
// laser templates are the pieces lying on the board, and the effectLazer ones are the beams they
// fire; the two kinds have similar names but different layers and colliders.
void RegisterPiecePrefabs(ObjectPoolerManager& m) {
  m.effectStartTemplate = StartEffectPrefab();
  m.effectPlusBallTemplate = PlusBallEffectPrefab();
  m.effectLazerVerticalTemplate = LaserBeamVerticalPrefab();
  m.effectLazerHorizontalTemplate = LaserBeamHorizontalPrefab();
  m.xoayTemplate = XoayPrefab();
  m.plusBallTemplate = PlusBallPrefab();
  m.laserCrossTemplate = LaserCrossPrefab();
  m.laserVerticalTemplate = LaserVerticalPrefab();
  m.laserHorizontalTemplate = LaserHorizontalPrefab();
}

GameObject* BuildSideWall(engine::Transform* parent, float x) {
  // The sign of x picks the side, so x = 0 would count as the right wall. All later offsets are
  // multiplied by side, which lets one set of sums serve both walls.
  const float side = x < 0 ? -1.f : 1.f;
  GameObject* g = GameObject::Create(side < 0 ? "wallLeft" : "wallRight", parent);
  g->SetLayer(layers::kAimTarget);
  // The collider runs 0.5 past the roof and the floor line, so there is no gap at the corners for
  // a ball to slip through.
  const float top = layout::kRoofBottom + 0.5f, bottom = layout::kFloorTop - 0.5f;
  // x is the wall's inner face, and the body lies outside it. For x = -3 the centre is at -3.25
  // and the 0.5 thick box spans -3.5 to -3, so the wall takes nothing from the board.
  g->transform()->SetLocalPosition({x + side * kWallThickness / 2, (top + bottom) / 2, 0});
  auto* box = g->AddComponent<engine::BoxCollider2D>();
  box->SetSize({kWallThickness, top - bottom});
  // An upright capsule from the floor line to the roof line, drawn unturned: a sprite turned a
  // quarter turn lands on exact pixel columns on some screens, where the software renderer
  // draws its picture unturned (a short thick block instead of a rail).
  Drawn line =
      AddSprite(*g, "rail", Art(Shape::Pill), Color::Hex(palette::kWall), {1, 1, 1}, layout::kSortBoard, 0);
  // Sliced drawing sets the size without scaling, so the capsule's round ends keep their shape on
  // a long thin rail.
  line.renderer->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  line.renderer->size = {kWallLineWidth, layout::kRoofBottom - layout::kFloorTop};
  // Moves the rail from the middle of the wall to its inner face. The shift is (0.5 - 0.14) / 2 =
  // 0.18 towards the board, and with half the rail's width, 0.07, it reaches the face at 0.25. The
  // y part turns the middle of the visible span into the wall's own coordinates; it is 0 while the
  // collider sticks out equally at both ends.
  line.object->transform()->SetLocalPosition(
      {-side * (kWallThickness - kWallLineWidth) / 2,
       (layout::kRoofBottom + layout::kFloorTop) / 2 - (top + bottom) / 2, 0});
  auto* anim = g->AddComponent<engine::Animator>();
  anim->target = line.object->transform();
  anim->renderer = line.renderer;
  AnimationClip flicker;  // a quick white flash that swells the rail a little
  flicker.brighten = AnimationCurve{{0, 0.85f}, {0.06f, 0.6f}, {0.25f, 0}};
  // The rail is widened from 0.14 to about 0.22 at the hit and is back after 0.25 s. The collider
  // is on the parent, so balls bounce as before during the flash.
  flicker.scaleX = AnimationCurve{{0, 1.6f}, {0.25f, 1}};
  anim->AddState("wallFlicker", std::move(flicker));
  g->AddComponent<WallControl>()->anim = anim;
  return g;
}

GameObject* BuildWarningZone(engine::Transform* parent) {
  GameObject* zone = GameObject::Create("Dangreous", parent);
  zone->SetLayer(layers::kFailLine);
  zone->transform()->SetLocalPosition({0, layout::kWarningY, 0});
  auto* band = zone->AddComponent<engine::BoxCollider2D>();
  // The band is 0.1 short of the board's edge on each side, which keeps it from touching the side
  // walls. Being a trigger, it senses blocks without holding them up.
  band->SetSize({2 * layout::kBoardHalfWidth - 0.2f, kWarningBandHeight});
  band->SetIsTrigger(true);

  GameObject* show = GameObject::Create("warning", zone->transform());
  // The trigger is on the zone, which stays active and goes on sensing, while the picture is on
  // this child and can be switched alone. It is off before its player is added, so the blink waits
  // until the warning is shown.
  show->SetActive(false);
  auto* r = show->AddComponent<engine::SpriteRenderer>(Art(PieceArt::Stripes),
                                                       Color::Hex(palette::kWarningRed, 0.3f));
  // Tiling repeats the stripes across the band instead of stretching one picture over the whole
  // width.
  r->drawMode = engine::SpriteRenderer::DrawMode::Tiled;
  r->size = {2 * layout::kBoardHalfWidth, kWarningBandHeight};
  r->sortingLayerName = layout::kSortBoard;
  r->sortingOrder = -1;  // under the blocks it warns about
  Drawn line = AddSprite(*show, "edge", Art(GameShapes::Bar), Color::Hex(palette::kWarningRed, 0.9f),
                         {2 * layout::kBoardHalfWidth, 0.4f, 1}, layout::kSortBoard, 0);
  // Half the band's height below its centre, so the bright line marks the lower edge, nearest to
  // the fail line.
  line.object->transform()->SetLocalPosition({0, -kWarningBandHeight / 2, 0});
  AnimationClip blink;  // a slow alarm throb while shown
  // The first and last keys are both 1, so the loop restarts every 0.9 s without a jump. The same
  // clip is copied into both tracks, which keeps the stripes and the edge line in step.
  blink.alpha = AnimationCurve{{0, 1}, {0.45f, 0.35f}, {0.9f, 1}};
  auto* player = show->AddComponent<engine::AnimationPlayer>();
  player->AddAnimation("blink",
                       {{show->transform(), r, blink}, {line.object->transform(), line.renderer, blink}});
  player->playOnEnable = "blink";
  player->loopOnEnable = true;

  // Dangreous gets the picture's object and not the player: switching that object on is enough to
  // start the blink.
  zone->AddComponent<Dangreous>()->showAnim = show;
  return zone;
}

}  // namespace scenes
