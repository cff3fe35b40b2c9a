#!/usr/bin/env python3
"""The live bounds' binomial tails: bound_for gives a bound for any count of tries a live file
meets at run time that catches the fault, or fails with TooFewTries; no bound passes on any count;
the fixed bounds refuse the worst-run figures they replaced; the stage finds every bound the live
files declare. Runs under unittest or pytest."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

LIVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "live")
sys.path.insert(0, LIVE)
import tail  # noqa: E402

# Rates the live files count against at run time: (kind, sound (hits, tries), fault rate).
RUN_TIME_RATES = [
    ("at_least", (99, 104), 0.0),   # match, left team goes for the ball
    ("at_least", (98, 104), 0.0),   # match, right team
    ("at_least", (58, 99), 0.0),    # goalie dives, main
    ("at_least", (33, 98), 0.0),    # goalie dives, variant
    ("at_least", (16, 16), 0.0),    # goalie holds its line
    ("at_most", (2, 58), 1.0),      # slow recoveries after a dive, main
    ("at_most", (3, 33), 1.0),      # variant
    ("at_most", (4, 58), 1.0),      # dives to the mirrored side, main
]


def judges(b):
    """A bound some count of its tries fails."""
    return (b.kind == "at_least" and b >= 1) or (b.kind == "at_most" and b < b.n)


class BoundFor(unittest.TestCase):
    def test_every_count_of_tries_gets_a_bound_that_judges_or_fails_saying_so(self):
        for kind, sound, fault in RUN_TIME_RATES:
            needed = tail.tries_needed(kind, sound, fault)
            for n in range(0, 31):
                with self.subTest(kind=kind, sound=sound, n=n):
                    try:
                        b = tail.bound_for(kind, n, sound, fault)
                    except tail.TooFewTries:
                        self.assertLess(n, needed)
                        continue
                    self.assertTrue(judges(b), b.describe())
                    self.assertLessEqual(b.fault_passes, tail.FAULT_PASSES_MAX, b.describe())
                    if n >= needed:
                        self.assertLessEqual(b.sound_fails, tail.SOUND_FAILS_MAX, b.describe())

    def test_counts_of_tries(self):
        # (kind, n, sound, fault, k): both chances held where n buys them, else the fault's side,
        # else too few (None).
        cases = [
            ("at_least", 12, (98, 104), 0.0, 7),
            ("at_least", 4, (98, 104), 0.0, 1),
            ("at_least", 3, (98, 104), 0.0, 1),   # a sound team fails 0.0014: the fault's side kept
            ("at_least", 2, (99, 104), 0.0, 1),
            ("at_least", 0, (99, 104), 0.0, None),  # nothing to judge
            ("at_most", 5, (2, 58), 1.0, 3),
            ("at_most", 6, (2, 58), 1.0, 4),
            ("at_most", 1, (2, 58), 1.0, 0),
            ("at_most", 0, (2, 58), 1.0, None),
            ("at_most", 3, (2, 58), 0.5, None),   # at most 0 of 3 lets a coin through 0.125
        ]
        for kind, n, sound, fault, k in cases:
            with self.subTest(kind=kind, n=n, sound=sound, fault=fault):
                if k is None:
                    with self.assertRaises(tail.TooFewTries):
                        tail.bound_for(kind, n, sound, fault)
                else:
                    self.assertEqual(tail.bound_for(kind, n, sound, fault), k)

    def test_the_sound_side_helpers_fail_rather_than_pass_on_any_count(self):
        # (maker, n, sound): too few tries for a bound a sound agent meets 999 times in 1,000
        # that some count still fails.
        cases = [
            (tail.at_most_for, 2, (4, 58)),      # would be at most 2 of 2
            (tail.at_most_for, 0, (4, 58)),
            (tail.at_least_for, 3, (16, 30)),    # would be at least 0 of 3
            (tail.at_least_for, 0, (16, 16)),
        ]
        for make, n, sound in cases:
            with self.subTest(make=make.__name__, n=n, sound=sound):
                with self.assertRaises(tail.TooFewTries):
                    make(n, sound=sound, fault=0.5, weak="fault")

    def test_tries_needed_is_the_first_count_that_meets_both_chances(self):
        for kind, sound, fault in RUN_TIME_RATES:
            with self.subTest(kind=kind, sound=sound):
                n = tail.tries_needed(kind, sound, fault)
                b = tail.bound_for(kind, n, sound, fault)
                self.assertLessEqual(b.sound_fails, tail.SOUND_FAILS_MAX)
                self.assertLessEqual(b.fault_passes, tail.FAULT_PASSES_MAX)
                if n > 1:
                    self.assertRaises((ValueError, tail.TooFewTries),
                                      (tail.at_least_for if kind == "at_least" else tail.at_most_for),
                                      n - 1, sound, fault)


class FixedBounds(unittest.TestCase):
    def test_worst_run_bounds_are_refused_and_tail_bounds_taken(self):
        with self.assertRaises(ValueError):
            tail.at_least(9, of=10, sound=(97, 100), fault=0.0)   # sound fails 0.17
        with self.assertRaises(ValueError):
            tail.at_most(0, of=10, sound=(0, 180), fault=1.0)     # sound fails 0.15
        b = tail.at_least(6, of=10, sound=(97, 100), fault=0.0)
        self.assertLessEqual(b.sound_fails, tail.SOUND_FAILS_MAX)
        self.assertEqual(b.fault_passes, 0.0)

    def test_a_bound_any_count_passes_is_refused_weak_or_not(self):
        cases = [
            ("at_least", 0, 10, (97, 100), 0.0),
            ("at_least", 0, 3, (16, 30), 0.0),
            ("at_most", 4, 4, (4, 58), 0.5),
            ("at_most", 0, 0, (0, 94), 1.0),
        ]
        make = {"at_least": tail.at_least, "at_most": tail.at_most}
        for kind, k, n, sound, fault in cases:
            for weak in (None, "fault", "sound"):
                with self.subTest(kind=kind, k=k, n=n, weak=weak):
                    with self.assertRaises(ValueError):
                        make[kind](k, of=n, sound=sound, fault=fault, weak=weak)


class Stage(unittest.TestCase):
    """`tail.py stage` over a folder of two small live files and a helper module."""

    FILES = {
        "test_a_live.py": """
            import tail
            from tail import at_least, bound_for
            GOOD_MIN = at_least(6, of=10, sound=(97, 100), fault=0.0)
            DIVES = dict(sound=(58, 99), fault=0.0)
            DIVES_NEEDED = tail.tries_needed('at_least', **DIVES)   # a search: declares nothing
            tail.usual(bound_for, 'at_least', DIVES_NEEDED, **DIVES)

            def test_runs():
                bound_for('at_least', 3, **DIVES)   # at run time only: not in the stage
            """,
        "test_b_live.py": """
            import tail
            FALLS_MAX = {p: tail.at_most(3, of=10, sound=(3, 300), fault=1.0) for p in ('main', 'variant')}
            """,
        "helper.py": "import tail\nNOT_A_TEST = tail.at_least(6, of=10, sound=(97, 100), fault=0.0)\n",
    }

    def expected(self):
        p = lambda hits, tries: hits / tries
        good = tail.cdf(5, 10, p(97, 100))
        dives = tail.bound_for("at_least", tail.tries_needed("at_least", (58, 99), 0.0), (58, 99), 0.0).fails_at(p(58, 99))
        falls = 1.0 - tail.cdf(3, 10, p(3, 300))
        return good + dives + 2 * falls

    def test_the_stage_sums_every_declared_bound_at_its_measured_rate(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in self.FILES.items():
                with open(os.path.join(folder, name), "w") as f:
                    f.write(textwrap.dedent(text))
            # As the command runs it: tail as __main__, the files importing it as `tail`.
            out = subprocess.run([sys.executable, os.path.join(LIVE, "tail.py"), "stage", folder],
                                 capture_output=True, text=True, timeout=60)
        self.assertEqual(out.returncode, 0, out.stderr)
        lines = out.stdout.strip().splitlines()
        built = [line.split()[0] for line in lines if line.endswith("built at run time")]
        declared = [line.split()[0] for line in lines[:-1] if not line.endswith("built at run time")]
        self.assertEqual(built, ["test_a_live.py:10"], out.stdout)
        self.assertEqual(sorted(declared),
                         ["test_a_live.py:4", "test_a_live.py:7", "test_b_live.py:3", "test_b_live.py:3"])
        self.assertTrue(lines[-1].startswith("a sound agent fails the live stage: "), lines[-1])
        self.assertAlmostEqual(float(lines[-1].rsplit(" ", 1)[1]), self.expected(), places=4)


if __name__ == "__main__":
    unittest.main()
