# Writes assets/levels/ and checks every level (python3 tools/levels/gen.py [--seed N]
# [--out DIR]): levels 1-30 from designs.py, 31-1000 from the patterns (generated.py, whose
# knobs it writes to tools/levels/knobs.csv). The same seed writes the same files, byte for byte.
import argparse, csv, math, os, sys, re
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from designs import L, B
import generated
ap = argparse.ArgumentParser()
ap.add_argument('--seed', type=int, default=1, help='the generated levels\' seed (default 1)')
ap.add_argument('--out', default=os.path.join(HERE, '..', '..', 'assets', 'levels'))
ap.add_argument('--knobs', default=os.path.join(HERE, 'knobs.csv'), help='where the knobs of 31-1000 go')
ap.add_argument('--tuning', default=os.path.join(HERE, 'tuning.csv'),
                help='start balls tuned by calibrate.py; they replace the designed counts')
ap.add_argument('--quiet', action='store_true', help='no table of levels 1-30')
args = ap.parse_args()
OUT = args.out
KNOWN = {0,1,2,3,4,5,6,7,8,9,10,18,19,20,21,24}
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

def write(n, rows):
    for r in rows: assert len(r) == 9, (n, r)
    cells = [[cell(t) for t in r] for r in rows]
    kinds = [k for r in cells for k, _ in r]
    vals = [v for r in cells for _, v in r]
    assert all(k in KNOWN for k in kinds), n
    assert all(v >= 1 for k, v in zip(kinds, vals) if 1 <= k <= 10), n
    assert any(1 <= k <= 10 for k in kinds), n
    text = ',\n'.join(','.join(str(k) for k, _ in r) for r in cells) + '\n.\n' + \
           ',\n'.join(','.join(str(v) for _, v in r) for r in cells) + '\n'
    with open(os.path.join(OUT, f'mapdata{n}'), 'w', newline='\n') as f: f.write(text)
    return cells, kinds, vals

os.makedirs(OUT, exist_ok=True)
balls = dict(B)
knob_lines = ['level,pattern,balls,number,bands,rows,fill,bombs,specials,low,teaches,breather,blocks']
for n in range(generated.FIRST, generated.LAST + 1):
    rows, k, names = generated.level(n, args.seed)
    cells, kinds, vals = write(n, rows)
    balls[n] = k['balls']
    teach = generated.PATTERNS[k['teach']][0] if k['teach'] is not None else ''
    knob_lines.append('%d,%s,%d,%d,%d,%d,%.2f,%d,%d,%d,%s,%d,%d' % (
        n, names, k['balls'], round(k['balls'] * k['scale']), k['bands'], len(rows), k['fill'],
        k['bombs'], k['specials'], k['low'], teach, k['breather'], sum(1 for x in kinds if 1 <= x <= 10)))
with open(args.knobs, 'w', newline='\n') as f:
    f.write('\n'.join(knob_lines) + '\n')

seen = set()
rows_out = []
for n in range(1, 31):
    rows = [r.split() for r in L[n].strip('\n').split('\n')]
    cells, kinds, vals = write(n, rows)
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
tuned = {}
if os.path.exists(args.tuning):
    with open(args.tuning) as f:
        tuned = {int(r['level']): int(r['balls']) for r in csv.DictReader(f)}
for n, b in tuned.items():
    assert 1 <= n <= generated.LAST and b >= 1, (n, b)
    balls[n] = b
with open(os.path.join(OUT, 'ball_starting'), 'w', newline='\n') as f:
    f.write('\n'.join(str(balls[n]) for n in range(1, generated.LAST + 1)))
if args.quiet: sys.exit(0)
print('lvl cells balls +ball blocks total  max   hits h/ball maxnum lowrow introduces')
for r in rows_out:
    print('%3d %5d %5d %5d %6d %5d %5d %6d %5.1f %6d %6d  %s' % r)
print('kinds used:', sorted(seen), 'missing:', sorted({1,2,3,4,5,6,7,8,9,10,18,19,20,21,24} - seen))
