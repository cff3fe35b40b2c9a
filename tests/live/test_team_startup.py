"""Eleven agents on the real server: numbers 1 to 9 of one team and two of the other connect 1 s
apart, beam to their formation poses, play 10 s and on until at least MIN_JUDGED_FALLS robots fell
and had GET_UP_S to stand again (the players walk and may collide: a fall in play is allowed, staying
down is not), receive one
message per server cycle from their connect to the server's stop, answer nearly every message
with well-formed commands, and all exit with status 0 when the server stops."""
import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))

import tail  # noqa: E402
from livekit import LiveGame, formation_pose, heading_diff, median  # noqa: E402
from match import UP_STAYS_S  # noqa: E402

HOME_TEAM, HOME_NUMBERS = 'Torvane', range(1, 10)
AWAY_TEAM, AWAY_NUMBERS = 'Other', (1, 2)

# Beam noise is up to 0.05 m and 10 degrees; a standing robot also settles and sways.
POSE_TOLERANCE_M = 0.25
HEADING_TOLERANCE_DEG = 15.0
SETTLE_S = 2.0          # simulation seconds between the last robot's arrival and the pose check
POSE_WINDOW_S = 1.0     # poses are the median over this window, so one mid-beam jump does not count
PLAY_S = 10.0
MIN_ANSWER_RATIO = 0.98
GET_UP_S = 15.0         # simulation seconds a robot that fell in play has to stand again
# A robot's first fall in play is a try: it lies (torso below LYING_Z_M; a stumble that only tilts
# it is none), and once GET_UP_S and UP_STAYS_S have passed it is judged, still down if no upright
# stretch of UP_STAYS_S began within GET_UP_S. Real falls not up within 15 s: 2 of 160 dives in the
# behaviours' get-up runs (same stand-up code) and 0 of 36 falls judged here over 10 runs (3 to 5 a
# run after 30 to 50 s of play), pooled 2 of 196 (0.010, upper limit 0.032). Play goes on in
# PLAY_MORE_S steps until MIN_JUDGED_FALLS falls are judged, for at most PLAY_MAX_S; fewer fails.
# For 3 falls at most 2: a sound team fails 1 run in a million at the measured rate (1 in 31,000
# at the limit; 4 falls 1 in 7,700, 5 falls 1 in 3,200); a team that never gets up (each judged
# fall had its whole get-up time: rate 1) never passes, seeded: 4 of 4 still down. Two judged falls
# could not tell the two apart (at most 1 of 2 fails a sound team 1 run in 1,000 at the limit).
STILL_DOWN_SOUND = (2, 196)
LYING_Z_M = 0.25
NEVER_UP = 1.0
# Built at run time from the falls judged; four as usual.
tail.usual(tail.at_most_for, 4, sound=STILL_DOWN_SOUND, fault=NEVER_UP)
MIN_JUDGED_FALLS = 3
PLAY_MORE_S = 5.0
PLAY_MAX_S = 120.0
CYCLE_S = 0.02          # the server sends every agent one message per cycle
# Messages received over the cycles from an agent's first message to its last; none is lost on
# the local link, so anything short of all of them is a fault.
MIN_RECEIVED_RATIO = 1.0
# The server stops for all agents at once: their last messages lie within this of each other.
LAST_MESSAGE_SPREAD_S = 0.1

_NOW = re.compile(r'\(time \(now ([-+0-9.eE]+)\)\)')


def message_times(agent):
    """Simulation times (seconds) of every message the agent received."""
    return [float(hit.group(1)) for m in agent.proxy.received(conn=0) for hit in [_NOW.search(m.text)] if hit]


def first_falls(game, states):
    """{label: game time} of each robot's first state lying in play."""
    out = {}
    for st in states:
        for a in game.agents:
            p = game.pose(a, st)
            if p is not None and p.z < LYING_Z_M and a.label not in out:
                out[a.label] = st.game_time
    return out


def judge(game, states, falls):
    """{label: seconds from the fall to the start of its first upright stretch of UP_STAYS_S, or None
    if none began within GET_UP_S} for the falls the states cover GET_UP_S + UP_STAYS_S past."""
    end = states[-1].game_time
    out = {}
    for a in game.agents:
        t0 = falls.get(a.label)
        if t0 is None or end - t0 < GET_UP_S + UP_STAYS_S:
            continue
        out[a.label] = None
        since = None
        for st in states:
            p = game.pose(a, st)
            if st.game_time <= t0 or p is None:
                continue
            if not p.upright:
                since = None
                continue
            if since is None:
                if st.game_time - t0 > GET_UP_S:
                    break
                since = st.game_time
            if st.game_time - since >= UP_STAYS_S:
                out[a.label] = since - t0
                break
    return out


def test_team_beams_stands_answers_and_exits_cleanly():
    with LiveGame() as game:
        for unum in HOME_NUMBERS:
            game.add_agent(HOME_TEAM, unum)
        for unum in AWAY_NUMBERS:
            game.add_agent(AWAY_TEAM, unum)
        game.wait_present()
        assert game.agents[0].side == 'left' and game.agents[-1].side == 'right'

        game.wait_sim(SETTLE_S)
        before = game.states_over(POSE_WINDOW_S)
        assert before and all(st.play_mode == 'BeforeKickOff' for st in before)
        pose_rows = []
        for a in game.agents:
            poses = [game.pose(a, st) for st in before if game.pose(a, st) is not None]
            x, y, heading = formation_pose(a.side, a.unum)
            px, py = median([p.x for p in poses]), median([p.y for p in poses])
            ph = heading + median([heading_diff(p.heading, heading) for p in poses])
            pose_rows.append((a, (x, y, heading), (px, py, ph), math.hypot(px - x, py - y),
                              abs(heading_diff(ph, heading))))

        game.kick_off('left')
        game.wait_sim(1.0)
        assert game.play_mode('PlayOn') is not None
        play = game.states_over(PLAY_S)
        assert all(st.play_mode == 'PlayOn' for st in play[5:]), 'play mode left PlayOn'
        more = []
        while True:
            falls = first_falls(game, play + more)
            judged = judge(game, play + more, falls)
            played = (play + more)[-1].game_time - play[0].game_time
            if len(judged) >= MIN_JUDGED_FALLS or played >= PLAY_MAX_S:
                break
            more += game.states_over(PLAY_MORE_S)

    print()
    print('%-10s %-5s %-22s %-22s %7s %7s %7s %8s %s' % ('agent', 'side', 'formation x y hdg', 'measured x y hdg',
                                                         'pos err', 'hdg err', 'answers', 'ratio', 'exit'))
    for a, want, got, dist, dh in pose_rows:
        s = a.answers()
        print('%-10s %-5s %6.2f %6.2f %7.1f  %6.2f %6.2f %7.1f  %6.3f m %5.1f deg %7d %7.2f%% %s'
              % (a.label, a.side, want[0], want[1], want[2], got[0], got[1], got[2], dist, dh,
                 s.answers, 100.0 * s.ratio, a.exit_status))
    worst = max(pose_rows, key=lambda r: r[3])
    print('worst position error %.3f m (%s), worst heading error %.1f deg, lowest answer ratio %.2f%%, falls %d'
          % (worst[3], worst[0].label, max(r[4] for r in pose_rows),
             100.0 * min(a.answers().ratio for a in game.agents), len(falls)))

    # A whole run: the course above lasts this long in simulation time after the last connect.
    course_s = SETTLE_S + POSE_WINDOW_S + 1.0 + played
    runs = {}
    print('%-10s %9s %9s %8s %8s %8s' % ('agent', 'first s', 'last s', 'cycles', 'received', 'ratio'))
    for a in game.agents:
        times = message_times(a)
        first, last = (times[0], times[-1]) if times else (0.0, 0.0)
        cycles = int(round((last - first) / CYCLE_S)) + 1
        runs[a.label] = (first, last, cycles, len(times), len(a.proxy.received(conn=0)))
        print('%-10s %9.2f %9.2f %8d %8d %7.2f%%' % (a.label, first, last, cycles, len(times),
                                                     100.0 * len(times) / cycles))
    lasts = [r[1] for r in runs.values()]
    for a in game.agents:
        first, last, cycles, received, messages = runs[a.label]
        assert received == messages, '%s: %d of %d messages carry no time' % (a.label, messages - received, messages)
        assert last - first >= course_s, '%s was served %.2f s, the course takes %.1f s' % (a.label, last - first,
                                                                                           course_s)
        assert received <= cycles, '%s received %d messages over %d cycles' % (a.label, received, cycles)
        assert received >= MIN_RECEIVED_RATIO * cycles, '%s received %d messages over %d cycles' % (
            a.label, received, cycles)
    assert max(lasts) - min(lasts) <= LAST_MESSAGE_SPREAD_S, 'last messages at %s' % sorted(lasts)
    for a, want, got, dist, dh in pose_rows:
        assert dist <= POSE_TOLERANCE_M, '%s stands %.3f m from its formation pose' % (a.label, dist)
        assert dh <= HEADING_TOLERANCE_DEG, '%s faces %.1f deg off its formation heading' % (a.label, dh)
    still_down = sorted(label for label, up in judged.items() if up is None)
    print('played %.1f s; first falls in play: %s; judged %d, still down %.0f s later: %s'
          % (played, ', '.join('%s at %.1f s%s' % (label, t, '' if label not in judged else
                                                   ', up %.1f s later' % judged[label] if judged[label] is not None
                                                   else ', never up') for label, t in sorted(falls.items()))
             or 'none', len(judged), GET_UP_S, still_down or 'none'))
    assert len(judged) >= MIN_JUDGED_FALLS, (
        'only %d falls judged in %.0f s of play (%d needed): the get-up check cannot tell a team that never '
        'gets up' % (len(judged), played, MIN_JUDGED_FALLS))
    most = tail.at_most_for(len(judged), sound=STILL_DOWN_SOUND, fault=NEVER_UP)
    print('bound: ' + most.describe())
    assert len(still_down) <= most, 'still down %.0f s after falling in play: %s of %d judged' % (
        GET_UP_S, still_down, len(judged))
    for a in game.agents:
        s = a.answers()
        assert s.ratio >= MIN_ANSWER_RATIO, '%s answered %.2f%% well-formed; bad: %s' % (a.label, 100 * s.ratio,
                                                                                      s.bad_examples)
        assert a.exit_status == 0, '%s exit status %s; stderr: %s' % (a.label, a.exit_status, a.errors()[-300:])
