"""Getting up on the real server, for both programs, each as two whole teams of nine (numbers 1
to 9, so the goalie's planner and the role assigner's fall rule both get up) on one server. The
trainer drops every robot from 1 m, which knocks most of them over; each robot that lies is one
try.

A beam during a get-up: 2 s after the drop (about 1 s into the get-ups) play goes to BeforeKickOff,
where every robot beams itself upright to its kick-off pose, and 1.5 s later to PlayOn. A robot
whose get-up went on after the beam ran the rest of its table, or all of it again, on a standing
robot and fell within 0.5 s of PlayOn. A try is good when the robot never lies from PlayOn to 3 s
after it and is upright then.

Times are simulation seconds; each try is printed."""
import os
import sys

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
# (11 to 14 tries a run; two runs had one bad try). Fault: the get-up going on after the beam,
# seeded by reverting the mend: main 0 good of 46 tries in 3 runs, variant 4 of 51 in 4 runs (0,
# 0, 1 and 3 good); their 95 % upper limits (0.063, 0.171) are under the 0.2 used. Ten tries are
# judged, so at least 7 of 10:
#   main:    p 0.981 (lower limit of 157/157), n 10, k 7: sound fails 2.4e-05; fault passes 0.00086
#   variant: p 0.955 (lower limit of 137/139), n 10, k 7: sound fails 0.00067; fault passes 0.00086
GOOD_MIN = {
    'main': at_least(7, of=TRIES, sound=(157, 157), fault=0.2),
    'variant': at_least(7, of=TRIES, sound=(137, 139), fault=0.2),
}
# A run with fewer robots down (none of the twenty measured had fewer than 11) is judged on those,
# with the bound for that many from the same rates; below this many the fault could pass.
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
    bound = GOOD_MIN[program] if len(judged) == TRIES else at_least_for(len(judged), SOUND[program], fault=0.2)
    good = sum(1 for _, g, _ in judged if g)
    print('%s: %d of %d robots beamed mid get-up stood from PlayOn to %.0f s after it; bound: %s'
          % (program, good, len(judged), WATCH_S, bound.describe()))
    assert good >= bound


def test_beam_during_get_up_main():
    check('main', agent_binary())


def test_beam_during_get_up_variant():
    check('variant', variant_binary())
