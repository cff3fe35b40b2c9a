"""The behaviours on the real server, each run by the scenario driver (the agent's cycle with a
script of behaviours in place of the role assigner). The harness's trainer commands put robots and
ball in place once play is on; every script starts with a short wait so that the robot localises
after the move. Physics varies from run to run, so each test runs several tries at once (robots
in different parts of the field), prints every try and asserts a count of good tries chosen from
the binomial tail (tail.py) of the rate pooled over measured runs. Times are simulation seconds
after play started."""
import math
import re

import tail
from livekit import LiveGame, heading_diff, scenario_driver_binary

TEAM = 'Torvane'
SETTLE = 'wait 2'        # script prefix: seconds standing after the trainer's move
START_S = 2.0            # ...so the scripted motion starts about here

# Room for physics.
POINT_TOLERANCE_M = 0.5      # a walk to a point comes this near it, and ends this near it
NEARER_MARGIN_M = 0.3        # a step toward a target brings the robot at least this much nearer
FACING_TOLERANCE_DEG = 20.0
GET_UP_S = 15.0
LYING_Z_M = 0.25             # torso height below which a robot lies (standing: about 0.38 m)

# A stop after a gait: the gait runs down for 3 s before the stop posture holds.
RUN_DOWN_S = 3.0

# Counted checks. Each Bound carries p, n, k and both chances (Bound.describe(), printed with the
# figures). Rates pooled over 34 runs of this file (three at once beside other builds; the walks
# are the same code in all, the get-ups of four versions of the stand-up's ending).
# Walks to a point: 269 of 340 good (0.79, lower limit 0.75); 3 of 10 fails 1 run in 2,500; a
# robot that never reaches and stands at its point (rate 0) never passes.
WALK_GOOD_MIN = tail.at_least(3, of=10, sound=(269, 340), fault=0.0)
# Falls after a stop at a reached point: 72 of 605 stops (0.12, upper limit 0.14). The stops
# reached vary (15 to 20), so the bound is taken for the stops of the run: 8 of 20 fails 1 run in
# 1,100, 8 of 17 1 in 5,000. The fault: no run-down after the gait (straight to the stop posture
# fell after 19 of 20 stops, lower limit 0.78) passes 8 of 20 1 time in 3,700, 8 of 17 1 in 195.
STOP_FALLS = dict(sound=(72, 605), fault=0.78)
# Below 12 stops no count catches that fault 19 times in 20 (11 stops: at most 6, it passes 0.072;
# 12: at most 6, 0.03): a run that reached fewer has not judged the stops and fails.
MIN_STOPS = 12
# Built at run time from the stops reached; 20 as usual.
tail.usual(tail.at_most_for, 20, **STOP_FALLS)
# Steps toward targets with their own gait: 137 of 140 in 14 CI runs of the current code (lower
# limit 0.95; 338 of 340 over older runs); 6 of 10 fails 1 run in 10,000; a step that runs another
# gait family or does not come nearer (rate 0) never passes. The misses: a 2 m forward walk that
# fell before its target.
#   p 0.946 (lower limit of 137/140), n 10, k 6: sound fails 9.6e-05; fault (rate 0) passes 0
STEP_GOOD_MIN = tail.at_least(6, of=10, sound=(137, 140), fault=0.0)
# Walk then stop, upright 5 s after the stop: 339 of 340 (lower limit 0.99); 6 of 10 fails 1 run
# in eight million; the fault (no run-down: a fall after 19 of 20 stops, lower limit 0.78, so at
# most 0.22 upright) passes 6 of 10 1 time in 96.
WALK_STOP_GOOD_MIN = tail.at_least(6, of=10, sound=(339, 340), fault=0.22)
# Turns to face the ball: 203 of 204 (lower limit 0.98); 3 of 6 fails 1 run in 250,000; a robot
# that does not turn (rate 0) never passes.
TURN_GOOD_MIN = tail.at_least(3, of=6, sound=(203, 204), fault=0.0)
# Dives and gets up for good within 15 s: 158 of 160 in 16 runs of this scenario of the current
# code (lower limit 0.96), run two at a time beside runs of the stand-up's older ending that
# reported success at every table's end (160 of 160; the two differ by luck, Fisher p 0.50). Both
# misses were left dives: after the back get-up the robot lay on its front and front get-ups
# failed in a row. 6 of 10 fails 1 run in 50,000; a robot that never gets up (rate 0) never passes.
#   p 0.961 (lower limit of 158/160), n 10, k 6: sound fails 1.9e-05; fault (rate 0) passes 0
GET_UP_GOOD_MIN = tail.at_least(6, of=10, sound=(158, 160), fault=0.0)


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


def track(game, agent, rows):
    """[(t, pose)] of one robot over the watch, samples without it left out."""
    return [(t, p) for t, st in rows for p in [game.pose(agent, st)] if p is not None]


def lying(pose):
    return pose.z < LYING_Z_M


_MOTION = re.compile(r'^motion \S+ (\S+)$', re.M)


def motions(agent):
    """The body motion types the driver logged (log-motion), in order of change."""
    return _MOTION.findall(agent.errors())


def test_walks_to_a_point_3m_away_and_stops_near_it_upright():
    # Ten robots, each walks 3 m ahead, stands 6 s, walks 3 m on and stands: twenty stops. Two
    # columns of five rows, 2.5 m apart, so that no robot meets another (and none walks along a
    # side line, where it localises worse).
    tries, good_min = 10, WALK_GOOD_MIN
    legs = 2
    homes = [(x, y, 0.0) for y in (-5.0, -2.5, 0.0, 2.5, 5.0) for x in (-9.0, 1.0)]
    # Number 9 beams turned by 60 degrees, and after the trainer's move it often did not know
    # where it faced within the settling wait (5 of 5 runs): 11 stands in.
    numbers = [1, 2, 3, 4, 5, 6, 7, 8, 10, 11]
    robots = [(n, 'walk-to %g %g wait 6 walk-to %g %g' % (x + 3.0, y, x + 6.0, y), (x, y, h))
              for n, (x, y, h) in zip(numbers, homes)]
    game, agents = start(robots, ball=(0.0, -6.8))
    try:
        rows = watch(game, 28.0)
    finally:
        game.stop()
    print()
    good = stops = stop_falls = 0
    for a, (x, y, _) in zip(agents, homes):
        poses = track(game, a, rows)
        points = [(x + 3.0 * (k + 1), y) for k in range(legs)]
        reached, fell_after = [], []
        since = START_S
        for k, (px, py) in enumerate(points):
            arrived = next((t for t, p in poses if t >= since and p.dist_xy(px, py) <= POINT_TOLERANCE_M), None)
            if arrived is None:
                break
            # The robot stands from its arrival until the next leg starts (6 s of waiting, which
            # the driver begins a little after the pose is this near) or the end of the watch.
            until = arrived + 5.5 if k + 1 < legs else poses[-1][0]
            fell = next((t for t, p in poses if arrived < t <= until and lying(p)), None)
            reached.append(arrived)
            fell_after.append(fell)
            since = arrived + 3.0
        end = poses[-1][1]
        falls = sum(1 for (_, p1), (_, p2) in zip(poses, poses[1:]) if not lying(p1) and lying(p2))
        stops += len(reached)
        stop_falls += sum(1 for f in fell_after if f is not None)
        ok = len(reached) == legs and end.dist_xy(*points[-1]) <= POINT_TOLERANCE_M and end.upright
        good += ok
        print('%-10s from (%.1f, %.1f): %s; end (%.2f, %.2f) %.2f m from the last point, upright %s, '
              'falls %d' % (a.label, x, y, ', '.join(
                  'point %d reached at %.1f s%s' % (k + 1, r, ', fell %.1f s later' % (f - r) if f else ', stood')
                  for k, (r, f) in enumerate(zip(reached, fell_after))) or 'no point reached',
                  end.x, end.y, end.dist_xy(*points[-1]), end.upright, falls))
    print('walk to a point: %d of %d robots reached both points and ended within %.1f m of the last, upright; '
          '%d stops at a reached point, %d of them followed by a fall'
          % (good, tries, POINT_TOLERANCE_M, stops, stop_falls))
    print('bound: ' + good_min.describe())
    assert good >= good_min
    assert stops >= MIN_STOPS, 'only %d stops at a reached point judged, %d needed to tell a robot that falls ' \
        'after most' % (stops, MIN_STOPS)
    stop_falls_max = tail.at_most_for(stops, **STOP_FALLS)
    print('bound: ' + stop_falls_max.describe())
    assert stop_falls <= stop_falls_max


def test_steps_toward_targets_on_every_side():
    # Two tries of each: side steps left and right, a walk ahead, diagonals ahead and behind.
    # Each robot logs the body motions it ran: a side step must run the side gait, a diagonal its
    # diagonal gait (it may switch between the forward and the backward one near its target),
    # never a walk that turns. At least 1.5 m between any two paths.
    good_min = STEP_GOOD_MIN
    cases = [
        ('side-step 2.5', (-8.5, 1.0, 0.0), (-8.5, 2.5), 'left (side step)', {'WALKS'}),
        ('side-step -4', (-8.5, -5.5, 0.0), (-8.5, -4.0), 'left (side step)', {'WALKS'}),
        ('side-step -2.5', (-8.5, -1.0, 0.0), (-8.5, -2.5), 'right (side step)', {'WALKS'}),
        ('side-step -0.5', (2.5, 1.0, 0.0), (2.5, -0.5), 'right (side step)', {'WALKS'}),
        ('walk-to -3 3.5', (-5.0, 3.5, 0.0), (-3.0, 3.5), 'front (walk)', {'WALKF'}),
        ('walk-to -3 -3.5', (-5.0, -3.5, 0.0), (-3.0, -3.5), 'front (walk)', {'WALKF'}),
        ('diagonal-to 0.5 2.5', (-1.0, 4.0, 0.0), (0.5, 2.5), 'front right (diagonal)', {'WALKDF'}),
        ('diagonal-to 0.5 -3.5', (-1.0, -2.0, 0.0), (0.5, -3.5), 'front right (diagonal)', {'WALKDF'}),
        ('diagonal-to 4.5 3.5', (6.0, 2.0, 0.0), (4.5, 3.5), 'back left (diagonal)', {'WALKDB'}),
        ('diagonal-to 4.5 -2.5', (6.0, -4.0, 0.0), (4.5, -2.5), 'back left (diagonal)', {'WALKDB'}),
    ]
    families = [{'WALKS'}, {'WALKF'}, {'WALKDF', 'WALKDB'}]
    game, agents = start([(i + 1, 'log-motion ' + w, p) for i, (w, p, _, _, _) in enumerate(cases)],
                         ball=(9.0, 6.5))
    try:
        rows = watch(game, 12.0)
    finally:
        game.stop()
    print()
    good = 0
    for a, (words, home, target, what, gaits) in zip(agents, cases):
        end = game.pose(a, rows[-1][1])
        d0, d1 = math.hypot(home[0] - target[0], home[1] - target[1]), end.dist_xy(*target)
        ran = [m for m in motions(a) if m != 'STOP']
        # Its own gait ran, and no gait of another kind.
        family = next(f for f in families if gaits <= f)
        others = set().union(*families) - family
        gait_ok = bool(gaits & set(ran)) and not others & set(ran)
        ok = d1 <= d0 - NEARER_MARGIN_M and end.upright and gait_ok
        good += ok
        print('%-10s %-24s %-22s from %.2f m to %.2f m of its target, upright %s, motions %s%s' % (
            a.label, what, words, d0, d1, end.upright, '-'.join(ran) or 'none', '' if ok else '  <- not good'))
    print('targets on every side: %d of %d tries stepped nearer with their own gait and stand' % (good, len(cases)))
    print('bound: ' + good_min.describe())
    assert good >= good_min


def test_walk_then_stop_stays_upright():
    # Each walks toward +x for about 2 s, then the script stops it: its gait runs down and the
    # stop posture takes over; 2 s after that it must stand. Two rows of five, 3.5 m apart.
    tries, upright_min = 10, WALK_STOP_GOOD_MIN
    stop_at = START_S + 2.0
    watch_after = RUN_DOWN_S + 2.0
    homes = [(-8.0 + 3.5 * (i % 5), -2.0 if i < 5 else 2.5, 0.0) for i in range(tries)]
    robots = [(i + 1, 'walk-to %g %g stop-after %g' % (x + 6.0, y, stop_at), (x, y, h))
              for i, (x, y, h) in enumerate(homes)]
    game, agents = start(robots, ball=(0.0, 6.5))
    try:
        rows = watch(game, stop_at + watch_after + 0.5)
    finally:
        game.stop()
    print()
    good = 0
    for a, (x, y, _) in zip(agents, homes):
        at_stop = [game.pose(a, st) for t, st in rows if abs(t - stop_at) < 0.1]
        walked = at_stop[0].x - x if at_stop else float('nan')
        after = [(t, p) for t, p in track(game, a, rows) if t >= stop_at]
        fell = next((t for t, p in after if lying(p)), None)
        ok = fell is None and after and after[-1][1].upright and walked > 0.3
        good += bool(ok)
        print('%-10s walked %.2f m before the stop; %s' % (
            a.label, walked, 'fell %.1f s after the stop' % (fell - stop_at) if fell is not None
            else 'upright %.0f s after the stop' % watch_after))
    print('walk then stop: %d of %d upright %.0f s after the stop' % (good, tries, watch_after))
    print('bound: ' + upright_min.describe())
    assert good >= upright_min


def test_turns_from_facing_away_to_facing_the_ball():
    # Six robots round the ball, 2.5 m from it, each facing straight away from it.
    tries, good_min = 6, TURN_GOOD_MIN
    ball = (0.0, 0.0)
    homes = []
    for k in range(tries):
        a = 2.0 * math.pi * k / tries
        homes.append((ball[0] + 2.5 * math.cos(a), ball[1] + 2.5 * math.sin(a), math.degrees(a)))
    game, agents = start([(k + 1, 'face-ball', h) for k, h in enumerate(homes)], ball=ball)
    try:
        rows = watch(game, 12.0)
    finally:
        game.stop()
    print()
    good = 0
    for a in agents:
        def off(st):
            p = game.pose(a, st)
            return abs(heading_diff(p.heading, math.degrees(math.atan2(ball[1] - p.y, ball[0] - p.x))))

        # Before the trainer's move lands the robot still stands at its beam pose.
        turning = [(t, st) for t, st in rows if t >= START_S]
        facing = first(turning, lambda st: off(st) <= FACING_TOLERANCE_DEG)
        end_off = off(rows[-1][1])
        upright = game.pose(a, rows[-1][1]).upright
        ok = off(turning[0][1]) > 150.0 and end_off <= FACING_TOLERANCE_DEG and upright
        good += ok
        print('%-10s turn to the ball: from %.0f deg off; within %.0f deg after %s s of turning; ends %.1f deg '
              'off, upright %s' % (a.label, off(turning[0][1]), FACING_TOLERANCE_DEG,
                                   '%.1f' % (facing - START_S) if facing is not None else 'never', end_off,
                                   upright))
    print('turn to the ball: %d of %d tries face it and stand' % (good, tries))
    print('bound: ' + good_min.describe())
    assert good >= good_min


def test_a_robot_that_fell_gets_up_within_15s():
    # Ten robots dive, five to each side, and must get up. A robot counts as up from the start
    # of the upright stretch that lasts to the end of the watch, 3 s past the 15 s bound.
    tries, good_min = 10, GET_UP_GOOD_MIN
    homes = [(x, y, 0.0) for y in (-5.0, -2.5, 0.0, 2.5, 5.0) for x in (-6.0, 3.0)]
    cases = [(i + 1, 'dive %s get-up' % ('left' if i % 2 == 0 else 'right'), h) for i, h in enumerate(homes)]
    game, agents = start(cases, ball=(0.0, -6.8))
    try:
        rows = watch(game, START_S + 1.5 + GET_UP_S + 3.0)
    finally:
        game.stop()
    print()
    good = 0
    for a, (_, words, home) in zip(agents, cases):
        poses = track(game, a, rows)
        down = next((t for t, p in poses if not p.upright), None)
        after = [(t, p) for t, p in poses if down is not None and t > down]
        # The last stretch of upright samples that reaches the end of the watch.
        up = None
        for t, p in reversed(after):
            if not p.upright:
                break
            up = t
        ups = sum(1 for (_, p1), (_, p2) in zip(after, after[1:]) if not p1.upright and p2.upright)
        side_y = after[0][1].y - home[1] if after else None
        ok = down is not None and up is not None and up - down <= GET_UP_S
        good += ok
        print('%-10s %-18s fell %s s after the dive began (%s), up for good %s; upright %d time(s) after '
              'the fall, end up_z %.2f' % (
                  a.label, words, '%.1f' % (down - START_S) if down is not None else 'never',
                  'to %+.2f m in y' % side_y if side_y is not None else '-',
                  '%.1f s later' % (up - down) if up is not None and down is not None else 'never', ups,
                  poses[-1][1].up_z))
    print('get up: %d of %d fell and were up for good within %.0f s' % (good, tries, GET_UP_S))
    print('bound: ' + good_min.describe())
    assert good >= good_min
