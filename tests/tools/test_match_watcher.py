#!/usr/bin/env python3
"""The match tool's fall, time-down and pile figures over made-up monitor states: a fall after a
collision against one after the robot's own motion, a robot that bounces up for a moment counted as
down all along, one still down at the end counted to the last state, and a pile at a still ball
against players passing a rolling one. Runs under unittest or pytest."""

import collections
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "live"))
import match  # noqa: E402

Pose = collections.namedtuple("Pose", "x y heading upright")
STEP_S = 0.04   # monitor step, game seconds


class Agent:
    def __init__(self, side, unum):
        self.side, self.unum, self.team = side, unum, "L" if side == "left" else "R"
        self.label = "%s#%d" % (self.team, unum)


class State:
    def __init__(self, seq, t, mode, ball, poses):
        self.seq, self.game_time, self.play_mode, self.ball = seq, t, mode, ball
        self.half, self.score_left, self.score_right = 1, 0, 0
        self.poses = poses

    def agent(self, side, unum):
        return self.poses.get((side, unum))


def run(seconds, pose_at, ball_at=lambda t: (5.0, 5.0, 0.04), agents=None):
    """Feeds one state before the kick-off, the kick-off and then PlayOn states every STEP_S;
    pose_at(agent, t) gives each pose."""
    agents = agents or [Agent("left", 2), Agent("left", 3), Agent("right", 2)]
    w = match.MatchWatcher(agents)
    w.feed(State(1, 0.0, "BeforeKickOff", ball_at(0.0), {(a.side, a.unum): pose_at(a, 0.0) for a in agents}))
    n = int(round(seconds / STEP_S))
    for i in range(n + 1):
        t = i * STEP_S
        mode = "KickOff_Left" if i == 0 else "PlayOn"
        poses = {(a.side, a.unum): pose_at(a, t) for a in agents}
        w.feed(State(i + 2, t, mode, ball_at(t), poses))
    return w


def apart(a, _t, upright=True):
    """Players 3 m apart on a line."""
    x = {("left", 2): -3.0, ("left", 3): 0.0, ("right", 2): 3.0}[(a.side, a.unum)]
    return Pose(x, 0.0, 0.0, upright)


class FallsAndTimeDown(unittest.TestCase):
    # (case, down spans of left#2 as (from, to) game seconds, where right#2 stands at the fall,
    #  expected (collisions, own motion), expected longest down s)
    CASES = [
        ("own motion, nobody near", [(2.0, 4.0)], None, (0, 1), 2.0),
        ("collision: another robot 0.3 m away just before", [(2.0, 4.0)], (-2.7, 0.0), (1, 0), 2.0),
        ("another robot 0.7 m away is no collision", [(2.0, 4.0)], (-2.3, 0.0), (0, 1), 2.0),
        ("up for 0.5 s between two downs is one stretch", [(2.0, 4.0), (4.5, 9.0)], None, (0, 1), 7.0),
        ("up for 2 s between two downs makes two falls", [(2.0, 4.0), (6.0, 9.0)], None, (0, 2), 3.0),
        ("still down at the end counts to the last state", [(2.0, 99.0)], None, (0, 1), 8.0),
    ]

    def test_cases(self):
        for name, spans, other, want, longest in self.CASES:
            with self.subTest(name):
                def pose(a, t):
                    if (a.side, a.unum) == ("left", 2):
                        return apart(a, t, upright=not any(lo <= t < hi for lo, hi in spans))
                    if (a.side, a.unum) == ("right", 2) and other is not None and 1.5 <= t <= 2.0:
                        return Pose(other[0], other[1], 0.0, True)
                    return apart(a, t)

                w = run(10.0, pose)
                minutes, collisions, own = w.fall_rates()
                self.assertEqual((collisions, own), want)
                self.assertAlmostEqual(minutes, 3 * 10.0 / 60.0, places=3)
                span, who, _ = w.longest_down()
                self.assertEqual(who, "L#2")
                self.assertAlmostEqual(span, longest, delta=STEP_S + 1e-6)


class Piles(unittest.TestCase):
    def test_two_team_mates_at_a_still_ball_for_long_enough_make_a_pile(self):
        # (case, seconds both stand at the ball, ball speed m/s, piles expected)
        cases = [
            ("4 s at a still ball", 4.0, 0.0, 1),
            ("2 s at a still ball is too short", 2.0, 0.0, 0),
            ("4 s at a ball rolling 0.5 m/s", 4.0, 0.5, 0),
        ]
        for name, stay, speed, want in cases:
            with self.subTest(name):
                def ball_at(t):
                    return (speed * t, 0.0, 0.04)

                def pose(a, t):
                    bx = speed * t
                    if a.side == "left" and 1.0 <= t < 1.0 + stay:
                        return Pose(bx + (0.3 if a.unum == 2 else -0.3), 0.0, 0.0, True)
                    return Pose(bx, 5.0 if a.side == "left" and a.unum == 2 else -5.0 + a.unum, 0.0, True)

                w = run(8.0, pose, ball_at)
                w.report()
                self.assertEqual(len(w.piles["left"]), want)
                self.assertEqual(len(w.piles["right"]), 0)

    def test_share_with_exactly_one_of_each_team_at_the_ball(self):
        def pose(a, t):
            near = (a.side, a.unum) in (("left", 2), ("right", 2)) or ((a.side, a.unum) == ("left", 3) and t >= 5.0)
            return Pose(0.5 if near else 4.0, 0.0 if near else 3.0 * a.unum, 0.0, True)

        w = run(10.0, pose, lambda t: (0.0, 0.0, 0.04))
        # Left has one at the ball for the first half of play only; right all the time.
        self.assertAlmostEqual(w.at_ball["both"] / w.at_ball_total, 0.5, delta=0.02)
        self.assertAlmostEqual(w.at_ball["right"] / w.at_ball_total, 1.0, delta=0.001)


if __name__ == "__main__":
    unittest.main()
