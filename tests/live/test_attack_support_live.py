"""The attacker's planner on the real server, and the whole agent playing its ball or taking a free
kick. The planner test runs the scenario driver's planner mode once play is on: the player beams to
its kick-off pose itself before play and the ball lies on the centre spot. Each whole-agent test
has a server with numbers 6 and 8 of a main-program team and of a variant team; each try puts
the players it needs and the ball in place with trainer commands and keeps every other robot in its
own team's far corner, so the two programs take turns on the server. The last test runs the
scenario driver's kick step. Each test prints every try and counts them per program against a bound
from the binomial tail (tail.py). Times are game seconds (play starts at 0). The supporters are watched with
their attacker on the field, in the match (test_match_live.py)."""
import math
import os
import re

import pytest

from livekit import LiveGame, formation_pose, heading_diff, scenario_driver_binary, variant_binary, watch
from tail import at_least

TEAM = 'Torvane'
RIVAL = 'Rival'          # the variant program's team in the whole-agent tests
BEAM_S = 2.0              # before play: enough for the beam and a look round
BEAM_TOLERANCE_M = 0.3    # beam noise is 0.05 m; the robot also sways while it stands up
ATTACK_S = 60.0
BALL_GAIN_X_M = 1.5
UNTOUCHED_S = 20.0       # every try that touched the ball did so within 5 s of play on
BALL_STILL_M = 0.05
KICK_OFF_TRIES = 3
# Pooled per try (scenario driver, main program only):
# - kicked 1.5 m on: 78 of 78 over 26 runs since the mend of the circling flag (lower limit 0.962);
#   n 3, k 1: a sound agent fails never at the measured rate (0.00005 at the limit), the fault
#   (goal direction flipped: 0 of 3 in its seeded run, each kick toward the own goal) passes 0.
#   Before the mend 23 of 30: from try 2 on the robot could stand through the try with the ball
#   1.7 m away in PlayOn, its circling flag left set by a BeforeKickOff that cut the circle short
#   (9 of 36 tries stuck in 12 runs).
# - stood at its kick-off pose, upright: 35 of 36 over 12 runs (0.972, limit 0.875; the miss lay
#   0.37 m off it when play began, and still kicked the ball on); n 3, k 1: a sound agent fails 1
#   run in 47,000 at the measured rate (0.002 at the limit: weak, the file's time buys no more
#   tries); fault (beamed elsewhere, or lying there) rate 0: passes 0.
KICK_OFF_GOOD_MIN = at_least(1, of=KICK_OFF_TRIES, sound=(78, 78), fault=0.0)
KICK_OFF_BEAMED_MIN = at_least(1, of=KICK_OFF_TRIES, sound=(35, 36), fault=0.0, weak='sound')
BALL_REST_MPS = 0.05      # a ball slower than this lies still
MOVE_M = 0.01             # ball motion between two monitor states that counts as moving
KICK_M = 0.3              # a motion of the ball at least this long counts as a kick


def load():
    return os.getloadavg()[0]


def start(unums, words):
    """Players of one team beamed by themselves, then play on with the ball at rest on the centre
    spot. Returns (game, agents)."""
    driver = scenario_driver_binary()
    game = LiveGame().start()
    agents = [game.add_agent(TEAM, n, extra_args=words.split(), binary=driver) for n in unums]
    game.wait_present()
    return game, agents


def kick_off(game, agents):
    """Back to BeforeKickOff, where each player beams itself to its kick-off pose, then play on
    with the ball at rest on the centre spot. Returns where each stood: (x, y, upright)."""
    game.play_mode('BeforeKickOff')
    game.wait_sim(BEAM_S)
    stood = [(game.pose(a).x, game.pose(a).y, game.pose(a).upright) for a in agents]
    game.play_mode('PlayOn')
    game.monitor.ball((0.0, 0.0, 0.042), (0.0, 0.0, 0.0))
    return stood


def ball_motions(states):
    """The ball's runs of motion as (start game time, (x0, y0), (x1, y1))."""
    runs, begin = [], None
    for s1, s2 in zip(states, states[1:]):
        moving = math.hypot(s2.ball[0] - s1.ball[0], s2.ball[1] - s1.ball[1]) > MOVE_M
        if moving and begin is None:
            begin = s1
        elif not moving and begin is not None:
            runs.append((begin.game_time, begin.ball[:2], s1.ball[:2]))
            begin = None
    if begin is not None:
        runs.append((begin.game_time, begin.ball[:2], states[-1].ball[:2]))
    return runs


def scored(st, side):
    return st.score_left if side == 'left' else st.score_right


class BallAtRestBeyond:
    """until(): the ball lies still at least `x` toward the opponent goal of the team playing
    `side`, or that team scored more than `goals`."""

    def __init__(self, x, side, goals=0):
        self.x, self.side, self.goals, self.last = x, side, goals, None
        self.sign = 1.0 if side == 'left' else -1.0

    def __call__(self, st):
        prev, self.last = self.last, st
        if scored(st, self.side) > self.goals:
            return True
        if prev is None or st.game_time <= prev.game_time or self.sign * st.ball[0] < self.x:
            return False
        speed = math.hypot(st.ball[0] - prev.ball[0], st.ball[1] - prev.ball[1]) / (st.game_time - prev.game_time)
        return speed < BALL_REST_MPS


def test_attacker_from_its_kick_off_pose_reaches_circles_and_kicks_the_ball_toward_the_goal():
    game, (a,) = start([6], 'plan attacker')
    rows = []
    try:
        for i in range(KICK_OFF_TRIES):
            (x, y, up), = kick_off(game, [a])
            t0 = game.monitor.state.game_time
            goals0 = scored(game.monitor.state, a.side)
            done = BallAtRestBeyond(BALL_GAIN_X_M, a.side, goals0)
            # A ball nobody touched in UNTOUCHED_S stays untouched: the robot stands (see below).
            states = watch(game, ATTACK_S, until=lambda st: done(st) or (
                st.game_time - t0 > UNTOUCHED_S and math.hypot(st.ball[0], st.ball[1]) < BALL_STILL_M))
            rows.append(((x, y, up), t0, goals0, states))
    finally:
        game.stop()
    pose = lambda st: game.pose(a, st)
    sign = 1.0 if a.side == 'left' else -1.0   # field x times sign: toward the opponent goal
    fx, fy, _ = formation_pose(a.side, a.unum)
    good = beamed = 0
    print('\nattacker from its kick-off pose, load %.1f:' % load())
    for i, ((x, y, up), t0, goals0, states) in enumerate(rows):
        runs = ball_motions([st for st in states if st.game_time > t0 + 0.2])   # after the ball was put down
        kicks = [r for r in runs if math.hypot(r[2][0] - r[1][0], r[2][1] - r[1][1]) >= KICK_M]
        touch = runs[0][0] - t0 if runs else None
        falls = sum(1 for s1, s2 in zip(states, states[1:]) if pose(s1).upright and not pose(s2).upright)
        end = states[-1] if states else game.monitor.state
        goal = scored(end, a.side) > goals0
        ok = bool(kicks) and (goal or sign * end.ball[0] >= BALL_GAIN_X_M)
        good += ok
        print('  try %d: stood %.2f m from its kick-off pose%s; first touch %s s after play; kicks %d: %s; ball ends '
              'at (%.2f, %.2f) after %.1f s%s; falls %d; %s'
              % (i + 1, math.hypot(x - fx, y - fy), '' if up else ' (lying)',
                 '%.1f' % touch if touch is not None else 'never', len(kicks),
                 ', '.join('%.1f s %+.2f m along x (%.2f m)' % (t - t0, sign * (b[0] - f[0]), math.hypot(b[0] - f[0], b[1] - f[1]))
                           for t, f, b in kicks) or '-',
                 sign * end.ball[0], sign * end.ball[1], end.game_time - t0, ' (goal)' if goal else '', falls,
                 'good' if ok else 'short'))
        # The beam is the agent's own, with 0.05 m of noise; a robot lying there has not stood at it.
        beamed += up and math.hypot(x - fx, y - fy) <= BEAM_TOLERANCE_M
    print('  kicked the ball %.1f m on along x in %d of %d tries' % (BALL_GAIN_X_M, good, len(rows)))
    print('  stood at its kick-off pose (%.2f, %.2f) in %d of %d tries' % (fx, fy, beamed, len(rows)))
    assert beamed >= KICK_OFF_BEAMED_MIN, '%s at its kick-off pose in only %d of %d tries' % (a.label, beamed, len(rows))
    assert good >= KICK_OFF_GOOD_MIN, 'the ball kicked %.1f m on along x in only %d of %d tries' % (
        BALL_GAIN_X_M, good, len(rows))


# ---------------------------------------------------------------------------------------------
# The whole agent: a main-program team and a variant team on one server, one team's try at a time.

SETTLE_S = 2.0            # standing before play, to localise
PARK = (-9.5, 6.5, 90.0)  # own frame: the waiting team's corner, facing the touch line
PARK_EVERY_S = 1.0        # how often the waiting players are checked: they walk toward the ball...
PARK_LEFT_M = 3.0         # ...and are put back once this far out of their corner
READY_S, READY_STEP_S = 12.0, 0.5   # the players of a try get up and stand at their poses
GOAL_PAUSE_S = 5.0        # the server holds play this long after a goal (3 s), with room
REACH_M = 0.35            # the attacker counts as at the ball this near it (torso to ball)
BACK_M = 0.8              # touches while circling may move the ball this far toward the own goal
FORWARD_KICK_M = 1.0      # a kick toward the goal moves the ball at least this far along x
TURN_TRIES, TURN_S = 3, 30.0   # tries per program
POSTS_FORGOTTEN_S = 1.5        # the agent's window for goal posts seen (1 s), with room
# Per program, n 3, k 1; pooled from 10 runs of 2 tries and 6 of 3 (weak where marked: at the
# limits a sound agent fails more than 1 time in 1,000, and the file's time buys no more tries).
# Fault (goal direction flipped, one seeded run of 2 tries): main kept 0 of 2, kicked on 0 of 2;
# variant kept 1 of 2, kicked on 0 of 2 (rate 0 for the forward count).
#   kept:      main 30 of 30 over the 12 runs since the robot is put back on its pose with the ball
#              (limit 0.905): fails never at the measured rate, 0.00086 at the limit; variant 29 of
#              30 (0.967, limit 0.851): fails 1 run in 27,000, 0.0033 at the limit (weak).
#              The 4 misses of the 4 runs before that mend are left out. The variant's miss kicked
#              at once, 1.2 s after the ball came, sending it 2.9 m back: the fault guarded, 0.
#   kicked on: main 37 of 38 (0.974, limit 0.881): fails 1 in 55,000, 0.0017 at the limit (weak);
#              variant 37 of 38 (the same try as its miss above): the same.
TURN_KEPT_MIN = {TEAM: at_least(1, of=TURN_TRIES, sound=(30, 30), fault=0.0),
                 RIVAL: at_least(1, of=TURN_TRIES, sound=(29, 30), fault=0.0, weak='sound')}
TURN_FORWARD_MIN = {TEAM: at_least(1, of=TURN_TRIES, sound=(37, 38), fault=0.0, weak='sound'),
                    RIVAL: at_least(1, of=TURN_TRIES, sound=(37, 38), fault=0.0, weak='sound')}
LONE_S, LONE_GAIN_M = 60.0, 2.0
LONE_TRIES = 2                 # per program
# Per program, n 2, k 1, pooled from 10 runs of 2 tries and 6 of 3: main 38 of 38 and variant 38
# of 38 (limit 0.924): a sound agent fails never at the measured rate, 0.0057 at the limit (weak: a
# third try per program costs the file 36 s, and buys 0.00044 at the limit); fault (goal direction
# flipped, kicks toward the own goal) rate 0: passes 0.
LONE_GOOD_MIN = {TEAM: at_least(1, of=LONE_TRIES, sound=(38, 38), fault=0.0, weak='sound'),
                 RIVAL: at_least(1, of=LONE_TRIES, sound=(38, 38), fault=0.0, weak='sound')}
FREE_KICK_TRIES = 3            # per program
# Per program, n 3, k 1, pooled from 10 runs of 2 tries and 6 of 3: main 37 of 38 and variant 37 of
# 38 (0.974, limit 0.881): a sound agent fails 1 run in 55,000 at the measured rate, 0.0017 at the
# limit (weak: time); the variant's miss took 14.9 s after a fall. Fault (a kicker that never goes
# to the ball) rate 0: passes 0. A kicker whose kick never starts still takes it, walking into the
# ball (2 of 2 per program in one seeded run): the turn test's forward count catches that one (0 of
# 2).
FREE_KICK_TAKEN_MIN = {TEAM: at_least(1, of=FREE_KICK_TRIES, sound=(37, 38), fault=0.0, weak='sound'),
                       RIVAL: at_least(1, of=FREE_KICK_TRIES, sound=(37, 38), fault=0.0, weak='sound')}
FREE_KICK_ALLOWED_S = 15.0   # the server drops the ball when a set play is not taken in this time
TAKEN_MARGIN_S = 0.5
PLACED_M, PLACED_WAIT_S = 0.05, 1.0


def to_field(side, x, y, heading=None):
    """A point (and heading) in a team's own frame (own goal at -x) as field coordinates."""
    if side == 'left':
        return (x, y) if heading is None else (x, y, heading)
    if heading is None:
        return (-x, -y)
    h = (heading + 180.0) % 360.0
    return (-x, -y, h - 360.0 if h > 180.0 else h)


class TwoTeams:
    """A main-program team (TEAM) and a variant team (RIVAL) with the given numbers on one server,
    standing at their kick-off poses, play on."""

    def __init__(self, unums):
        self.game = LiveGame().start()
        self.teams = {}
        for team, binary in ((TEAM, None), (RIVAL, variant_binary())):
            self.teams[team] = [self.game.add_agent(team, n, binary=binary) for n in unums]
        self.game.wait_present()
        self.game.wait_sim(SETTLE_S)
        self.game.play_mode('PlayOn')
        self.idle = []

    def program(self, team):
        return 'main' if team == TEAM else 'variant'

    def place(self, agent, x, y, heading):
        """Puts a robot at (x, y) facing `heading`, all in its own team's frame."""
        fx, fy, fh = to_field(agent.side, x, y, heading)
        self.game.monitor.move_agent(agent.side, agent.unum, fx, fy, self.game.pose(agent).z, fh)

    def bench(self, playing):
        """Every robot but those in `playing` goes to its own team's corner, and back there while
        watch() runs whenever it has walked PARK_LEFT_M out of it."""
        self.idle = [a for a in self.game.agents if a not in playing]
        self.park(everyone=True)

    def corner(self, agent):
        i = self.teams[agent.team].index(agent)
        return PARK[0] + 1.0 * i, PARK[1], PARK[2]

    def park(self, everyone=False):
        for a in self.idle:
            x, y, h = self.corner(a)
            if everyone or self.game.pose(a).dist_xy(*to_field(a.side, x, y)) > PARK_LEFT_M:
                self.place(a, x, y, h)

    def ready(self, agents, poses):
        """Puts each robot at its pose (own frame), waits until all stand upright (a move can knock
        a walking robot over; it gets up by itself), then puts them there once more."""
        self.play_on()
        end = self.game.monitor.state.game_time + READY_S
        for a, pose in zip(agents, poses):
            self.place(a, *pose)
        while self.game.monitor.state.game_time < end:
            self.game.wait_sim(READY_STEP_S)
            if all(self.game.pose(a).upright for a in agents):
                break
        for a, pose in zip(agents, poses):
            self.place(a, *pose)

    def play_on(self):
        """A kick that rolled on into a goal after the last try stops play for a while and then
        puts the ball on the centre spot: wait that out, and play on."""
        self.game.wait_sim(GOAL_PAUSE_S, until=lambda st: not st.play_mode.startswith('Goal'))
        if self.game.monitor.state.play_mode != 'PlayOn':
            self.game.play_mode('PlayOn')

    def put_ball(self, team, x, y):
        """Puts the ball at rest at (x, y) in the team's frame and waits until the monitor shows it
        there: a play mode set before that would hold the ball where it lay before."""
        self.play_on()
        fx, fy = to_field(self.teams[team][0].side, x, y)
        self.game.monitor.ball((fx, fy, 0.042), (0.0, 0.0, 0.0))
        self.game.wait_sim(PLACED_WAIT_S, until=lambda st: math.hypot(st.ball[0] - fx, st.ball[1] - fy) < PLACED_M)

    def watch(self, seconds, until):
        """States of the next `seconds`, up to the first for which until(state) holds."""
        last = [self.game.monitor.state.game_time]

        def check(st):
            if st.game_time - last[0] >= PARK_EVERY_S:
                last[0] = st.game_time
                self.park()
            return until(st)

        return watch(self.game, seconds, until=check)

    def stop(self):
        self.game.stop()


@pytest.fixture
def duel():
    """A server for each whole-agent test, numbers 6 and 8 of each program: the tries of all of
    them together run past the server's half time (300 s of game time), where it stops play."""
    teams = TwoTeams([6, 8])
    yield teams
    teams.stop()


def gain(side, x0, st):
    """How far the ball has gone from field x0 toward the goal the team on `side` attacks, metres."""
    return (st.ball[0] - x0) * (1.0 if side == 'left' else -1.0)


def first_kick(states, t0):
    """(game time, metres along the ball's path) of the first motion of the ball of at least
    KICK_M, or None."""
    for t, f, b in ball_motions(states):
        if math.hypot(b[0] - f[0], b[1] - f[1]) >= KICK_M:
            return t - t0, math.hypot(b[0] - f[0], b[1] - f[1])
    return None


def test_an_attacker_facing_its_own_goal_before_the_opponent_goal_turns_before_it_kicks(duel):
    # At (9, 0.5) facing the own goal, the ball 0.5 m ahead at 10 degrees: the goal lies behind,
    # its posts at -162 and +135 degrees. Heading 167 sits mid-way in the headings (135 to 198)
    # at which the two post bearings straddle the back.
    me = (9.0, 0.5, 167.0)
    ahead = math.radians(me[2] + 10.0)
    ball = (me[0] + 0.5 * math.cos(ahead), me[1] + 0.5 * math.sin(ahead))
    rows = []
    for i in range(2 * TURN_TRIES):
        team = (TEAM, RIVAL)[i % 2]
        a = duel.teams[team][0]
        duel.bench([a])
        # The ball far ahead while the robot comes to stand there and learns where it is; then
        # 0.5 m in front.
        duel.put_ball(team, me[0] + 9.0 * math.cos(ahead), me[1] + 9.0 * math.sin(ahead))
        duel.ready([a], [me])
        # Posts seen in the last second count as in view: before the move the robot may have
        # faced the opponent goal, and would take itself to face it still.
        duel.game.wait_sim(POSTS_FORGOTTEN_S)
        # Meanwhile the robot walks on toward the far ball, straight over the spot 0.5 m ahead
        # (one already walking to a ball there before the move kept going and ran the ball put
        # there back 0.9-1.8 m at once): back to its pose as the ball is put down.
        walked = duel.game.pose(a).dist_xy(*to_field(a.side, me[0], me[1]))
        duel.place(a, *me)
        duel.put_ball(team, *ball)
        x0 = to_field(a.side, *ball)[0]
        t0 = duel.game.monitor.state.game_time
        goals0 = scored(duel.game.monitor.state, a.side)
        states = duel.watch(TURN_S, lambda st: gain(a.side, x0, st) >= FORWARD_KICK_M or scored(st, a.side) > goals0)
        end = states[-1] if states else duel.game.monitor.state
        back = min([gain(a.side, x0, st) for st in states] or [0.0])
        facing = [abs(heading_diff(duel.game.pose(a, st).heading, to_field(a.side, 0.0, 0.0, 180.0)[2]))
                  for st in states]
        rows.append((team, back, gain(a.side, x0, end), scored(end, a.side) > goals0, first_kick(states, t0),
                     max(facing or [0.0]), end.game_time - t0, walked))
    print('\nfacing the own goal at (9, 0.5), load %.1f:' % load())
    for i, (team, back, ahead, goal, kick, turned, took, walked) in enumerate(rows):
        print('  try %d %-7s walked %.2f m off its pose before the ball came; ball at most %.2f m back, ends %+.2f m '
              'along x%s; first kick %s; turned up to %.0f deg; %.1f s'
              % (i + 1, duel.program(team), walked, max(0.0, -back), ahead, ' (goal)' if goal else '',
                 '%.1f s, %.2f m' % kick if kick else 'none', turned, took))
    short = []
    for team in (TEAM, RIVAL):
        mine = [r for r in rows if r[0] == team]
        kept = sum(1 for _, back, _, _, _, _, _, _ in mine if back >= -BACK_M)
        forward = sum(1 for _, _, ahead, goal, _, _, _, _ in mine if goal or ahead >= FORWARD_KICK_M)
        print('  %-7s ball kept from the own half in %d of %d tries, kicked on in %d of %d'
              % (duel.program(team), kept, len(mine), forward, len(mine)))
        if kept < TURN_KEPT_MIN[team]:
            short.append('%s: the ball went more than %.1f m toward the own goal in %d of %d tries'
                         % (duel.program(team), BACK_M, len(mine) - kept, len(mine)))
        if forward < TURN_FORWARD_MIN[team]:
            short.append('%s: no kick toward the goal within %.0f s in %d of %d tries'
                         % (duel.program(team), TURN_S, len(mine) - forward, len(mine)))
    assert not short, '; '.join(short)


# Ball spots in the own half and where the attacker starts, 1 m off the ball, in its own frame.
LONE_SPOTS = [((-5.0, 0.0), (-4.0, 0.0, 180.0)),    # between ball and goal, facing the own goal
              ((-3.0, 3.0), (-3.0, 4.0, -90.0)),    # beside it, facing across the field
              ((-7.0, -2.0), (-7.0, -1.0, -90.0)),
              ((-2.0, -4.0), (-3.0, -4.0, 0.0))]    # behind it, facing the goal


def test_a_lone_attacker_moves_the_ball_from_its_own_half_toward_the_goal(duel):
    rows = []
    for i in range(2 * LONE_TRIES):
        # Each program takes the spots in turn, starting from a different one.
        team = (TEAM, RIVAL)[i % 2]
        ball, me = LONE_SPOTS[(i // 2 + 2 * (i % 2)) % len(LONE_SPOTS)]
        a = duel.teams[team][0]
        duel.bench([a])
        duel.ready([a], [me])
        duel.put_ball(team, *ball)
        x0 = to_field(a.side, *ball)[0]
        t0 = duel.game.monitor.state.game_time
        goals0 = scored(duel.game.monitor.state, a.side)
        # An own goal puts the ball back on the centre spot, which reads as a gain along x.
        them = 'right' if a.side == 'left' else 'left'
        against0 = scored(duel.game.monitor.state, them)
        states = duel.watch(LONE_S, lambda st: gain(a.side, x0, st) >= LONE_GAIN_M or scored(st, a.side) > goals0
                            or scored(st, them) > against0)
        end = states[-1] if states else duel.game.monitor.state
        own_goal = scored(end, them) > against0
        reached = next((st.game_time - t0 for st in states
                        if duel.game.pose(a, st).dist_xy(st.ball[0], st.ball[1]) <= REACH_M), None)
        falls = sum(1 for s1, s2 in zip(states, states[1:])
                    if duel.game.pose(a, s1).upright and not duel.game.pose(a, s2).upright)
        rows.append((team, ball, float('-inf') if own_goal else gain(a.side, x0, end), scored(end, a.side) > goals0,
                     reached, first_kick(states, t0), falls, end.game_time - t0))
    print('\nlone attacker from its own half, load %.1f:' % load())
    for i, (team, ball, ahead, goal, reached, kick, falls, took) in enumerate(rows):
        if kick and reached is not None:
            kicked = '%.1f s after reaching it (%.2f m)' % (kick[0] - reached, kick[1])
        else:
            kicked = '%.1f s, %.2f m' % kick if kick else 'none'
        print('  try %d %-7s ball (%+.0f, %+.0f): at the ball after %s s; first kick %s; ball %s%s '
              'after %.1f s; falls %d' % (i + 1, duel.program(team), ball[0], ball[1],
                                          '%.1f' % reached if reached is not None else 'never', kicked,
                                          'in the own goal' if ahead == float('-inf') else '%+.2f m along x' % ahead,
                                          ' (goal)' if goal else '', took, falls))
    short = []
    for team in (TEAM, RIVAL):
        mine = [r for r in rows if r[0] == team]
        good = sum(1 for _, _, ahead, goal, _, _, _, _ in mine if goal or ahead >= LONE_GAIN_M)
        print('  %-7s ball %.1f m on along x in %d of %d tries' % (duel.program(team), LONE_GAIN_M, good, len(mine)))
        if good < LONE_GOOD_MIN[team]:
            short.append('%s %d of %d' % (duel.program(team), good, len(mine)))
    assert not short, 'ball %.1f m on along x within %.0f s in only: %s' % (LONE_GAIN_M, LONE_S, ', '.join(short))


# The free kick: the ball where the match's was, the kicker 0.5 m off it facing its own goal, so
# that it has to come round the ball first. Its team-mate waits in the corner: two team-mates at
# the ball both bid to attack it and knock each other over, which is the bids' matter, not the
# set play's.
FREE_KICK_BALL = (-1.71, -1.38)
FREE_KICK_MATES = [(-1.2, -1.3, 180.0)]


def test_our_free_kick_is_taken_within_the_time_the_server_allows(duel):
    rows = []
    for i in range(2 * FREE_KICK_TRIES):
        team = (TEAM, RIVAL)[i % 2]
        mates = duel.teams[team][:len(FREE_KICK_MATES)]
        duel.bench(mates)
        duel.ready(mates, FREE_KICK_MATES)
        duel.put_ball(team, *FREE_KICK_BALL)
        mode = 'free_kick_' + mates[0].side
        duel.game.play_mode(mode)
        t0 = duel.game.monitor.state.game_time
        states = duel.watch(FREE_KICK_ALLOWED_S + 1.0, lambda st: st.play_mode != mode)
        end = states[-1] if states else duel.game.monitor.state
        falls = sum(1 for a in mates for s1, s2 in zip(states, states[1:])
                    if duel.game.pose(a, s1).upright and not duel.game.pose(a, s2).upright)
        rows.append((team, end.play_mode, end.game_time - t0, falls))
        duel.game.play_mode('PlayOn')
    print('\nfree kick of ours, load %.1f:' % load())
    for i, (team, mode, took, falls) in enumerate(rows):
        print('  try %d %-7s play mode %s after %.1f s; falls %d' % (i + 1, duel.program(team), mode, took, falls))
    short = []
    for team in (TEAM, RIVAL):
        # The server drops the ball once the allowed time has run out: that is not a kick taken.
        taken = sum(1 for t, mode, took, _ in rows
                    if t == team and mode == 'PlayOn' and took < FREE_KICK_ALLOWED_S - TAKEN_MARGIN_S)
        print('  %-7s taken in %d of %d tries' % (duel.program(team), taken, FREE_KICK_TRIES))
        if taken < FREE_KICK_TAKEN_MIN[team]:
            short.append('%s %d of %d' % (duel.program(team), taken, FREE_KICK_TRIES))
    assert not short, 'free kick taken within %.0f s in only: %s' % (FREE_KICK_ALLOWED_S - TAKEN_MARGIN_S, ', '.join(short))


# ---------------------------------------------------------------------------------------------
# The scenario driver's kick step: the attacker's tree until one kick has run to its end.

KICK_WAIT_S = 6.0          # the script stands this long after each kick step, while the next is set up
KICK_STEP_S = 30.0
KICK_STEP_TRIES = 2
# Tries played and not sent back (main program only), n 2, k 1 over 16 runs: 32 of 32 (limit
# 0.911): a sound agent fails never at the measured rate, 0.008 at the limit (weak: time). Fault, a kick toward the own goal: rate 0, passes
# 0. With the goal direction flipped (one seeded run) the try whose kick ended sent the ball 1.6 m
# back, but the other never ended its kick in 30 s and nudged the ball 0.63 m on, counted good:
# this file's kick-off and turn counts are the ones that catch the flipped goal.
KICK_STEP_GOOD_MIN = at_least(1, of=KICK_STEP_TRIES, sound=(32, 32), fault=0.0, weak='sound')
KICK_DONE_X_M = 1.0            # the watch ends once the ball lies still this far on along x...
KICK_REST_S = 4.0              # ...or this long after the step's kick ended, the ball at rest
KICK_BEAM_S = 0.5              # BeforeKickOff: the robot beams itself to its kick-off pose
KICK_SETTLE_S = 2.0            # standing at the trainer's move before play, to localise
TOUCH_M = 0.1                  # the step reached the ball and moved it at least this far
KICK_BACK_M = 0.5              # ...and not this far back along x
GOAL_X = 10.5
_MOTION = re.compile(r'^motion \S+ (\S+)$', re.M)


def kick_step_ended(agent, before):
    """Whether the driver's motion log, past its first `before` lines, shows a kick that ran to
    its end: the kick step ends there, and the wait after it stands the robot still."""
    types = _MOTION.findall(agent.errors())[before:]
    return 'KICK' in types and 'STOP' in types[types.index('KICK'):]


def test_goes_to_a_ball_circles_it_and_kicks_toward_the_goal():
    # The ball 2 m to the robot's front, the robot facing across the field: it has to come round
    # a quarter turn before it faces the opponent goal. One robot takes the tries in turn: its
    # script holds a kick step for each, and BeforeKickOff holds it still while the next is set up.
    home, ball = (-1.0, 2.0, -90.0), (-1.0, 0.0)
    words = 'log-motion wait 2 kick-to-goal' + ' wait %g kick-to-goal' % KICK_WAIT_S * (KICK_STEP_TRIES - 1)
    game = LiveGame().start()
    rows = []
    try:
        a = game.add_agent(TEAM, 2, extra_args=words.split(), binary=scenario_driver_binary())
        game.wait_present()
        sign = 1.0 if a.side == 'left' else -1.0
        bx0, by0 = to_field(a.side, *ball)
        for i in range(KICK_STEP_TRIES):
            game.play_mode('BeforeKickOff')
            game.wait_sim(KICK_BEAM_S)
            x, y, h = to_field(a.side, *home)
            game.monitor.move_agent(a.side, a.unum, x, y, game.pose(a).z, h)
            game.wait_sim(KICK_SETTLE_S)
            before = len(_MOTION.findall(a.errors()))
            game.play_mode('PlayOn')
            t0 = game.monitor.state.game_time
            game.monitor.ball((bx0, by0, 0.042), (0.0, 0.0, 0.0))
            done = BallAtRestBeyond(bx0 * sign + KICK_DONE_X_M, a.side, scored(game.monitor.state, a.side))
            ended = []

            def over(st):
                if done(st):
                    return True
                if not ended and kick_step_ended(a, before):
                    ended.append(st.game_time)
                return bool(ended) and st.game_time - ended[0] >= KICK_REST_S
            states = watch(game, KICK_STEP_S, until=over)
            rows.append((t0, states, ended[0] - t0 if ended else None))
    finally:
        game.stop()
    print('\nkick to goal, load %.1f:' % load())
    good = 0
    for i, (t0, states, ended) in enumerate(rows):
        end = states[-1]
        bx, by = end.ball[0] * sign, end.ball[1] * sign
        moved = [st for st in states if math.hypot(st.ball[0] - bx0, st.ball[1] - by0) > 0.05 and st.game_time > t0 + 0.5]
        falls = sum(1 for s1, s2 in zip(states, states[1:]) if game.pose(a, s1).upright and not game.pose(a, s2).upright)
        nearer = math.hypot(GOAL_X - ball[0], ball[1]) - math.hypot(GOAL_X - bx, by)
        played = math.hypot(bx - ball[0], by - ball[1]) >= TOUCH_M
        ok = played and bx - ball[0] >= -KICK_BACK_M
        good += ok
        print('  try %d: ball from (%.2f, %.2f) to (%.2f, %.2f): %+.2f m along x, %.2f m nearer the goal; first touch '
              'after %s s; kick step ended %s; falls %d; %s'
              % (i + 1, ball[0], ball[1], bx, by, bx - ball[0], nearer,
                 '%.1f' % (moved[0].game_time - t0) if moved else 'never',
                 'after %.1f s' % ended if ended is not None else 'not', falls,
                 'good' if ok else ('not played' if not played else 'sent back')))
    print('  ball played and not sent back in %d of %d tries' % (good, len(rows)))
    # Where the one kick sends the ball is the kick rule's: up to x 6.5 a single opponent post in
    # view counts as facing the goal, so the kick may leave up to about 60 degrees off the goal
    # line, and the step ends after that one kick even when it grazed the ball or the walk in had
    # pushed it aside.
    assert good >= KICK_STEP_GOOD_MIN, 'the ball played and not sent %.1f m back along x in only %d of %d tries' % (
        KICK_BACK_M, good, len(rows))
