# Tunes every level's start balls so that the casual bot's win rate follows the designed curve
# (target() below), and writes them to tools/levels/tuning.csv, which gen.py reads. Layouts and
# block numbers stay as generated: only the start-ball count moves, a smooth knob.
#   python3 tools/levels/calibrate.py [--jobs N] [--levels 1-1000] [--slope B] [--bin build/brickshot]
# It plays the shipped layouts with its own seeds, never the ones balance.py measures with, so
# the measured curve is not fitted to its own noise:
#   1. the slope: a spread of levels at five ball counts each (seeds 201-204) fits one slope
#      beta of logit(win rate) against log(balls), shared by all levels;
#   2. every level at its shipped count (seeds 101-106), then at the count that first pass points
#      to (seeds 107-112); each level's offset a is fitted to all its games, pulled towards its
#      neighbours' (levels of one stretch are built alike), and the count whose modelled win
#      rate is nearest the target is chosen;
#   3. the strong bot, seeds 1-4 as balance.py plays them, must win each level: where it does
#      not, the count goes up by a fifth until it does.
import argparse, csv, math, os, shutil, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import balance

ROOT = balance.ROOT
LEVELS = os.path.join(ROOT, 'assets', 'levels')
TUNING = os.path.join(HERE, 'tuning.csv')
SLOPE_LEVELS = list(range(25, 1001, 33))
SLOPE_FACTORS = [0.6, 0.8, 1.0, 1.25, 1.6]
SLOPE_SEEDS = [201, 202, 203, 204]
FIRST_SEEDS = [101, 102, 103, 104, 105, 106]
SECOND_SEEDS = [107, 108, 109, 110, 111, 112]
STRONG_SEEDS = [1, 2, 3, 4]
STRONG_RAISE = 1.2
STRONG_TRIES = 4
NEIGHBOURS = 10          # levels on each side whose offsets make a level's prior
PRIOR_SD = 1.5           # logit units a level may stray from its neighbours
MIN_FACTOR, MAX_FACTOR = 0.4, 3.0  # how far the count may move from the shipped one
DESIGNED_FLOOR = 20      # the tutorial levels keep at least their designed counts

# The designed curve, casual bot without continues: 97 % on the tutorial levels, then a steady
# fall from 93 % on level 30 to 45 % on level 1000, and the breathers (every tenth level, the
# teaching levels and the level after each) 8 points easier.
def target(n):
    import generated
    if n <= 20:
        return 0.97
    base = 0.93 if n <= 30 else 0.93 - 0.48 * (n - 30) / 970
    easy = n % 10 == 0 or generated.teaches(n) is not None or (n > 31 and generated.teaches(n - 1) is not None)
    return min(0.97, base + (0.08 if easy else 0))


def logit(p):
    return math.log(p / (1 - p))


def sigmoid(x):
    return 1 / (1 + math.exp(-max(-30.0, min(30.0, x))))


def variant(tmp, name, balls):
    """A level folder of the shipped layouts with these start balls."""
    d = os.path.join(tmp, name)
    os.makedirs(d)
    for f in os.listdir(LEVELS):
        if f.startswith('mapdata'):
            os.symlink(os.path.join(LEVELS, f), os.path.join(d, f))
    with open(os.path.join(d, 'ball_starting'), 'w', newline='\n') as f:
        f.write('\n'.join(str(b) for b in balls))
    return d


def fit_offset(games, beta, prior_mean, prior_sd):
    """MAP of a in logit p = a + beta ln(balls / shipped balls), games = [(ratio, won)]. The
    log-posterior is concave, so its slope in a falls: bisect for the zero (Newton from far
    out overshoots on saturated levels and once left levels with a third of their balls)."""
    def slope(a):
        return -(a - prior_mean) / prior_sd ** 2 + sum(won - sigmoid(a + beta * math.log(b)) for b, won in games)
    lo, hi = prior_mean - 40.0, prior_mean + 40.0
    for _ in range(80):
        mid = (lo + hi) / 2
        if slope(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def fit_slope(games_by_level):
    best = None
    for i in range(1, 121):
        beta = i * 0.1
        ll = 0
        for games in games_by_level.values():
            a = fit_offset(games, beta, 0, 10)
            for b, won in games:
                p = min(1 - 1e-9, max(1e-9, sigmoid(a + beta * math.log(b))))
                ll += math.log(p if won else 1 - p)
        if best is None or ll > best[0]:
            best = (ll, beta)
    return best[1]


def choose(n, a, beta, shipped, floor):
    """The whole ball count whose modelled win rate is nearest the target, within reach of
    what was measured."""
    t = target(n)
    ideal = shipped * math.exp((logit(t) - a) / beta)
    ideal = min(max(ideal, shipped * MIN_FACTOR), shipped * MAX_FACTOR)
    cands = {max(1, math.floor(ideal)), max(1, math.ceil(ideal))}
    best = min(cands, key=lambda b: abs(sigmoid(a + beta * math.log(b / shipped)) - t))
    return max(best, floor)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--jobs', type=int, default=2)
    ap.add_argument('--levels', default='1-1000')
    ap.add_argument('--bin', default=os.path.join(ROOT, 'build', 'brickshot'))
    ap.add_argument('--out', default=TUNING)
    ap.add_argument('--slope', type=float, help='reuse the slope of an earlier run (its log says it)')
    a = ap.parse_args()
    levels = balance.span(a.levels)
    b0 = balance.shipped_balls()
    designed = {}
    import designs
    designed = dict(designs.B)
    tmp = tempfile.mkdtemp(prefix='brickshot-calibrate-', dir='/dev/shm' if os.path.isdir('/dev/shm') else None)
    log = open(os.path.join(ROOT, 'build', 'calibrate.log'), 'w')

    def note(*x):
        print(*x, flush=True)
        print(*x, file=log, flush=True)

    try:
        with ThreadPoolExecutor(a.jobs) as pool:
            def run(dirname, level, bot, seed):
                return pool.submit(balance.play, a.bin, level, bot, seed, tmp, dirname)

            # 1. the slope
            dirs = {f: variant(tmp, 'slope%d' % i, [max(1, round(b * f)) for b in b0])
                    for i, f in enumerate(SLOPE_FACTORS)}
            sl = [] if a.slope else [l for l in SLOPE_LEVELS if l in levels] or SLOPE_LEVELS
            futs = {(l, f, s): run(dirs[f], l, 'casual', s) for l in sl for f in SLOPE_FACTORS for s in SLOPE_SEEDS}
            by = {}
            for (l, f, s), fu in futs.items():
                g = fu.result()
                by.setdefault(l, []).append((max(1, round(b0[l - 1] * f)) / b0[l - 1], int(g.get('result') == 'won')))
            beta = a.slope or fit_slope(by)
            note('slope beta = %.2f over %d levels' % (beta, len(by)))

            # 2. offsets, first at the shipped counts, then at the counts they point to
            games = {l: [] for l in levels}
            shots = {l: [] for l in levels}

            def play_all(balls, seeds, name):
                d = variant(tmp, name, balls)
                futs = {(l, s): run(d, l, 'casual', s) for l in levels for s in seeds}
                for (l, s), fu in futs.items():
                    g = fu.result()
                    won = int(g.get('result') == 'won')
                    games[l].append((balls[l - 1] / b0[l - 1], won))
                    if won:
                        shots[l].append((balls[l - 1], g.get('shots', 0)))

            def offsets():
                rough = {l: fit_offset(games[l], beta, 0, 3) for l in levels}
                out = {}
                for l in levels:
                    near = sorted(rough[m] for m in levels if m != l and abs(m - l) <= NEIGHBOURS)
                    mean = near[len(near) // 2] if near else 0
                    out[l] = fit_offset(games[l], beta, mean, PRIOR_SD)
                return out

            play_all(b0, FIRST_SEEDS, 'first')
            off = offsets()
            b1 = list(b0)
            for l in levels:
                b1[l - 1] = choose(l, off[l], beta, b0[l - 1], designed[l] if l <= DESIGNED_FLOOR else 1)
            note('first pass done')
            play_all(b1, SECOND_SEEDS, 'second')
            off = offsets()
            final = list(b0)
            for l in levels:
                final[l - 1] = choose(l, off[l], beta, b0[l - 1], designed[l] if l <= DESIGNED_FLOOR else 1)
            note('second pass done')

            # 3. the strong bot must win every level on one of its seeds
            pending = list(levels)
            for attempt in range(STRONG_TRIES):
                d = variant(tmp, 'strong%d' % attempt, final)

                def until_won(l, d=d):
                    for s in STRONG_SEEDS:
                        if balance.play(a.bin, l, 'strong', s, tmp, d).get('result') == 'won':
                            return True
                    return False
                futs = {l: pool.submit(until_won, l) for l in pending}
                lost = [l for l in pending if not futs[l].result()]
                note('strong bot, try %d: lost %s' % (attempt + 1, lost))
                for l in lost:
                    final[l - 1] = max(final[l - 1] + 1, round(final[l - 1] * STRONG_RAISE))
                pending = lost
                if not lost:
                    break
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    rows = []
    for l in range(1, len(b0) + 1):
        if l not in games:
            continue
        won = sum(w for _, w in games[l])
        quick = min((s for b, s in shots[l] if b <= final[l - 1]), default='')
        rows.append({'level': l, 'balls': final[l - 1], 'shipped_before': b0[l - 1],
                     'target': round(100 * target(l)), 'offset': round(off[l], 3),
                     'casual_games': len(games[l]), 'casual_wins': won, 'fewest_win_shots': quick,
                     'strong_unwon': int(l in pending)})
    old = {}
    if os.path.exists(a.out):
        with open(a.out) as f:
            old = {int(r['level']): r for r in csv.DictReader(f)}
    for r in rows:
        old[r['level']] = r
    with open(a.out, 'w', newline='\n') as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0]), lineterminator='\n')
        w.writeheader()
        for l in sorted(old):
            w.writerow({k: old[l].get(k, '') for k in rows[0]})
    note('slope %.2f; wrote %s; strong bot still unwon: %s' % (beta, a.out, pending))
    return 1 if pending else 0


if __name__ == '__main__':
    sys.exit(main())
