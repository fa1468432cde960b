# Writes assets/levels/ from designs.py and checks every level (python3 tools/levels/gen.py).
import math, os, sys, re
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from designs import L, B
OUT = os.path.join(HERE, '..', '..', 'assets', 'levels')
TRI = {'bl': 3, 'br': 4, 'tr': 5, 'tl': 6}
BOMB = {'h': 7, 'v': 8, 'x': 9, 'q': 10}
SPECIAL = {'LH': 18, 'LV': 19, 'LX': 20, '+': 21, '@': 24}
FIXED = {1: 30, 2: 60, 3: 270, 4: 550, 5: 780}
NAMES = {1:'square',2:'doubled square',3:'triangle BL',4:'triangle BR',5:'triangle TR',6:'triangle TL',
         7:'horizontal bomb',8:'vertical bomb',9:'cross bomb',10:'square bomb',18:'horizontal laser',
         19:'vertical laser',20:'cross laser',21:'extra ball',24:'deflector'}

def cell(t):
    if t == '.': return (0, 0)
    if t in SPECIAL: return (SPECIAL[t], 0)
    if t.isdigit(): return (1, int(t))
    if t[0] == 'd': return (2, int(t[1:]))
    if t[:2] in TRI: return (TRI[t[:2]], int(t[2:]))
    if t[0] in BOMB: return (BOMB[t[0]], int(t[1:]))
    raise ValueError(t)

seen = set()
rows_out = []
for n in range(1, 31):
    rows = [r.split() for r in L[n].strip('\n').split('\n')]
    for r in rows: assert len(r) == 9, (n, r)
    cells = [[cell(t) for t in r] for r in rows]
    kinds = [k for r in cells for k, _ in r]
    vals = [v for r in cells for _, v in r]
    assert all(k in {0,1,2,3,4,5,6,7,8,9,10,18,19,20,21,24} for k in kinds)
    assert all(v >= 1 for k, v in zip(kinds, vals) if 1 <= k <= 10)
    text = ',\n'.join(','.join(str(k) for k, _ in r) for r in cells) + '\n.\n' + \
           ',\n'.join(','.join(str(v) for _, v in r) for r in cells) + '\n'
    with open(os.path.join(OUT, f'mapdata{n}'), 'w') as f: f.write(text)
    used = set(k for k in kinds if k)
    new = sorted(used - seen); seen |= used
    total = sum(1 for k in kinds if k)
    if n in FIXED: mx = FIXED[n]
    else:
        K = math.ceil(total * 0.5 + 2); mx = 5 * K * (K + 1)
    hits = sum(v * (2 if k == 2 else 1) for k, v in zip(kinds, vals) if 1 <= k <= 10)
    extras = kinds.count(21)
    nrows = len(rows)
    # lowest non-empty row counted from the floor (row 0 = last line)
    low = min(nrows - 1 - i for i, r in enumerate(cells) if any(k for k, _ in r))
    blocks = sum(1 for k in kinds if 1 <= k <= 10)
    maxv = max(v * (2 if k == 2 else 1) for k, v in zip(kinds, vals) if 1 <= k <= 10)
    rows_out.append((n, len(kinds), B[n], extras, blocks, total, mx, hits, round(hits/(B[n]+extras),1), maxv, low, ', '.join(NAMES[k] for k in new)))
with open(os.path.join(OUT, 'ball_starting'), 'w') as f:
    f.write('\n'.join(str(B[n]) for n in range(1, 31)))
print('lvl cells balls +ball blocks total  max   hits h/ball maxnum lowrow introduces')
for r in rows_out:
    print('%3d %5d %5d %5d %6d %5d %5d %6d %5.1f %6d %6d  %s' % r)
print('kinds used:', sorted(seen), 'missing:', sorted({1,2,3,4,5,6,7,8,9,10,18,19,20,21,24} - seen))
