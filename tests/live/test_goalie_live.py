"""The goalkeeper on the real server. The first test runs the goalie's planner every cycle through
the scenario driver's planner mode; the others run both whole programs at once, each alone in its
team as number 1: the main program's goalie in one goal and the variant's in the other, so that
every try of one is made while the other recovers from its own. Robots and ball are placed with
the harness's trainer commands. Each test asserts what must always hold, with room for physics,
and prints its figures. Times are game seconds (play starts at 0)."""
import math
import os
import re

import pytest

from livekit import LiveGame, agent_binary, median, scenario_driver_binary, variant_binary
from tail import at_least, at_most, bound_for, tries_needed, usual

TEAM, RIVAL = 'Torvane', 'Rival'
GOAL_LINE_X = -10.5       # field metres
HOME = (-10.0, 0.0, 0.0)  # where the goalie is put: x, y (m), heading (deg)
LINE_BAND_M = 1.0         # "on its line": this near the goal line...
POST_Y = 1.1              # ...and between the posts (posts at 1 m, with room for the torso)
SETTLE_S = 3.0            # standing after the trainer's move, so that the robot localises
GET_UP_S = 10.0
BACK_ON_LINE_S = 15.0     # after getting up


def place(game, agents, robots, ball):
    """Puts each robot at its pose (its own team's frame) and the ball, at rest, at ball (x, y) in
    the first robot's team frame. Returns sign: +1 when the first team plays left, -1 when right
    (a field x or y times sign is in the first team's frame)."""
    for a, (_, _, _, (x, y, heading)) in zip(agents, robots):
        f = 1.0 if a.side == 'left' else -1.0
        game.monitor.move_agent(a.side, a.unum, f * x, f * y, game.pose(a).z, heading if f > 0 else heading + 180.0)
    sign = 1.0 if agents[0].side == 'left' else -1.0
    game.monitor.ball((sign * ball[0], sign * ball[1], 0.042), (0.0, 0.0, 0.0))
    return sign


def start(robots, ball):
    """robots: (team, unum, words, (x, y, heading)), each pose in its own team's frame (own goal
    at -x); ball (x, y) in the first robot's team frame. The server picks the sides, so the poses
    are turned into the field frame once the sides are known. Play is on, robots and ball placed
    (ball at rest). Returns (game, agents, sign), sign as place() gives it."""
    driver = scenario_driver_binary()
    game = LiveGame().start()
    agents = [game.add_agent(team, unum, extra_args=words.split(), binary=driver)
              for team, unum, words, _ in robots]
    game.wait_present()
    game.wait_sim(1.0)
    game.play_mode('PlayOn')
    return game, agents, place(game, agents, robots, ball)


class Own:
    """A monitor state seen in the goalie team's frame: ball and goalie pose with x and y times
    sign; conceded is the rival team's score."""

    def __init__(self, st, game, goalie, sign):
        p = game.pose(goalie, st)
        self.st, self.t = st, st.game_time
        self.ball = (sign * st.ball[0], sign * st.ball[1])
        self.x, self.y, self.upright = sign * p.x, sign * p.y, p.upright
        self.conceded = st.score_right if goalie.side == 'left' else st.score_left


def watch(game, seconds, until=None, chunk=5.0):
    """Monitor states of the next `seconds` of simulation time, or up to the first state for
    which until(state) holds."""
    states, left, done = [], seconds, []

    def check(st):
        if until(st):
            done.append(st)
            return True
        return False

    while left > 1e-6 and not done:
        span = min(chunk, left)
        first = game.monitor.state.seq
        game.wait_sim(span, until=check if until is not None else None)
        states += [st for st in game.monitor.history() if st.seq > first and (not done or st.seq <= done[0].seq)]
        left -= span
    return states


def load():
    return os.getloadavg()[0]


def falls(rows):
    """Game times at which the goalie went from upright to down."""
    return [r2.t for r1, r2 in zip(rows, rows[1:]) if r1.upright and not r2.upright]


# The line test's tries on one server: robots and ball are put back at their start each time.
LINE_TRY_S = 35.0         # the ball came down into the goalie's half 10-32 s after the start
MIN_NEAR = 50             # monitor states with the ball near and off the middle: a try that has them
                          # judges the side; a ball that comes down the middle leaves nothing to judge
SIDE_SHARE = 0.5          # on the ball's side in this share of them (measured 55-100 %)
# Of the tries that judge the side, those in which the goalie kept its line while the ball was far
# and stood on the ball's side in SIDE_SHARE of the near states. The fault: a goalie that steps to
# the side away from the ball (rate 0). Held in 32 of 32 judged tries over 14 runs (lower limit
# 0.91): at least 1 of 3 judged tries, a sound agent fails 0.00071, the fault passes never. A
# goalie that stays in the middle stands on either side by chance, and 3 tries cannot tell it.
LINE_HOLDS = dict(sound=(32, 32), fault=0.0)
LINE_JUDGED = tries_needed('at_least', **LINE_HOLDS)
usual(bound_for, 'at_least', LINE_JUDGED, **LINE_HOLDS)
# The test tries until LINE_JUDGED tries have judged the side. A try judges it in 32 of 49 over the
# same 14 runs (p 0.65, lower limit 0.53): 3 judged within 17 tries, a sound agent falls short
# 0.00057 (0.000008 at p); it takes 4.6 tries on average, about 30 s each. A goalie that is down
# whenever the ball is near judges nothing (rate 0) and fails at the cap, saying so.
LINE_TRIES_MAX = 17
LINE_JUDGED_MIN = at_least(LINE_JUDGED, of=LINE_TRIES_MAX, sound=(32, 49), fault=0.0)


def line_try(game, g, a, robots, ball0, n):
    """One try from the start poses, its figures printed; returns (judged, holds): whether the
    ball came near off the middle long enough to judge the side, and whether the try holds."""
    game.play_mode('PlayOn')
    sign = place(game, [g, a], robots, ball0)
    # The monitor shows the ball where it lay for a few states after the trainer moved it.
    watch(game, 0.5)
    t0 = game.monitor.state.game_time
    conceded0 = Own(game.monitor.state, game, g, sign).conceded
    states = watch(game, LINE_TRY_S, until=lambda st: sign * st.ball[0] < -8.0 or Own(st, game, g, sign).conceded > conceded0)
    rows = [Own(st, game, g, sign) for st in states if st.game_time >= t0]
    far = [r for r in rows if r.ball[0] > 0.0]
    worst = max((abs(r.x - GOAL_LINE_X) for r in far), default=float('nan'))
    # Where the ball's line toward the goal centre crosses the goalie's x.
    near = [(r, r.ball[1] * (r.x - GOAL_LINE_X) / (r.ball[0] - GOAL_LINE_X)) for r in rows]
    near = [(r, w) for r, w in near if r.ball[0] < 0.0 and abs(w) >= 0.15 and r.upright]
    same_side = sum(1 for r, w in near if r.y * w > 0.0)
    # The first states may still show the ball where it lay before the trainer put it down.
    placed = next((i for i, r in enumerate(rows) if math.hypot(r.ball[0] - ball0[0], r.ball[1] - ball0[1]) < 0.05), None)
    kick_t = next((r.t - t0 for r in rows[placed or 0:]
                   if placed is not None and math.hypot(r.ball[0] - ball0[0], r.ball[1] - ball0[1]) > 0.3), None)
    ys = [r.y for r in rows] or [float('nan')]
    judged = len(near) >= MIN_NEAR
    holds = bool(far) and worst <= LINE_BAND_M and kick_t is not None and same_side >= SIDE_SHARE * len(near)
    print('  try %d (load %.1f): ball in the far half %.1f s, goalie at most %.2f m from its line then; ball first '
          'moved at %s s, ends at (%.2f, %.2f) after %.1f s; goalie y from %.2f to %.2f, on the ball\'s side in %d of '
          '%d states with the ball near; goalie falls %d: %s'
          % (n, load(), far[-1].t - far[0].t if far else 0.0, worst,
             '%.1f' % kick_t if kick_t is not None else 'never', rows[-1].ball[0] if rows else 0.0,
             rows[-1].ball[1] if rows else 0.0, rows[-1].t - t0 if rows else 0.0, min(ys), max(ys), same_side,
             len(near), len(falls(rows)), 'not judged' if not judged else 'holds' if holds else 'FAILS'))
    return judged, holds


def test_goalie_keeps_its_line_and_follows_the_ball_sideways_against_an_attacker():
    # The rival attacker starts in its own half with the ball on a flank, so the ball stays in the
    # goalie's far half for a while and then comes down toward the goal off the centre line.
    ball0 = (3.0, 2.0)
    robots = [(TEAM, 1, 'plan goalie', HOME), (RIVAL, 9, 'plan attacker', (-4.5, -2.0, 0.0))]
    game, (g, a), sign = start(robots, ball=ball0)
    tries = []
    try:
        assert g.side != a.side
        print('\ngoalie vs attacker (goalie plays %s), tries until %d judge the side, at most %d:'
              % (g.side, LINE_JUDGED, LINE_TRIES_MAX))
        while len(tries) < LINE_TRIES_MAX and sum(1 for j, _ in tries if j) < LINE_JUDGED:
            tries.append(line_try(game, g, a, robots, ball0, len(tries)))
    finally:
        game.stop()
    judged = sum(1 for j, _ in tries if j)
    held = sum(1 for j, h in tries if j and h)
    print('  the side judged in %d of %d tries (%s)' % (judged, len(tries), LINE_JUDGED_MIN.describe()))
    assert judged >= LINE_JUDGED_MIN, ('the side judged in only %d of %d tries, %d needed'
                                       % (judged, len(tries), LINE_JUDGED_MIN))
    min_held = bound_for('at_least', judged, **LINE_HOLDS)
    print('  held in %d of them (%s)' % (held, min_held.describe()))
    assert held >= min_held, 'the goalie kept its line and the ball\'s side in %d of %d tries' % (held, judged)


# ---------------------------------------------------------------------------------------------
# Both programs in goal at once

MAIN_TEAM, VARIANT_TEAM = 'Torvane', 'Varvane'
KEPT_LINE_X = -10.1       # the x both goalies keep, field metres in their own frame
BACK_BAND_M = 0.5         # "back on its line": this near KEPT_LINE_X, between the posts
RECOVER_S = 10.0          # from the dive's first down state to up and back on its line
BALL_Z = 0.042
# Placed balls, own frame: spots 2-6 m in front of the goal line, ball at rest.
PLACED = [(-8.5, 0.0), (-7.5, 0.8), (-6.5, -1.2), (-5.5, 0.3), (-4.5, -0.4),
          (-8.0, -1.8), (-7.0, 2.2), (-6.0, -2.5), (-5.0, 1.5), (-8.8, 1.0)]
PLACED_WATCH_S = 1.6      # per placement; a dive the placement drew came 0.04-0.2 s after it before
                          # the mend, and would come at 1.1 s at the earliest now
# Shots, own frame: (x, y) at rest, then kicked toward (goal line, target y) at speed m/s. Each
# scores with no goalie, crossing the line 1.7-2.1 s after the kick.
SHOTS = [(-7.0, 0.0, 0.6, 6.0), (-7.0, 0.0, -0.6, 6.0), (-7.2, 1.0, -0.5, 6.5), (-7.2, -1.0, 0.5, 6.5),
         (-6.5, 0.5, 0.7, 7.0), (-6.5, -0.5, -0.7, 7.0), (-5.5, 0.0, 0.8, 8.5), (-5.5, 0.0, -0.8, 8.5),
         (-7.5, 2.0, 0.6, 6.0), (-7.5, -2.0, -0.6, 6.0)]
REST_S = 1.0              # the ball lies at the shot's spot before the kick
FLIGHT_S = 3.0            # then a goal, or the ball is taken away (a save)
SLOT_S = 4.5              # from the kick to the other goal's turn
TURN_S = 2 * (REST_S + SLOT_S)  # a shot at each goalie
HALF_S = 300.0            # the server's half of game time
LEAN_S = 0.4              # a dive tips the torso over this long before the first down state
SHIFT_S = 0.5             # the side of a dive: the torso's y this long after the first down state
DIVE_SHIFT_M = 0.14       # a dive moves the torso this far across, or more (measured 0.16-0.49 m); a
                          # fall while the goalie steps sideways can too (0.15-0.37 m), so a dive is
                          # also told by its hip posture
GOAL_CATCH_X = -10.3      # a ball past this inside the posts is a goal: it is taken away before the
                          # server counts it, whose goal stop would beam both goalies home
DIVE_HIP_DEG = -30.0      # a dive drives the hip yaw-pitch joints to their stop (measured -76 to -97
                          # deg); steps and falls keep them above -20 deg
DIVE_HIP_S = (-1.2, 0.5)  # ...within this span around the first down state, seconds
# Counted bounds, per program, from the binomial tail (tail.py) of the rates pooled over 10 runs of
# this file (each run's counts in the closing note of the goalie work).
# - Placements with the goalie up, of 10. Fault: a goalie still down at every placement (rate 0).
#   main 94 of 100 (lower limit 0.885): at least 5, a sound agent fails 0.00032; variant 96 of
#   100 (0.911): at least 6, fails 0.00097; the fault passes never.
MIN_READY = {'main': at_least(5, of=len(PLACED), sound=(94, 100), fault=0.0),
             'variant': at_least(6, of=len(PLACED), sound=(96, 100), fault=0.0)}
# - Dives at placed balls, of 10: none, as no dive at a ball at rest is sound. Fault: a goalie
#   diving at every placed ball within reach (rate 1), passes never. main 0 of 94 (upper limit
#   0.031), a sound agent fails 0.27; variant 0 of 96 (0.031), fails 0.27. Weak on the sound
#   side: a rate of 0 by construction cannot reach 1 in 1,000 with the binomial tail for 0
#   events.
MAX_PLACED_DIVES = {'main': at_most(0, of=len(PLACED), sound=(0, 94), fault=1.0, weak='sound'),
                    'variant': at_most(0, of=len(PLACED), sound=(0, 96), fault=1.0, weak='sound')}
# - The shots: each goalie is shot at until it has dived DIVES_JUDGED times, at most SHOTS_UP_MAX
#   shots with it up (and SHOTS_DOWN_SLACK more with it down at the kick); the dives and the checks
#   on them are counted then, on exactly DIVES_JUDGED dives. The goalies take turns throughout.
#   The variant needs a sixth dive for its recovery check (below).
DIVES_JUDGED = {'main': 5, 'variant': 6}
SHOTS_DOWN_SLACK = 6      # shots with the goalie still down at the kick: 1 of 100 (main), 2 of 100
# - Dives of the shots with the goalie up. Fault: a goalie that never dives (rate 0), passes never.
#   main 58 of 99 (lower limit 0.498): 5 of 24, a sound agent falls short 0.00082; it takes 8.5
#   shots on average. variant 90 of 245 over 18 runs of today's code (0.316): 6 of 48, falls short
#   0.00057 (6 of 44 would fall short 0.0017); 16 shots on average. A game's two halves hold about
#   50 turns; the first half alone about 24.
SHOTS_UP_MAX = {'main': 24, 'variant': 48}
MIN_DIVES = {'main': at_least(DIVES_JUDGED['main'], of=SHOTS_UP_MAX['main'], sound=(58, 99), fault=0.0),
             'variant': at_least(DIVES_JUDGED['variant'], of=SHOTS_UP_MAX['variant'], sound=(90, 245),
                                 fault=0.0)}
# - Dives away from the shot's side, of the DIVES_JUDGED dives. Fault: a goalie that dives to the
#   mirrored side every time (rate 1), as one that reads the shot's y with the wrong sign would;
#   it passes never. main 4 of 58 (upper limit 0.151): at most 4 of 5, a sound agent fails
#   0.000078; variant 2 of 90 over 18 runs of today's code (0.068): at most 5 of 6, fails 1e-07. A
#   goalie choosing its side at random (rate 0.5) passes 0.97 and 0.98: so few dives cannot tell
#   it from a sound one. The 6 away dives of both programs came at shots #1 (3), #2 (2) and #5 (1).
MAX_AWAY = {'main': at_most(4, of=DIVES_JUDGED['main'], sound=(4, 58), fault=1.0),
            'variant': at_most(5, of=DIVES_JUDGED['variant'], sound=(2, 90), fault=1.0)}
# - Dives after which the goalie was not up and back on its line within RECOVER_S, of the
#   DIVES_JUDGED dives. Fault: a goalie that never gets up after a dive (rate 1), passes never.
#   Pooled over 18 runs of today's code (90 dives each; the earlier 2 of 58 and 3 of 33 came from
#   older code): main 9 of 90 (upper limit 0.168): at most 4 of 5, a sound agent fails 0.00013;
#   variant 16 of 90 (0.257): at most 5 of 6, fails 0.00029 (at most 4 of 5 would fail 0.0011).
#   A slow one is a get-up of about 7 s (side, then back) that leaves under 3 s to walk back.
MAX_SLOW_RECOVERIES = {'main': at_most(4, of=DIVES_JUDGED['main'], sound=(9, 90), fault=1.0),
                       'variant': at_most(5, of=DIVES_JUDGED['variant'], sound=(16, 90), fault=1.0)}
AT_BODY_M = 0.1           # a shot crossing this near the goalie's y has no side


class Keeper:
    """One program's goalie: its agent, its sign (a field x or y times sign is in its own frame)."""

    HIP = re.compile(r'\(HJ \(n [lr]lj1\) \(ax (-?[\d.]+)\)\)')
    GAME_T = re.compile(r'\(GS .*?\(t (-?[\d.]+)\)')

    def __init__(self, name, agent):
        self.name, self.agent = name, agent
        self.sign = 1.0 if agent.side == 'left' else -1.0
        self.hips, self._read = [], 0   # (game time, least hip yaw-pitch angle in degrees)

    def own(self, st, game):
        p = game.pose(self.agent, st)
        return self.sign * p.x, self.sign * p.y, p.upright

    def ball(self, st):
        return self.sign * st.ball[0], self.sign * st.ball[1]

    def hip_low(self, down):
        """The least hip yaw-pitch angle the robot felt around its first down state (game time
        down), degrees: a dive's own motion shows there, a fall's does not."""
        got = self.agent.proxy.received()
        for m in got[self._read:]:
            t, hips = self.GAME_T.search(m.text), self.HIP.findall(m.text)
            if t and hips:
                self.hips.append((float(t.group(1)), min(float(h) for h in hips)))
        self._read = len(got)
        return min((h for t, h in self.hips if down + DIVE_HIP_S[0] <= t <= down + DIVE_HIP_S[1]), default=float('nan'))

    def dived(self, shift, down):
        """A dive: the torso thrown across, and the dive's own hip posture."""
        hip = self.hip_low(down)
        return abs(shift) >= DIVE_SHIFT_M and hip <= DIVE_HIP_DEG, hip


def play_from_home(game, ks):
    """PlayOn, both goalies at their home pose and the ball on the centre spot, settled."""
    game.play_mode('PlayOn')
    for k in ks:
        game.monitor.move_agent(k.agent.side, 1, k.sign * HOME[0], 0.0, game.pose(k.agent).z,
                                0.0 if k.sign > 0 else 180.0)
    game.monitor.ball((0.0, 0.0, BALL_Z), (0.0, 0.0, 0.0))
    return watch(game, SETTLE_S)


# A game of its own for each test: the shots need both halves of one.
@pytest.fixture
def keepers():
    game = LiveGame().start()
    try:
        agents = [game.add_agent(MAIN_TEAM, 1, binary=agent_binary()),
                  game.add_agent(VARIANT_TEAM, 1, binary=variant_binary())]
        game.wait_present()
        game.wait_sim(1.0)
        ks = [Keeper('main', agents[0]), Keeper('variant', agents[1])]
        play_from_home(game, ks)
        yield game, ks
    finally:
        game.stop()


def unique(states):
    """States in order, each once."""
    seen, rows = set(), []
    for st in sorted(states, key=lambda st: st.seq):
        if st.seq not in seen:
            seen.add(st.seq)
            rows.append(st)
    return rows


def sideways(rows, k, game, down):
    """How far (m, +y in k's frame) the goalie's torso moved across its goal from just before it
    went down (first down state at game time `down`) to just after: a dive throws it 0.35-0.45 m
    to a side, a fall hardly at all."""
    before = next((st for st in reversed(rows) if st.game_time <= down - LEAN_S), rows[0])
    after = next((st for st in rows if st.game_time >= down + SHIFT_S), rows[-1])
    return k.own(after, game)[1] - k.own(before, game)[1]


def test_placed_balls_make_neither_goalie_dive(keepers):
    game, ks = keepers
    states, trials = [], []
    for i, (x, y) in enumerate(PLACED):
        for k in ks:
            # Each placement moves the ball from the other goal or the centre spot to a spot in
            # front of this goalie, 10 m or more: as the server does at a kick-off or a set play.
            ready = k.own(game.monitor.state, game)[2]
            game.monitor.ball((k.sign * x, k.sign * y, BALL_Z), (0.0, 0.0, 0.0))
            t0 = game.monitor.state.game_time
            states += watch(game, PLACED_WATCH_S)
            trials.append(dict(keeper=k, n=i, spot=(x, y), t0=t0, ready=ready))
    states += watch(game, PLACED_WATCH_S)
    rows = unique(states)
    for tr in trials:
        # Watched until the next placement in front of this goalie, so that a goalie that goes
        # down while the other one is tried still counts.
        tr['down'] = next((st.game_time for st in rows if tr['t0'] <= st.game_time < tr['t0'] + 2 * PLACED_WATCH_S
                           and not tr['keeper'].own(st, game)[2]), None)
    print('\nplaced balls (load %.1f; main plays %s):' % (load(), ks[0].agent.side))
    for tr in trials:
        tr['shift'] = sideways(rows, tr['keeper'], game, tr['down']) if tr['ready'] and tr['down'] is not None else None
        tr['dive'], tr['hip'] = tr['keeper'].dived(tr['shift'], tr['down']) if tr['shift'] is not None else (False, None)
        print('  %-7s spot %d at (%.1f, %.1f): %s' % (
            tr['keeper'].name, tr['n'], tr['spot'][0], tr['spot'][1],
            'already down' if not tr['ready'] else 'stood' if tr['down'] is None else
            '%s %.2f s after (moved %+.2f m across, hip yaw-pitch down to %.0f deg)'
            % ('DIVED' if tr['dive'] else 'fell', tr['down'] - tr['t0'], tr['shift'], tr['hip'])))
    summary = {k.name: (sum(1 for tr in trials if tr['keeper'] is k and tr['dive']),
                        sum(1 for tr in trials if tr['keeper'] is k and tr['ready'] and tr['down'] is not None and not tr['dive']),
                        sum(1 for tr in trials if tr['keeper'] is k and tr['ready'])) for k in ks}
    for k in ks:
        print('  %-7s dives %d, falls %d, of %d placements with the goalie up' % ((k.name,) + summary[k.name]))
        print('  %-7s bounds: up %s; dives %s' % (k.name, MIN_READY[k.name].describe(), MAX_PLACED_DIVES[k.name].describe()))
    for k in ks:
        dives, _, ready = summary[k.name]
        assert ready >= MIN_READY[k.name], '%s was up for only %d placements' % (k.name, ready)
        assert dives <= MAX_PLACED_DIVES[k.name], '%s dived at %d placed balls' % (k.name, dives)


def test_goalie_dives_at_a_shot_toward_a_post_gets_up_and_returns_to_its_line(keepers):
    game, ks = keepers
    states, shots = [], []
    last_dive = {k.name: None for k in ks}

    def run(seconds, until=None):
        got = watch(game, seconds, until=until)
        states.extend(got)
        return got

    def sideways_of(s):
        """Whether the goalie's going down after shot s was a dive, and to which side: judged as
        soon as the shot's slot is over, so that the shots stop at DIVES_JUDGED dives."""
        k = s['keeper']
        s['dive'] = s['toward'] = False
        if s['down'] is not None:
            s['shift'] = shift = sideways(unique(states), k, game, s['down'])
            s['dive'], s['hip'] = k.dived(shift, s['down'])
            # A shot at the goalie's body has no side to dive to.
            s['toward'] = shift * s['side'] > 0.0 or abs(s['cross'] - s['gy']) < AT_BODY_M

    def mine(k):
        return [s for s in shots if s['keeper'] is k]

    def wanted(k):
        """The goalie still needs shots: fewer than DIVES_JUDGED dives, shots left under its caps."""
        got = mine(k)
        up = sum(1 for s in got if s['ready'])
        return (sum(1 for s in got if s['dive']) < DIVES_JUDGED[k.name] and up < SHOTS_UP_MAX[k.name]
                and len(got) < SHOTS_UP_MAX[k.name] + SHOTS_DOWN_SLACK)

    i = 0
    while any(wanted(k) for k in ks):
        # A turn and the last dive's recovery end before the half does: its end stops the clock and
        # beams both goalies. Play resumes after the first half's end; the second's ends the shots.
        now = game.monitor.state.game_time
        if HALF_S * (math.floor(now / HALF_S) + 1) - now < TURN_S + RECOVER_S + 2.0:
            if now >= HALF_S:
                break
            end = run(HALF_S - now + 5.0, until=lambda st: st.play_mode != 'PlayOn')
            print('\nshot battery: the half ends at %.1f s (%s), play goes on from home'
                  % (now, end[-1].play_mode if end else '?'))
            states.extend(play_from_home(game, ks))
        sx, sy, ty, speed = SHOTS[i % len(SHOTS)]
        for k in ks:
            if not wanted(k):
                # Its slot stays, idle: the other goalie keeps the pace its rates were measured
                # at (shot at back to back, a goalie is down at the kick more often and dives
                # less).
                run(REST_S + SLOT_S)
                continue
            # The goalie's previous dive gets its whole recovery time before the next shot at it.
            if last_dive[k.name] is not None:
                wait = last_dive[k.name] + RECOVER_S + 0.2 - (game.monitor.state.game_time + REST_S)
                if wait > 0.0:
                    run(wait)
            f = k.sign
            game.monitor.ball((f * sx, f * sy, BALL_Z), (0.0, 0.0, 0.0))
            run(REST_S)
            d = math.hypot(GOAL_LINE_X - sx, ty - sy)
            kick = game.monitor.state
            gx, gy, ready = k.own(kick, game)
            game.monitor.ball((f * sx, f * sy, BALL_Z),
                              (f * speed * (GOAL_LINE_X - sx) / d, f * speed * (ty - sy) / d, 0.0))

            def in_goal(st, k=k):
                bx, by = k.ball(st)
                return bx < GOAL_CATCH_X and abs(by) < 1.0

            flight = run(FLIGHT_S, until=in_goal)
            goal = bool(flight) and in_goal(flight[-1])
            game.monitor.ball((0.0, 0.0, BALL_Z), (0.0, 0.0, 0.0))
            run(max(0.1, SLOT_S - (game.monitor.state.game_time - kick.game_time)))
            down = next((st.game_time for st in flight if not k.own(st, game)[2]), None) if ready else None
            if down is not None:
                # The goalie may side-step after the kick: its pose as the dive began counts.
                gx, gy, _ = k.own(next((st for st in reversed(flight) if st.game_time <= down - LEAN_S), kick), game)
            # Where the shot crosses the goalie's x: the side it must dive to.
            cross = sy + (ty - sy) * (gx - sx) / (GOAL_LINE_X - sx)
            shots.append(dict(keeper=k, n=i, t=kick.game_time, spot=(sx, sy), ty=ty, speed=speed,
                              side=1.0 if cross > gy else -1.0, gy=gy, cross=cross, goal=goal, down=down,
                              ready=ready))
            if down is not None:
                last_dive[k.name] = down
            sideways_of(shots[-1])
        i += 1
    # The last dives' recovery.
    ends = [s['down'] + RECOVER_S + 0.2 for s in shots if s['down'] is not None]
    if ends and max(ends) > game.monitor.state.game_time:
        run(max(ends) - game.monitor.state.game_time)

    rows = unique(states)
    print('\nshot battery (load %.1f; main plays %s; shots until %s dives; times after the kick):'
          % (load(), ks[0].agent.side, ', '.join('%s %d' % (k.name, DIVES_JUDGED[k.name]) for k in ks)))
    for s in shots:
        k = s['keeper']
        s['up'] = s['back'] = None
        if s['down'] is not None:
            window = [st for st in rows if s['down'] <= st.game_time <= s['down'] + RECOVER_S]
            up = next((st.game_time for st in window if k.own(st, game)[2]), None)

            def on_line(st, k=k):
                x, y, upright = k.own(st, game)
                return upright and abs(x - KEPT_LINE_X) <= BACK_BAND_M and abs(y) <= POST_Y

            back = next((st.game_time for st in window if st.game_time >= (up or 1e9) and on_line(st)), None)
            s['up'] = up - s['down'] if up is not None else None
            s['back'] = back - s['down'] if back is not None else None
            # Up counts only if it lasts: the goalie is still up and on its line at the end.
            s['recovered'] = back is not None and bool(window) and on_line(window[-1])
        what = ('not up at the kick' if not s['ready'] else 'no dive' if s['down'] is None else
                '%s %.2f s after%s (at y %+.2f, the shot crossing at %+.2f; moved %+.2f m, hip yaw-pitch down to %.0f deg); up after %s, back on '
                'its line after %s, there at +%.0f s: %s'
                % ('dived' if s['dive'] else 'fell', s['down'] - s['t'],
                   (', toward the shot\'s side' if s['toward'] else ', AWAY from the shot\'s side') if s['dive'] else '',
                   s['gy'], s['cross'], s['shift'], s['hip'],
                   '%.1f s' % s['up'] if s['up'] is not None else 'never',
                   '%.1f s' % s['back'] if s['back'] is not None else 'never', RECOVER_S, s['recovered']))
        print('  %-7s #%d from (%.1f, %.1f) to y %+.1f at %.1f m/s, kick at %.1f s: %s; %s'
              % (k.name, s['n'], s['spot'][0], s['spot'][1], s['ty'], s['speed'], s['t'], what,
                 'goal' if s['goal'] else 'save'))
    summary = {}
    for k in ks:
        dived = [s for s in mine(k) if s['dive']]
        starts = sorted(s['down'] - s['t'] for s in dived)
        summary[k.name] = v = dict(dives=len(dived), ready=sum(1 for s in mine(k) if s['ready']),
                                   away=sum(1 for s in dived if not s['toward']),
                                   slow=sum(1 for s in dived if not s['recovered']),
                                   falls=sum(1 for s in mine(k) if s['down'] is not None and not s['dive']),
                                   saves=sum(1 for s in mine(k) if not s['goal']), shots=len(mine(k)))
        print('  %-7s dives %d of %d shots, %d with the goalie up (%d toward the shot\'s side; start %s s after the '
              'kick), up and back within %.0f s after %d of them; falls %d; saves %d'
              % (k.name, v['dives'], v['shots'], v['ready'], v['dives'] - v['away'],
                 '%.2f-%.2f, median %.2f' % (starts[0], starts[-1], median(starts)) if starts else '-',
                 RECOVER_S, v['dives'] - v['slow'], v['falls'], v['saves']))
        print('  %-7s bounds: dives of the shots with the goalie up: %s' % (k.name, MIN_DIVES[k.name].describe()))
        print('  %-7s         away: %s' % (k.name, MAX_AWAY[k.name].describe()))
        print('  %-7s         not up and back within %.0f s: %s' % (k.name, RECOVER_S, MAX_SLOW_RECOVERIES[k.name].describe()))
    for k in ks:
        v = summary[k.name]
        # The shots stop at DIVES_JUDGED dives: fewer means the caps ran out first.
        assert v['ready'] >= SHOTS_UP_MAX[k.name] or v['dives'] >= DIVES_JUDGED[k.name], (
            '%s was up at only %d of %d shots, %d dives: too few to judge' % (k.name, v['ready'], v['shots'], v['dives']))
        assert v['dives'] >= MIN_DIVES[k.name], '%s dived at %d of %d shots with it up, fewer than %d' % (
            k.name, v['dives'], v['ready'], MIN_DIVES[k.name])
        assert v['away'] <= MAX_AWAY[k.name], '%s: %d of %d dives away from the shot\'s side' % (
            k.name, v['away'], v['dives'])
        assert v['slow'] <= MAX_SLOW_RECOVERIES[k.name], '%s: not up and back within %.0f s after %d of %d dives' % (
            k.name, RECOVER_S, v['slow'], v['dives'])
