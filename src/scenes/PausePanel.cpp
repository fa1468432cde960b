// The level scene's pause panel: its frame of buttons, the sound switch, the retry and menu
// confirmations, the how-to-play pages, and the get-diamonds panel.
// Every size and colour of them is set here.
#include <string>
#include <utility>
#include <vector>

#include "common/GameShapes.h"
#include "common/Palette.h"
#include "level/GameControll.h"
#include "pause/BackFromDiamonds.h"
#include "pause/BackToMenu.h"
#include "pause/BackToRetry.h"
#include "pause/HowtoPlay.h"
#include "pause/SettingPause.h"
#include "pieces/PieceArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SharedObjects.h"
#include "scenes/UiBuild.h"
#include "screen/Dfhas.h"
#include "shop/Shop.h"

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::Vector2;
using engine::Vector3;

namespace scenes {
namespace {

// A full-size layer that starts with alpha 0, so it shows nothing until some code raises its
// colour.
engine::ui::Image* Dim(engine::Transform* parent, const char* name) {
  engine::RectTransform* rt = ui::Fill(parent, name);
  return rt->gameObject()->AddComponent<engine::ui::Image>(nullptr, Color(0, 0, 0, 0));
}

// A window hidden at scale 0 until its opener grows it.
engine::ui::Image* Window(engine::Transform* parent, const char* name, Vector2 size) {
  engine::ui::Image* w = ui::Panel(parent, name, {0, 0}, size, Color::Hex(palette::kPauseFrame));
  w->transform()->SetLocalScale(0);
  return w;
}

engine::ui::Text* Title(engine::Transform* parent, const std::string& text, float y) {
  return ui::Label(parent, "Title", text, 72, {0, y}, {760, 110}, Color::white());
}

// Finds the picture by the child name "Icon" and gives null when the button has no such child.
// Tile uses the result unchecked, so it must be given a real icon.
engine::ui::Image* IconOf(engine::ui::Button* b) {
  engine::Transform* t = b->transform()->Find("Icon");
  return t ? t->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
}
// The same lookup for the child named "Label". Tile also uses this one unchecked.
engine::ui::Text* LabelOf(engine::ui::Button* b) {
  engine::Transform* t = b->transform()->Find("Label");
  return t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

// A confirmation: question, a line under it, yes and no.
// A round badge standing on a window's top edge.
engine::ui::Image* Badge(engine::Transform* window, float windowHeight, Shape icon, unsigned colour) {
  // Half the height above the window's centre is its top edge: a height of 660 puts the badge at y
  // = 330, with half of the 190 disc standing out above the window. The caller must pass the
  // height the window was made with.
  const Vector2 at{0, windowHeight / 2};
  ui::Picture(window, "Badge", Shape::Circle, at, {190, 190}, Color::Hex(colour));
  // The icon is returned, not the disc behind it, so that BuildHowtoPlay can keep it as the
  // picture that changes from page to page.
  return ui::Picture(window, "BadgeIcon", icon, at, {120, 120}, Color::white());
}

// T is the component put on the window and made the target of both buttons, so yesOp and noOp must
// be names that T answers to. They differ between the two uses: ButYes and ButNo for BackToRetry,
// ButtonYes and ButtonNo for BackToMenu. The window object goes out through the last parameter,
// which must not be null, and the component is the return value.
template <typename T>
T* Confirmation(engine::Transform* parent, const char* name, Shape icon, const std::string& question,
                const std::string& detail, const char* yesOp, const char* noOp, unsigned colour,
                GameObject** out) {
  // The height here and the one given to Badge below must stay equal, or the badge leaves the top
  // edge.
  engine::ui::Image* w = Window(parent, name, {820, 660});
  auto* c = w->gameObject()->AddComponent<T>();
  engine::Transform* t = w->transform();
  Badge(t, 660, icon, colour);
  Title(t, question, 150);
  ui::Label(t, "Detail", detail, 42, {0, 30}, {700, 130}, Color::Hex(palette::kSoftText), ui::kCentre,
            engine::FontStyle::Normal);
  ui::MakeButton(t, "ButtonNo", {-185, -190}, {330, 150}, Color::Hex(palette::kStarOff), c, noOp, "NO",
                 Shape::IconClose);
  ui::MakeButton(t, "ButtonYes", {185, -190}, {330, 150}, Color::Hex(palette::kBlockGreen), c, yesOp, "YES",
                 GameShapes::IconCheck);
  *out = w->gameObject();
  return c;
}

// Pictures of the how-to-play pages, in a 780 x 600 card centred on (0, 0).
struct PageArt {
  // The page object that every drawing is parented to. It is borrowed, and PageArt itself lives
  // only for the draw call.
  engine::Transform* root;
  engine::ui::Image* Pic(Shape s, Vector2 pos, float side, unsigned rgb, float alpha = 1) const {
    return ui::Picture(root, "Art", s, pos, {side, side}, Color::Hex(rgb, alpha));
  }
  // A number of 0 leaves the block bare, which the bomb page uses to put a mark there instead. The
  // digits are 42% of the side, cut to a whole size: a side of 110 gives 46 and a side of 190
  // gives 79.
  void Block(Vector2 pos, unsigned rgb, int number, float side = 110) const {
    Pic(PieceArt::Square, pos, side, rgb);
    if (number > 0)
      ui::Label(root, "Number", std::to_string(number), static_cast<int>(side * 0.42f), pos, {side, side},
                Color::Hex(palette::kBlockText));
  }
  void Dots(Vector2 from, Vector2 to, int count, float side = 34) const {
    // Counting from 1 leaves the starting point empty, where a ball usually stands, and puts the
    // last dot exactly on the end. Nine dots from (0, -235) to (-300, 110) begin at about (-33,
    // -197). A second run can start where the first one ended without doubling that dot.
    for (int i = 1; i <= count; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(count);
      Pic(GameShapes::Dot, from + (to - from) * k, side, palette::kAimLine, 0.9f);
    }
  }
  void Ball(Vector2 pos, float side = 46, float alpha = 1) const {
    Pic(PieceArt::Ball, pos, side, palette::kAimLine, alpha);
  }
  // Bar draws its band a quarter of its box high.
  void Line(Vector2 centre, float width, unsigned rgb, float thickness) const {
    // The box is four times the wanted thickness to make up for that: a thickness of 6 asks for a
    // box 24 high. Keeping the aspect must be off, or the long flat box would not be filled.
    ui::Picture(root, "Line", GameShapes::Bar, centre, {width, thickness * 4}, Color::Hex(rgb))
        ->preserveAspect = false;
  }
  // The beam is laid out along x and then turned, so length is always measured along the beam. An
  // upright one passes its height as length and 90 as degrees.
  void Beam(Vector2 centre, float length, float degrees) const {
    engine::ui::Image* b =
        ui::Picture(root, "Beam", PieceArt::Laser, centre, {length, 90}, Color::Hex(palette::kLaser));
    b->preserveAspect = false;
    b->transform()->SetLocalRotation(degrees);
  }
  void Text(const std::string& s, Vector2 pos, int size, unsigned rgb) const {
    // The box is 1.4 times the font size high, so size 72 gets about 101, and it is 300 wide,
    // enough for the short notes used here.
    ui::Label(root, "Note", s, size, pos, {300, size * 1.4f}, Color::Hex(rgb));
  }
};

struct Page {
  Shape icon;  // the page's sprite, on the badge above the title
  const char* title;
  const char* caption;
  // A plain function pointer, so the page drawings cannot capture anything; all they need comes in
  // through PageArt.
  void (*draw)(const PageArt&);
};

// The array takes its size from HowtoPlay::kPages and lists nine pages. Raising that count without
// adding an entry here would leave a null draw pointer, which BuildHowtoPlay calls for each page.
// The order here is the order of the page numbers.
const Page kPages[HowtoPlay::kPages] = {
    {GameShapes::IconHand, "Drag to aim",
     "Put a finger anywhere on the board and drag. The dotted line shows the path and its first bounce.",
     [](const PageArt& a) {
       a.Line({0, -262}, 720, palette::kWall, 4);
       a.Ball({0, -235}, 54);
       a.Dots({0, -235}, {-300, 110}, 9);
       // Starts at the end of the first run, so the bend at (-300, 110) reads as the bounce. Its
       // dots are smaller, 28 against 34.
       a.Dots({-300, 110}, {-170, 250}, 4, 28);
       a.Block({250, 210}, palette::kBlockBlue, 4);
       a.Block({130, 210}, palette::kBlockPurple, 7);
       a.Pic(GameShapes::IconHand, {180, -110}, 190, palette::kAimLine);
     }},
    {PieceArt::Ball, "Release to shoot",
     "Let go and the balls leave one after another in the aimed direction.",
     [](const PageArt& a) {
       a.Line({0, -262}, 720, palette::kWall, 4);
       a.Ball({-120, -235}, 54, 0.35f);
       // The balls climb in equal steps from the faint one at the launch point: the first is at
       // (-58, -143) and the fourth at (128, 133), just touching the block at (130, 210).
       for (int i = 1; i <= 4; ++i) a.Ball({-120.f + 62.f * i, -235.f + 92.f * i}, 46);
       a.Block({130, 210}, palette::kBlockGreen, 3);
       a.Block({250, 210}, palette::kBlockBlue, 5);
       a.Block({250, 90}, palette::kBlockOrange, 2);
     }},
    {PieceArt::Square, "Break the blocks",
     "Every hit takes one off a block's number. At zero the block breaks and scores.",
     [](const PageArt& a) {
       a.Block({-150, 90}, palette::kBlockRed, 3, 190);
       a.Text("-1", {0, 170}, 72, palette::kBlockYellow);
       a.Ball({-150, -200}, 46);
       // The dots stop at y = -30, a little under the block, whose lower edge is at 90 - 95 = -5.
       a.Dots({-150, -200}, {-150, -30}, 4, 28);
       const Vector2 shards[] = {{170, 150}, {250, 80}, {150, 20}, {280, -40}, {200, -90}};
       // The sizes run 60, 72, 84, 60, 72 and each shard is turned 40 degrees further than the one
       // before, so the five do not look alike.
       for (int i = 0; i < 5; ++i)
         a.Pic(PieceArt::Shard, shards[i], 60.f + 12.f * static_cast<float>(i % 3), palette::kBlockGreen)
             ->transform()
             ->SetLocalRotation(40.f * static_cast<float>(i));
       a.Text("+10", {220, 230}, 52, palette::kAimLine);
     }},
    {GameShapes::IconArrowDown, "Mind the line",
     "After every turn the board moves down a row. Break the blocks before they reach the red line.",
     [](const PageArt& a) {
       // Five blocks 130 apart fill x = -260 to 260, numbered 2 to 6 in alternating colours.
       for (int i = 0; i < 5; ++i)
         a.Block({-260.f + 130.f * static_cast<float>(i), 220},
                 i % 2 ? palette::kBlockBlue : palette::kBlockPurple, 2 + i);
       a.Block({-260, 90}, palette::kBlockOrange, 6);
       a.Block({260, 90}, palette::kBlockGreen, 9);
       a.Pic(GameShapes::IconArrowDown, {0, -40}, 150, palette::kAimLine, 0.8f);
       a.Line({0, -210}, 720, palette::kFailMark, 6);
     }},
    {PieceArt::Bomb, "Bombs", "A bomb block blasts its row, its column or its neighbours when it breaks.",
     [](const PageArt& a) {
       // Marks and places are matched by index, one kind of bomb to each quarter of the card, so
       // both arrays must keep the same length as the loop below.
       const Shape marks[] = {PieceArt::ArrowsHorizontal, PieceArt::ArrowsVertical, PieceArt::ArrowsCross,
                              PieceArt::Burst};
       const Vector2 at[] = {{-200, 150}, {200, 150}, {-200, -150}, {200, -150}};
       for (int i = 0; i < 4; ++i) {
         a.Block(at[i], palette::kBlockRed, 0, 170);
         a.Pic(marks[i], at[i], 130, palette::kBombMark, 0.6f);
       }
     }},
    {PieceArt::LaserItemCross, "Lasers",
     "A ball passing a laser fires it along its row, its column or both. Every block in the beam takes a "
     "hit.",
     [](const PageArt& a) {
       // The beams stay inside the 780 x 600 card: 740 leaves 20 free at each end of the row, and
       // 580 leaves 10 at each end of the column. The laser item is drawn last, to cover the
       // crossing.
       a.Beam({0, 0}, 740, 0);
       a.Beam({0, 0}, 580, 90);
       a.Block({-270, 0}, palette::kBlockBlue, 4);
       a.Block({270, 0}, palette::kBlockGreen, 2);
       a.Block({0, 220}, palette::kBlockPurple, 6);
       a.Pic(PieceArt::LaserItemCross, {0, 0}, 150, palette::kLaser);
     }},
    {PieceArt::ExtraBall, "Extra balls",
     "Send a ball through a plus ring and you have one more ball from the next shot on.",
     [](const PageArt& a) {
       a.Ball({-250, -220});
       a.Dots({-250, -220}, {-60, -40}, 5, 28);
       a.Pic(PieceArt::ExtraBall, {0, 20}, 160, palette::kExtraBall);
       a.Text("+1", {200, 170}, 96, palette::kExtraBall);
     }},
    {PieceArt::Spinner, "Deflector",
     "The spinner throws every ball that touches it upwards at a random angle.",
     [](const PageArt& a) {
       a.Ball({0, -250});
       a.Dots({0, -250}, {0, -110}, 4, 28);
       // The three ways out start at y = 90, close to the rim of the 190 wide spinner. Their end
       // points are repeated in the loop that places the balls, so move both together.
       a.Dots({0, 90}, {-260, 250}, 5, 28);
       a.Dots({0, 90}, {50, 270}, 4, 28);
       a.Dots({0, 90}, {270, 200}, 5, 28);
       for (Vector2 end : {Vector2{-260, 250}, Vector2{50, 270}, Vector2{270, 200}}) a.Ball(end, 40);
       a.Pic(PieceArt::Spinner, {0, 0}, 190, palette::kDeflector);
     }},
    {GameShapes::Star, "Stars & continues",
     "Score well for up to three stars. When blocks reach the line you may continue, up to four times a "
     "level.",
     [](const PageArt& a) {
       a.Pic(GameShapes::Star, {-210, 110}, 150, 0xFFFFFF);
       a.Pic(GameShapes::Star, {0, 140}, 180, 0xFFFFFF);
       a.Pic(GameShapes::Star, {210, 110}, 150, 0xFFFFFF);
       // The pill hangs on the page root and its parts on the pill, so their positions count from
       // the pill's centre. The price is plain text in this drawing and is not read from any
       // constant.
       engine::ui::Image* pill =
           ui::Panel(a.root, "Continue", {0, -170}, {440, 120}, Color::Hex(palette::kBlockGreen));
       pill->sprite = ui::ShapeSprite(Shape::Pill);
       ui::Picture(pill->transform(), "Video", GameShapes::IconVideo, {-150, 0}, {80, 80}, Color::white());
       ui::Label(pill->transform(), "Or", "or", 40, {-70, 0}, {60, 60}, Color::white(), ui::kCentre,
                 engine::FontStyle::Normal);
       ui::Picture(pill->transform(), "Diamond", GameShapes::Diamond, {10, 0}, {70, 70}, Color::white());
       ui::Label(pill->transform(), "Price", "5", 52, {70, 0}, {60, 70}, Color::white());
       ui::Picture(pill->transform(), "Play", GameShapes::IconPlay, {160, 0}, {70, 70}, Color::white());
     }},
};

// Draws every page once, up front, and leaves only the first one active. HowtoPlay gets the page
// objects, titles, captions and icons, so turning a page needs no building. The title and caption
// labels are made empty here; their texts travel in the arrays.
void BuildHowtoPlay(SettingPause& pause, engine::Transform* parent) {
  engine::ui::Image* w = Window(parent, "PanelHowtoPlay", {920, 1380});
  auto* h = w->gameObject()->AddComponent<HowtoPlay>();
  engine::Transform* t = w->transform();
  // The badge's icon doubles as the page picture and is renamed to suit. The height of 1380 must
  // match the window's.
  h->imgSlide = Badge(t, 1380, GameShapes::IconHand, palette::kBlockOrange);
  h->imgSlide->gameObject()->SetName("ImgSlide");
  h->title = ui::Label(t, "Title", "", 58, {0, 520}, {680, 100}, Color::white());
  ui::MakeButton(t, "ButClose", {370, 600}, {120, 120}, Color::Hex(palette::kStarOff), h, "ButClose", "",
                 Shape::IconClose);

  engine::ui::Image* card = ui::Panel(t, "Card", {0, 130}, {780, 600}, Color::Hex(palette::kPauseCard));
  for (int i = 0; i < HowtoPlay::kPages; ++i) {
    const Page& p = kPages[i];
    // The page fills the card, so the drawings can count from the card's centre.
    engine::RectTransform* art = ui::Fill(card->transform(), "Page" + std::to_string(i + 1));
    p.draw(PageArt{art->transform()});
    // Pages lie on top of each other in the same card, so just one may be active at a time.
    art->gameObject()->SetActive(i == 0);
    const auto k = static_cast<size_t>(i);
    h->pages[k] = art->gameObject();
    h->titles[k] = p.title;
    h->captions[k] = p.caption;
  }
  // The nine sprites are separate fields, so a list of pointers lets one loop fill them. It must
  // have at least HowtoPlay::kPages entries, or the loop reads past its end.
  engine::SpritePtr* tuts[] = {&h->tut1, &h->tut2, &h->tut3, &h->tut4, &h->tut5,
                               &h->tut6, &h->tut7, &h->tut8, &h->tut9};
  for (int i = 0; i < HowtoPlay::kPages; ++i) *tuts[i] = ui::ShapeSprite(kPages[i].icon);
  h->caption = ui::Label(t, "Caption", "", 44, {0, -320}, {800, 200}, Color::Hex(palette::kSoftText),
                         ui::kCentre, engine::FontStyle::Normal);
  h->butPrevious = ui::MakeButton(t, "ButPrevious", {-300, -565}, {190, 140}, Color::Hex(palette::kBlockBlue),
                                  h, "ButPrevious", "", GameShapes::IconBack);
  h->butNext = ui::MakeButton(t, "ButNext", {300, -565}, {190, 140}, Color::Hex(palette::kBlockBlue), h,
                              "ButNext", "", GameShapes::IconNext);
  // The 9 is written out here and does not follow HowtoPlay::kPages.
  h->text = ui::Label(t, "Page", "1/9", 52, {0, -565}, {300, 100}, Color::white());
  pause.panelHowtoPlay = w->gameObject();
}

void BuildGetDiamonds(SettingPause& pause, engine::Transform* parent) {
  // One constant for both the window and its badge, so the badge stays on the top edge when the
  // height changes.
  constexpr float kHeight = 680;
  engine::ui::Image* w = Window(parent, "PanelGetDiamonds", {820, kHeight});
  auto* d = w->gameObject()->AddComponent<BackFromDiamonds>();
  engine::Transform* t = w->transform();
  Badge(t, kHeight, GameShapes::Diamond, palette::kBlockPink);
  ui::MakeButton(t, "ButNo", {335, 265}, {110, 110}, Color::Hex(palette::kStarOff), d, "ButNo", "",
                 Shape::IconClose);
  Title(t, "GET DIAMONDS", 140);
  engine::ui::Image* pill = ui::Panel(t, "Balance", {0, 10}, {420, 110}, Color::Hex(palette::kPauseCard));
  pill->sprite = ui::ShapeSprite(Shape::Pill);
  ui::Picture(pill->transform(), "Diamond", GameShapes::Diamond, {-130, 0}, {80, 80}, Color::white());
  d->txtDiamonds = ui::Label(pill->transform(), "Count", "0", 60, {40, 0}, {240, 100}, Color::white());
  // The shop's video offer, with the same reward.
  engine::RectTransform* offers = ui::Element(t, "Offers", {0, -190}, {720, 240});
  // The button and its hint share this parent, so the offer can be hidden as one while the balance
  // stays in view.
  d->offers = offers->gameObject();
  ui::MakeButton(offers->transform(), "ButtonWatch", {0, 30}, {560, 150}, Color::Hex(palette::kBlockGreen), d,
                 "WatchAdsForDiamonds", "+" + std::to_string(Shop::kVideoReward) + "  Watch",
                 GameShapes::IconVideo);
  ui::Label(offers->transform(), "Hint", "First wins pay diamonds too.", 36, {0, -90}, {680, 60},
            Color::Hex(palette::kSoftText), ui::kCentre, engine::FontStyle::Normal);
  pause.panelGetDiamonds = w->gameObject();
}

// A button with its icon above its caption, for the half-width buttons.
void Tile(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, unsigned colour,
          engine::Behaviour* target, const std::string& caption, Shape icon) {
  // The name serves twice, as the object's name and as the operation called on the target, so
  // renaming a tile also changes what it calls.
  engine::ui::Button* b =
      ui::MakeButton(parent, name, pos, size, Color::Hex(colour), target, name, caption, icon);
  // The icon is moved 28 above the middle and the caption 48 below it. In a tile 190 high the icon
  // covers y = -14 to 70 and the caption -78 to -18, so they do not overlap and both stay within
  // the edges at -95 and 95.
  if (auto* rt = engine::RectTransform::Of(IconOf(b)->gameObject()))
    rt->Place({.5f, .5f}, {.5f, .5f}, {0, 28}, {84, 84});
  engine::ui::Text* label = LabelOf(b);
  label->fontSize = 44;
  if (auto* rt = engine::RectTransform::Of(label->gameObject()))
    rt->Place({.5f, .5f}, {.5f, .5f}, {0, -48}, {size.x, 60});
}

// The frame of the pause panel: title, sound switch and the five buttons.
void BuildFrame(GameControll& g, SettingPause& pause, engine::Transform* parent) {
  engine::ui::Image* frame = Window(parent, "ResizingSettingsPanel", {860, 1020});
  engine::Transform* t = frame->transform();
  Title(t, "PAUSED", 405);

  engine::ui::Button* sound =
      ui::MakeButton(t, "ButSound", {0, 265}, {560, 120}, Color::Hex(palette::kStarOff), &pause, "ButSound",
                     "Sound On", GameShapes::IconSoundOn);
  // Both sprites are handed over so the switch can change its picture, together with its icon and
  // label below. It is built in the "on" look whatever the saved setting is.
  pause.soundOn = ui::ShapeSprite(GameShapes::IconSoundOn);
  pause.soundOff = ui::ShapeSprite(GameShapes::IconSoundOff);
  pause.imgSound = IconOf(sound);
  pause.textSound = LabelOf(sound);

  engine::ui::Button* play =
      ui::MakeButton(t, "ButContinue", {0, 85}, {640, 170}, Color::Hex(palette::kBlockGreen), &pause,
                     "ButContinue", "CONTINUE", GameShapes::IconPlay);
  play->gameObject()->AddComponent<Dfhas>();
  Tile(t, "ButRetry", {-165, -125}, {310, 190}, palette::kBlockBlue, &pause, "RETRY", GameShapes::IconRetry);
  Tile(t, "ButtonMenu", {165, -125}, {310, 190}, palette::kBlockPurple, &pause, "MENU", GameShapes::IconHome);
  // This button and the diamonds button below have the same place and size. The diamonds one
  // starts inactive, so only one of them is seen; code that shows one has to hide the other.
  pause.howToPlayButton =
      ui::MakeButton(t, "ButHowtoPlay", {0, -335}, {640, 140}, Color::Hex(palette::kBlockOrange), &pause,
                     "ButHowtoPlay", "HOW TO PLAY", GameShapes::IconHelp)
          ->gameObject();
  pause.getDiamondsButton =
      ui::MakeButton(t, "ButOpenDiamonds", {0, -335}, {640, 140}, Color::Hex(palette::kBlockPink), &pause,
                     "ButOpenDiamonds", "GET DIAMONDS", GameShapes::Diamond)
          ->gameObject();
  pause.getDiamondsButton->SetActive(false);
  // The frame is kept by GameControll, while the other windows are kept by SettingPause.
  g.resizingSettingsPanel = frame->gameObject();
}

}  // namespace

// Builds the panel from back to front, because later children are drawn over earlier ones: the
// fading layer, the frame of buttons, the bottom panel, then the confirmations and the two further
// windows. The windows are reached through the pointers stored in SettingPause and GameControll,
// so each builder must fill its own.
void BuildPausePanel(GameControll& g, engine::Transform* root) {
  engine::RectTransform* panel = ui::Fill(root, "PanelPause");
  auto* pause = panel->gameObject()->AddComponent<SettingPause>();
  engine::Transform* t = panel->transform();

  // The pause panel's own dim layer: the level's fading panel when the scene has one.
  GameObject* fading = g.fadingPanel;
  if (fading) {
    // The level's fading panel becomes a child of the pause panel, so from here on it can be seen
    // only while the pause panel is active. It is moved before anything else is added, which keeps
    // it at the back, then stretched again to fit its new parent.
    fading->transform()->SetParent(t, false);
    if (auto* rt = engine::RectTransform::Of(fading)) rt->Stretch();
    // Transparent black and active, the same state a newly made layer has, so the rest need not
    // know which branch ran.
    if (auto* img = fading->GetComponent<engine::ui::Image>()) img->color = Color(0, 0, 0, 0);
    fading->SetActive(true);
  } else {
    // With no panel from the level, one is made and stored in GameControll, so fadingPanel is set
    // after either branch.
    fading = Dim(t, "FadingPanel")->gameObject();
    g.fadingPanel = fading;
  }

  BuildFrame(g, *pause, t);

  // Added after the frame and before the confirmations, so when switched on it covers the frame's
  // buttons but lies under the open dialog.
  engine::ui::Image* bottom = Dim(t, "BottomPanel");
  bottom->gameObject()->SetActive(false);
  pause->bottomPanel = bottom;

  Confirmation<BackToRetry>(t, "PanelBackToRetry", GameShapes::IconRetry, "RESTART?",
                            "The level starts again from its first row.", "ButYes", "ButNo",
                            palette::kBlockBlue, &pause->panelBackToRetry);
  Confirmation<BackToMenu>(t, "PanelBackToMenu", GameShapes::IconHome, "BACK TO MENU?",
                           "The level is saved: you carry on next time.", "ButtonYes", "ButtonNo",
                           palette::kBlockPurple, &pause->panelBackToMenu);
  BuildHowtoPlay(*pause, t);
  BuildGetDiamonds(*pause, t);

  // Switched off once everything is built. The children keep their own active flags, so the frame
  // and the closed windows come back with the panel, the windows still at scale 0.
  panel->gameObject()->SetActive(false);
  g.panelPause = panel->gameObject();
}

}  // namespace scenes
