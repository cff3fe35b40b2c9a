#!/usr/bin/env python3
"""Plays a match of two teams of soccer_agent on the real server (21 x 14 m field), nine a side,
and prints what the match showed.

    tools/match.py                          # two halves of 300 s of game time
    tools/match.py --halves 1 --half-seconds 90
    tools/match.py --left variant --right main  # the variant program against the main one
    tools/match.py --mix                        # left team: odd numbers variant, even main

It follows the monitor stream (every pose and the ball, each monitor step) and every say text,
and reports: the formation poses at each kick-off, the bids said in turn and who goes for the
ball (the share of play with exactly one player of a team on it), kicks and goals, how the
supporters spread and watch the ball, what the goalie does, every fall with its time to get up,
and each process's answers and exit status, its CPU seconds per simulated second and peak
memory (with the median of each team).

Uses tests/live/livekit.py (the real server harness; AGENT_REALSERVER_DIR, SOCCER_AGENT_BIN,
SOCCER_AGENT_VARIANT_BIN).
The live test test_match_live.py plays a match of 2 x 120 s through MatchWatcher and play(); the
report's fall, time-down and pile figures come from MatchWatcher.fall_rates, longest_down and piles.
"""
import argparse
import collections
import math
import os
import sys
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'live'))

from livekit import CONNECT_GAP, LiveError, LiveGame, formation_pose, heading_diff, median, variant_binary  # noqa: E402

HOME_TEAM, AWAY_TEAM = 'Torvane', 'Rival'
NUMBERS = range(1, 10)
# What a team runs: one program for all, or 'mix' (odd numbers the variant, even the main program).
PROGRAMS = ('main', 'variant', 'mix')


def program_for(choice, unum):
    """'main' or 'variant' for player unum of a team playing `choice` (one of PROGRAMS)."""
    if choice == 'mix':
        return 'variant' if unum % 2 else 'main'
    return choice

# Formation check: beam noise is 0.05 m and 10 degrees per axis; a robot also settles.
POSE_TOLERANCE_M = 0.25
HEADING_TOLERANCE_DEG = 15.0
BEAM_WINDOW_S = 1.0          # poses: median over the last second before the kick-off
SETTLE_S = 2.0               # game start: seconds after the last robot arrived
# "Goes for the ball": a field player within REACH_M of the ball, or one that closed in on it by
# CLOSING_M over the last CLOSING_WINDOW_S while facing it within FACING_DEG.
REACH_M = 0.6
CLOSING_M = 0.15
CLOSING_WINDOW_S = 1.0
FACING_DEG = 60.0
# Supporters: pairs closer than CROWD_M for longer than CROWD_LONG_S count as bunched;
# watching means facing the ball within WATCH_DEG.
CROWD_M = 1.0
CROWD_LONG_S = 3.0
WATCH_DEG = 45.0
# Kicks: the ball's speed jumps above KICK_SPEED from below REST_SPEED (m/s).
KICK_SPEED = 0.8
REST_SPEED = 0.4
# The ball counts as touched once it has moved TOUCH_M from where play started.
TOUCH_M = 0.3
# Game seconds between two progress lines while a half is played.
PROGRESS_S = 30.0
# A kick-off the kicking team has not played within this long is ended by the tool.
KICKOFF_LIMIT_S = 15.0
# Goal line of the own goal in the own frame, metres; the goalie keeps within GOAL_LINE_BAND.
GOAL_LINE_X = -10.5
GOAL_LINE_BAND = 1.6
# Sideways: where the ball's line toward the own goal centre crosses the goalie's x is the side it
# should stand on; only points at least SIDE_MIN_M off the centre count (smaller is pose noise).
# The y correlation alone is noise when the ball stays on one flank: the spread says how much.
SIDE_MIN_M = 0.15
# Falls: another robot's torso within COLLISION_M of the faller over the last COLLISION_WINDOW_S
# makes it a fall after a collision; any other fall follows the robot's own change of motion.
# A robot up again for less than UP_STAYS_S was never up: its downs are one stretch.
COLLISION_M = 0.5
COLLISION_WINDOW_S = 1.0
UP_STAYS_S = 1.0
# Piles: two or more team-mates within PILE_M of the ball for PILE_MIN_S or longer while the ball
# moves less than STILL_BALL_M. At the ball (the one-of-each-team share): within AT_BALL_M.
PILE_M = 0.6
PILE_MIN_S = 3.0
STILL_BALL_M = 1.0
AT_BALL_M = 1.0


def own_frame(side, x, y):
    """Field point in the frame of the team on `side` (own goal at -x)."""
    return (x, y) if side == 'left' else (-x, -y)


class Fall:
    __slots__ = ('label', 'start', 'end', 'nearest')

    def __init__(self, label, start, nearest=None):
        # nearest: metres to the nearest other robot over the COLLISION_WINDOW_S before the fall
        self.label, self.start, self.end, self.nearest = label, start, None, nearest

    @property
    def after_collision(self):
        return self.nearest is not None and self.nearest < COLLISION_M

    @property
    def duration(self):
        return None if self.end is None else self.end - self.start


class MatchWatcher:
    """Digests monitor states (feed) and say texts (feed_say) into the match report."""

    def __init__(self, agents=()):
        self.agents = list(agents)
        self.last_seq = 0
        self.states = 0
        self.play_states = 0
        self.play_time = 0.0
        self.last_time = None
        self.mode = None
        self.modes = []                     # (game time, mode) at each change
        self.mode_time = collections.Counter()   # mode -> game seconds
        self.half = None
        self.score = (0, 0)
        self.goals = []                     # (game time, half, 'left'/'right')
        self.recent = collections.deque()   # (game time, state) over the beam window
        self.kickoffs = []                  # dict per kick-off: time, mode, rows
        self.ball_hist = collections.deque()
        self.pos_hist = collections.defaultdict(collections.deque)
        self.playon_time = None             # game time of the PlayOn that started this stretch
        self.first_goer = {}                # (playon index, side) -> seconds after PlayOn
        self.playons = []                   # game times of PlayOn starts
        self.ball_start = None
        self.touched = False
        self.exactly_one = collections.Counter()
        self.none_on_ball = collections.Counter()
        self.several = collections.Counter()
        self.falls = []
        self.down = {}
        self.pair_since = {}
        self.bunched = collections.Counter()   # side -> streaks beyond CROWD_LONG_S
        self.longest_pair = collections.defaultdict(float)
        self.defence = collections.Counter()   # (side, unum) -> states between ball and own goal
        self.defence_total = collections.Counter()
        self.watch = collections.Counter()     # side -> supporter states facing the ball
        self.watch_total = collections.Counter()
        self.goalie_band = collections.Counter()
        self.goalie_total = collections.Counter()
        self.goalie_pairs = collections.defaultdict(list)   # side -> [(ball y, goalie y)]
        self.goalie_side_same = collections.Counter()   # side -> upright states on the ball's side
        self.goalie_side_total = collections.Counter()
        self.kicks = collections.Counter()         # side -> kicks
        self.kicks_forward = collections.Counter()  # side -> kicks toward the opponent goal
        self.last_ball_speed = 0.0
        self.says = collections.defaultdict(list)   # side -> [(t, robot, cost)]
        self.say_errors = 0
        self.notes = []
        self.kickoff_walls = []             # time.monotonic() just before each kick-off was given
        self.forced_kickoffs = []           # (game time, kick-off mode) of kick-offs nobody played
        self.first_kickoff_time = None      # game time of the first kick-off
        self.piles = collections.defaultdict(list)   # side -> [(start, end, ball moved m, labels)]
        self.pile_now = {}                  # side -> [start, ball at start, labels] of a stretch under way
        self.at_ball = collections.Counter()   # side (or 'both') -> play states with exactly one at the ball
        self.at_ball_total = 0
        self.bunched_pairs = collections.defaultdict(list)   # side -> pair keys counted as bunched

    # -- say texts
    @staticmethod
    def _code(ch):
        special = {'y': 1, 'z': 6, '{': 7, '|': 8, '}': 26, '~': 59}
        return special.get(ch, ord(ch) - 33)

    def feed_say(self, agent, t, text):
        if len(text) != 14 or not text[1:6].isdigit():
            self.say_errors += 1
            return
        robot = self._code(text[6])
        cost = self._code(text[7]) + self._code(text[8]) / 100.0
        if robot != agent.unum:
            self.say_errors += 1
        self.says[agent.side].append((t, robot, cost))

    # -- monitor states
    def feed(self, st):
        if st.seq <= self.last_seq or st.game_time is None:
            return
        self.last_seq = st.seq
        self.states += 1
        t = st.game_time
        dt = 0.0 if self.last_time is None else max(0.0, t - self.last_time)
        self.last_time = t
        if self.mode is not None:
            self.mode_time[self.mode] += dt
        if st.play_mode != self.mode:
            self._mode_change(st, t)
        self.half = st.half
        if st.score_left is not None and (st.score_left, st.score_right) != self.score:
            if st.score_left > self.score[0]:
                self.goals.append((t, st.half, 'left'))
            if st.score_right > self.score[1]:
                self.goals.append((t, st.half, 'right'))
            self.score = (st.score_left, st.score_right)
        self.recent.append((t, st))
        while self.recent and t - self.recent[0][0] > BEAM_WINDOW_S:
            self.recent.popleft()
        self._track(st, t)
        self._falls(st, t)
        if st.play_mode == 'PlayOn':
            self.play_states += 1
            self.play_time += dt
            self._play(st, t)

    def _mode_change(self, st, t):
        previous, self.mode = self.mode, st.play_mode
        self.modes.append((t, st.play_mode))
        if st.play_mode.startswith('KickOff_') and previous is not None and not previous.startswith('KickOff_'):
            self._beam_check(t, st.play_mode)
            if self.first_kickoff_time is None:
                self.first_kickoff_time = t
        if st.play_mode == 'PlayOn':
            self.playon_time = t
            self.playons.append(t)
            if self.ball_start is None and st.ball is not None:
                self.ball_start = st.ball[:2]
        else:
            self.pair_since.clear()
            for side in list(self.pile_now):
                self._end_pile(side, t, None)

    def _beam_check(self, t, mode):
        """Poses over the last second before a kick-off against the formation."""
        window = [s for _, s in self.recent if s.play_mode in ('BeforeKickOff',) or
                  (s.play_mode or '').startswith('Goal_')]
        rows = []
        for a in self.agents:
            poses = [s.agent(a.side, a.unum) for s in window]
            poses = [p for p in poses if p is not None]
            if not poses:
                rows.append((a.label, None, None, False))
                continue
            x, y, h = formation_pose(a.side, a.unum)
            px, py = median([p.x for p in poses]), median([p.y for p in poses])
            ph = h + median([heading_diff(p.heading, h) for p in poses])
            rows.append((a.label, math.hypot(px - x, py - y), abs(heading_diff(ph, h)),
                         all(p.upright for p in poses)))
        self.kickoffs.append({'time': t, 'mode': mode, 'rows': rows, 'states': len(window)})

    def _track(self, st, t):
        if st.ball is not None:
            self.ball_hist.append((t, st.ball[0], st.ball[1]))
            while self.ball_hist and t - self.ball_hist[0][0] > CLOSING_WINDOW_S + 0.5:
                self.ball_hist.popleft()
        for a in self.agents:
            p = st.agent(a.side, a.unum)
            if p is None:
                continue
            h = self.pos_hist[a.label]
            h.append((t, p.x, p.y))
            while h and t - h[0][0] > CLOSING_WINDOW_S + 0.5:
                h.popleft()

    def _falls(self, st, t):
        for a in self.agents:
            p = st.agent(a.side, a.unum)
            if p is None:
                continue
            if not p.upright and a.label not in self.down:
                f = Fall(a.label, t, self._nearest_other(a, t))
                self.down[a.label] = f
                self.falls.append(f)
            elif p.upright and a.label in self.down:
                self.down.pop(a.label).end = t

    def _nearest_other(self, a, t):
        """Least distance (metres) from agent a to any other robot over the last COLLISION_WINDOW_S."""
        best = None
        for ts, s in self.recent:
            if t - ts > COLLISION_WINDOW_S:
                continue
            p = s.agent(a.side, a.unum)
            if p is None:
                continue
            for b in self.agents:
                if b is a:
                    continue
                q = s.agent(b.side, b.unum)
                if q is not None:
                    d = math.hypot(p.x - q.x, p.y - q.y)
                    best = d if best is None else min(best, d)
        return best

    def _past(self, hist, t, age):
        """The entry of hist nearest `age` seconds before t."""
        best = None
        for e in hist:
            if e[0] <= t - age:
                best = e
            else:
                break
        return best or (hist[0] if hist else None)

    def goers(self, st, t, side):
        """Field players of `side` going for the ball in state st."""
        if st.ball is None:
            return []
        bx, by = st.ball[0], st.ball[1]
        old_ball = self._past(self.ball_hist, t, CLOSING_WINDOW_S)
        out = []
        for a in self.agents:
            if a.side != side or a.unum == 1:
                continue
            p = st.agent(a.side, a.unum)
            if p is None or not p.upright:
                continue
            d = math.hypot(p.x - bx, p.y - by)
            if d < REACH_M:
                out.append(a)
                continue
            old = self._past(self.pos_hist[a.label], t, CLOSING_WINDOW_S)
            if old is None or old_ball is None:
                continue
            d_old = math.hypot(old[1] - old_ball[1], old[2] - old_ball[2])
            facing = abs(heading_diff(math.degrees(math.atan2(by - p.y, bx - p.x)), p.heading)) < FACING_DEG
            if d_old - d > CLOSING_M and facing:
                out.append(a)
        return out

    def _play(self, st, t):
        ball = st.ball
        if ball is not None and self.ball_start is not None and not self.touched:
            if math.hypot(ball[0] - self.ball_start[0], ball[1] - self.ball_start[1]) > TOUCH_M:
                self.touched = True
        sides = sorted({a.side for a in self.agents if a.side})
        for side in sides:
            g = self.goers(st, t, side)
            key = (len(self.playons) - 1, side)
            if g and key not in self.first_goer:
                self.first_goer[key] = t - self.playon_time
            if len(g) == 1:
                self.exactly_one[side] += 1
            elif not g:
                self.none_on_ball[side] += 1
            else:
                self.several[side] += 1
            if ball is not None:
                self._supporters(st, t, side, g)
                self._goalie(st, side)
                self._pile(st, t, side)
        if ball is not None:
            self._at_ball(st, sides)
        if ball is not None and len(self.ball_hist) >= 2:
            (t0, x0, y0), (t1, x1, y1) = self.ball_hist[-2], self.ball_hist[-1]
            if t1 > t0:
                vx, vy = (x1 - x0) / (t1 - t0), (y1 - y0) / (t1 - t0)
                speed = math.hypot(vx, vy)
                if speed > KICK_SPEED and self.last_ball_speed < REST_SPEED:
                    self._kick(st, x0, y0, vx)
                self.last_ball_speed = speed

    def _kick(self, st, bx, by, vx):
        near, best = None, 1.0
        for a in self.agents:
            p = st.agent(a.side, a.unum)
            if p is not None and math.hypot(p.x - bx, p.y - by) < best:
                near, best = a, math.hypot(p.x - bx, p.y - by)
        if near is None:
            return
        self.kicks[near.side] += 1
        if (vx > 0) == (near.side == 'left'):
            self.kicks_forward[near.side] += 1

    def _supporters(self, st, t, side, goers):
        bx, by = st.ball[0], st.ball[1]
        sup = []
        for a in self.agents:
            if a.side != side or a.unum == 1 or a in goers:
                continue
            p = st.agent(a.side, a.unum)
            if p is None or not p.upright:
                continue
            sup.append((a, p))
            self.watch_total[side] += 1
            bearing = math.degrees(math.atan2(by - p.y, bx - p.x))
            if abs(heading_diff(bearing, p.heading)) < WATCH_DEG:
                self.watch[side] += 1
            if a.unum in (2, 3, 7):
                self.defence_total[(side, a.unum)] += 1
                mx, _ = own_frame(side, p.x, p.y)
                ox, _ = own_frame(side, bx, by)
                if mx < ox:
                    self.defence[(side, a.unum)] += 1
        for i in range(len(sup)):
            for j in range(i + 1, len(sup)):
                (a, p), (b, q) = sup[i], sup[j]
                key = (a.label, b.label)
                if math.hypot(p.x - q.x, p.y - q.y) < CROWD_M:
                    since = self.pair_since.setdefault(key, t)
                    span = t - since
                    if span > self.longest_pair[side]:
                        self.longest_pair[side] = span
                    if span > CROWD_LONG_S and (key + ('counted',)) not in self.pair_since:
                        self.pair_since[key + ('counted',)] = True
                        self.bunched[side] += 1
                        self.bunched_pairs[side].append(key)
                else:
                    self.pair_since.pop(key, None)
                    self.pair_since.pop(key + ('counted',), None)

    def _field_players_near_ball(self, st, side, radius):
        bx, by = st.ball[0], st.ball[1]
        out = []
        for a in self.agents:
            if a.side != side or a.unum == 1:
                continue
            p = st.agent(a.side, a.unum)
            if p is not None and p.upright and math.hypot(p.x - bx, p.y - by) < radius:
                out.append(a.label)
        return out

    def _pile(self, st, t, side):
        near = self._field_players_near_ball(st, side, PILE_M)
        if len(near) >= 2:
            if side not in self.pile_now:
                self.pile_now[side] = [t, st.ball[:2], set()]
            self.pile_now[side][2].update(near)
        elif side in self.pile_now:
            self._end_pile(side, t, st.ball[:2])

    def _end_pile(self, side, t, ball):
        start, ball0, labels = self.pile_now.pop(side)
        if ball is None:
            ball = self.ball_hist[-1][1:] if self.ball_hist else ball0
        moved = math.hypot(ball[0] - ball0[0], ball[1] - ball0[1])
        if t - start >= PILE_MIN_S and moved < STILL_BALL_M:
            self.piles[side].append((start, t, moved, sorted(labels)))

    def _at_ball(self, st, sides):
        self.at_ball_total += 1
        ones = [len(self._field_players_near_ball(st, side, AT_BALL_M)) == 1 for side in sides]
        for side, one in zip(sides, ones):
            if one:
                self.at_ball[side] += 1
        if len(ones) == 2 and all(ones):
            self.at_ball['both'] += 1

    # -- falls and time down
    def downs(self):
        """Stretches down per robot as [(label, start, end or None, first Fall)]: a robot up again for
        less than UP_STAYS_S was never up."""
        out = []
        last = {}
        for f in sorted(self.falls, key=lambda f: (f.label, f.start)):
            prev = last.get(f.label)
            if prev is not None and prev[2] is not None and f.start - prev[2] < UP_STAYS_S:
                prev[2] = f.end
                continue
            row = [f.label, f.start, f.end, f]
            out.append(row)
            last[f.label] = row
        return [tuple(r) for r in out]

    def longest_down(self):
        """(seconds, label, start) of the longest stretch down; one still down counts to the last
        state seen."""
        best = (0.0, None, None)
        for label, start, end, _ in self.downs():
            span = (end if end is not None else self.last_time) - start
            if span > best[0]:
                best = (span, label, start)
        return best

    def fall_rates(self):
        """(player-minutes since the first kick-off, falls after a collision, falls after the robot's
        own change of motion); a fall is one stretch down."""
        if self.first_kickoff_time is None or self.last_time is None:
            return 0.0, 0, 0
        minutes = len(self.agents) * max(0.0, self.last_time - self.first_kickoff_time) / 60.0
        counted = [d for d in self.downs() if d[1] >= self.first_kickoff_time]
        collisions = sum(1 for d in counted if d[3].after_collision)
        return minutes, collisions, len(counted) - collisions

    def _goalie(self, st, side):
        g = [a for a in self.agents if a.side == side and a.unum == 1]
        if not g:
            return
        p = st.agent(side, 1)
        if p is None:
            return
        gx, gy = own_frame(side, p.x, p.y)
        bx, by = own_frame(side, st.ball[0], st.ball[1])
        self.goalie_total[side] += 1
        if gx < GOAL_LINE_X + GOAL_LINE_BAND:
            self.goalie_band[side] += 1
        if bx < 0:
            self.goalie_pairs[side].append((by, gy))
            if p.upright and bx > GOAL_LINE_X:
                want = by * (gx - GOAL_LINE_X) / (bx - GOAL_LINE_X)
                if abs(want) >= SIDE_MIN_M:
                    self.goalie_side_total[side] += 1
                    if gy * want > 0:
                        self.goalie_side_same[side] += 1

    # -- results
    def share_exactly_one(self, side):
        n = self.exactly_one[side] + self.none_on_ball[side] + self.several[side]
        return self.exactly_one[side] / n if n else 0.0

    def report(self, game=None, wall=None, load=None):
        out = []
        w = out.append
        sides = sorted({a.side for a in self.agents if a.side})
        team = {a.side: a.team for a in self.agents if a.side}
        w('== match: %s (left) %d : %d %s (right); %.0f s of play over %d monitor states'
          % (team.get('left'), self.score[0], self.score[1], team.get('right'), self.play_time, self.states))
        w('   game seconds by play mode: ' + ', '.join('%s %.0f' % (m, v) for m, v in self.mode_time.most_common()))
        for side in sides:
            w('   %-5s %s runs %s' % (side, team.get(side), self.programs_of(side)))
        if wall is not None:
            w('   wall %.0f s%s' % (wall, '' if load is None else ', load average at start %s' % load))
        w('-- beams: %d kick-offs' % len(self.kickoffs))
        for k in self.kickoffs:
            rows = [r for r in k['rows'] if r[1] is not None]
            missing = [r[0] for r in k['rows'] if r[1] is None]
            worst = max(rows, key=lambda r: r[1]) if rows else None
            off = [r[0] for r in rows if r[1] > POSE_TOLERANCE_M or r[2] > HEADING_TOLERANCE_DEG]
            down = [r[0] for r in rows if not r[3]]
            w('   %7.1f s %-13s worst %s %.3f m, worst heading %.1f deg; off pose: %s; not up: %s%s'
              % (k['time'], k['mode'], worst[0] if worst else '-', worst[1] if worst else float('nan'),
                 max((r[2] for r in rows), default=float('nan')), ', '.join(off) or 'none',
                 ', '.join(down) or 'none', '; unseen: ' + ', '.join(missing) if missing else ''))
        w('-- bids and attackers')
        for side in sides:
            says = self.says.get(side, [])
            robots = collections.Counter(r for _, r, _ in says)
            w('   %-5s says by number: %s' % (side, ' '.join('%d:%d' % (r, robots[r]) for r in sorted(robots))))
            variant = [a for a in self.agents if a.side == side and getattr(a, 'program', 'main') == 'variant']
            if variant:
                w('   %-5s says by variant players before the first kick-off: %d'
                  % (side, sum(len(self.says_before_kickoff(a)) for a in variant)))
            firsts = ['%.1f' % v for (i, s), v in sorted(self.first_goer.items()) if s == side]
            w('   %-5s goes for the ball after PlayOn (s, per PlayOn): %s' % (side, ' '.join(firsts) or 'never'))
            w('   %-5s exactly one on the ball %.1f %% of play; none %d, two or more %d of %d states'
              % (side, 100.0 * self.share_exactly_one(side), self.none_on_ball[side], self.several[side],
                 self.exactly_one[side] + self.none_on_ball[side] + self.several[side]))
        if self.say_errors:
            w('   malformed or misnumbered say texts: %d' % self.say_errors)
        w('-- attacking: ball touched %s' % ('yes' if self.touched else 'no'))
        for side in sides:
            w('   %-5s kicks %d, toward the opponent goal %d' % (side, self.kicks[side], self.kicks_forward[side]))
        for t, half, side in self.goals:
            w('   goal for %s at %.1f s (half %s)' % (side, t, half))
        w('-- supporters')
        for side in sides:
            posts = ' '.join('%d:%.0f%%' % (n, 100.0 * self.defence[(side, n)] / self.defence_total[(side, n)])
                             for n in (2, 3, 7) if self.defence_total[(side, n)])
            w('   %-5s pairs within %.0f m beyond %.0f s: %d (longest %.1f s); between ball and own goal: %s; '
              'facing the ball %.0f %%'
              % (side, CROWD_M, CROWD_LONG_S, self.bunched[side], self.longest_pair[side], posts or '-',
                 100.0 * self.watch[side] / self.watch_total[side] if self.watch_total[side] else 0.0))
        w('-- goalie')
        for side in sides:
            pairs = self.goalie_pairs[side]
            corr = _correlation(pairs)
            spread = _spread([b for b, _ in pairs])
            dives = [f for f in self.falls if f.label.endswith('#1') and self._side_of(f.label) == side]
            w('   %-5s on its goal line (x < %.1f) %.0f %% of play; sideways with the ball (corr y) %s over %d '
              'states, ball y spread %.1f m; on the ball\'s side in %d of %d states; down %d times'
              % (side, GOAL_LINE_X + GOAL_LINE_BAND,
                 100.0 * self.goalie_band[side] / self.goalie_total[side] if self.goalie_total[side] else 0.0,
                 '%.2f' % corr if corr is not None else '-', len(pairs), spread,
                 self.goalie_side_same[side], self.goalie_side_total[side], len(dives)))
        for side in list(self.pile_now):   # a stretch still under way when the match ended
            self._end_pile(side, self.last_time, None)
        w('-- piles: two or more team-mates within %.1f m of a ball that moves less than %.1f m, for %.0f s '
          'or longer' % (PILE_M, STILL_BALL_M, PILE_MIN_S))
        for side in sides:
            w('   %-5s %d stretches%s' % (side, len(self.piles[side]), ''.join(
                '; %.1f-%.1f s ball %.2f m %s' % (a, b, m, '+'.join(l)) for a, b, m, l in self.piles[side])))
        if self.at_ball_total:
            w('   exactly one of a team within %.1f m of the ball: %s; one of each at once %.1f %% of %d play states'
              % (AT_BALL_M, ', '.join('%s %.1f %%' % (side, 100.0 * self.at_ball[side] / self.at_ball_total)
                                      for side in sides),
                 100.0 * self.at_ball['both'] / self.at_ball_total, self.at_ball_total))
        for side in sides:
            if self.bunched_pairs[side]:
                w('   %-5s supporter pairs within %.0f m beyond %.0f s: %s' % (side, CROWD_M, CROWD_LONG_S, ' '.join(
                    '%s+%s' % (a.split('#')[-1], b.split('#')[-1]) for a, b in self.bunched_pairs[side])))
        minutes, collisions, own = self.fall_rates()
        span, who, since = self.longest_down()
        if minutes > 0:
            w('-- falls per player-minute: %.2f after a collision (another robot within %.1f m over the last '
              '%.0f s), %.2f after the robot\'s own change of motion; %d and %d falls over %.0f player-minutes'
              % (collisions / minutes, COLLISION_M, COLLISION_WINDOW_S, own / minutes, collisions, own, minutes))
        w('   longest time down %.1f s%s' % (span, ' (%s from %.1f s)' % (who, since) if who else ''))
        done = [f.duration for f in self.falls if f.duration is not None]
        w('-- falls: %d; up again %d (median %.1f s, longest %.1f s); still down at the end: %s'
          % (len(self.falls), len(done), median(done) if done else float('nan'), max(done) if done else float('nan'),
             ', '.join(sorted(self.down)) or 'none'))
        per = collections.Counter(f.label for f in self.falls)
        if per:
            w('   by player: ' + ' '.join('%s:%d' % kv for kv in sorted(per.items())))
        if game is not None:
            w('-- processes')
            low = None
            for a in game.agents:
                s = a.answers()
                low = s.ratio if low is None else min(low, s.ratio)
                w('   %-11s %-7s answers %6d of %6d perceptions (%.2f %%), exit %s%s'
                  % (a.label, getattr(a, 'program', 'main'), min(s.well_formed, s.perceptions), s.perceptions,
                     100.0 * s.ratio, a.exit_status,
                     '; bad: %s' % s.bad_examples if s.bad_examples else ''))
            w('   lowest answer ratio %.2f %%' % (100.0 * (low or 0.0)))
        for n in self.notes:
            w('   note: ' + n)
        return '\n'.join(out)

    def programs_of(self, side):
        """'main', 'variant' or the numbers running each, for the team on `side`."""
        by = collections.defaultdict(list)
        for a in self.agents:
            if a.side == side:
                by[getattr(a, 'program', 'main')].append(a.unum)
        if len(by) == 1:
            return 'the %s program' % next(iter(by))
        return ', '.join('%s %s' % (p, ' '.join(str(n) for n in sorted(by[p]))) for p in sorted(by))

    def says_before_kickoff(self, agent):
        """Say texts `agent` sent before the first kick-off was given."""
        if not self.kickoff_walls:
            return list(agent.says())
        return [(t, text) for t, text in agent.says() if t < self.kickoff_walls[0]]

    def _side_of(self, label):
        for a in self.agents:
            if a.label == label:
                return a.side
        return None


def _spread(values):
    """Standard deviation; 0 for fewer than two values."""
    if len(values) < 2:
        return 0.0
    m = sum(values) / len(values)
    return math.sqrt(sum((v - m) ** 2 for v in values) / len(values))


def _correlation(pairs):
    if len(pairs) < 10:
        return None
    xs, ys = [p[0] for p in pairs], [p[1] for p in pairs]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    sxy = sum((x - mx) * (y - my) for x, y in pairs)
    sx = math.sqrt(sum((x - mx) ** 2 for x in xs))
    sy = math.sqrt(sum((y - my) ** 2 for y in ys))
    return sxy / (sx * sy) if sx > 0 and sy > 0 else None


def process_usage(game):
    """Per agent label: (simulation time, CPU seconds user + system, peak resident memory in MB)
    of its process now, from /proc; None for a process that has gone."""
    tick = os.sysconf('SC_CLK_TCK')
    sim = game.sim_time()
    out = {}
    for a in game.agents:
        try:
            with open('/proc/%d/stat' % a.proc.pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            peak_kb = 0
            with open('/proc/%d/status' % a.proc.pid) as f:
                for row in f:
                    if row.startswith('VmHWM:'):
                        peak_kb = int(row.split()[1])
            # utime and stime are fields 14 and 15 of the line; 12 and 13 after the name.
            out[a.label] = (sim, (int(fields[11]) + int(fields[12])) / tick, peak_kb / 1024.0)
        except (OSError, ValueError, IndexError):
            out[a.label] = None
    return out


def usage_report(agents, start, end):
    """Lines: each process's CPU seconds per simulated second between the two samples and its
    peak memory, then the median over each team."""
    out = ['-- cost per process (CPU seconds per simulated second, peak resident memory)']
    per_team = collections.defaultdict(list)
    for a in agents:
        s, e = start.get(a.label), end.get(a.label)
        if s is None or e is None or s[0] is None or e[0] is None or e[0] <= s[0]:
            out.append('   %-11s no figures (process gone or no simulation time)' % a.label)
            continue
        rate = (e[1] - s[1]) / (e[0] - s[0])
        per_team[a.team].append((rate, e[2]))
        out.append('   %-11s %-7s %.4f CPU-s per sim-s, peak %.1f MB'
                   % (a.label, getattr(a, 'program', 'main'), rate, e[2]))
    for team, rows in per_team.items():
        out.append('   %-11s median %.4f CPU-s per sim-s (%.0f us per 20 ms cycle), peak %.1f MB, over %d processes'
                   % (team, median([r for r, _ in rows]), 1e6 * 0.02 * median([r for r, _ in rows]),
                      median([m for _, m in rows]), len(rows)))
    return '\n'.join(out)


def follow(game, watcher, seconds, stop=None, wall_cap=None):
    """Feeds every monitor state and say text to the watcher for `seconds` of simulation time (the
    game clock stands still before kick-off), or until stop(state) holds. Returns the last state."""
    mon = game.monitor
    start = game.sim_time()
    cap = wall_cap if wall_cap is not None else 10.0 * seconds + 60.0
    wall_end = time.monotonic() + cap
    last_drain = 0.0
    st = mon.state
    while True:
        mon.wait_next(1, timeout=1.0)
        for s in mon.history():
            if s.seq > watcher.last_seq:
                watcher.feed(s)
                st = s
        now = time.monotonic()
        if now - last_drain > 1.0:
            last_drain = now
            for a in game.agents:
                for t, text in a.drain():
                    watcher.feed_say(a, t, text)
        if mon.closed:
            return st
        sim = game.sim_time()
        if start is None:
            start = sim
        if stop is not None and stop(st):
            return st
        if start is not None and sim is not None and sim - start >= seconds:
            return st
        if now > wall_end:
            raise LiveError('game time did not advance %.0f s within %.0f s of wall time' % (seconds, cap))


def play(game, watcher, halves=2, half_seconds=300.0, home=HOME_TEAM, away=AWAY_TEAM, log=None,
         left='main', right='main'):
    """Starts nine a side, plays the halves and leaves the game running; the caller stops it.
    The home team connects first and so takes the left side. left/right: what each team runs (one of
    PROGRAMS). The watcher (MatchWatcher()) follows the agents once they are on the field."""
    for team, choice in ((home, left), (away, right)):
        if choice not in PROGRAMS:
            raise ValueError('program must be one of %s, not %r' % (', '.join(PROGRAMS), choice))
        for unum in NUMBERS:
            program = program_for(choice, unum)
            agent = game.add_agent(team, unum, binary=variant_binary() if program == 'variant' else None)
            agent.program = program
    if log:
        log('%d players connecting, %.0f s apart' % (len(game.agents), CONNECT_GAP))
    game.wait_present()
    watcher.agents = list(game.agents)
    watcher.usage_start = process_usage(game)
    follow(game, watcher, SETTLE_S)
    for half in range(1, halves + 1):
        kicker = 'left' if half % 2 else 'right'
        if game.monitor.state.play_mode != 'BeforeKickOff':
            game.play_mode('BeforeKickOff')
            follow(game, watcher, SETTLE_S)
        # The beam window must lie inside BeforeKickOff: let the players settle once more.
        follow(game, watcher, BEAM_WINDOW_S + 0.2)
        watcher.kickoff_walls.append(time.monotonic())
        game.kick_off(kicker)
        begin = game.monitor.state.game_time or 0.0
        if log:
            log('half %d: kick-off %s at %.1f s' % (half, kicker, begin))
        kickoff_since = [game.monitor.state.game_time]
        next_progress = [begin + PROGRESS_S]

        def stop(st):
            if log and st.game_time is not None and st.game_time >= next_progress[0]:
                next_progress[0] += PROGRESS_S
                log('  %.0f s: %s, score %d : %d' % (st.game_time, st.play_mode, watcher.score[0], watcher.score[1]))
            if st.play_mode in ('GameOver',) or (st.half is not None and st.half > half):
                return True
            # A kick-off nobody plays: end it as the referee would.
            if st.play_mode and st.play_mode.startswith('KickOff_'):
                if kickoff_since[0] is None:
                    kickoff_since[0] = st.game_time
                elif st.game_time - kickoff_since[0] > KICKOFF_LIMIT_S:
                    watcher.notes.append('kick-off at %.1f s not played within %.0f s: PlayOn set'
                                         % (kickoff_since[0], KICKOFF_LIMIT_S))
                    watcher.forced_kickoffs.append((kickoff_since[0], st.play_mode))
                    game.monitor.play_mode('PlayOn')
                    kickoff_since[0] = None
            else:
                kickoff_since[0] = None
            return st.game_time is not None and st.game_time - begin >= half_seconds

        follow(game, watcher, half_seconds + 120.0, stop=stop, wall_cap=20.0 * half_seconds + 120.0)
        if log:
            log('half %d over at %.1f s, score %d : %d' % (half, game.monitor.state.game_time or 0.0,
                                                            watcher.score[0], watcher.score[1]))
    watcher.usage_end = process_usage(game)
    # Last say texts.
    for a in game.agents:
        for t, text in a.drain(keep=0):
            watcher.feed_say(a, t, text)


def main(argv=None):
    ap = argparse.ArgumentParser(
        description=__doc__.split('\n\n')[0], formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog='programs: the main program from SOCCER_AGENT_BIN, else build/soccer_agent; the variant\n'
               'from SOCCER_AGENT_VARIANT_BIN, else build/soccer_agent_variant (build both first).\n'
               'server: the simulation server rcssserver3d installed in /opt/simserver by\n'
               '../shared/realserver/install.sh, started on free ports in real time on a 21 x 14 m\n'
               'field through that folder\'s harness (another folder: AGENT_REALSERVER_DIR).\n'
               'Prints a progress line every %.0f s of game time and the report at the end.' % PROGRESS_S)
    ap.add_argument('--halves', type=int, default=2, help='halves to play (default 2)')
    ap.add_argument('--half-seconds', type=float, default=300.0,
                    help='game seconds per half (default 300, the server\'s own half)')
    ap.add_argument('--home', default=HOME_TEAM,
                    help='team name of the home team, which connects first and plays on the left '
                         '(default %s)' % HOME_TEAM)
    ap.add_argument('--away', default=AWAY_TEAM,
                    help='team name of the away team, on the right (default %s)' % AWAY_TEAM)
    ap.add_argument('--left', choices=PROGRAMS, default=None,
                    help='what the home (left) team runs: main (default), variant, or mix')
    ap.add_argument('--right', choices=PROGRAMS, default='main',
                    help='what the away (right) team runs (default main)')
    ap.add_argument('--mix', action='store_true',
                    help='the left team mixes: odd numbers run the variant, even the main program')
    args = ap.parse_args(argv)
    if args.mix and args.left not in (None, 'mix'):
        ap.error('--mix sets the left team; do not give --left %s with it' % args.left)
    left = 'mix' if args.mix else (args.left or 'main')
    if args.halves < 1 or args.half_seconds <= 0:
        ap.error('--halves must be at least 1 and --half-seconds positive')
    from livekit import unavailable_reason
    reason = unavailable_reason()
    if reason:
        print('match.py: cannot play: %s' % reason, file=sys.stderr)
        return 2
    load = ' '.join('%.1f' % v for v in os.getloadavg())
    began = time.monotonic()
    watcher = MatchWatcher([])
    game = LiveGame()
    try:
        game.start()
        play(game, watcher, args.halves, args.half_seconds, args.home, args.away,
             log=lambda m: print(m, flush=True), left=left, right=args.right)
    finally:
        game.stop()
    print(watcher.report(game, time.monotonic() - began, load))
    if getattr(watcher, 'usage_end', None):
        print(usage_report(game.agents, watcher.usage_start, watcher.usage_end))
    bad = [a.label for a in game.agents if a.exit_status != 0]
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
