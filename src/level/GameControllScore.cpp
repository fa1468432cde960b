// Score, the level's maximum, the three stars and the star bar.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "level/GameControll.h"
#include "pieces/EffectStar.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Scores are held at the int limit: a level can hold any number of bricks.
int Held(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

// Adds in 64 bits and then holds the result at the int limit. From a baseScore of 10, three calls
// add 10, 20 and 30, 60 in all, and the next would add 40.
void GameControll::CalculateScore() {
  score = Held(int64_t{score} + baseScore);
  baseScore = Held(int64_t{baseScore} + 10);
  SetStar();
}

void GameControll::CalculateMaxScore() {
  static constexpr int kFixed[] = {30, 60, 270, 550, 780};
  // Level numbers of 0 or below leave maxScore as it was.
  if (levelPlaying <= 0) return;
  if (levelPlaying <= 5) {
    maxScore = kFixed[levelPlaying - 1];
    return;
  }
  // What breaking K blocks in one volley scores: 10 + 20 + ... + 10K.
  const auto k = static_cast<int64_t>(std::ceil(totalBricks * 0.5 + 2));
  // Closed form of the sum. With 40 bricks k is 22 and the maximum 5 * 22 * 23 = 2530; with 41 the
  // half rounds up, k is 23 and the maximum 2760.
  maxScore = Held(5 * k * (k + 1));
}

void GameControll::SetStar() {
  ratioScore = maxScore != 0 ? static_cast<float>(score) / static_cast<float>(maxScore) : 0.f;
  if (txtScore) txtScore->text = std::to_string(score);
  if (score == 0) {
    for (EffectStar* s : {effectStar1, effectStar2, effectStar3})
      if (s) s->Reset();
    setFillAmountOneStar = 0;
    if (txtScore) txtScore->text = std::to_string(score);
  }
  // star holds how many stars are already awarded, so no effect plays twice. The three tests
  // follow each other, so one large score can award several stars in one call.
  if (score >= 10 && star <= 0) {
    if (effectStar1) effectStar1->Win();
    setFillAmountOneStar = 0.05f;
    if (imgRunStar) imgRunStar->fillAmount = 0.05f;
    star = 1;
  }
  // The second star comes at seven tenths of the maximum, cut down to a whole number.
  const int secondStar = static_cast<int>(static_cast<float>(maxScore) * 0.7f);
  if (score >= secondStar && star <= 1) {
    if (effectStar2) effectStar2->Win();
    star = 2;
    StartCoroutine(RunLineStar());
  }
  if (score >= maxScore && star <= 2) {
    if (effectStar3) effectStar3->Win();
    star = 3;
  }
  StartCoroutine(RunLineStar());
}

// Each frame closes a share of the gap equal to deltaTime: from 0.2 towards 0.6, a frame of 0.02 s
// moves the bar to 0.208. ratioScore is read anew each frame, so a running sequence follows later
// scores.
engine::Coroutine GameControll::RunLineStar() {
  if (!(ratioScore > setFillAmountOneStar)) co_return;
  for (;;) {
    if (!imgRunStar || imgRunStar->fillAmount == ratioScore) co_return;
    float fill = imgRunStar->fillAmount;
    imgRunStar->fillAmount = std::clamp(fill + (ratioScore - fill) * engine::Time::deltaTime, 0.f, 1.f);
    co_await engine::NextFrame{};
  }
}
