"""The goalkeeper's planner on the real server, run every cycle by the scenario driver's planner
mode once play is on. Robots and ball are placed with the harness's trainer commands. Each test
asserts what must always hold, with room for physics, and prints its figures. Times are game
seconds (play starts at 0)."""
import math
import os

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
    """robots: (team, unum, words, (x, y, heading)) connected in order, so the first team plays
    left. Play is on, robots and ball placed (ball at rest)."""
    driver = scenario_driver_binary()
    game = LiveGame().start()
    agents = [game.add_agent(team, unum, extra_args=words.split(), binary=driver)
              for team, unum, words, _ in robots]
    game.wait_present()
    game.wait_sim(1.0)
    game.play_mode('PlayOn')
    for a, (_, _, _, (x, y, heading)) in zip(agents, robots):
        game.monitor.move_agent(a.side, a.unum, x, y, game.pose(a).z, heading)
    game.monitor.ball((ball[0], ball[1], 0.042), (0.0, 0.0, 0.0))
    return game, agents


def watch(game, seconds, until=None, chunk=5.0):
    """Monitor states of the next `seconds` of simulation time, or up to the first state for
    which until(state) holds."""
    states, left = [], seconds
    while left > 1e-6:
        span = min(chunk, left)
        first = game.monitor.state.seq
        hit = game.wait_sim(span, until=until)
        states += [st for st in game.monitor.history() if st.seq > first]
        if until is not None and until(hit):
            break
        left -= span
    return states


def load():
    return os.getloadavg()[0]


def falls(pose, states):
    """Game times at which the robot went from upright to down."""
    return [s2.game_time for s1, s2 in zip(states, states[1:]) if pose(s1).upright and not pose(s2).upright]


def test_goalie_keeps_its_line_and_follows_the_ball_sideways_against_an_attacker():
    # The rival attacker starts in its own half with the ball on a flank, so the ball stays in the
    # goalie's far half for a while and then comes down toward the goal off the centre line.
    game, (g, a) = start([(TEAM, 1, 'plan goalie', HOME),
                          (RIVAL, 9, 'plan attacker', (4.5, 2.0, 180.0))], ball=(3.0, 2.0))
    try:
        states = watch(game, 60.0, until=lambda st: st.ball[0] < -8.0 or st.score_right > 0)
    finally:
        game.stop()
    assert g.side == 'left' and a.side == 'right'
    pose = lambda st: game.pose(g, st)
    far = [st for st in states if st.ball[0] > 0.0]
    worst = max((abs(pose(st).x - GOAL_LINE_X) for st in far), default=float('nan'))
    # Where the ball's line toward the goal centre crosses the goalie's x.
    want = [(st, st.ball[1] * (pose(st).x - GOAL_LINE_X) / (st.ball[0] - GOAL_LINE_X)) for st in states]
    ys = [pose(st).y for st in states]
    near = [(st, w) for st, w in want if st.ball[0] < 0.0 and abs(w) >= 0.15 and pose(st).upright]
    same_side = sum(1 for st, w in near if pose(st).y * w > 0.0)
    # The first states may still show the ball where it lay before the trainer put it down.
    placed = next((i for i, st in enumerate(states) if math.hypot(st.ball[0] - 3.0, st.ball[1] - 2.0) < 0.05), None)
    kick_t = next((st.game_time for st in states[placed or 0:]
                   if placed is not None and math.hypot(st.ball[0] - 3.0, st.ball[1] - 2.0) > 0.3), None)
    print('\ngoalie vs attacker (load %.1f): ball in the far half %.1f s, goalie at most %.2f m from '
          'its line then; ball first moved at %s s, ends at (%.2f, %.2f) at %.1f s, score %d:%d; goalie y '
          'from %.2f to %.2f, on the ball\'s side in %d of %d states with the ball near; goalie falls %d'
          % (load(), far[-1].game_time - far[0].game_time if far else 0.0, worst,
             '%.1f' % kick_t if kick_t is not None else 'never', states[-1].ball[0], states[-1].ball[1],
             states[-1].game_time, states[-1].score_left, states[-1].score_right, min(ys), max(ys),
             same_side, len(near), len(falls(pose, states))))
    assert far, 'the ball never was in the other half'
    assert worst <= LINE_BAND_M, 'goalie %.2f m from its line with the ball in the other half' % worst
    assert kick_t is not None, 'the attacker never moved the ball'
    assert near, 'the ball never came near enough to call for a side step'
    assert same_side >= 0.6 * len(near), 'goalie on the ball\'s side in %d of %d states' % (same_side, len(near))


def test_goalie_dives_at_a_shot_toward_a_post_gets_up_and_returns_to_its_line():
    game, (g,) = start([(TEAM, 1, 'plan goalie', HOME)], ball=(-1.0, 0.0))
    try:
        watch(game, SETTLE_S)
        # A shot toward the left post (y = +1) as the goalie sees it, from a point in its half.
        sx, sy, tx, ty, speed = -5.5, 0.0, GOAL_LINE_X, 0.8, 5.0
        d = math.hypot(tx - sx, ty - sy)
        shot_t = game.monitor.state.game_time
        game.monitor.ball((sx, sy, 0.042), (speed * (tx - sx) / d, speed * (ty - sy) / d, 0.0))
        states = watch(game, 25.0)
    finally:
        game.stop()
    pose = lambda st: game.pose(g, st)
    before = pose(states[0])
    downs = falls(pose, states)
    down = downs[0] if downs else None
    down_st = next((st for st in states if down is not None and st.game_time >= down + 0.5), None)
    up = next((st.game_time for st in states if down is not None and st.game_time > down and pose(st).upright), None)

    def on_line(st):
        p = pose(st)
        return p.upright and abs(p.x - GOAL_LINE_X) <= LINE_BAND_M and abs(p.y) <= POST_Y

    back = next((st.game_time for st in states if up is not None and st.game_time >= up and on_line(st)), None)
    end = pose(states[-1])
    sides = ['%+.2f' % (pose(next(st for st in states if st.game_time >= t + 0.5) if any(
        st.game_time >= t + 0.5 for st in states) else states[-1]).y - before.y) for t in downs]
    print('\ngoalie shot (load %.1f): shot at %.1f s toward (%.1f, %.1f) at %.1f m/s; dives %d, y shift %s m; '
          'first down %s after the shot; down for %s s; back on its line %s s after getting up; ends at '
          '(%.2f, %.2f) upright %s'
          % (load(), shot_t, tx, ty, speed, len(downs), ', '.join(sides) or '-',
             '%.2f s' % (down - shot_t) if down is not None else 'never',
             '%.1f' % (up - down) if up is not None else '-',
             '%.1f' % (back - up) if back is not None else 'never', end.x, end.y, end.upright))
    assert down is not None, 'the goalie did not dive'
    assert down_st is not None and pose(down_st).y > before.y, 'dived away from the shot side'
    assert up is not None and up - down <= GET_UP_S, 'still down %.1f s after the dive' % (
        (up if up is not None else states[-1].game_time) - down)
    assert back is not None and back - up <= BACK_ON_LINE_S, 'not back on its line'
    assert on_line(states[-1]), 'the goalie ends off its line'
