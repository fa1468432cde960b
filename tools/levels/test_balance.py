# The balancer's target checks and the calibration's fit, on made-up results (no game is played).
#   python3 -m unittest tools/levels/test_balance.py
import math, os, random, sys, unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance
import calibrate


def curve(rate_of, levels=range(1, 1001), extra=None):
    rows = []
    for l in levels:
        r = {'level': l, 'casual_win_rate': rate_of(l), 'strong_won': 1, 'casual_min_win_shots': 5}
        r.update((extra or {}).get(l, {}))
        rows.append(r)
    return rows


def smooth(l):
    return 95 - 50 * (l - 1) / 999  # 95 % falling to 45 %


def failures(rows):
    return balance.check(rows, balance.windows(rows))


class TargetCheck(unittest.TestCase):
    def test_each_target_fails_on_its_own_fault(self):
        cases = [
            ('smooth curve', smooth, {}, 0),
            ('a wall of 11 points between two windows', lambda l: smooth(l) - (11 if l > 500 else 0), {}, 1),
            # A steep but even slope moves 9 points a window: allowed.
            ('steep even slope', lambda l: max(45, 99 - 9 * ((l - 1) // 20)), {}, 0),
            ('early levels under 90 %', lambda l: 85 if l <= 20 else min(85, smooth(l)), {}, 1),
            ('late levels above 60 %', lambda l: max(65, smooth(l)), {}, 1),
            ('late levels under 30 %', lambda l: smooth(l) - (20 if l >= 900 else 0), {}, 1),
            ('a level the strong bot never won', smooth, {765: {'strong_won': 0}}, 1),
            ('a casual win in two shots after level 20', smooth, {45: {'casual_min_win_shots': 2}}, 1),
            ('a two-shot win on a tutorial level', smooth, {5: {'casual_min_win_shots': 2}}, 0),
            ('no casual win at all on a level', smooth, {300: {'casual_min_win_shots': ''}}, 0),
        ]
        for name, rate, extra, fails in cases:
            with self.subTest(name):
                self.assertEqual(failures(curve(rate, extra=extra)), fails)

    def test_windows_are_fixed_and_only_neighbours_are_compared(self):
        # 1-20 at 100 %, 21-40 at 80 %: one failed step; a sample with a gap between windows
        # compares nothing across the gap.
        rows = curve(lambda l: 100 if l <= 20 else 80, levels=range(1, 41))
        self.assertEqual([w for w, _ in balance.windows(rows)], [(1, 20), (21, 40)])
        self.assertEqual(failures(rows), 1)
        gap = curve(lambda l: 100 if l <= 20 else 80, levels=list(range(1, 21)) + list(range(41, 61)))
        self.assertEqual(failures(gap), 0)


class Calibration(unittest.TestCase):
    def test_fit_finds_the_offset_and_the_count_meets_the_target(self):
        rng = random.Random(7)
        beta, a_true, shipped = 5.0, -1.2, 40
        games = []
        for ratio in (1.0, 1.3):
            p = calibrate.sigmoid(a_true + beta * math.log(ratio))
            games += [(ratio, int(rng.random() < p)) for _ in range(1000)]
        a = calibrate.fit_offset(games, beta, 0, 10)
        self.assertAlmostEqual(a, a_true, delta=0.15)
        for level in (25, 500, 1000):
            b = calibrate.choose(level, a, beta, shipped, 1)
            p = calibrate.sigmoid(a_true + beta * math.log(b / shipped))
            self.assertAlmostEqual(p, calibrate.target(level), delta=0.05)

    def test_fit_stays_near_what_was_seen_on_saturated_levels(self):
        # Every game lost at the shipped count and won at 1.2 times it: the level's 50 % point
        # lies between, so the offset is near 0 to -beta ln 1.2 (a prior may pull it a little).
        # A Newton fit started from the prior shot off to +16 here and left such levels with
        # a third of their balls.
        beta = 6.0
        games = [(1.0, 0)] * 6 + [(1.2, 1)] * 6
        for prior in (-3.0, 0.0, 3.0, 6.0):
            with self.subTest(prior=prior):
                a = calibrate.fit_offset(games, beta, prior, calibrate.PRIOR_SD)
                self.assertTrue(-beta * math.log(1.2) - 0.5 < a < 0.5, a)

    def test_count_stays_within_reach_and_above_the_floor(self):
        self.assertEqual(calibrate.choose(500, 20.0, 5.0, 40, 1), round(40 * calibrate.MIN_FACTOR))
        self.assertEqual(calibrate.choose(500, -20.0, 5.0, 40, 1), round(40 * calibrate.MAX_FACTOR))
        self.assertEqual(calibrate.choose(5, 20.0, 5.0, 12, 12), 12)

    def test_the_aimed_curve_meets_the_balancer_targets(self):
        early = [calibrate.target(l) for l in balance.EARLY]
        late = [calibrate.target(l) for l in balance.LATE]
        self.assertGreaterEqual(min(early), 0.9)
        self.assertTrue(0.3 <= sum(late) / len(late) <= 0.6)
        rows = curve(lambda l: 100 * calibrate.target(l))
        self.assertEqual(failures(rows), 0)

if __name__ == '__main__':
    unittest.main()
