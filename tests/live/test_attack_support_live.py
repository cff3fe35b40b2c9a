"""The attacker's and the supporter's planners on the real server, run every cycle by the scenario
driver's planner mode once play is on. The players beam to their kick-off poses themselves before
play; the ball lies on the centre spot. Each test asserts what must always hold, with room for
physics, and prints its figures. Times are game seconds (play starts at 0). The supporters are
watched with their attacker on the field, in the match (test_match_live.py)."""
import math
import os

from livekit import LiveGame, formation_pose, scenario_driver_binary, watch

TEAM = 'Torvane'
BEAM_S = 2.0              # before play: enough for the beam and a look round
BEAM_TOLERANCE_M = 0.3    # beam noise is 0.05 m; the robot also sways while it stands up
ATTACK_S = 60.0
BALL_GAIN_X_M = 2.0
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
    game.wait_sim(BEAM_S)
    for a in agents:
        p, (x, y, _) = game.pose(a), formation_pose(a.side, a.unum)
        assert p.dist_xy(x, y) <= BEAM_TOLERANCE_M, '%s at (%.2f, %.2f), not at its kick-off pose (%.2f, %.2f)' % (
            a.label, p.x, p.y, x, y)
    game.play_mode('PlayOn')
    game.monitor.ball((0.0, 0.0, 0.042), (0.0, 0.0, 0.0))
    return game, agents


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
    `side`, or that team scored."""

    def __init__(self, x, side):
        self.x, self.side, self.last = x, side, None
        self.sign = 1.0 if side == 'left' else -1.0

    def __call__(self, st):
        prev, self.last = self.last, st
        if scored(st, self.side) > 0:
            return True
        if prev is None or st.game_time <= prev.game_time or self.sign * st.ball[0] < self.x:
            return False
        speed = math.hypot(st.ball[0] - prev.ball[0], st.ball[1] - prev.ball[1]) / (st.game_time - prev.game_time)
        return speed < BALL_REST_MPS


def test_attacker_from_its_kick_off_pose_reaches_circles_and_kicks_the_ball_toward_the_goal():
    game, (a,) = start([6], 'plan attacker')
    try:
        t0 = game.monitor.state.game_time
        states = watch(game, ATTACK_S, until=BallAtRestBeyond(BALL_GAIN_X_M, a.side))
    finally:
        game.stop()
    pose = lambda st: game.pose(a, st)
    runs = ball_motions([st for st in states if st.game_time > t0 + 0.2])   # after the ball was put down
    kicks = [r for r in runs if math.hypot(r[2][0] - r[1][0], r[2][1] - r[1][1]) >= KICK_M]
    touch = runs[0][0] - t0 if runs else None
    falls = sum(1 for s1, s2 in zip(states, states[1:]) if pose(s1).upright and not pose(s2).upright)
    end = states[-1]
    sign = 1.0 if a.side == 'left' else -1.0   # field x times sign: toward the opponent goal
    print('\nattacker (load %.1f): first touch %s s after play; kicks %d: %s; ball ends at (%.2f, %.2f) after '
          '%.1f s, goals %d; falls %d'
          % (load(), '%.1f' % touch if touch is not None else 'never', len(kicks),
             ', '.join('%.1f s %+.2f m along x (%.2f m)' % (t - t0, sign * (b[0] - f[0]), math.hypot(b[0] - f[0], b[1] - f[1]))
                       for t, f, b in kicks) or '-',
             sign * end.ball[0], sign * end.ball[1], end.game_time - t0, scored(end, a.side), falls))
    assert touch is not None and touch <= ATTACK_S, 'the attacker never reached the ball'
    assert kicks, 'the ball was never kicked'
    assert scored(end, a.side) > 0 or sign * end.ball[0] >= BALL_GAIN_X_M, 'ball ends %.2f m along x' % (
        sign * end.ball[0])
