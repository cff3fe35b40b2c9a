"""The role planners on the real server, each run every cycle by the scenario driver's planner
mode once play is on. Robots and ball are placed with the harness's trainer commands. Each test
asserts what must always hold, with room for physics, and prints its figures. Times are
simulation seconds after play started."""
import math

from livekit import LiveGame, formation_pose, scenario_driver_binary
from livekit import watch as watch_states

TEAM = 'Torvane'
SETTLE_S = 2.0


def start(robots, ball=(0.0, 0.0), ball_vel=(0.0, 0.0, 0.0)):
    """robots: (unum, words, (x, y, heading)); play is on, robots and ball placed."""
    driver = scenario_driver_binary()
    game = LiveGame().start()
    agents = [game.add_agent(TEAM, unum, extra_args=words.split(), binary=driver) for unum, words, _ in robots]
    game.wait_present()
    game.wait_sim(1.0)
    game.play_mode('PlayOn')
    for a, (_, _, (x, y, heading)) in zip(agents, robots):
        game.monitor.move_agent(a.side, a.unum, x, y, game.pose(a).z, heading)
    game.monitor.ball((ball[0], ball[1], 0.042), ball_vel)
    return game, agents


def watch(game, seconds, chunk=5.0):
    return [(st.game_time, st) for st in watch_states(game, seconds, chunk=chunk)]


def test_attacker_from_kick_off_pose_kicks_the_ball_toward_the_goal():
    home = formation_pose('left', 6)
    game, (a,) = start([(6, 'plan attacker', home)])
    try:
        rows = watch(game, 60.0)
    finally:
        game.stop()
    touched = next((t for t, st in rows if t > 0.5 and math.hypot(*st.ball[:2]) > 0.1), None)
    best = max(st.ball[0] for _, st in rows)
    bx, by, _ = rows[-1][1].ball
    falls = sum(1 for (_, s1), (_, s2) in zip(rows, rows[1:])
                if game.pose(a, s1).upright and not game.pose(a, s2).upright)
    print('\nattacker: first touch after %s s; ball ends at (%.2f, %.2f), furthest x %.2f; falls %d'
          % ('%.1f' % touched if touched is not None else 'never', bx, by, best, falls))
    assert touched is not None and touched <= 60.0
    assert bx >= 2.0, 'ball ends %.2f m along x' % bx


def test_goalie_dives_at_a_shot_toward_a_post_gets_up_and_returns_to_its_line():
    home = (-10.0, 0.0, 0.0)
    game, (g,) = start([(1, 'plan goalie', home)], ball=(-2.0, 0.0))
    try:
        watch(game, 4.0)
        # A shot from 5 m toward the left post (y = +1), as the goalie sees it: left of it.
        sx, sy, speed = -5.0, 0.0, 6.0
        tx, ty = -10.5, 0.8
        d = math.hypot(tx - sx, ty - sy)
        shot_t = game.monitor.state.game_time
        game.monitor.ball((sx, sy, 0.042), (speed * (tx - sx) / d, speed * (ty - sy) / d, 0.0))
        rows = [(t, st) for t, st in watch(game, 22.0)]
    finally:
        game.stop()
    pose = lambda st: game.pose(g, st)
    start_y = pose(rows[0][1]).y
    down = next((t for t, st in rows if not pose(st).upright), None)
    down_y = next((pose(st).y for t, st in rows if down is not None and t >= down + 0.5), None)
    up = next((t for t, st in rows if down is not None and t > down and pose(st).upright), None)
    line = next((t for t, st in rows if up is not None and t > up and abs(pose(st).x + 10.0) <= 1.0
                 and pose(st).upright), None)
    end = pose(rows[-1][1])
    print('\ngoalie: shot at %.1f s toward (%.1f, %.1f); dived %s (%s); down for %s s; back on its line %s s '
          'after getting up; ends at (%.2f, %.2f), upright %s'
          % (shot_t, tx, ty, 'after %.2f s' % (down - shot_t) if down is not None else 'never',
             'to %+.2f m in y' % (down_y - start_y) if down_y is not None else '-',
             '%.1f' % (up - down) if up is not None else '-',
             '%.1f' % (line - up) if line is not None else 'never', end.x, end.y, end.upright))
    assert down is not None, 'the goalie did not dive'
    assert down_y is not None and down_y > start_y, 'dived away from the shot side'
    assert up is not None and up - down <= 10.0
    assert line is not None and end.upright
