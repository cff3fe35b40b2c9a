"""A short match on the real server: two teams of nine, one kick-off and 90 s of game time. Every
player beams to its formation pose and stays up before the kick-off; within 5 s of PlayOn one
player of each team goes for the ball; the ball is touched; every player answers at least 98 % of
its cycles; every process exits with status 0 when the server stops. The full report of
tools/match.py is printed.

It runs three ways: the main program on both sides, the variant (left) against the main program,
and a mixed left team (odd numbers the variant, even the main program) against the main program.
Every variant player says nothing before the first kick-off; the mixed team's go-for-the-ball check
is the sign that its two programs' bids settle on one attacker."""
import os
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))

from livekit import LiveGame  # noqa: E402
from match import HEADING_TOLERANCE_DEG, POSE_TOLERANCE_M, MatchWatcher, play  # noqa: E402

PLAY_S = 90.0
GOES_FOR_BALL_S = 5.0
MIN_ANSWER_RATIO = 0.98


# (left team, right team): what each runs.
LINEUPS = {
    'main': ('main', 'main'),
    'variant_vs_main': ('variant', 'main'),
    'mixed': ('mix', 'main'),
}


@pytest.mark.parametrize('lineup', list(LINEUPS))
def test_short_match(lineup):
    left, right = LINEUPS[lineup]
    watcher = MatchWatcher()
    load = ' '.join('%.1f' % v for v in os.getloadavg())
    with LiveGame() as game:
        play(game, watcher, halves=1, half_seconds=PLAY_S, left=left, right=right)
    print()
    print(watcher.report(game, load=load))

    # The variant is silent until the game clock runs: nothing said before the first kick-off.
    assert watcher.kickoff_walls, 'no kick-off given'
    variant = [a for a in game.agents if getattr(a, 'program', 'main') == 'variant']
    assert bool(variant) == (lineup != 'main')
    early = {a.label: len(watcher.says_before_kickoff(a)) for a in variant}
    print('says before the first kick-off by variant players: %s'
          % (' '.join('%s:%d' % kv for kv in sorted(early.items())) or '-'))
    for a in variant:
        said = watcher.says_before_kickoff(a)
        assert not said, '%s (variant) said %d texts before the first kick-off, first %r' % (a.label, len(said),
                                                                                           said[0])

    assert watcher.kickoffs, 'no kick-off seen'
    first = watcher.kickoffs[0]
    for label, dist, dh, upright in first['rows']:
        assert dist is not None, '%s not on the monitor before the kick-off' % label
        assert dist <= POSE_TOLERANCE_M, '%s stands %.3f m from its formation pose' % (label, dist)
        assert dh <= HEADING_TOLERANCE_DEG, '%s faces %.1f deg off its formation heading' % (label, dh)
        assert upright, '%s was not up before the kick-off' % label

    assert watcher.playons, 'play never reached PlayOn'
    for side in ('left', 'right'):
        after = watcher.first_goer.get((0, side))
        assert after is not None and after <= GOES_FOR_BALL_S, \
            'nobody of the %s team went for the ball within %.0f s of PlayOn (%s)' % (side, GOES_FOR_BALL_S, after)
    assert watcher.touched, 'the ball was never touched'

    for a in game.agents:
        s = a.answers()
        assert s.ratio >= MIN_ANSWER_RATIO, '%s answered %.2f%% well-formed; bad: %s' % (a.label, 100 * s.ratio,
                                                                                      s.bad_examples)
        assert a.exit_status == 0, '%s exit status %s; stderr: %s' % (a.label, a.exit_status, a.errors()[-300:])
