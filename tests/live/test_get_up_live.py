"""Getting up on the real server, for both programs, each as two whole teams of nine (numbers 1
to 9, so the goalie's planner and the role assigner's fall rule both get up) on one server. The
trainer drops every robot from 1 m, which knocks most of them over; each robot that lies is one
try.

A beam during a get-up: 2 s after the drop (about 1 s into the get-ups) play goes to BeforeKickOff,
where every robot beams itself upright to its kick-off pose, and 1.5 s later to PlayOn. A robot
whose get-up went on after the beam ran the rest of its table, or all of it again, on a standing
robot and fell within 0.5 s of PlayOn. A try is good when the robot never lies from PlayOn to 3 s
after it and is upright then.

A restart after a dive: each program's goalie, number 1 alone in its team, is shot at in turn;
0.8 to 3.2 s after the kick (the goalie mid-dive, down, getting up or up again) play goes to
BeforeKickOff for 1.1 s, the ball is put in front of the goal, then PlayOn. Every restart is a try
for both goalies: one down at the switch must stand by PlayOn, one upright must still stand, and
neither may lie from PlayOn to 3 s after. A dive side chosen before the beam made a goalie dive
again at PlayOn, and a gait run from the beam's posture while play stood still toppled one. The
run prints its wall time.

Times are simulation seconds; each try is printed."""
import math
import os
import sys
import time

from livekit import LiveGame, agent_binary, variant_binary

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tail import at_least, at_least_for  # noqa: E402

TEAMS = ('Torvane', 'Other')
NUMBERS = range(1, 10)
DROP_Z_M = 1.5            # torso height of the trainer's drop
SWITCH_AFTER_DROP_S = 2.0  # BeforeKickOff this long after the drop: the get-ups are under way
STOPPED_S = 1.5            # BeforeKickOff lasts this long
WATCH_S = 3.0              # standing from PlayOn to this long after it
LYING_Z_M = 0.25           # torso height below which a robot lies (standing: about 0.37 m)

# Tries judged per program: the first this many robots (left team first, by number) that were
# down at the switch.
TRIES = 10
# Bounds, per program. Sound rates: good tries over ten runs of this set-up (drop from 1.5 m, two
# teams, every try of a run counted): main 157 of 157 (14 to 17 tries a run), variant 137 of 139
# (11 to 14 tries a run; two runs had one bad try). Ten tries are judged, so at least 7 of 10:
#   main:    p 0.981 (lower limit of 157/157), n 10, k 7: sound fails 2.4e-05
#   variant: p 0.955 (lower limit of 137/139), n 10, k 7: sound fails 0.00067
# Fault: the get-up going on after the beam. Seeded in older code (the beam's mend reverted) it
# left main 0 good of 46 tries and variant 4 of 51. Seeded in today's code by removing both of the
# stand-up's under-way clauses, every down robot of a run counted: main 46 good of 51 (3 runs; 9,
# 8 and 10 of the ten judged), variant 33 of 38 (3 runs; 9, 10 and 8 of ten). It now passes
# this check (chance 0.99 and 0.97 at those rates): the stop posture holds from the beam to
# PlayOn, and after it only a few beamed robots (a goalie among them) ran on with the old get-up.
# The check keeps the sound side only (weak on the fault side); a robot that never stands after
# the beam (rate 0) passes it never: seeded, no joint commands from the beam to the start left
# main 0 good of 17 (1 run), failed.
FAULT = {'main': 46 / 51, 'variant': 33 / 38}
GOOD_MIN = {
    'main': at_least(7, of=TRIES, sound=(157, 157), fault=FAULT['main'], weak='fault'),
    'variant': at_least(7, of=TRIES, sound=(137, 139), fault=FAULT['variant'], weak='fault'),
}
# A run with fewer robots down (none of the twenty measured had fewer than 11) is judged on those,
# with the bound for that many from the same rates; fewer fails the run, saying so.
FEWEST_TRIES = 7
SOUND = {'main': (157, 157), 'variant': (137, 139)}


def drop_and_beam(binary, label):
    """One run: returns [(unum, good, text)] for the tries of this run."""
    game = LiveGame().start()
    try:
        agents = [game.add_agent(team, n, binary=binary) for team in TEAMS for n in NUMBERS]
        game.wait_present()
        game.wait_sim(1.0)
        game.play_mode('PlayOn')
        game.monitor.ball((8.0, 0.0, 0.042), (0.0, 0.0, 0.0))
        game.wait_sim(2.0)
        for a in agents:
            p = game.pose(a)
            game.monitor.move_agent(a.side, a.unum, p.x, p.y, DROP_Z_M, p.heading)
        first = game.monitor.state.seq
        game.wait_sim(SWITCH_AFTER_DROP_S)
        before = [st for st in game.monitor.history() if st.seq > first]
        game.play_mode('BeforeKickOff')
        switch = game.monitor.state
        game.wait_sim(STOPPED_S)
        game.play_mode('PlayOn')
        after = game.states_over(WATCH_S + 0.2)
    finally:
        game.stop()
    rows = []
    for a in agents:
        lay = any(game.pose(a, st) is not None and game.pose(a, st).z < LYING_Z_M for st in before)
        at_switch = game.pose(a, switch)
        down = lay and at_switch is not None and not at_switch.upright
        if not down:
            print('%s %s: not down at the switch (lay %s), no try' % (label, a.label, lay))
            continue
        poses = [(st.game_time, game.pose(a, st)) for st in after if game.pose(a, st) is not None]
        fell = [i for i, (_, p) in enumerate(poses) if p.z < LYING_Z_M]
        end = poses[-1][1] if poses else None
        good = bool(poses) and not fell and end.upright
        text = ('%s %s: down at the switch (z %.2f); after PlayOn %s, end z %.2f upright %s'
                % (label, a.label, at_switch.z,
                   'lay from sample %d of %d' % (fell[0], len(poses)) if fell else 'never lay',
                   end.z if end else float('nan'), end.upright if end else None))
        rows.append((a.unum, good, text))
    return rows


def check(program, binary):
    rows = drop_and_beam(binary, program)
    print()
    for _, good, text in rows:
        print(('good  ' if good else 'BAD   ') + text)
    assert len(rows) >= FEWEST_TRIES, 'only %d robots were down at the switch' % len(rows)
    judged = rows[:TRIES]
    bound = (GOOD_MIN[program] if len(judged) == TRIES
             else at_least_for(len(judged), SOUND[program], FAULT[program], weak='fault'))
    good = sum(1 for _, g, _ in judged if g)
    print('%s: %d of %d robots beamed mid get-up stood from PlayOn to %.0f s after it; bound: %s'
          % (program, good, len(judged), WATCH_S, bound.describe()))
    assert good >= bound


def test_beam_during_get_up_main():
    check('main', agent_binary())


def test_beam_during_get_up_variant():
    check('variant', variant_binary())


# Restarts after dives, both programs' goalies on one server (the shots alternate between them).
BALL_Z = 0.042
RESTART_BALL_X = -8.0     # own frame: the ball put in front of the goal for the kick-off
GOAL_LINE_X = -10.5
GOALIE_HOME = (-10.0, 0.0)
# Shots, own frame: (x, y) at rest, then kicked toward (goal line, target y) at speed m/s.
RESTART_SHOTS = [(-7.0, 0.0, 0.6, 6.0), (-7.0, 0.0, -0.6, 6.0), (-7.2, 1.0, -0.5, 6.5),
                 (-7.2, -1.0, 0.5, 6.5), (-6.5, 0.5, 0.7, 7.0), (-6.5, -0.5, -0.7, 7.0)]
SWITCH_AFTER_KICK_S = [0.8, 1.2, 1.6, 2.0, 2.6, 3.2]  # mid-dive, down, getting up or up again
RESTART_STOPPED_S = 1.1
BEAM_SETTLE_S = 0.3       # wall seconds after the switch by which the beam has put the robot
RESTARTS = 12             # six shots at each goal; each restart is a try for both goalies
DOWN_Z_M = 0.3            # torso below this at the switch: down
# Good restarts per program, of the 12 (both goalies judged at every restart: standing at PlayOn,
# never lying from it to WATCH_S after, upright then). Sound rates pooled over ten runs of this
# set-up with the mends (five of them run as a battery outside this file): main 112 of 120,
# variant 113 of 120 (each run 10 to 12 of 12). The bad
# ones left: a goalie beamed mid-dive or mid get-up that falls again in the stop and is still
# lying at PlayOn (the next beam of a lying robot is due a second after the first, about when the
# 1.1 s stop ends), and a few falls after PlayOn.
#   main:    p 0.883 (lower limit of 112/120), n 12, k 6: sound fails 0.00014
#   variant: p 0.893 (lower limit of 113/120), n 12, k 7: sound fails 0.00077
# The check catches goalies that do not stand through the stop and the start: at a good rate of
# 0.24 (main) or 0.28 (variant) or less it passes at most 0.045 and 0.027. Seeded, the stop posture
# not held from the beam to the start (no joint commands then): main 0 and variant 3 of 12 (1
# run), failed.
# What it cannot tell in 12 tries, seeded in this code (good restarts over their runs): the dive
# side outliving the beam, main 19 of 24 and variant 17 of 24 (2 runs); the get-up going on after
# the beam (both under-way clauses removed), main 21 of 24 and variant 21 of 24 (2 runs); gaits from
# the beam's posture while stopped, main 12 of 12 and variant 12 of 12 (1 run); a goalie that never
# gets up, main 12 of 12 and variant 11 of 12 (1 run: the beams stand it). Each passes (chance 0.9
# or more); telling them apart takes 40 or more tries a program, minutes the live stage does not
# have. The unit tests hold the dive side and the gaits.
RESTART_GOOD_MIN = {
    'main': at_least(6, of=RESTARTS, sound=(112, 120), fault=0.24),
    'variant': at_least(7, of=RESTARTS, sound=(113, 120), fault=0.28),
}


def restart_tries():
    """One run: {program: [dict]} with each goalie's figures at every restart."""
    wall = time.monotonic()
    game = LiveGame().start()
    rows = {'main': [], 'variant': []}
    try:
        keepers = [('main', game.add_agent('Torvane', 1, binary=agent_binary())),
                   ('variant', game.add_agent('Other', 1, binary=variant_binary()))]
        game.wait_present()
        game.wait_sim(1.0)
        game.play_mode('PlayOn')
        sign = {name: (1.0 if a.side == 'left' else -1.0) for name, a in keepers}
        for name, a in keepers:
            f = sign[name]
            game.monitor.move_agent(a.side, 1, f * GOALIE_HOME[0], f * GOALIE_HOME[1], game.pose(a).z,
                                    0.0 if f > 0 else 180.0)
        game.monitor.ball((0.0, 0.0, BALL_Z), (0.0, 0.0, 0.0))
        game.wait_sim(3.0)
        for i in range(RESTARTS):
            shot_name, _ = keepers[i % 2]
            f = sign[shot_name]
            sx, sy, ty, speed = RESTART_SHOTS[(i // 2) % len(RESTART_SHOTS)]
            delay = SWITCH_AFTER_KICK_S[(i // 2) % len(SWITCH_AFTER_KICK_S)]
            game.monitor.ball((f * sx, f * sy, BALL_Z), (0.0, 0.0, 0.0))
            game.wait_sim(1.0)
            d = math.hypot(GOAL_LINE_X - sx, ty - sy)
            game.monitor.ball((f * sx, f * sy, BALL_Z),
                              (f * speed * (GOAL_LINE_X - sx) / d, f * speed * (ty - sy) / d, 0.0))
            game.wait_sim(delay)
            game.monitor.ball((0.0, 0.0, BALL_Z), (0.0, 0.0, 0.0))
            game.play_mode('BeforeKickOff')
            switch = game.monitor.state
            stopped = game.states_over(RESTART_STOPPED_S)
            game.monitor.ball((f * RESTART_BALL_X, 0.0, BALL_Z), (0.0, 0.0, 0.0))
            game.play_mode('PlayOn')
            start = game.monitor.state
            after = game.states_over(WATCH_S + 0.2)
            for name, a in keepers:
                settled = [game.pose(a, st) for st in stopped
                           if st.wall - switch.wall >= BEAM_SETTLE_S and game.pose(a, st) is not None]
                at_start = game.pose(a, start) or game.pose(a)
                poses = [game.pose(a, st) for st in after if game.pose(a, st) is not None]
                rows[name].append({
                    'i': i, 'shot': name == shot_name, 'delay': delay,
                    'z_switch': game.pose(a, switch).z,
                    'stop_min_z': min(p.z for p in settled) if settled else float('nan'),
                    'stop_moved': max(math.hypot(p.x - at_start.x, p.y - at_start.y) for p in settled)
                    if settled else float('nan'),
                    'z_start': at_start.z, 'up_start': at_start.upright,
                    'min_z': min(p.z for p in poses) if poses else float('nan'),
                    'end_z': poses[-1].z if poses else float('nan'),
                    'up_end': poses[-1].upright if poses else False})
    finally:
        game.stop()
    print('restart run: wall %.0f s' % (time.monotonic() - wall))
    return rows


def restart_text(program, r):
    return ('%s restart %2d (%s, switch %.1f s after the kick): z %.2f at the switch (%s); stopped: least z '
            '%.2f, moved %.2f m; at PlayOn z %.2f upright %s; after it least z %.2f; end z %.2f upright %s'
            % (program, r['i'], 'shot at' if r['shot'] else 'not shot at', r['delay'], r['z_switch'],
               'DOWN' if r['z_switch'] < DOWN_Z_M else 'up', r['stop_min_z'], r['stop_moved'], r['z_start'],
               r['up_start'], r['min_z'], r['end_z'], r['up_end']))


def restart_good(r):
    """Standing at PlayOn, never lying from it to WATCH_S after, upright then."""
    return r['z_start'] >= DOWN_Z_M and r['min_z'] >= LYING_Z_M and r['up_end']


def test_restart_after_a_dive_both_programs():
    rows = restart_tries()
    print()
    failed = []
    for program in ('main', 'variant'):
        tries = rows[program]
        for r in tries:
            print(('good  ' if restart_good(r) else 'BAD   ') + restart_text(program, r))
        assert len(tries) == RESTARTS, '%s: only %d restarts judged' % (program, len(tries))
        good = sum(1 for r in tries if restart_good(r))
        downs = sum(1 for r in tries if r['z_switch'] < DOWN_Z_M)
        bound = RESTART_GOOD_MIN[program]
        print('%s: %d of %d restarts stood from PlayOn to %.0f s after it (down at the switch: %d); bound: %s'
              % (program, good, len(tries), WATCH_S, downs, bound.describe()))
        if good < bound:
            failed.append(program)
    assert not failed, 'restarts not stood by: %s' % ', '.join(failed)
