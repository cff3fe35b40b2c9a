"""A match on the real server: nine a side, two halves of 120 s of game time, played once for the whole
file. The left team runs the main program; the right team is mixed: odd numbers (the goalie among
them) run the variant, even numbers the main program. So one match plays the two programs against
each other and within one team, where their bids must settle on one attacker.

Asserted, as it must always hold: every player beams to its formation pose and stands up before the
first kick-off; the variant players say nothing before it; within 5 s of PlayOn one player of each
team goes for the ball; the ball is touched; nobody, goalies included, stays down longer than 30 s,
and stretches down longer than 15 s stay within a count from the binomial tail per program; every
player answers at least 98 % of its cycles and exits with status 0 when the server stops.
Printed: the full report of tools/match.py, with falls per player-minute after a collision and after
the robot's own change of motion, the longest time down, piles of team-mates at a still ball and the
share of play with exactly one player of each team at the ball."""
import os
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))

import tail  # noqa: E402
from livekit import LiveGame  # noqa: E402
from match import KICKOFF_LIMIT_S, CROWD_LONG_S, CROWD_M, HEADING_TOLERANCE_DEG, POSE_TOLERANCE_M, WATCH_DEG, MatchWatcher, play  # noqa: E402

HALVES = 2
HALF_S = 120.0
LEFT, RIGHT = 'main', 'mix'
GOES_FOR_BALL_S = 5.0
MIN_ANSWER_RATIO = 0.98
# Time down, seconds of game time, per program: a stretch down is one try. Play wants nobody down
# past 15 s; a robot that never gets up passes 30 s. Pooled over 15 measured matches (three at
# once beside other work): main 8 of 1021 stretches longer than 15 s (0.008, upper limit 0.014)
# and none longer than 30 s (limit 0.003); variant 3 of 177 (0.017, limit 0.043) and none (0.017).
# - Longer than 15 s, a count for the match's own stretches (tail.at_most_for, printed with its
#   chances): for 65 main stretches at most 5, a sound agent fails 1 match in 3,000; for 10 variant
#   stretches at most 3, 1 in 1,700. A program that never gets up (rate 0.9: falls in the last 15 s
#   of a half end short) fails it with 5 stretches or more; the variant's five players fall 6 to 26
#   times a match (one CI match had 4). With FEW_STRETCHES to MIN_STRETCHES - 1 stretches the
#   count keeps the fault's side, at most 1: of 4 a sound agent fails 0.0017 at the measured rate
#   (0.011 at the limit: weak), the fault passes 0.0037; of 3, 0.00085 (0.0054) and 0.028. Fewer
#   than FEW_STRETCHES cannot catch that fault 19 times in 20 (2: at most 0, 0.034 at the measured
#   rate for a sound agent): the match fails, saying so.
# - Longer than 30 s: none, at the usual 65 and 10 stretches. At the measured rate (0 of 1021, 0 of
#   177) a sound agent fails it never; at the limits 1 match in 6 and 1 in 6 (weak: no number of
#   matches this file can play buys that side). A single robot that never gets up again after a
#   fall before the last 30 s of a half fails it; seeded in the variant (its get-up never run), its
#   3 stretches lasted 94 to 116 s and the referee did not stand the robots up.
MAX_DOWN_S = 30.0
LONG_DOWN_S = 15.0
NEVER_UP = 0.9
MIN_STRETCHES = 5
FEW_STRETCHES = 3
# (stretches longer than LONG_DOWN_S, longer than MAX_DOWN_S, of stretches) per program.
DOWN_SOUND = {'main': (8, 0, 1021), 'variant': (3, 0, 177)}
USUAL_STRETCHES = {'main': 65, 'variant': 10}
OVER_MAX = {p: tail.at_most(0, of=n, sound=(DOWN_SOUND[p][1], DOWN_SOUND[p][2]), fault=1.0, weak='sound')
            for p, n in USUAL_STRETCHES.items()}
# The long-stretch bound is built at run time from the stretches seen; declared at the usual ones.
for _p, _n in USUAL_STRETCHES.items():
    tail.usual(tail.at_most_for, _n, sound=(DOWN_SOUND[_p][0], DOWN_SOUND[_p][2]), fault=NEVER_UP)
# Kick-offs nobody of the kicking team played within the referee's KICKOFF_LIMIT_S, of kick-offs:
# 0 of 80 in 32 measured matches (upper limit 0.037 a kick-off). The fault: a team that never
# plays its kick-off (rate 1) passes never. The check keeps that side: one or two kick-offs a team
# in a match are too few for the sound side (1 match in 14 by the limit; none seen).
KICKOFF_SOUND = (0, 80)
# Built at run time from the kick-offs seen; one a team as usual.
tail.usual(tail.at_most, 0, of=1, sound=KICKOFF_SOUND, fault=1.0, weak='sound')
# PlayOns after which a player of the team went for the ball within GOES_FOR_BALL_S, of PlayOns
# lasting that long, per team (left: main; right: mixed): 99 and 98 of 104 in 12 measured matches
# (lower limits 0.90 and 0.89). For 12 PlayOns at least 7, a sound team fails 1 match in 2,000 and
# 1 in 1,100. The fault: a team that sends nobody (rate 0) never passes. A match with few long
# PlayOns (3 for the right team, 2 for the left) cannot buy both chances: the check then keeps the
# fault's side, at least 1 (a sound team fails 0.0014 and 0.0096).
GOES_SOUND = {'left': (99, 104), 'right': (98, 104)}
# Built at run time from the PlayOns that lasted; 12 as usual.
for _side in GOES_SOUND:
    tail.usual(tail.bound_for, 'at_least', 12, sound=GOES_SOUND[_side], fault=0.0)
# Supporters watch the ball: the share of their upright states facing it within WATCH_DEG.
MIN_WATCH_SHARE = 0.9


def down_figures(game, watcher):
    """Per program: stretches down, those longer than LONG_DOWN_S and than MAX_DOWN_S as (label,
    start, seconds), and the longest. One still down at the end counts to the last state seen."""
    program = {a.label: getattr(a, 'program', 'main') for a in game.agents}
    out = {p: dict(downs=0, long=[], over=[], longest=0.0) for p in ('main', 'variant')}
    for label, start, end, _ in watcher.downs():
        span = (end if end is not None else watcher.last_time) - start
        f = out[program[label]]
        f['downs'] += 1
        f['longest'] = max(f['longest'], span)
        if span > LONG_DOWN_S:
            f['long'].append((label, start, span))
        if span > MAX_DOWN_S:
            f['over'].append((label, start, span))
    return out


def kickoff_figures(watcher):
    """Per kicking side: (kick-offs given, kick-offs nobody played within the referee's time)."""
    return {side: (sum(1 for k in watcher.kickoffs if k['mode'] == 'KickOff_' + side.capitalize()),
                   sum(1 for _, mode in watcher.forced_kickoffs if mode == 'KickOff_' + side.capitalize()))
            for side in ('left', 'right')}


def watch_share(watcher, side):
    """Share of the supporters' upright states facing the ball; 1 with none seen (the match test
    asserts that some were)."""
    total = watcher.watch_total[side]
    return watcher.watch[side] / total if total else 1.0


@pytest.fixture(scope='module')
def match():
    watcher = MatchWatcher()
    load = ' '.join('%.1f' % v for v in os.getloadavg())
    with LiveGame() as game:
        play(game, watcher, halves=HALVES, half_seconds=HALF_S, left=LEFT, right=RIGHT)
    print()
    print(watcher.report(game, load=load))
    return game, watcher


def test_match_main_against_a_mixed_team(match):
    game, watcher = match

    # The variant is silent until the game clock runs: nothing said before the first kick-off.
    assert watcher.kickoff_walls, 'no kick-off given'
    variant = [a for a in game.agents if getattr(a, 'program', 'main') == 'variant']
    assert sorted((a.side, a.unum) for a in variant) == [('right', n) for n in (1, 3, 5, 7, 9)]
    early = {a.label: len(watcher.says_before_kickoff(a)) for a in variant}
    print('says before the first kick-off by variant players: %s'
          % ' '.join('%s:%d' % kv for kv in sorted(early.items())))
    for a in variant:
        said = watcher.says_before_kickoff(a)
        assert not said, '%s (variant) said %d texts before the first kick-off, first %r' % (a.label, len(said),
                                                                                           said[0])

    assert watcher.kickoffs, 'no kick-off seen'
    for label, dist, dh, upright in watcher.kickoffs[0]['rows']:
        assert dist is not None, '%s not on the monitor before the kick-off' % label
        assert dist <= POSE_TOLERANCE_M, '%s stands %.3f m from its formation pose' % (label, dist)
        assert dh <= HEADING_TOLERANCE_DEG, '%s faces %.1f deg off its formation heading' % (label, dh)
        assert upright, '%s was not up before the kick-off' % label

    assert watcher.playons, 'play never reached PlayOn'
    # A PlayOn counts once the next one (or the end) came GOES_FOR_BALL_S or more after it.
    ends = watcher.playons[1:] + [watcher.last_time]
    tries = [i for i, (t, end) in enumerate(zip(watcher.playons, ends)) if end - t >= GOES_FOR_BALL_S]
    # The two kick-offs are PlayOns of a whole half: fewer judged means the watch missed them.
    assert len(tries) >= HALVES, 'only %d PlayOns lasted %.0f s, %d needed' % (len(tries), GOES_FOR_BALL_S, HALVES)
    for side in ('left', 'right'):
        went = sum(1 for i in tries if watcher.first_goer.get((i, side), GOES_FOR_BALL_S + 1.0) <= GOES_FOR_BALL_S)
        bound = tail.bound_for('at_least', len(tries), sound=GOES_SOUND[side], fault=0.0)
        print('%-5s a player went for the ball within %.0f s after %d of %d PlayOns; bound: %s'
              % (side, GOES_FOR_BALL_S, went, len(tries), bound.describe()))
        assert went >= bound, 'a player of the %s team went for the ball within %.0f s after only %d of %d PlayOns' % (
            side, GOES_FOR_BALL_S, went, len(tries))
    assert watcher.touched, 'the ball was never touched'

    for a in game.agents:
        s = a.answers()
        assert s.ratio >= MIN_ANSWER_RATIO, '%s answered %.2f%% well-formed; bad: %s' % (a.label, 100 * s.ratio,
                                                                                      s.bad_examples)
        assert a.exit_status == 0, '%s exit status %s; stderr: %s' % (a.label, a.exit_status, a.errors()[-300:])

    # Per program, and per kicking team.
    downs = down_figures(game, watcher)
    for p, f in downs.items():
        print('%-7s stretches down %d, longest %.1f s; longer than %.0f s: %d (%s); longer than %.0f s: %d'
              % (p, f['downs'], f['longest'], LONG_DOWN_S, len(f['long']),
                 ', '.join('%s %.1f s from %.1f s' % (label, d, start) for label, start, d in f['long']) or '-',
                 MAX_DOWN_S, len(f['over'])))
    kicks = kickoff_figures(watcher)
    for side, (given, forced) in kicks.items():
        # Each team kicks off one half: none seen means the watch missed the match.
        assert given >= 1, 'no kick-off of the %s team seen' % side
        most = tail.at_most(0, of=given, sound=KICKOFF_SOUND, fault=1.0, weak='sound')
        print('%-5s kick-offs %d, not played within %.0f s: %d; bound: %s'
              % (side, given, KICKOFF_LIMIT_S, forced, most.describe()))
        assert forced <= most, 'the %s team did not play %d of its %d kick-offs within %.0f s' % (
            side, forced, given, KICKOFF_LIMIT_S)

    # A robot up again for less than a second was never up (match.UP_STAYS_S). Each stretch is
    # judged against MAX_DOWN_S first: a program that never gets up stops falling, and its few
    # stretches last to the end of the half (seeded: 3 variant stretches, 94 to 116 s).
    for p, f in downs.items():
        print('%-7s longer than %.0f s: at most 0 (at the usual tries: %s)' % (p, MAX_DOWN_S, OVER_MAX[p].describe()))
        assert not f['over'], '%s: %d stretches down longer than %.0f s: %s' % (
            p, len(f['over']), MAX_DOWN_S, f['over'])
    for p, f in downs.items():
        long_sound, _, stretches = DOWN_SOUND[p]
        assert f['downs'] >= FEW_STRETCHES, '%s: only %d stretches down judged, %d needed to tell a program ' \
            'that never gets up' % (p, f['downs'], FEW_STRETCHES)
        if f['downs'] >= MIN_STRETCHES:
            most_long = tail.at_most_for(f['downs'], sound=(long_sound, stretches), fault=NEVER_UP)
        else:
            most_long = tail.at_most(1, of=f['downs'], sound=(long_sound, stretches), fault=NEVER_UP, weak='sound')
        print('%-7s bound: %s' % (p, most_long.describe()))
        assert len(f['long']) <= most_long, '%s: %d stretches down longer than %.0f s: %s' % (
            p, len(f['long']), LONG_DOWN_S, f['long'])

    # The supporters' figures, read by the expected failure below, were gathered.
    for side in ('left', 'right'):
        assert watcher.watch_total[side], 'no supporter state seen for the %s team' % side


@pytest.mark.xfail(strict=True, reason=(
    'supporters gather where their targets lead them: a supporter that sees the ball more than 4 m away '
    'takes the ball itself as its target, and nearer than that the mean of a window reaching 6 m ahead '
    'of it, and the push of a team-mate 1 m away (2.4 m) is weaker than the pull toward a target 3 m or '
    'more away (3.0 m); numbers 2 and 3 hold posts 0.65 m either side of the ball\'s line scaled by '
    '(10.5 - |own x|) / (21 - |ball x| - |own x|), about 0.33 m apart with the ball at the centre and '
    'the posts near x -7; and a supporter that pursues its target faces the target, not the ball. '
    'Measured (main against main; main against a mixed team, 2 x 120 s each): 15 and 13; 14 and 3 pairs '
    'of supporters within 1 m for longer than 3 s, facing the ball 78 and 68 %; 77 and 76 % of the time'))
def test_supporters_keep_apart_and_watch_the_ball(match):
    _, watcher = match
    for side in ('left', 'right'):
        print('%s supporters: %d pairs within %.0f m for longer than %.0f s (longest %.1f s); facing the ball '
              '%.0f %% of %d states' % (side, watcher.bunched[side], CROWD_M, CROWD_LONG_S, watcher.longest_pair[side],
                                        100.0 * watch_share(watcher, side), watcher.watch_total[side]))
    for side in ('left', 'right'):
        assert watcher.bunched[side] == 0, '%s: %d supporter pairs within %.0f m for longer than %.0f s' % (
            side, watcher.bunched[side], CROWD_M, CROWD_LONG_S)
        share = watch_share(watcher, side)
        assert share >= MIN_WATCH_SHARE, '%s: supporters face the ball within %.0f deg %.0f %% of the time' % (
            side, WATCH_DEG, 100.0 * share)
