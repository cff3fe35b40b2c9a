"""The goalkeeper's planner on the real server, run every cycle by the scenario driver's planner
mode once play is on. Robots and ball are placed with the harness's trainer commands. Each test
asserts what must always hold, with room for physics, and prints its figures. Times are game
seconds (play starts at 0)."""
import math
import os

import pytest

from livekit import LiveGame, scenario_driver_binary

TEAM, RIVAL = 'Torvane', 'Rival'
GOAL_LINE_X = -10.5       # field metres
HOME = (-10.0, 0.0, 0.0)  # where the goalie is put: x, y (m), heading (deg)
LINE_BAND_M = 1.0         # "on its line": this near the goal line...
POST_Y = 1.1              # ...and between the posts (posts at 1 m, with room for the torso)
SETTLE_S = 3.0            # standing after the trainer's move, so that the robot localises
GET_UP_S = 10.0
BACK_ON_LINE_S = 15.0     # after getting up


def start(robots, ball):
    """robots: (team, unum, words, (x, y, heading)), each pose in its own team's frame (own goal
    at -x); ball (x, y) in the first robot's team frame. The server picks the sides, so the poses
    are turned into the field frame once the sides are known. Play is on, robots and ball placed
    (ball at rest). Returns (game, agents, sign): sign is +1 when the first team plays left, -1
    when right (a field x or y times sign is in the first team's frame)."""
    driver = scenario_driver_binary()
    game = LiveGame().start()
    agents = [game.add_agent(team, unum, extra_args=words.split(), binary=driver)
              for team, unum, words, _ in robots]
    game.wait_present()
    game.wait_sim(1.0)
    game.play_mode('PlayOn')
    for a, (_, _, _, (x, y, heading)) in zip(agents, robots):
        f = 1.0 if a.side == 'left' else -1.0
        game.monitor.move_agent(a.side, a.unum, f * x, f * y, game.pose(a).z, heading if f > 0 else heading + 180.0)
    sign = 1.0 if agents[0].side == 'left' else -1.0
    game.monitor.ball((sign * ball[0], sign * ball[1], 0.042), (0.0, 0.0, 0.0))
    return game, agents, sign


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


def test_goalie_keeps_its_line_and_follows_the_ball_sideways_against_an_attacker():
    # The rival attacker starts in its own half with the ball on a flank, so the ball stays in the
    # goalie's far half for a while and then comes down toward the goal off the centre line.
    ball0 = (3.0, 2.0)
    game, (g, a), sign = start([(TEAM, 1, 'plan goalie', HOME),
                                (RIVAL, 9, 'plan attacker', (-4.5, -2.0, 0.0))], ball=ball0)
    try:
        states = watch(game, 60.0, until=lambda st: sign * st.ball[0] < -8.0 or Own(st, game, g, sign).conceded > 0)
    finally:
        game.stop()
    rows = [Own(st, game, g, sign) for st in states]
    far = [r for r in rows if r.ball[0] > 0.0]
    worst = max((abs(r.x - GOAL_LINE_X) for r in far), default=float('nan'))
    # Where the ball's line toward the goal centre crosses the goalie's x.
    near = [(r, r.ball[1] * (r.x - GOAL_LINE_X) / (r.ball[0] - GOAL_LINE_X)) for r in rows]
    near = [(r, w) for r, w in near if r.ball[0] < 0.0 and abs(w) >= 0.15 and r.upright]
    same_side = sum(1 for r, w in near if r.y * w > 0.0)
    # The first states may still show the ball where it lay before the trainer put it down.
    placed = next((i for i, r in enumerate(rows) if math.hypot(r.ball[0] - ball0[0], r.ball[1] - ball0[1]) < 0.05), None)
    kick_t = next((r.t for r in rows[placed or 0:]
                   if placed is not None and math.hypot(r.ball[0] - ball0[0], r.ball[1] - ball0[1]) > 0.3), None)
    ys = [r.y for r in rows]
    print('\ngoalie vs attacker (load %.1f; goalie plays %s): ball in the far half %.1f s, goalie at most %.2f m '
          'from its line then; ball first moved at %s s, ends at (%.2f, %.2f) at %.1f s, conceded %d; goalie y '
          'from %.2f to %.2f, on the ball\'s side in %d of %d states with the ball near; goalie falls %d'
          % (load(), g.side, far[-1].t - far[0].t if far else 0.0, worst,
             '%.1f' % kick_t if kick_t is not None else 'never', rows[-1].ball[0], rows[-1].ball[1],
             rows[-1].t, rows[-1].conceded, min(ys), max(ys), same_side, len(near), len(falls(rows))))
    assert g.side != a.side
    assert far, 'the ball never was in the other half'
    assert worst <= LINE_BAND_M, 'goalie %.2f m from its line with the ball in the other half' % worst
    assert kick_t is not None, 'the attacker never moved the ball'
    assert near, 'the ball never came near enough to call for a side step'
    assert same_side >= 0.6 * len(near), 'goalie on the ball\'s side in %d of %d states' % (same_side, len(near))


@pytest.mark.xfail(strict=False, reason=(
    'the goalie does not always dive at this shot: in the last clean-clone checks it dived 0.84-1.04 s after '
    'the shot in 4 runs and not at all in 3 (same shot, same timing); the cause is not found yet'))
def test_goalie_dives_at_a_shot_toward_a_post_gets_up_and_returns_to_its_line():
    game, (g,), sign = start([(TEAM, 1, 'plan goalie', HOME)], ball=(-1.0, 0.0))
    try:
        watch(game, SETTLE_S)
        # A shot toward the left post (y = +1) as the goalie sees it, from a point in its half.
        sx, sy, tx, ty, speed = -5.5, 0.0, GOAL_LINE_X, 0.8, 5.0
        d = math.hypot(tx - sx, ty - sy)
        shot_t = game.monitor.state.game_time
        game.monitor.ball((sign * sx, sign * sy, 0.042),
                          (sign * speed * (tx - sx) / d, sign * speed * (ty - sy) / d, 0.0))
        states = watch(game, 25.0)
    finally:
        game.stop()
    rows = [Own(st, game, g, sign) for st in states]
    before = rows[0]
    downs = falls(rows)
    down = downs[0] if downs else None

    def after(t):
        return next((r for r in rows if r.t >= t), rows[-1])

    down_row = after(down + 0.5) if down is not None else None
    up = next((r.t for r in rows if down is not None and r.t > down and r.upright), None)

    def on_line(r):
        return r.upright and abs(r.x - GOAL_LINE_X) <= LINE_BAND_M and abs(r.y) <= POST_Y

    back = next((r.t for r in rows if up is not None and r.t >= up and on_line(r)), None)
    end = rows[-1]
    print('\ngoalie shot (load %.1f): shot at %.1f s toward (%.1f, %.1f) at %.1f m/s; dives %d, y shift %s m; '
          'first down %s after the shot; down for %s s; back on its line %s s after getting up; ends at '
          '(%.2f, %.2f) upright %s'
          % (load(), shot_t, tx, ty, speed, len(downs),
             ', '.join('%+.2f' % (after(t + 0.5).y - before.y) for t in downs) or '-',
             '%.2f s' % (down - shot_t) if down is not None else 'never',
             '%.1f' % (up - down) if up is not None else '-',
             '%.1f' % (back - up) if back is not None else 'never', end.x, end.y, end.upright))
    assert down is not None, 'the goalie did not dive'
    assert down_row.y > before.y, 'dived away from the shot side'
    assert up is not None and up - down <= GET_UP_S, 'still down %.1f s after the dive' % (
        (up if up is not None else end.t) - down)
    assert back is not None and back - up <= BACK_ON_LINE_S, 'not back on its line'
    assert on_line(end), 'the goalie ends off its line'
