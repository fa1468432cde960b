# Levels 31 and up, built from the designer patterns in patterns.py.
#
# The knobs, for level n with t = (n - 31) / 969 running from 0 to 1:
#   balls   the designed balls: 30 + 30 t, so 30 on level 31 and 60 on level 1000; they set
#           the numbers, while the shipped start balls are tuned to the casual bot (tuning.csv)
#   number  a plain block's number against the balls: balls x (0.4 + 0.6 t), each block
#           within 15 % of it (a block and its mirror image take the same number); a breather
#           (every tenth level, and the level after a teaching one) takes 70 % of that, a
#           teaching level 60 %
#   bands   patterns stacked on the board: 2 up to t = 0.55, then 3 (a teaching level stacks
#   rows    its own pattern); each band is 3 to 5 rows deep (3 to 4 with three bands), bands one
#           empty row apart. With the four empty rows below, a level is at least 11 rows deep,
#           so its top rows enter after the start and no level falls in under three shots.
#   fill    the share of a pattern's blocks kept: 0.95 falling to 0.8 (holes at random, in
#           mirrored pairs)
#   bombs   whether patterns may place their bombs: always up to t = 0.6, then on 2 levels in 3
#   specials extra balls in the patterns: kept up to t = 0.7, then on every other level
#   low     empty rows between the lowest block and the bottom of the board: 4 (the turns the
#           casual player has before the lowest row reaches the line; at 3 late levels were lost
#           in four shots whatever the balls)
# Pattern i is taught by level 31 + 7 i, where it stands alone with small numbers; a pattern
# is used only from its teaching level on. Every band is mirrored half of the time.
import math
import random

from patterns import PATTERNS, mirror

FIRST = 31
LAST = 1000
TEACH_EVERY = 7
E9 = ['.'] * 9


def teaching_level(i):
    return FIRST + TEACH_EVERY * i


def teaches(n):
    for i, (name, _, what) in enumerate(PATTERNS):
        if teaching_level(i) == n:
            return i
    return None


def knobs(n):
    t = (n - FIRST) / (LAST - FIRST)
    teach = teaches(n)
    breather = n % 10 == 0 or (n > FIRST and teaches(n - 1) is not None)
    k = {
        't': t,
        'balls': 30 + round(30 * t),
        'scale': (0.4 + 0.6 * t) * (0.6 if teach is not None else 0.7 if breather else 1.0),
        'bands': 2 if t <= 0.55 else 3,
        'fill': 0.95 - 0.15 * t,
        'bombs': t <= 0.6 or n % 3 != 0,
        'specials': t <= 0.7 or n % 2 == 0,
        'low': 4,
        'teach': teach,
        'breather': breather,
    }
    return k


def number(tok, base, jitter):
    v = max(1, round(base * jitter))
    if tok == 'N':
        return str(v)
    if tok == 'W':
        return str(max(1, round(v * 1.5)))
    if tok == 'L':
        return str(max(1, v // 3))
    if tok == 'D':
        return 'd' + str(max(1, v // 2))
    if tok in ('bl', 'br', 'tr', 'tl'):
        return tok + str(v)
    if tok in ('h', 'v', 'x', 'q'):
        return tok + str(max(1, v // 4))
    return tok  # '.', lasers, '+', '@'


def level(n, seed):
    rng = random.Random(seed * 1000003 + n)
    k = knobs(n)
    unlocked = [i for i in range(len(PATTERNS)) if teaching_level(i) <= n]
    if k['teach'] is not None:
        chosen = [k['teach']] * k['bands']
    else:
        chosen = [rng.choice(unlocked) for _ in range(k['bands'])]
    base = k['balls'] * k['scale']
    rows = []
    for j, i in enumerate(chosen):
        name, make, _ = PATTERNS[i]
        band = make(rng.randint(3, 4 if k['bands'] == 3 else 5), rng, k)
        if rng.random() < 0.5:
            band = mirror(band)
        if j:
            rows.append(E9[:])
        rows.extend(r[:] for r in band)
    out = []
    for r in rows:
        # Holes come in mirrored pairs, so that a symmetric band stays symmetric and a thinned
        # one still reads as drawn, not as scattered.
        hole = [False] * 9
        jitter = [1.0] * 9
        for c in range(5):
            if k['teach'] is None:
                hole[c] = hole[8 - c] = rng.random() > k['fill']
            jitter[c] = jitter[8 - c] = rng.uniform(0.85, 1.15)
        line = []
        for c, tok in enumerate(r):
            if tok in ('N', 'W', 'L', 'D') and hole[c]:
                tok = '.'
            if tok in ('h', 'v', 'x', 'q') and not k['bombs']:
                tok = 'N'
            if tok == '+' and not k['specials']:
                tok = '.'
            line.append(number(tok, base, jitter[c]))
        out.append(line)
    out.extend(E9[:] for _ in range(k['low']))
    names = '+'.join(PATTERNS[i][0] for i in chosen)
    return out, k, names
