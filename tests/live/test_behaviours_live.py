"""The behaviours on the real server, each run by the scenario driver (the agent's cycle with a
script of behaviours in place of the role assigner). The harness's trainer commands put robots and
ball in place once play is on; every script starts with a short wait so that the robot localises
after the move. Each test asserts what must always hold, with room for physics, and prints its
figures. Times are simulation seconds after play started."""
import math

import pytest

from livekit import LiveGame, heading_diff, scenario_driver_binary

TEAM = 'Torvane'
SETTLE = 'wait 2'        # script prefix: seconds standing after the trainer's move
START_S = 2.0            # ...so the scripted motion starts about here

# Room for physics.
POINT_TOLERANCE_M = 0.5      # a walk to a point ends this near it
NEARER_MARGIN_M = 0.3        # a step toward a target brings the robot at least this much nearer
FACING_TOLERANCE_DEG = 20.0
GET_UP_S = 15.0
STOP_TRIES, STOP_UPRIGHT_MIN = 10, 9
STOP_WATCH_S = 5.0


def start(robots, ball=(0.0, -5.0)):
    """A game with one driver per robot: robots is a list of (unum, words, (x, y, heading)).
    Returns (game, agents); play is on, the robots and the ball are placed, and the clock of the
    scripts (play start) is game.t0."""
    driver = scenario_driver_binary()
    game = LiveGame().start()
    agents = [game.add_agent(TEAM, unum, extra_args=(SETTLE + ' ' + words).split(), binary=driver)
              for unum, words, _ in robots]
    game.wait_present()
    game.wait_sim(1.0)
    game.play_mode('PlayOn')
    game.t0 = game.sim_time()
    for a, (_, _, (x, y, heading)) in zip(agents, robots):
        game.monitor.move_agent(a.side, a.unum, x, y, game.pose(a).z, heading)
    game.monitor.ball((ball[0], ball[1], 0.042), (0.0, 0.0, 0.0))
    return game, agents


def watch(game, seconds, chunk=5.0):
    """Every monitor state of the next `seconds` of simulation time, with its time since play start."""
    states = []
    left = seconds
    while left > 1e-6:
        span = min(chunk, left)
        states += game.states_over(span)
        left -= span
    return [(t, st) for st in states for t in [game_clock(game, st)]]


def game_clock(game, st):
    # PlayOn game time starts at the kick-off's 0 here: the trainer set PlayOn at game time 0.
    return st.game_time


def first(rows, pred):
    for t, st in rows:
        try:
            if pred(st):
                return t
        except (AttributeError, TypeError):
            pass
    return None


def test_walks_to_a_point_3m_away_and_stops_near_it_upright():
    home, target = (-3.0, 1.0, 0.0), (0.0, 1.0)
    game, (a,) = start([(2, 'walk-to %g %g' % target, home)])
    try:
        rows = watch(game, 16.0)
    finally:
        game.stop()
    pose = lambda st: game.pose(a, st)
    arrived = first(rows, lambda st: pose(st).dist_xy(*target) <= POINT_TOLERANCE_M)
    end = pose(rows[-1][1])
    falls = sum(1 for (_, s1), (_, s2) in zip(rows, rows[1:]) if pose(s1).upright and not pose(s2).upright)
    print('\nwalk to point: start (%.1f, %.1f), target (%.1f, %.1f); within %.1f m after %s s of walking; '
          'end (%.2f, %.2f) %.2f m from it, upright %s, falls %d'
          % (home[0], home[1], target[0], target[1], POINT_TOLERANCE_M,
             '%.1f' % (arrived - START_S) if arrived is not None else 'never', end.x, end.y,
             end.dist_xy(*target), end.upright, falls))
    assert end.dist_xy(*target) <= POINT_TOLERANCE_M, 'ended %.2f m from the point' % end.dist_xy(*target)
    assert end.upright and falls == 0


def test_steps_toward_targets_on_every_side():
    # unum, script, start pose, target: side steps left and right, a walk ahead, diagonals ahead
    # and behind; 3 m apart so that no robot meets another.
    cases = [
        (2, 'side-step 3.5', (-6.0, 2.0, 0.0), (-6.0, 3.5), 'left (side step)'),
        (3, 'side-step -3.5', (-6.0, -2.0, 0.0), (-6.0, -3.5), 'right (side step)'),
        (4, 'walk-to 0 2', (-2.0, 2.0, 0.0), (0.0, 2.0), 'front (walk)'),
        (5, 'diagonal-to 3.5 -3.5', (2.0, -2.0, 0.0), (3.5, -3.5), 'front right (diagonal)'),
        (6, 'diagonal-to 4.5 3.5', (6.0, 2.0, 0.0), (4.5, 3.5), 'back left (diagonal)'),
    ]
    game, agents = start([(u, w, p) for u, w, p, _, _ in cases])
    try:
        rows = watch(game, 12.0)
    finally:
        game.stop()
    print()
    bad = []
    for a, (_, words, home, target, what) in zip(agents, cases):
        end = game.pose(a, rows[-1][1])
        d0, d1 = math.hypot(home[0] - target[0], home[1] - target[1]), end.dist_xy(*target)
        print('%-24s %-22s from %.2f m to %.2f m of its target, upright %s' % (what, words, d0, d1, end.upright))
        if not (d1 <= d0 - NEARER_MARGIN_M and end.upright):
            bad.append(what)
    assert not bad, 'not nearer its target: %s' % bad


def test_walk_then_stop_stays_upright():
    # Each walks toward +x for about 2 s, then the script stops it; 5 s after the stop it must
    # stand. Two rows of five, 3.5 m apart.
    stop_at = START_S + 2.0
    homes = [(-8.0 + 3.5 * (i % 5), -2.0 if i < 5 else 2.5, 0.0) for i in range(STOP_TRIES)]
    robots = [(i + 1, 'walk-to %g %g stop-after %g' % (x + 6.0, y, stop_at), (x, y, h))
              for i, (x, y, h) in enumerate(homes)]
    game, agents = start(robots, ball=(0.0, 6.5))
    try:
        rows = watch(game, stop_at + STOP_WATCH_S + 0.5)
    finally:
        game.stop()
    print()
    good = 0
    for a, (x, y, _) in zip(agents, homes):
        at_stop = [game.pose(a, st) for t, st in rows if abs(t - stop_at) < 0.1]
        walked = at_stop[0].x - x if at_stop else float('nan')
        after = [(t, game.pose(a, st)) for t, st in rows if t >= stop_at]
        fell = next((t for t, p in after if not p.upright), None)
        ok = fell is None and after and after[-1][1].upright and walked > 0.3
        good += bool(ok)
        print('%-10s walked %.2f m before the stop; %s' % (a.label, walked,
                                                            'fell %.1f s after the stop' % (fell - stop_at)
                                                            if fell is not None else 'upright 5 s after the stop'))
    print('walk then stop: %d of %d upright 5 s after the stop' % (good, STOP_TRIES))
    assert good >= STOP_UPRIGHT_MIN


def test_turns_from_facing_away_to_facing_the_ball():
    home, ball = (-2.0, 0.0, 180.0), (0.0, 0.0)
    game, (a,) = start([(2, 'face-ball', home)], ball=ball)
    try:
        rows = watch(game, 12.0)
    finally:
        game.stop()

    def off(st):
        p = game.pose(a, st)
        return abs(heading_diff(p.heading, math.degrees(math.atan2(ball[1] - p.y, ball[0] - p.x))))

    # Before the trainer's move lands the robot still stands at its beam pose.
    turning = [(t, st) for t, st in rows if t >= START_S]
    facing = first(turning, lambda st: off(st) <= FACING_TOLERANCE_DEG)
    end_off = off(rows[-1][1])
    print('\nturn to the ball: from %.0f deg off; within %.0f deg after %s s of turning; ends %.1f deg off, '
          'upright %s' % (off(turning[0][1]), FACING_TOLERANCE_DEG,
                          '%.1f' % (facing - START_S) if facing is not None else 'never', end_off,
                          game.pose(a, rows[-1][1]).upright))
    assert off(turning[0][1]) > 150.0, 'the robot did not start facing away from the ball'
    assert end_off <= FACING_TOLERANCE_DEG
    assert game.pose(a, rows[-1][1]).upright


def test_a_robot_that_fell_gets_up_within_15s():
    # A dive makes the robot fall: one to each side.
    cases = [(2, 'dive left get-up', (-3.0, 2.0, 0.0)), (3, 'dive right get-up', (-3.0, -2.0, 0.0))]
    game, agents = start(cases)
    try:
        rows = watch(game, START_S + 1.5 + GET_UP_S + 1.0)
    finally:
        game.stop()
    print()
    for a, (_, words, home) in zip(agents, cases):
        pose = lambda st: game.pose(a, st)
        down = first(rows, lambda st: not pose(st).upright)
        up = first([(t, st) for t, st in rows if down is not None and t > down], lambda st: pose(st).upright)
        side_y = None
        if down is not None:
            side_y = [pose(st).y for t, st in rows if t >= down][0] - home[1]
        print('%-10s %-18s fell %s s after the dive began (%s), up again %s s later' % (
            a.label, words, '%.1f' % (down - START_S) if down is not None else 'never',
            'to %+.2f m in y' % side_y if side_y is not None else '-',
            '%.1f' % (up - down) if up is not None else 'never'))
        assert down is not None, '%s did not fall' % a.label
        assert up is not None and up - down <= GET_UP_S, '%s not up within %.0f s' % (a.label, GET_UP_S)
        assert pose(rows[-1][1]).upright
