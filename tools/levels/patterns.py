# Designer patterns for the generated levels. Each pattern fills a band of the board, nine
# columns wide, with tokens in the designs.py notation, except that a block's number is a
# weight: 'N' is a plain block of the level's number, 'D' a doubled one, 'W' a heavy one (the
# level's number x 1.5), and triangles are 'bl'/'br'/'tr'/'tl' with the number added later.
# 'L' is a light block (a third of the number). Bombs are 'h' 'v' 'x' 'q' (their number is
# small), pieces 'LH' 'LV' 'LX' '+' '@' as in designs.py.
# A pattern draws the left half of a symmetric band or a whole band that may be mirrored.
W9 = 9


def blank(h):
    return [['.'] * W9 for _ in range(h)]


def mirror(rows):
    """Left to right, triangles turned to face the other way."""
    swap = {'bl': 'br', 'br': 'bl', 'tl': 'tr', 'tr': 'tl'}
    return [[swap.get(t, t) for t in reversed(r)] for r in rows]


def symmetric(rows):
    """Copies columns 0-3 onto 8-5, mirrored; column 4 stays."""
    out = [r[:] for r in rows]
    swap = {'bl': 'br', 'br': 'bl', 'tl': 'tr', 'tr': 'tl'}
    for r in out:
        for c in range(4):
            r[8 - c] = swap.get(r[c], r[c])
    return out


def wall(h, rng, k):
    """Full rows with a gap to aim through; heavier rows near the top."""
    rows = blank(h)
    for i in range(h):
        if i % 2 == 0:
            gap = rng.randrange(W9)
            rows[i] = ['W' if i == 0 else 'N'] * W9
            rows[i][gap] = '.'
    if k['specials'] and h > 2:
        rows[1][4] = '+'
    return rows


def funnel(h, rng, k):
    """Sloping sides of triangles that lead the volley to the middle."""
    rows = blank(h)
    for i in range(h):
        d = min(i, 3)
        for c in range(d):
            rows[i][c] = 'N'
        if d < 4:
            rows[i][d] = 'tr'
        rows[i][4] = 'N' if i == 0 else '.'
    rows[h - 1][4] = '+' if k['specials'] else '.'
    return symmetric(rows)


def pyramid(h, rng, k):
    """A stepped heap, its flanks capped by triangles."""
    rows = blank(h)
    for i in range(h):
        half = min(4, i)
        for c in range(4 - half, 5):
            rows[i][c] = 'N' if i < h - 1 else 'D'
        if half < 4:
            rows[i][4 - half - 1] = 'bl' if 4 - half - 1 >= 0 else rows[i][0]
    return symmetric(rows)


def checkerboard(h, rng, k):
    """Every other cell: many blocks, each open to a bounce."""
    off = rng.randrange(2)
    return [['N' if (r + c + off) % 2 == 0 else '.' for c in range(W9)] for r in range(h)]


def diagonal(h, rng, k):
    """Diagonal bands meeting in a chevron, to be broken by bank shots off the walls."""
    rows = blank(h)
    way = 1 if rng.random() < 0.5 else -1  # pointing up or down
    for i in range(h):
        for c in range(5):
            if (c - way * i) % 4 in (0, 1):
                rows[i][c] = 'N'
    if h > 2:
        rows[h // 2][4] = '+'
    return symmetric(rows)


def ring(h, rng, k):
    """A hollow box with a prize inside: a bomb and an extra ball."""
    h = max(h, 4)
    rows = blank(h)
    for i in range(h):
        for c in range(1, 8):
            if i in (0, h - 1) or c in (1, 7):
                rows[i][c] = 'D' if i == 0 else 'N'
    rows[h // 2][4] = 'x' if k['bombs'] else '+'
    rows[h - 1][4] = '.'  # the way in
    if h > 4:
        rows[h // 2 - 1][4] = '+'
    return rows


def bomb_pocket(h, rng, k):
    """Heavy blocks around a bomb that clears them once it is reached."""
    h = max(h, 3)
    rows = blank(h)
    for i in range(h):
        for c in range(W9):
            rows[i][c] = 'W' if i < h - 1 else ('N' if c % 2 else '.')
    for c in (2, 6):
        rows[h // 2][c] = rng.choice(['h', 'q', 'x'])
    rows[h - 1][4] = 'v'
    return rows


def laser_corridor(h, rng, k):
    """Columns of blocks with a laser in the corridor between them."""
    rows = blank(h)
    for i in range(h):
        for c in (0, 1, 3, 5, 7, 8):
            rows[i][c] = 'N'
    rows[h // 2][2] = 'LV'
    rows[h // 2][6] = 'LV'
    rows[0][4] = 'LH' if h > 1 else '.'
    rows[h - 1][4] = 'LX'
    return rows


def deflector_maze(h, rng, k):
    """Short walls with deflectors that spin the balls between them."""
    rows = blank(h)
    for i in range(h):
        if i % 2 == 0:
            s = (i // 2) % 2
            for c in range(s, W9, 3):
                rows[i][c] = 'N'
                if c + 1 < W9:
                    rows[i][c + 1] = 'N'
        else:
            rows[i][(i * 3) % W9] = '@'
    return rows


def extra_ball_pocket(h, rng, k):
    """Extra balls behind a thin shell of light blocks."""
    h = max(h, 3)
    rows = blank(h)
    for i in range(h):
        for c in range(W9):
            if i == 0 or c in (0, 4, 8):
                rows[i][c] = 'N'
    for c in (2, 6):
        rows[1][c] = '+'
    rows[h - 1] = ['L' if c not in (2, 6) else '.' for c in range(W9)]
    return rows


# In the order the generated levels introduce them; a level teaching one uses it alone.
PATTERNS = [
    ('wall', wall, 'aiming through the gap in a wall'),
    ('funnel', funnel, 'letting the sloped sides carry the volley inwards'),
    ('pyramid', pyramid, 'breaking a heap from its flanks'),
    ('checkerboard', checkerboard, 'bouncing through an open checkerboard'),
    ('diagonal', diagonal, 'bank shots along diagonal bands'),
    ('ring', ring, 'opening a ring to reach the prize inside'),
    ('bomb pocket', bomb_pocket, 'reaching the bomb that clears the heavy blocks'),
    ('laser corridor', laser_corridor, 'firing lasers through a corridor'),
    ('deflector maze', deflector_maze, 'playing the deflectors in a maze'),
    ('extra-ball pocket', extra_ball_pocket, 'cracking a shell for the extra balls'),
]
