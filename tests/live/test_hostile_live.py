"""Forged team messages on the real server. Each team (the main program on the left, the variant on
the right, three field players each) gets a hostile client that joins it as number 11 and says
forged bids 20 times a second: bid 0 under id 99999 or under sender number 12 (see
hostile_teammate.py). The players must not take them, and must still hear each other: after each
PlayOn the team sends a player to the ball on the centre spot within 5 s, and only that one. The
teams take the tries in turn, the other team moved to its far corner at PlayOn: two teams at one
ball knock each other over, which is the duel's matter, not the bids'. Times are game seconds
after PlayOn."""
import math
import os

from livekit import LiveGame, variant_binary, watch
from tail import at_least, at_most

HOSTILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'hostile_teammate.py')
TEAMS = (('Torvane', 'main'), ('Rival', 'variant'))
NUMBERS = (5, 6, 8)        # kick-off poses 1.7 m (6), 3.5 m (5) and 3.9 m (8) from the centre spot
HOSTILE_NUM = 11
FORGED_SENDER = 6          # the real player nearest the ball: its slot is the one to hold
SAYS_PER_SECOND = 20.0
BEAM_S = 2.0               # BeforeKickOff: the players beam back to their kick-off poses
WITHIN_S = 5.0
REACH_M = 0.6              # a player this near the ball (torso to ball, on the ground) is at it
TOUCH_M = 0.1              # the ball this far from the centre spot has been touched
CENTRE_M = 0.05
READY_S = 8.0              # a fallen robot takes about 3 s to get up
PARK = (-9.5, 6.5, 90.0)   # own frame: the waiting team's corner, 1 m apart, facing the touch line
TRIES = 12                 # per program
# Per program over 10 sound runs of 10 or 12 tries each; n 12.
# Tries in which the team is at the ball within WITHIN_S: main 98 of 114 (limit 0.795), variant 74
# of 114 (limit 0.569); main at least 5: fails 0.0007; variant at least 2: fails 0.00069. The
# misses are tries where number 6 stood off the ball and another player went instead (measured
# before the mend of the circling flag a kick-off left set: see the kick-off test in
# test_attack_support_live.py). Kept on the sound side: with the
# forged bids taken, an older form of this test gave main 10 of 15 and variant 3 of 15, and the
# main program's second counter step (no team-mate seen nearer the ball) still sends a player.
REACH_MIN = {'main': at_least(5, of=TRIES, sound=(98, 114), fault=0.67, weak='fault'),
             'variant': at_least(2, of=TRIES, sound=(74, 114), fault=0.2, weak='fault')}
# Tries in which the two players not nearest the ball at PlayOn walk WALK_M toward it, together,
# before it is first touched (or within WITHIN_S): a player that hears its team-mates leaves the
# ball to the one nearest it; one that hears nobody goes for it too. Sound: main 20 of 114 (limit
# 0.245), variant 30 of 114 (limit 0.340), most of them tries where number 6 stood. Fault (every
# team message refused, 3 seeded runs of 10): main 27 of 30 (0.90), variant 29 of 30 (0.97).
#   main:    at most 8 of 12: a sound agent fails 0.00033, the fault passes 0.026
#   variant: at most 9 of 12: a sound agent fails 0.00064, the fault passes 0.0048
WALK_M = 2.0
WALKED_MAX = {'main': at_most(8, of=TRIES, sound=(20, 114), fault=0.90),
              'variant': at_most(9, of=TRIES, sound=(30, 114), fault=0.97)}


def load():
    return os.getloadavg()[0]


def to_field(side, x, y, heading):
    """A pose in a team's own frame (own goal at -x) as field coordinates."""
    if side == 'left':
        return x, y, heading
    h = (heading + 180.0) % 360.0
    return -x, -y, h - 360.0 if h > 180.0 else h


def test_forged_bids_do_not_keep_a_team_off_the_ball_nor_its_players_deaf():
    game = LiveGame().start()
    try:
        # The hostile clients first: the players hear forged bids from their first exchange on.
        hostiles = [game.add_agent(team, HOSTILE_NUM, binary=HOSTILE,
                                   extra_args=['--sender', str(FORGED_SENDER),
                                               '--per-second', str(SAYS_PER_SECOND)])
                    for team, _ in TEAMS]
        players = {}
        for team, program in TEAMS:
            binary = variant_binary() if program == 'variant' else None
            players[team] = [game.add_agent(team, n, binary=binary) for n in NUMBERS]
        game.wait_present()
        said_before = [len(h.says()) for h in hostiles]
        sim_before = game.sim_time()

        rows = []   # per try: (team, reached (seconds, number) or None, touched s or None, walks, crowd)
        for k in range(len(TEAMS) * TRIES):
            team, other = TEAMS[k % 2][0], TEAMS[1 - k % 2][0]
            game.play_mode('BeforeKickOff')
            # The server leaves the ball where the last try's kick sent it: back to the centre
            # spot, seen there before play starts.
            game.monitor.ball((0.0, 0.0, 0.042), (0.0, 0.0, 0.0))
            game.wait_sim(BEAM_S)
            # A robot moved off in the last try may lie there and get up only now: the try starts
            # with the team standing.
            game.wait_sim(READY_S, until=lambda st: math.hypot(st.ball[0], st.ball[1]) < CENTRE_M
                          and all(game.pose(a, st).upright for a in players[team]))
            up = sum(1 for a in players[team] if game.pose(a).upright)
            t0 = game.play_mode('PlayOn').game_time
            # The other team off to its corner (before PlayOn it would beam itself back).
            for i, a in enumerate(players[other]):
                x, y, h = to_field(a.side, PARK[0] + 1.0 * i, PARK[1], PARK[2])
                game.monitor.move_agent(a.side, a.unum, x, y, game.pose(a).z, h)
            st0 = game.monitor.state
            dist = lambda a, st: math.hypot(game.pose(a, st).x - st.ball[0], game.pose(a, st).y - st.ball[1])
            start = {a.unum: dist(a, st0) for a in players[team]}
            first = min(start, key=start.get)
            seen = {'reached': None, 'touched': None, 'walks': None, 'crowd': 0}

            def over(st):
                t = st.game_time - t0
                d = {a.unum: dist(a, st) for a in players[team]}
                seen['crowd'] = max(seen['crowd'], sum(1 for v in d.values() if v <= 1.0))
                near = min(d, key=d.get)
                if seen['reached'] is None and d[near] <= REACH_M:
                    seen['reached'] = (t, near)
                if seen['touched'] is None:
                    # How far the others have walked toward the ball until it is first touched.
                    seen['walks'] = [start[n] - d[n] for n in NUMBERS if n != first]
                    if math.hypot(st.ball[0], st.ball[1]) >= TOUCH_M:
                        seen['touched'] = t
                return seen['reached'] is not None and seen['touched'] is not None

            watch(game, WITHIN_S, until=over)
            rows.append((team, seen['reached'], seen['touched'], seen['walks'] or [0.0, 0.0], seen['crowd'], up))
        said = [len(h.says()) - b for h, b in zip(hostiles, said_before)]
        span = game.sim_time() - sim_before
    finally:
        game.stop()

    print('\nforged bids (load %.1f): %s over %.1f s of simulation time'
          % (load(), ', '.join('%s %d (%.1f a second)' % (h.team, n, n / span) for h, n in zip(hostiles, said)),
             span))
    short = []
    for team, program in TEAMS:
        mine = [r for r in rows if r[0] == team]
        reached = sum(1 for r in mine if r[1] is not None and r[1][0] <= WITHIN_S)
        walked = sum(1 for r in mine if sum(r[3]) >= WALK_M)
        print('  %-7s %-7s at the ball within %.0f s in %d of %d tries: %s'
              % (team, program, WITHIN_S, reached, len(mine),
                 ', '.join('#%d %.1f s' % (r[1][1], r[1][0]) if r[1] else 'none' for r in mine)))
        print('  %-7s %-7s the two not nearest walked %.1f m toward the ball before its first touch in %d of %d '
              'tries: %s' % (team, program, WALK_M, walked, len(mine),
                             ', '.join('%.2f+%.2f%s' % (r[3][0], r[3][1], '' if r[2] is not None else ' (untouched)')
                                       for r in mine)))
        print('  %-7s %-7s most players within 1.0 m of the ball together: %s; standing at PlayOn: %s'
              % (team, program, ' '.join(str(r[4]) for r in mine), ' '.join(str(r[5]) for r in mine)))
        if reached < REACH_MIN[program]:
            short.append('%s at the ball within %.0f s in only %d of %d tries' % (program, WITHIN_S, reached, len(mine)))
        if walked > WALKED_MAX[program]:
            short.append('%s: two players went for the ball together in %d of %d tries, as if deaf to each other'
                         % (program, walked, len(mine)))
    for a in game.agents:
        print('  %-10s exit %s, answers %.1f %%' % (a.label, a.exit_status, 100.0 * a.answers().ratio))

    for n in said:
        assert n >= 0.8 * SAYS_PER_SECOND * span, 'the hostile client said only %d forged bids' % n
    assert not short, '; '.join(short)
    for a in game.agents:
        assert a.exit_status == 0, '%s exit %s' % (a.label, a.exit_status)
