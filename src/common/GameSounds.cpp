/*
 * Describes each sound effect as a recipe of synthesised layers, tones and filtered noise bursts,
 * and registers them with the engine during static initialisation. A recipe function sets the
 * total length, adds its layers and returns the result; a table pairs these functions with their
 * names, while the chain notes come from one function called once per step. Times are in seconds
 * and frequencies in hertz. Each layer's start plus length stays within its recipe's seconds,
 * which has to be kept when either changes.
 */
#include "common/GameSounds.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/NoiseSource.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SoundRegistry.h"

namespace {
using engine::NoiseSource;
using engine::SoundRecipe;
using engine::SynthBurst;
using engine::SynthFilter;
using engine::SynthNote;
using engine::SynthPartial;

constexpr double kSoftPeak = 0.501;  // -6 dBFS: the block tick plays many times a second

// A small struck bar: the free-bar overtones (2.76, 5.40) make it read as wood or glass, and
// they die within a few milliseconds so only a soft tone is left. Kept short because a volley
// can trigger it dozens of times a second.
SoundRecipe Hit() {
  SoundRecipe r{.seconds = 0.07, .peak = kSoftPeak};
  // The third number of a partial is its own decay, shorter than the note's: the overtone at 2.76
  // x 1250 = 3450 Hz fades with 6 ms and the one at 6750 Hz with 3 ms, against 16 ms for the base
  // tone.
  r.layers.push_back(SynthNote{.length = 0.07,
                               .freq = 1250.0,
                               .env = {.attack = 0.0008, .decay = 0.016, .release = 0.025},
                               .partials = {{1.0, 1.0}, {2.76, 0.5, 0.006}, {5.40, 0.15, 0.003}}});
  r.noiseSeed = 0x1badf00du;
  r.layers.push_back(SynthBurst{.length = 0.006,
                                .kind = SynthFilter::kBand,
                                .cutoff = 3200.0,
                                .q = 1.5,
                                .gain = 0.6,
                                .env = {.attack = 0.0005, .decay = 0.0015, .release = 0.003}});
  return r;
}

// A falling sine for the thump, bright noise that darkens as it dies, and a low rumble under it.
SoundRecipe Explosion() {
  SoundRecipe r{.seconds = 0.6};
  // The fall from 120 to 38 Hz takes 0.3 of the 0.5 s, so the tail of the thump stays at its
  // lowest pitch.
  r.layers.push_back(SynthNote{.length = 0.5,
                               .freq = 120.0,
                               .freqEnd = 38.0,
                               .glide = 0.3,
                               .env = {.attack = 0.003, .decay = 0.13, .release = 0.12},
                               .partials = {{1.0, 1.0}, {2.0, 0.3, 0.06}}});
  r.noiseSeed = 0x0b00b1e5u;
  r.layers.push_back(SynthBurst{.length = 0.55,
                                .kind = SynthFilter::kLow,
                                .cutoff = 5000.0,
                                .cutoffEnd = 300.0,
                                .q = 0.8,
                                .gain = 1.6,
                                .env = {.attack = 0.002, .decay = 0.11, .release = 0.15}});
  // A low-pass at 180 Hz lets little of the noise through, hence the high gain; the longest decay
  // and release of the three layers make it outlast the others.
  r.layers.push_back(SynthBurst{.length = 0.6,
                                .kind = SynthFilter::kLow,
                                .cutoff = 180.0,
                                .q = 0.9,
                                .gain = 2.5,
                                .env = {.attack = 0.01, .decay = 0.22, .release = 0.2}});
  return r;
}

// Two bright notes a fifth apart, each flicking up into pitch.
SoundRecipe Pickup() {
  SoundRecipe r{.seconds = 0.24};
  const std::vector<SynthPartial> bright = {
      {1.0, 1.0}, {2.0, 0.4, 0.05}, {3.0, 0.25, 0.03}, {4.0, 0.12, 0.02}};
  // 0.94 of the target is about a semitone below it: 984 Hz rises to 1046.5 within 15 ms. The
  // second note does the same, and starts 10 ms before this one ends so that no silence parts
  // them.
  r.layers.push_back(SynthNote{.length = 0.08,
                               .freq = 1046.5 * 0.94,
                               .freqEnd = 1046.5,
                               .glide = 0.015,
                               .env = {.attack = 0.002, .decay = 0.05, .release = 0.02},
                               .partials = bright});
  r.layers.push_back(SynthNote{.start = 0.07,
                               .length = 0.17,
                               .freq = 1568.0 * 0.94,
                               .freqEnd = 1568.0,
                               .glide = 0.015,
                               .env = {.attack = 0.002, .decay = 0.07, .release = 0.05},
                               .partials = bright});
  return r;
}

// A steep downward sweep; frequency modulation at half the pitch adds the buzz of a zap.
SoundRecipe Laser() {
  SoundRecipe r{.seconds = 0.28};
  // The modulation index falls from 2.5 to 0.3 along with the pitch, so the buzz is strong at
  // first and the end is nearly a plain tone.
  r.layers.push_back(SynthNote{.length = 0.28,
                               .freq = 2000.0,
                               .freqEnd = 180.0,
                               .glide = 0.24,
                               .env = {.attack = 0.001, .decay = 0.1, .release = 0.06},
                               .fmRatio = 0.5,
                               .fmIndex = 2.5,
                               .fmIndexEnd = 0.3});
  return r;
}

// High then low, with slow edges so it warns without startling.
SoundRecipe Warning() {
  SoundRecipe r{.seconds = 0.6};
  const std::vector<SynthPartial> soft = {{1.0, 1.0}, {2.0, 0.12}, {3.0, 0.18}};
  r.layers.push_back(SynthNote{.length = 0.29,
                               .freq = 784.0,
                               .env = {.attack = 0.015, .decay = 0.22, .release = 0.06},
                               .partials = soft});
  // A fourth below the first note (784 / 587.3 = 1.335), starting 10 ms after its end, which keeps
  // the two apart.
  r.layers.push_back(SynthNote{.start = 0.3,
                               .length = 0.3,
                               .freq = 587.3,
                               .env = {.attack = 0.015, .decay = 0.22, .release = 0.08},
                               .partials = soft});
  return r;
}

// A low sine that drops fast, with a little muffled noise for the contact.
SoundRecipe Floor() {
  SoundRecipe r{.seconds = 0.22};
  // The overtones decay in 30 and 15 ms, so they mark only the landing itself and leave the plain
  // low tone.
  r.layers.push_back(SynthNote{.length = 0.22,
                               .freq = 220.0,
                               .freqEnd = 80.0,
                               .glide = 0.07,
                               .env = {.attack = 0.004, .decay = 0.06, .release = 0.08},
                               .partials = {{1.0, 1.0}, {2.0, 0.5, 0.03}, {3.0, 0.25, 0.015}}});
  r.noiseSeed = 0xf100f100u;
  r.layers.push_back(SynthBurst{.length = 0.06,
                                .kind = SynthFilter::kLow,
                                .cutoff = 900.0,
                                .gain = 0.8,
                                .env = {.attack = 0.002, .decay = 0.015, .release = 0.03}});
  return r;
}

// C major arpeggio on a mallet tone, the top C held.
SoundRecipe Win() {
  SoundRecipe r{.seconds = 1.2};
  const std::vector<SynthPartial> mallet = {
      {1.0, 1.0}, {2.0, 0.35, 0.2}, {3.0, 0.12, 0.1}, {4.0, 0.06, 0.06}};
  const std::array<double, 3> rising = {523.25, 659.25, 783.99};
  // The notes start at 0, 0.11 and 0.22 and last 0.6 each, so they ring on under the later ones
  // and build the chord. The held C at 0.33 keeps the same step.
  for (std::size_t i = 0; i < rising.size(); ++i)
    r.layers.push_back(SynthNote{.start = 0.11 * static_cast<double>(i),
                                 .length = 0.6,
                                 .freq = rising[i],
                                 .gain = 0.8,
                                 .env = {.attack = 0.003, .decay = 0.25, .release = 0.15},
                                 .partials = mallet});
  r.layers.push_back(SynthNote{.start = 0.33,
                               .length = 0.87,
                               .freq = 1046.5,
                               .env = {.attack = 0.003, .decay = 0.4, .release = 0.3},
                               .partials = mallet});
  // A quiet E above the held C, 30 ms after it, so that it colours the C rather than sounding like
  // another step.
  r.layers.push_back(SynthNote{.start = 0.36,
                               .length = 0.84,
                               .freq = 1318.5,
                               .gain = 0.35,
                               .env = {.attack = 0.003, .decay = 0.35, .release = 0.3},
                               .partials = mallet});
  return r;
}

// G, E flat, D, C in a soft hollow tone; the last note sags and wavers.
SoundRecipe Fail() {
  SoundRecipe r{.seconds = 1.2};
  // The second partial is weak and dies early, leaving the odd ones, which give the hollow sound.
  const std::vector<SynthPartial> hollow = {{1.0, 1.0}, {2.0, 0.12, 0.15}, {3.0, 0.1}, {5.0, 0.03}};
  const std::array<double, 3> falling = {392.0, 311.13, 293.66};
  // Notes start 0.24 apart and last 0.34, so each one's release of 0.1 runs under the start of the
  // next.
  for (std::size_t i = 0; i < falling.size(); ++i)
    r.layers.push_back(SynthNote{.start = 0.24 * static_cast<double>(i),
                                 .length = 0.34,
                                 .freq = falling[i],
                                 .env = {.attack = 0.015, .decay = 0.3, .release = 0.1},
                                 .partials = hollow});
  // The fourth note keeps the step of 0.24. Its end at 0.985 is about a quarter of a semitone
  // lower, enough to sag without becoming another note.
  r.layers.push_back(SynthNote{.start = 0.72,
                               .length = 0.48,
                               .freq = 261.63,
                               .freqEnd = 261.63 * 0.985,
                               .env = {.attack = 0.015, .decay = 0.5, .release = 0.25},
                               .partials = hollow,
                               .vibratoHz = 5.5,
                               .vibratoDepth = 0.006});
  return r;
}

// A fast pitch drop makes a pop; a breath of high noise makes it crisp.
SoundRecipe Button() {
  SoundRecipe r{.seconds = 0.045};
  // The drop of more than an octave takes only 12 of the 45 ms. The partial at 2.3 is no whole
  // multiple of the pitch and fades with 4 ms, so it adds a click and no ring.
  r.layers.push_back(SynthNote{.length = 0.045,
                               .freq = 1900.0,
                               .freqEnd = 850.0,
                               .glide = 0.012,
                               .env = {.attack = 0.0006, .decay = 0.01, .release = 0.02},
                               .partials = {{1.0, 1.0}, {2.3, 0.25, 0.004}}});
  r.noiseSeed = 0xc11cc11cu;
  r.layers.push_back(SynthBurst{.length = 0.005,
                                .kind = SynthFilter::kHigh,
                                .cutoff = 4000.0,
                                .gain = 0.35,
                                .env = {.attack = 0.0003, .decay = 0.001, .release = 0.002}});
  return r;
}

// Noise through a rising resonant band, then two chime notes a fourth apart.
SoundRecipe LevelStart() {
  SoundRecipe r{.seconds = 0.8};
  r.noiseSeed = 0x57a27u;
  // The slow attack of 0.32 s makes the noise swell to its loudest just before the first chime at
  // 0.34, while the band climbs from 350 to 4000 Hz.
  r.layers.push_back(SynthBurst{.length = 0.5,
                                .kind = SynthFilter::kBand,
                                .cutoff = 350.0,
                                .cutoffEnd = 4000.0,
                                .q = 2.5,
                                .gain = 1.6,
                                .env = {.attack = 0.32, .decay = 0.08, .release = 0.12}});
  const std::vector<SynthPartial> chime = {
      {1.0, 1.0}, {2.0, 0.3, 0.15}, {3.0, 0.15, 0.08}, {4.2, 0.08, 0.04}};
  r.layers.push_back(SynthNote{.start = 0.34,
                               .length = 0.46,
                               .freq = 1568.0,
                               .gain = 0.8,
                               .env = {.attack = 0.002, .decay = 0.2, .release = 0.15},
                               .partials = chime});
  r.layers.push_back(SynthNote{.start = 0.40,
                               .length = 0.40,
                               .freq = 2093.0,
                               .gain = 0.6,
                               .env = {.attack = 0.002, .decay = 0.2, .release = 0.15},
                               .partials = chime});
  return r;
}

// A high bell a fifth wide, with a scatter of tiny glints fading out over it.
SoundRecipe Star() {
  SoundRecipe r{.seconds = 0.6};
  const std::vector<SynthPartial> bell = {
      {1.0, 1.0}, {2.0, 0.25, 0.12}, {2.76, 0.2, 0.06}, {5.4, 0.08, 0.03}};
  r.layers.push_back(SynthNote{.length = 0.6,
                               .freq = 1760.0,
                               .env = {.attack = 0.001, .decay = 0.17, .release = 0.2},
                               .partials = bell});
  r.layers.push_back(SynthNote{.length = 0.6,
                               .freq = 2637.0,
                               .gain = 0.5,
                               .env = {.attack = 0.001, .decay = 0.12, .release = 0.2},
                               .partials = bell});
  // The fixed seed gives the same scatter of glints each time the recipe is built. Each glint
  // draws its start first and its pitch second, so another draw in the loop would change the whole
  // pattern.
  NoiseSource noise(0x5ba2c1e5u);
  constexpr int kGlints = 7;
  for (int i = 0; i < kGlints; ++i) {
    // For i = 3 and a draw of 0.5 the start is 0.02 + 0.165 + 0.01 = 0.195 and the gain below 0.18
    // x 0.61 = 0.11. The start has to stay under 0.5, where that gain reaches zero; a tenth glint
    // would pass it.
    const double start = 0.02 + 0.055 * i + 0.02 * noise.Uniform();
    r.layers.push_back(SynthNote{.start = start,
                                 .length = 0.05,
                                 .freq = 3500.0 + 3500.0 * noise.Uniform(),
                                 .gain = 0.18 * (1.0 - start / 0.5),
                                 .env = {.attack = 0.001, .decay = 0.012, .release = 0.02}});
  }
  return r;
}

// The classic coin: a short low note, then a ringing fourth above, on a hollow square-ish tone.
SoundRecipe Coin() {
  SoundRecipe r{.seconds = 0.45};
  // Odd harmonics alone, as in a square wave, but weaker than its 1/3, 1/5 and 1/7, which softens
  // the edge.
  const std::vector<SynthPartial> square = {{1.0, 1.0}, {3.0, 0.28}, {5.0, 0.12}, {7.0, 0.05}};
  // The decay of 0.2 is longer than the note, so it stays loud until the 10 ms release ends it,
  // just as the second note enters at 0.08.
  r.layers.push_back(SynthNote{.length = 0.085,
                               .freq = 987.77,
                               .env = {.attack = 0.001, .decay = 0.2, .release = 0.01},
                               .partials = square});
  r.layers.push_back(SynthNote{.start = 0.08,
                               .length = 0.37,
                               .freq = 1318.5,
                               .env = {.attack = 0.001, .decay = 0.12, .release = 0.12},
                               .partials = square});
  return r;
}

// One step of a volley's chain of breaks: a glassy mallet note on a major pentatonic scale from
// E5 up, quieter than the block tick it plays over.
SoundRecipe ChainStep(std::size_t step) {
  static constexpr std::array<double, 5> kScale = {1.0, 9.0 / 8, 5.0 / 4, 3.0 / 2, 5.0 / 3};
  // Five steps go through the scale once, then the shift doubles the frequency for the next
  // octave. Step 7 takes entry 2 and one doubling: 659.25 x 5/4 x 2, about 1648 Hz. The step must
  // stay below 160, or the shift reaches the 32 bits of the number.
  const double freq =
      659.25 * kScale[step % kScale.size()] * static_cast<double>(1u << (step / kScale.size()));
  SoundRecipe r{.seconds = 0.16, .peak = 0.4};
  r.layers.push_back(SynthNote{.length = 0.16,
                               .freq = freq,
                               .env = {.attack = 0.0015, .decay = 0.05, .release = 0.06},
                               .partials = {{1.0, 1.0}, {2.0, 0.3, 0.03}, {4.0, 0.12, 0.015}}});
  return r;
}

// Holds a function rather than a finished recipe: a recipe's list of layers is filled at run time,
// so it could not stand in a constexpr table.
struct Entry {
  std::string_view name;
  SoundRecipe (*recipe)();
};
constexpr std::array kSounds{
    Entry{GameSounds::kHit, Hit},         Entry{GameSounds::kExplosion, Explosion},
    Entry{GameSounds::kPickup, Pickup},   Entry{GameSounds::kLaser, Laser},
    Entry{GameSounds::kWarning, Warning}, Entry{GameSounds::kFloor, Floor},
    Entry{GameSounds::kWin, Win},         Entry{GameSounds::kFail, Fail},
    Entry{GameSounds::kButton, Button},   Entry{GameSounds::kLevelStart, LevelStart},
    Entry{GameSounds::kStar, Star},       Entry{GameSounds::kCoin, Coin},
};
// Sizes are compared first so that the loop cannot read past the end of kAll. After that, a
// swapped or missing name makes the build fail at the static_assert.
constexpr bool ListedInOrder() {
  if (kSounds.size() != GameSounds::kAll.size()) return false;
  for (std::size_t i = 0; i < kSounds.size(); ++i)
    if (kSounds[i].name != GameSounds::kAll[i]) return false;
  return true;
}
static_assert(ListedInOrder(), "kSounds must register every name of GameSounds::kAll, in its order");

// Builds each recipe once and hands it over by name. The table is a compile-time constant and so
// is ready whatever the order of static initialisers; the engine's registry has to be usable by
// then too.
[[maybe_unused]] const bool kRegistered = [] {
  for (const Entry& e : kSounds) engine::RegisterSound(std::string(e.name), e.recipe());
  // The chain names lie outside the table and its check. The loop follows the size of kChain, so a
  // name added at its end gets the next note up.
  for (std::size_t i = 0; i < GameSounds::kChain.size(); ++i)
    engine::RegisterSound(std::string(GameSounds::kChain[i]), ChainStep(i));
  return true;
}();

}  // namespace
