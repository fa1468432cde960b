# Plays the shipped levels with the autoplay bots, writes the figures as CSV, draws the curve
# and checks the targets; exits 1 when a target fails.
#   python3 tools/levels/balance.py [--jobs N] [--levels 1-1000] [--casual-seeds 1-12]
#       [--strong-seeds 1-4] [--bin build/brickshot] [--csv F] [--png docs/difficulty.png]
# Every game runs in its own process and data folder, with --continues 0 (the targets are
# about play without help) and --offline. The strong bot stops at its first win on a level: the
# target asks for a win on at least one of its seeds, and its column counts the seeds it needed.
# The curve is checked on fixed windows of 20 levels (1-20, 21-40, ... 981-1000), each against
# the next: a trailing moving average compared with itself 20 levels on would count every
# stretch twenty times over and call its seed noise a wall. The casual bot plays 12 seeds a
# level because a window at a 50 % win rate then holds 240 games, about 3.2 points of noise,
# well inside the 10 points allowed between two windows (with 4 seeds it was 5.6).
import argparse, csv, json, os, resource, shutil, subprocess, sys, tempfile, time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
WINDOW = 20
EARLY = range(1, 21)          # the casual bot wins at least 90 % here
LATE = range(900, 1001)       # and between 30 % and 60 % here
MAX_STEP = 10.0               # points between two neighbouring 20-level windows
MIN_SHOTS_AFTER = 20          # no casual win in fewer than 3 shots after this level
MIN_SHOTS = 3


def span(text):
    out = []
    for part in text.split(','):
        a, _, b = part.partition('-')
        out.extend(range(int(a), int(b or a) + 1))
    return out


def play(binary, level, bot, seed, tmp, levels=None):
    """One game; `levels` is a level folder other than the shipped one."""
    data = tempfile.mkdtemp(prefix=f'{bot}-{level}-{seed}-', dir=tmp)
    cmd = [binary, '--headless', '--offline', '--autoplay', '--level', str(level), '--bot', bot,
           '--seed', str(seed), '--continues', '0', '--data-dir', data]
    if levels:
        cmd += ['--levels', levels]
    env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
    try:
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=600, env=env).stdout
        return json.loads(out.strip().splitlines()[-1])
    except (subprocess.TimeoutExpired, json.JSONDecodeError, IndexError) as e:
        return {'result': 'error', 'error': str(e), 'level': level}
    finally:
        shutil.rmtree(data, ignore_errors=True)


def shipped_balls(folder=os.path.join(ROOT, 'assets', 'levels')):
    with open(os.path.join(folder, 'ball_starting')) as f:
        return [int(x) for x in f.read().split('\n') if x.strip()]


def knobs():
    path = os.path.join(HERE, 'knobs.csv')
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {int(r['level']): r for r in csv.DictReader(f)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--jobs', type=int, default=2)
    ap.add_argument('--levels', default='1-1000')
    ap.add_argument('--casual-seeds', default='1-12')
    ap.add_argument('--strong-seeds', default='1-4')
    ap.add_argument('--bin', default=os.path.join(ROOT, 'build', 'brickshot'))
    ap.add_argument('--csv', default=os.path.join(ROOT, 'build', 'balance.csv'))
    ap.add_argument('--png', default=os.path.join(ROOT, 'docs', 'difficulty.png'))
    ap.add_argument('--no-targets', action='store_true', help='figures only (a sample of levels)')
    ap.add_argument('--reuse', help='an earlier CSV: its levels outside --levels join the figures '
                    'and the check as they were measured (after re-tuning a few levels)')
    a = ap.parse_args()
    started = time.monotonic()
    levels = span(a.levels)
    cseeds, sseeds = span(a.casual_seeds), span(a.strong_seeds)
    kn = knobs()
    start = shipped_balls()
    with tempfile.TemporaryDirectory(prefix='brickshot-balance-') as tmp, ThreadPoolExecutor(a.jobs) as pool:
        casual = {(l, s): pool.submit(play, a.bin, l, 'casual', s, tmp) for l in levels for s in cseeds}

        def strong_until_won(l):
            games = []
            for s in sseeds:
                games.append(play(a.bin, l, 'strong', s, tmp))
                if games[-1].get('result') == 'won':
                    break
            return games
        strong = {l: pool.submit(strong_until_won, l) for l in levels}
        rows = []
        for l in levels:
            cg = [casual[(l, s)].result() for s in cseeds]
            sg = strong[l].result()
            cw = [g for g in cg if g.get('result') == 'won']
            k = kn.get(l, {})
            rows.append({
                'level': l,
                'casual_win_rate': round(100 * len(cw) / len(cg), 1),
                'strong_won': int(any(g.get('result') == 'won' for g in sg)),
                'strong_seeds_played': len(sg),
                'casual_mean_stars': round(sum(g.get('stars', 0) for g in cg) / len(cg), 2),
                'casual_mean_continues': round(sum(g.get('continues', 0) for g in cg) / len(cg), 2),
                'casual_mean_shots': round(sum(g.get('shots', 0) for g in cg) / len(cg), 1),
                'casual_min_win_shots': min((g.get('shots', 0) for g in cw), default=''),
                'strong_shots': sg[-1].get('shots', 0),
                'errors': sum(g.get('result') == 'error' for g in cg + sg),
                'pattern': k.get('pattern', 'designed'), 'start_balls': start[l - 1],
                'number': k.get('number', ''), 'bands': k.get('bands', ''), 'rows': k.get('rows', ''),
                'fill': k.get('fill', ''), 'bombs': k.get('bombs', ''), 'specials': k.get('specials', ''),
                'low': k.get('low', ''), 'breather': k.get('breather', ''),
            })
            print('%4d casual %5.1f%% strong %s shots %s' % (l, rows[-1]['casual_win_rate'],
                  'won' if rows[-1]['strong_won'] else 'LOST', rows[-1]['casual_mean_shots']), flush=True)
    played, games = len(rows), sum(len(cseeds) + r['strong_seeds_played'] for r in rows)
    if a.reuse:
        with open(a.reuse) as f:
            kept = [earlier(r) for r in csv.DictReader(f) if int(r['level']) not in set(levels)]
        rows = sorted(rows + kept, key=lambda r: r['level'])
    os.makedirs(os.path.dirname(a.csv), exist_ok=True)
    with open(a.csv, 'w', newline='') as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0]))
        w.writeheader()
        w.writerows(rows)
    moving = []
    for i in range(len(rows)):
        win = rows[max(0, i - WINDOW + 1):i + 1]
        moving.append(sum(r['casual_win_rate'] for r in win) / len(win))
    means = windows(rows)
    draw(rows, moving, means, a.png)
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = used.ru_utime + used.ru_stime
    print('%d levels played, %d games: %.1f min of wall time with --jobs %d, %.1f min of CPU time '
          '(about %.0f min on two cores)' % (played, games,
                                              (time.monotonic() - started) / 60, a.jobs, cpu / 60, cpu / 120))
    for (lo, hi), m in means:
        print('window %4d-%4d casual %5.1f%%' % (lo, hi, m))
    if a.no_targets:
        return 0
    return check(rows, means)


def earlier(r):
    """A row of an earlier CSV with the numbers the check reads."""
    r = dict(r)
    r['level'] = int(r['level'])
    r['casual_win_rate'] = float(r['casual_win_rate'])
    r['strong_won'] = int(r['strong_won'])
    r['strong_seeds_played'] = int(r['strong_seeds_played'])
    r['casual_min_win_shots'] = int(r['casual_min_win_shots']) if r['casual_min_win_shots'] else ''
    return r


def windows(rows):
    """[((first, last), mean casual win rate)] of the fixed 20-level windows that hold levels."""
    by = {}
    for r in rows:
        by.setdefault((r['level'] - 1) // WINDOW, []).append(r['casual_win_rate'])
    return [((w * WINDOW + 1, w * WINDOW + WINDOW), sum(v) / len(v)) for w, v in sorted(by.items())]


def draw(rows, moving, means, png):
    import matplotlib
    matplotlib.use('Agg')
    import matplotlib.pyplot as plt
    xs = [r['level'] for r in rows]
    fig, ax = plt.subplots(figsize=(10, 4.5), dpi=100)
    ax.scatter(xs, [r['casual_win_rate'] for r in rows], s=4, alpha=0.35, label='casual bot, per level')
    ax.plot(xs, moving, color='C1', label=f'casual bot, {WINDOW}-level moving average')
    ax.step([lo for (lo, _), _ in means] + [means[-1][0][1]], [m for _, m in means] + [means[-1][1]],
            where='post', color='C2', lw=1, label=f'casual bot, mean of each {WINDOW}-level window')
    lost = [r['level'] for r in rows if not r['strong_won']]
    if lost:
        ax.scatter(lost, [0] * len(lost), marker='x', color='red', label='strong bot never won')
    ax.set_xlabel('level')
    ax.set_ylabel('win rate without continues (%)')
    ax.set_ylim(-5, 105)
    ax.legend(loc='lower left')
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(png, metadata={'Software': None})


def check(rows, means):
    by = {r['level']: r for r in rows}
    fails = []
    lost = [l for l, r in by.items() if not r['strong_won']]
    if lost:
        fails.append(f'the strong bot won none of its seeds on levels {lost}')
    early = [by[l]['casual_win_rate'] for l in EARLY if l in by]
    if early and sum(early) / len(early) < 90:
        fails.append('the casual bot wins %.1f %% of levels 1-20, under 90 %%' % (sum(early) / len(early)))
    late = [by[l]['casual_win_rate'] for l in LATE if l in by]
    if late and not 30 <= sum(late) / len(late) <= 60:
        fails.append('the casual bot wins %.1f %% of levels 900-1000, outside 30-60 %%' % (sum(late) / len(late)))
    for ((lo0, hi0), m0), ((lo1, hi1), m1) in zip(means, means[1:]):
        if lo1 == hi0 + 1 and abs(m1 - m0) > MAX_STEP:
            fails.append('the casual win rate moves %+.1f points from levels %d-%d to %d-%d'
                         % (m1 - m0, lo0, hi0, lo1, hi1))
    quick = [r['level'] for r in rows if r['level'] > MIN_SHOTS_AFTER and r['casual_min_win_shots'] != ''
             and r['casual_min_win_shots'] < MIN_SHOTS]
    if quick:
        fails.append(f'the casual bot wins in fewer than {MIN_SHOTS} shots on levels {quick}')
    for f in fails:
        print('TARGET FAILED:', f)
    print('targets:', 'all hold' if not fails else f'{len(fails)} failed')
    return 1 if fails else 0


if __name__ == '__main__':
    sys.exit(main())
