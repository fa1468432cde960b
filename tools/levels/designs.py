# Level layouts, top row (farthest) first. Tokens:
#  .  empty        N  square N        dN doubled square (shows 2N)
#  blN brN trN tlN triangles (bottom-left 3, bottom-right 4, top-right 5, top-left 6)
#  hN vN xN qN bombs (horizontal 7, vertical 8, cross 9, square 10)
#  LH LV LX lasers (18, 19, 20)   +  extra ball (21)   @  deflector (24)
E = ". . . . . . . . ."
L = {}
B = {}

# 1: two easy rows; the 1s sit low so one volley takes two of them.
B[1] = 6
L[1] = """
. . 2 2 2 2 2 . .
. . 1 1 . 1 1 . .
""" + (E + "\n") * 2

# 2: a cup; five 1s in a line for a three-block volley.
B[2] = 8
L[2] = """
. 3 . . . . . 3 .
. 2 2 . . . 2 2 .
. . 1 1 1 1 1 . .
""" + (E + "\n") * 2

# 3: triangles cap and underline a bar of 1s.
B[3] = 11
L[3] = """
. br2 3 3 3 3 3 bl2 .
. . 2 2 2 2 2 . .
. tr1 1 1 1 1 1 tl1 .
""" + (E + "\n") * 2

# 4: doubled squares on top of two loose rows of 1s.
B[4] = 10
L[4] = """
. d2 2 d3 2 d3 2 d2 .
1 1 . 1 1 1 . 1 1
. 1 1 . 1 . 1 1 .
""" + (E + "\n") * 2

# 5: extra balls hidden in the wings.
B[5] = 12
L[5] = """
br2 3 3 3 d2 3 3 3 bl2
2 + 1 1 1 1 1 + 2
. tr1 1 1 . 1 1 tl1 .
""" + (E + "\n") * 2

# 6: a horizontal bomb, open from below, clears the strong row.
B[6] = 10
L[6] = """
. . 4 4 4 4 4 . .
. 6 6 6 h2 6 6 6 .
. . 3 3 . 3 3 . .
2 . . 2 + 2 . . 2
""" + (E + "\n") * 3

# 7: two fuses, one per row, a roof of triangles.
B[7] = 9
L[7] = """
br4 6 6 6 6 6 6 6 bl4
. . . . . . . . .
h3 8 8 8 . 8 8 8 8
. . . . + . . . .
. 5 5 5 5 5 5 h2 .
. . tr2 . . . tl2 . .
""" + (E + "\n") * 3

# 8: vertical bombs at the foot of four pillars.
B[8] = 10
L[8] = """
. 6 . 6 . 6 . 6 .
. 6 . 6 . 6 . 6 .
. 6 . 6 + 6 . 6 .
. 6 . 6 . 6 . 6 .
. v2 . v2 . 4 . v2 .
1 . 1 . 1 . 1 . 1
""" + (E + "\n") * 3

# 9: the vertical bomb under the centre lights the horizontal bomb above it.
B[9] = 11
L[9] = """
. 4 4 4 4 4 4 4 .
8 8 8 8 h3 8 8 8 8
8 . . . 8 . . . 8
8 . + . 8 . + . 8
9 9 9 9 v3 9 9 9 9
. . . . . . . . .
. 2 2 . . . 2 2 .
""" + (E + "\n") * 3

# 10: a horizontal laser in each strong row, reached straight up the middle.
B[10] = 12
L[10] = """
10 10 10 10 LH 10 10 10 10
. . . . . . . . .
br6 12 12 12 LH 12 12 12 bl6
. . . . . . . . .
6 6 . + . + . 6 6
. . 4 . . . 4 . .
tr3 . . . . . . . tl3
""" + (E + "\n") * 3

# 11: two lasers in a band, a bomb in the crown, a V at the bottom.
B[11] = 17
L[11] = """
tr6 10 10 10 10 10 10 10 tl6
. . 14 14 h5 14 14 . .
. . . . . . . . .
8 8 8 LH . LH 8 8 8
. . . . + . . . .
. 6 6 . . . 6 6 .
. . tr4 6 6 6 tl4 . .
""" + (E + "\n") * 4

# 12: vertical lasers under the pillars.
B[12] = 15
L[12] = """
10 10 10 10 10 10 10 10 10
14 . 14 . 14 . 14 . 14
14 . 14 . 14 . 14 . 14
14 . 14 . 14 . 14 . 14
LV . LV . + . LV . LV
. . . . . . . . .
. 5 . 5 . 5 . 5 .
. . . . . . . . .
""" + (E + "\n") * 3

# 13: the diamond: vertical bomb at the top, horizontal bomb at the waist.
B[13] = 15
L[13] = """
. . . . 18 . . . .
. . . br10 12 bl10 . . .
. . br10 12 v4 12 bl10 . .
. br10 12 12 12 12 12 bl10 .
LH 12 12 12 h5 12 12 12 LH
. tr10 12 12 12 12 12 tl10 .
. . tr10 12 + 12 tl10 . .
. . . tr10 12 tl10 . . .
. . . . . . . . .
4 . . . . . . . 4
""" + (E + "\n") * 3

# 14: the plus: one cross bomb at the centre of a cross of blocks.
B[14] = 15
L[14] = """
12 12 12 12 12 12 12 12 12
. . . . . . . . .
. . . . 16 . . . .
. . . . 16 . . . .
16 16 16 16 x3 16 16 16 16
. . . . 10 . . . .
. + . . . . . + .
. . . . . . . . .
5 5 . . . . . 5 5
""" + (E + "\n") * 3

# 15: zigzag of bombs down a staircase.
B[15] = 16
L[15] = """
12 12 12 12 12 12 12 12 12
. . . . . . . . .
br10 16 16 16 16 x3 . . .
. . . . . . . . .
. . . 16 16 16 16 16 bl10
. . . v3 . . . . .
br10 16 16 16 16 h3 . . .
. . . . . . . . .
. . . . + 14 14 14 bl8
. . . . . . . . .
tr5 6 6 . . . 6 6 tl5
""" + (E + "\n") * 2

# 16: a cross laser at the centre of a ring.
B[16] = 17
L[16] = """
14 14 14 14 14 14 14 14 14
. . . . . . . . .
. . br14 18 18 18 bl14 . .
. br14 18 . . . 18 bl14 .
. 18 . . LX . . 18 .
. tr14 18 . . . 18 tl14 .
. . tr14 18 18 18 tl14 . .
. . . . . . . . .
+ . . . . . . . +
. 8 8 . . . 8 8 .
. . . . . . . . .
""" + (E + "\n") * 2

# 17: two walls with lasers behind a curtain of weak blocks.
B[17] = 22
L[17] = """
16 16 16 16 16 16 16 16 16
. . . . . . . . .
20 20 20 v4 . v4 20 20 20
. . . . . . . . .
LV 18 18 18 LH 18 18 18 LV
. . . . . . . . .
. . h4 20 20 20 h4 . .
. . . . + . . . .
6 . 6 . 6 . 6 . 6
. 6 . 6 . 6 . 6 .
""" + (E + "\n") * 3

# 18: square bombs in a honeycomb, each touching its neighbours.
B[18] = 21
L[18] = """
16 16 16 16 16 16 16 16 16
. . . . . . . . .
20 20 20 . . . 20 20 20
20 q4 20 . . . 20 q4 20
20 20 20 . + . 20 20 20
. . . 20 20 20 . . .
. . . 20 q4 20 . . .
. . . 20 20 20 . . .
. . . . . . . . .
tr6 8 . . . . . 8 tl6
. . . . . . . . .
""" + (E + "\n") * 2

# 19: every bomb so far, stacked so one blast sets off the next: h, q, v, x.
B[19] = 22
L[19] = """
br16 18 18 18 18 18 18 18 bl16
. . . . . . . . .
22 22 22 22 x5 22 22 22 22
. . . . 20 . . . .
. . 20 . v5 . 20 . .
. 20 20 q5 h5 q5 20 20 .
. . . . . . . . .
LV . 18 18 . 18 18 . LV
. . . . + . . . .
. 10 10 . . . 10 10 .
. . . . . . . . .
""" + (E + "\n") * 3

# 20: deflectors over a crowded middle.
B[20] = 22
L[20] = """
20 20 20 20 20 20 20 20 20
. . . . . . . . .
br18 24 24 24 24 24 24 24 bl18
. . . . . . . . .
. @ . . x4 . . @ .
. . . . . . . . .
24 24 24 24 . 24 24 24 24
. . . + . + . . .
. . 12 . . . 12 . .
. 12 . . @ . . 12 .
. . . . . . . . .
""" + (E + "\n") * 3

# 21: staircase ramps feeding two vertical lasers.
B[21] = 26
L[21] = """
22 22 22 22 22 22 22 22 22
. . . . . . . . .
br20 26 26 26 . . . . .
. br20 26 26 26 . . . .
. . LV . . . . . .
. . . . . 26 26 26 bl20
. . . . 26 26 26 bl20 .
. . . . . . LV . .
h5 24 24 . + . 24 24 h5
. . . . . . . . .
. 12 tl10 . . . tr10 12 .
""" + (E + "\n") * 3

# 22: a fortress: doubled walls, a cross bomb in the keep.
B[22] = 23
L[22] = """
d12 d12 d12 d12 d12 d12 d12 d12 d12
. . . . . . . . .
d10 . d10 . d10 . d10 . d10
d10 22 22 22 22 22 22 22 d10
d10 22 . . . . . 22 d10
d10 22 . LX x5 LX . 22 d10
d10 22 . . . . . 22 d10
d10 22 22 22 . 22 22 22 d10
. . . . + . . . .
. tr12 14 . . . 14 tl12 .
. . . . . . . . .
""" + (E + "\n") * 3

# 23: checkerboard with lasers on the diagonals.
B[23] = 23
L[23] = """
24 24 24 24 24 24 24 24 24
. . . . . . . . .
30 . 30 . LX . 30 . 30
. 30 . 30 . 30 . 30 .
30 . LH . 30 . LH . 30
. 30 . 30 . 30 . 30 .
30 . 30 . q6 . 30 . 30
. 30 . 30 . 30 . 30 .
. . . . + . . . .
14 . 14 . . . 14 . 14
. . . . . . . . .
""" + (E + "\n") * 3

# 24: twin towers with deflectors at their feet.
B[24] = 24
L[24] = """
26 26 26 26 26 26 26 26 26
. . . . . . . . .
. br24 bl24 . . . br24 bl24 .
. 30 30 . . . 30 30 .
. 30 x6 . . . x6 30 .
. 30 30 . LV . 30 30 .
. 30 30 . . . 30 30 .
. v6 30 . + . 30 v6 .
. @ . . . . . @ .
. . . 14 14 14 . . .
. . . . . . . . .
""" + (E + "\n") * 3

# 25: the arrow: triangles point at a chain of bombs.
B[25] = 25
L[25] = """
28 28 28 28 28 28 28 28 28
. . . . . . . . .
. . . . h6 . . . .
. . . br28 v6 bl28 . . .
. . br28 32 q6 32 bl28 . .
. br28 32 32 h6 32 32 bl28 .
br28 32 32 32 v6 32 32 32 bl28
. . . . LX . . . .
. . . + . + . . .
. 16 tl14 . @ . tr14 16 .
. . . . . . . . .
""" + (E + "\n") * 3

# 26: rings of doubled blocks and a laser grid.
B[26] = 25
L[26] = """
30 30 30 30 30 30 30 30 30
. . . . . . . . .
d16 d16 d16 d16 d16 d16 d16 d16 d16
LH . . . . . . . LH
34 34 34 34 q7 34 34 34 34
. . LV . . . LV . .
34 34 34 . . . 34 34 34
. . . . + . . . .
d8 d8 . . @ . . d8 d8
. . . . . . . . .
. 16 16 . . . 16 16 .
. . . . . . . . .
""" + (E + "\n") * 3

# 27: a spiral of triangles around a cross bomb.
B[27] = 26
L[27] = """
32 32 32 32 32 32 32 32 32
. . . . . . . . .
br30 36 36 36 36 36 36 36 bl30
36 . . . . . . . 36
36 . tr30 36 36 36 tl30 . 36
36 . 36 . x7 . 36 . 36
36 . 36 . LX . 36 . 36
tr30 . 36 . . . 36 . tl30
. . v7 . + . v7 . .
. @ . . . . . @ .
. . 18 18 . 18 18 . .
. . . . . . . . .
""" + (E + "\n") * 3

# 28: three bands, each with its own laser and bomb.
B[28] = 31
L[28] = """
34 34 34 34 34 34 34 34 34
. . . . . . . . .
36 36 36 h7 LX h7 36 36 36
. . . . . . . . .
. br34 38 38 q7 38 38 bl34 .
. . . . . . . . .
38 38 LV 38 38 38 LV 38 38
. . . . . . . . .
. 20 . + @ + . 20 .
. . 20 . . . 20 . .
tr16 . . . . . . . tl16
. . . . . . . . .
""" + (E + "\n") * 3

# 29: a maze of doubled walls with lasers in its corridors.
B[29] = 28
L[29] = """
36 36 36 36 36 36 36 36 36
. . . . . . . . .
d20 d20 d20 d20 . d20 d20 d20 d20
LH . . . . . . . LH
d20 . d20 d20 x8 d20 d20 . d20
d20 . . . LV . . . d20
d20 d20 d20 . . . d20 d20 d20
. . . . + . . . .
40 v8 40 . . . 40 v8 40
. . . @ . @ . . .
. . 22 . . . 22 . .
. . . . . . . . .
""" + (E + "\n") * 3

# 30: the finale: every kind on the board at once.
B[30] = 30
L[30] = """
br36 40 40 40 40 40 40 40 bl36
. . . . . . . . .
d22 d22 d22 h8 LX h8 d22 d22 d22
. . . . . . . . .
44 44 44 44 x8 44 44 44 44
. . LV . . . LV . .
tr40 44 q8 44 . 44 q8 44 tl40
. . . . . . . . .
LH 44 44 v8 + v8 44 44 LH
. . . . @ . . . .
. 22 22 . . . 22 22 .
. tr20 . . . . . tl20 .
""" + (E + "\n") * 3
