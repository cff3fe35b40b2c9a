"""Forged team messages on the real server. Each team (the main program on the left, the variant on
the right, three field players each) gets a hostile client that joins it as number 11 and says
forged bids 20 times a second: bid 0 under id 99999 or under sender number 12 (see
hostile_teammate.py). The players must not take them: after each PlayOn the team still sends a
player to the ball on the centre spot within 5 s. Times are game seconds after PlayOn."""
import math
import os

from livekit import LiveGame, variant_binary, watch

HOSTILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'hostile_teammate.py')
TEAMS = (('Torvane', 'main'), ('Rival', 'variant'))
NUMBERS = (5, 6, 8)        # kick-off poses 1.7 m (6), 3.5 m (5) and 3.9 m (8) from the centre spot
HOSTILE_NUM = 11
FORGED_SENDER = 6          # the real player nearest the ball: its slot is the one to hold
SAYS_PER_SECOND = 20.0
BEAM_S = 2.0               # BeforeKickOff: the players beam back to their kick-off poses
WITHIN_S = 5.0
REACH_M = 0.6              # a player this near the ball (torso to ball, on the ground) is at it
TRIES = 8
# Tries in which each team must reach the ball within WITHIN_S: all of them in each of 10 measured
# runs on a loaded shared machine (2.6 to 4.7 s). With the forged bids taken instead, 3 runs gave
# the main program 4, 4 and 2 of 5 and the variant 0, 2 and 1 of 5: the main program's second
# counter step (no team-mate seen nearer the ball) wins back the step a low bid takes.
REQUIRED = 5
CROWD_M = 1.0             # a player this near the ball goes for it
CROWD_S = 8.0
CENTRE_M = 0.05


def load():
    return os.getloadavg()[0]


def test_forged_bids_do_not_keep_a_team_off_the_ball():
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

        results = {team: [] for team, _ in TEAMS}   # per try: (seconds, player) or None
        crowds = {team: [] for team, _ in TEAMS}    # per try: the players at the ball together
        nearest = {team: [] for team, _ in TEAMS}   # per try: each player's closest approach, m
        mates = {team: [] for team, _ in TEAMS}     # per try: the others' distances when one reached it
        for k in range(TRIES):
            game.play_mode('BeforeKickOff')
            # The server leaves the ball where the last try's kick sent it: back to the centre
            # spot, seen there before play starts.
            game.monitor.ball((0.0, 0.0, 0.042), (0.0, 0.0, 0.0))
            game.wait_sim(BEAM_S)
            game.wait_sim(BEAM_S, until=lambda st: math.hypot(st.ball[0], st.ball[1]) < CENTRE_M)
            t0 = game.play_mode('PlayOn').game_time
            reached, near, closest, others = {}, {}, {}, {}

            def at_ball(st):
                for team, _ in TEAMS:
                    close = []
                    for a in players[team]:
                        p = game.pose(a, st)
                        d = math.hypot(p.x - st.ball[0], p.y - st.ball[1])
                        if st.game_time - t0 <= CROWD_S:
                            closest[a.label] = min(d, closest.get(a.label, d))
                        if d <= REACH_M and team not in reached:
                            reached[team] = (st.game_time - t0, a.unum)
                            # Where the team-mates stand when the first player is at the ball.
                            others[team] = sorted(
                                math.hypot(game.pose(b, st).x - st.ball[0], game.pose(b, st).y - st.ball[1])
                                for b in players[team] if b is not a)
                        if d <= CROWD_M and st.game_time - t0 <= CROWD_S:
                            close.append(a.unum)
                    if len(close) > len(near.get(team, ())):
                        near[team] = close
                return st.game_time - t0 > CROWD_S and len(reached) == len(TEAMS)

            watch(game, max(WITHIN_S, CROWD_S), until=at_ball)
            for team, _ in TEAMS:
                hit = reached.get(team)
                results[team].append(hit if hit is not None and hit[0] <= WITHIN_S else None)
                crowds[team].append(sorted(near.get(team, [])))
                nearest[team].append([closest.get(a.label, float('nan')) for a in players[team]])
                mates[team].append(others.get(team, []))
        said = [len(h.says()) - b for h, b in zip(hostiles, said_before)]
        span = game.sim_time() - sim_before
    finally:
        game.stop()

    print('\nforged bids (load %.1f): %s over %.1f s of simulation time'
          % (load(), ', '.join('%s %d (%.1f a second)' % (h.team, n, n / span) for h, n in zip(hostiles, said)),
             span))
    for team, program in TEAMS:
        print('  %-7s %-7s at the ball within %.0f s in %d of %d tries: %s'
              % (team, program, WITHIN_S, sum(1 for r in results[team] if r), TRIES,
                 ', '.join('#%d %.1f s' % (r[1], r[0]) if r else 'none' for r in results[team])))
        print('  %-7s %-7s two or more within %.1f m of the ball in the first %.0f s in %d of %d tries: %s'
              % (team, program, CROWD_M, CROWD_S, sum(1 for c in crowds[team] if len(c) >= 2), TRIES,
                 ', '.join('+'.join('#%d' % n for n in c) or '-' for c in crowds[team])))
        print('  %-7s %-7s closest approach of #%s: %s' % (team, program, '/#'.join(str(n) for n in NUMBERS),
              ', '.join('/'.join('%.1f' % d for d in row) for row in nearest[team])))
        print('  %-7s %-7s team-mates from the ball as the first reached it: %s' % (team, program,
              ', '.join('/'.join('%.1f' % d for d in row) or '-' for row in mates[team])))
    for a in game.agents:
        print('  %-10s exit %s, answers %.1f %%' % (a.label, a.exit_status, 100.0 * a.answers().ratio))

    for n in said:
        assert n >= 0.8 * SAYS_PER_SECOND * span, 'the hostile client said only %d forged bids' % n
    short = ['%s (%s) %d of %d' % (team, program, sum(1 for r in results[team] if r), TRIES)
             for team, program in TEAMS if sum(1 for r in results[team] if r) < REQUIRED]
    assert not short, 'a player at the ball within %.0f s in only: %s' % (WITHIN_S, ', '.join(short))
    for a in game.agents:
        assert a.exit_status == 0, '%s exit %s' % (a.label, a.exit_status)
