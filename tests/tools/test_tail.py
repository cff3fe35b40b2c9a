#!/usr/bin/env python3
"""The live bounds' binomial tails: bound_for gives a bound for any count of tries a live file
meets at run time, a few PlayOns or dives included, and the fixed bounds refuse the worst-run
figures they replaced. Runs under unittest or pytest."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "live"))
import tail  # noqa: E402

# Rates the live files count against at run time: (kind, sound (hits, tries), fault rate); each
# fault (never, or every time) is caught by one try.
RUN_TIME_RATES = [
    ("at_least", (99, 104), 0.0),   # match, left team goes for the ball
    ("at_least", (98, 104), 0.0),   # match, right team
    ("at_least", (58, 99), 0.0),    # goalie dives, main
    ("at_least", (33, 98), 0.0),    # goalie dives, variant
    ("at_least", (16, 16), 0.0),    # goalie holds its line
    ("at_most", (2, 58), 1.0),      # slow recoveries after a dive, main
    ("at_most", (3, 33), 1.0),      # variant
]


class BoundFor(unittest.TestCase):
    def test_every_count_of_tries_gets_a_bound_that_catches_the_fault_where_any_can(self):
        for kind, sound, fault in RUN_TIME_RATES:
            for n in range(0, 31):
                with self.subTest(kind=kind, sound=sound, n=n):
                    b = tail.bound_for(kind, n, sound, fault)
                    self.assertTrue(0 <= b <= n)
                    if n >= 1:
                        self.assertLessEqual(b.fault_passes, tail.FAULT_PASSES_MAX, b.describe())

    def test_counts_of_tries(self):
        # (kind, n, sound, fault, k): both chances held where n buys them, else the fault's side.
        cases = [
            ("at_least", 12, (98, 104), 0.0, 7),
            ("at_least", 4, (98, 104), 0.0, 1),
            ("at_least", 3, (98, 104), 0.0, 1),   # a sound team fails 0.0014: the fault's side kept
            ("at_least", 2, (99, 104), 0.0, 1),
            ("at_least", 0, (99, 104), 0.0, 0),   # nothing to judge
            ("at_most", 5, (2, 58), 1.0, 3),
            ("at_most", 6, (2, 58), 1.0, 4),
            ("at_most", 1, (2, 58), 1.0, 0),
        ]
        for kind, n, sound, fault, k in cases:
            with self.subTest(kind=kind, n=n, sound=sound):
                self.assertEqual(tail.bound_for(kind, n, sound, fault), k)


class FixedBounds(unittest.TestCase):
    def test_worst_run_bounds_are_refused_and_tail_bounds_taken(self):
        with self.assertRaises(ValueError):
            tail.at_least(9, of=10, sound=(97, 100), fault=0.0)   # sound fails 0.17
        with self.assertRaises(ValueError):
            tail.at_most(0, of=10, sound=(0, 180), fault=1.0)     # sound fails 0.15
        with self.assertRaises(ValueError):
            tail.at_least(0, of=10, sound=(97, 100), fault=0.0)   # the fault always passes
        b = tail.at_least(6, of=10, sound=(97, 100), fault=0.0)
        self.assertLessEqual(b.sound_fails, tail.SOUND_FAILS_MAX)
        self.assertEqual(b.fault_passes, 0.0)


if __name__ == "__main__":
    unittest.main()
