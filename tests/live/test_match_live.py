"""A short match on the real server: two teams of nine, one kick-off and 90 s of game time. Every
player beams to its formation pose and stays up before the kick-off; within 5 s of PlayOn one
player of each team goes for the ball; the ball is touched; every player answers at least 98 % of
its cycles; every process exits with status 0 when the server stops. The full report of
tools/match.py is printed."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))

from livekit import LiveGame  # noqa: E402
from match import HEADING_TOLERANCE_DEG, POSE_TOLERANCE_M, MatchWatcher, play  # noqa: E402

PLAY_S = 90.0
GOES_FOR_BALL_S = 5.0
MIN_ANSWER_RATIO = 0.98


def test_short_match():
    watcher = MatchWatcher()
    load = ' '.join('%.1f' % v for v in os.getloadavg())
    with LiveGame() as game:
        play(game, watcher, halves=1, half_seconds=PLAY_S)
    print()
    print(watcher.report(game, load=load))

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
