"""Binomial tails for the counted live checks.

A counted check makes n tries and passes on a count. Its bound is chosen from two rates:
- the sound agent's per-try rate, pooled over measured runs (hits of tries); the bound uses its
  one-sided 95 % confidence limit on the unlucky side, so a rate measured high by chance does not
  make the check fragile;
- the rate of the fault the check guards (a goalie that never dives: 0; one that dives at every
  placed ball: 1).

    # p 97 of 100 (lower limit 0.924), n 10, k 6: a sound agent fails 0.00045; a robot that
    # never manages it (rate 0) passes never.
    GOOD_MIN = at_least(6, of=10, sound=(97, 100), fault=0.0)
    # p 3 of 300 (upper limit 0.026), n 10, k 3: a sound agent fails 0.00008; one that falls
    # every time (rate 1) passes never.
    FALLS_MAX = at_most(3, of=10, sound=(3, 300), fault=1.0)

9 of 10 from 97 of 100, or 0 of 10 from 0 of 180, would be the worst of a few runs, and raise:
their sound agents fail 0.17 and 0.15.

Each call computes both chances, keeps them on the returned int (.sound_fails, .fault_passes) and
raises at import when the sound agent would fail the check more than 1 time in 1,000 or the fault
would pass it more than 1 time in 20. Where a file's time cannot buy the tries for both, pass
weak='fault' (or 'sound') with the reason: the check then keeps the other side only.

A bound that any count passes (at least 0, at most n of n) judges nothing and is refused like the
others, weak or not. A check whose tries are counted as it runs (judged tries, dives, falls seen)
asks tries_needed() how many it needs for both chances and tries on until it has them, or fails at
its cap saying how many it judged. Given too few, at_least_for / at_most_for raise TooFewTries
where their sound-side count would pass on any count, and bound_for where no count of n catches
the fault; TooFewTries is an AssertionError, so the test fails with that line.

The stage. Every bound a live file makes at import through at_least / at_most (or the *_for
helpers, or bound_for) is recorded with its file and line. A bound made inside a test function,
at a count of tries known only at run time, is declared once at import at its usual tries:

    # the dives bound, built at run time from the shots with the goalie up; 10 as usual
    usual(bound_for, 'at_least', 10, **MIN_DIVES['main'])

usual(fn, *args, **kw) calls fn(*args, **kw) and records the bound it returns at the caller's
line; tries_needed() records nothing. `python3 tail.py stage` imports every tests/live/test_*.py,
lists the bounds built inside test functions (found in the source: they count only where
declared with usual()), prints each recorded bound with the chance that a sound agent fails it at
its measured rate (hits / tries, not the confidence limit), and ends with their sum:

    a sound agent fails the live stage: 0.0042

Run it to see a bound's figures or to search one:

    python3 tail.py at_least 6 10 97 100 0.0
    python3 tail.py search at_least 10 97 100 0.0
    python3 tail.py stage
"""
import ast
import functools
import glob
import importlib
import math
import os
import sys

SOUND_FAILS_MAX = 0.001
FAULT_PASSES_MAX = 0.05
CONFIDENCE = 0.95


def pmf(i, n, p):
    if p <= 0.0:
        return 1.0 if i == 0 else 0.0
    if p >= 1.0:
        return 1.0 if i == n else 0.0
    return math.comb(n, i) * p ** i * (1.0 - p) ** (n - i)


def cdf(k, n, p):
    """P(X <= k) for X ~ Binomial(n, p)."""
    if k < 0:
        return 0.0
    if k >= n:
        return 1.0
    return min(1.0, sum(pmf(i, n, p) for i in range(k + 1)))


def _bisect(f, lo=0.0, hi=1.0):
    """The p in [lo, hi] where the increasing f crosses 0."""
    for _ in range(100):
        mid = 0.5 * (lo + hi)
        if f(mid) < 0.0:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def lower_limit(hits, tries, confidence=CONFIDENCE):
    """One-sided Clopper-Pearson lower limit of a rate seen as hits of tries."""
    if hits <= 0:
        return 0.0
    # The p at which hits or more happen with chance 1 - confidence.
    return _bisect(lambda p: (1.0 - cdf(hits - 1, tries, p)) - (1.0 - confidence))


def upper_limit(hits, tries, confidence=CONFIDENCE):
    """One-sided Clopper-Pearson upper limit of a rate seen as hits of tries."""
    if hits >= tries:
        return 1.0
    return _bisect(lambda p: (1.0 - confidence) - cdf(hits, tries, p))


class TooFewTries(AssertionError):
    """A check met too few tries for any bound that catches its fault: it fails, saying so."""


# (where, bound) for every bound made at import or declared with usual(): read by the stage.
DECLARED = []
_inside = [0]   # calls of the public makers under way: only the outermost one records


def _recorded(make):
    """Records the bound the outermost maker call returns, at its caller's file and line."""
    @functools.wraps(make)
    def call(*args, **kw):
        _inside[0] += 1
        try:
            b = make(*args, **kw)
        finally:
            _inside[0] -= 1
        if _inside[0] == 0:
            caller = sys._getframe(1)
            DECLARED.append(('%s:%d' % (os.path.basename(caller.f_code.co_filename), caller.f_lineno), b))
        return b
    return call


class Bound(int):
    """A count bound that carries its figures."""

    def fails_at(self, p):
        """The chance that an agent with per-try rate p fails this check."""
        if self.kind == 'at_least':
            return cdf(int(self) - 1, self.n, p)
        return max(0.0, 1.0 - cdf(int(self), self.n, p))

    def describe(self):
        return ('%s %d of %d; sound rate %d/%d (%.3f, limit %.3f): fails %.2g; fault rate %.2f: passes %.2g'
                % ('at least' if self.kind == 'at_least' else 'at most', int(self), self.n, self.hits,
                   self.tries, self.hits / self.tries, self.limit, self.sound_fails, self.fault, self.fault_passes))


def _make(kind, k, n, sound, fault, weak):
    hits, tries = sound
    if not 0 <= hits <= tries or tries <= 0 or not 0 <= k <= n or not 0.0 <= fault <= 1.0:
        raise ValueError('bad figures: %s %r %r %r %r' % (kind, k, n, sound, fault))
    if (kind == 'at_least' and k == 0) or (kind == 'at_most' and k == n):
        raise ValueError('%s %d of %d passes on any count: it judges nothing'
                         % ('at least' if kind == 'at_least' else 'at most', k, n))
    if kind == 'at_least':
        limit = lower_limit(hits, tries)
        sound_fails = cdf(k - 1, n, limit)
        fault_passes = 1.0 - cdf(k - 1, n, fault)
    else:
        limit = upper_limit(hits, tries)
        sound_fails = 1.0 - cdf(k, n, limit)
        fault_passes = cdf(k, n, fault)
    b = Bound(k)
    b.kind, b.n, b.hits, b.tries, b.fault, b.limit = kind, n, hits, tries, fault, limit
    b.sound_fails, b.fault_passes = max(0.0, sound_fails), max(0.0, fault_passes)
    if weak not in (None, 'fault', 'sound'):
        raise ValueError('weak is None, "fault" or "sound"')
    if b.sound_fails > SOUND_FAILS_MAX and weak != 'sound':
        raise ValueError('a sound agent fails this check too often: ' + b.describe())
    if b.fault_passes > FAULT_PASSES_MAX and weak != 'fault':
        raise ValueError('the fault passes this check too often: ' + b.describe())
    return b


@_recorded
def at_least(k, of, sound, fault, weak=None):
    """A check that passes with k or more hits of `of` tries. sound: (hits, tries) measured."""
    return _make('at_least', k, of, sound, fault, weak)


@_recorded
def at_most(k, of, sound, fault, weak=None):
    """A check that passes with k or fewer events of `of` tries. sound: (events, tries) measured."""
    return _make('at_most', k, of, sound, fault, weak)


@_recorded
def at_most_for(n, sound, fault, weak=None):
    """For a check whose tries are counted as it runs (stops reached, falls seen): the least k of n
    that a sound agent exceeds at most 1 time in 1,000, with its figures. TooFewTries where that k
    is n: the check would pass on any count."""
    limit = upper_limit(*sound)
    k = next(k for k in range(n + 1) if 1.0 - cdf(k, n, limit) <= SOUND_FAILS_MAX)
    if k >= n:
        raise TooFewTries('%d tries are too few to judge: at most %d of %d passes on any count' % (n, k, n))
    return at_most(k, n, sound, fault, weak)


@_recorded
def at_least_for(n, sound, fault, weak=None):
    """The greatest k of n that a sound agent falls short of at most 1 time in 1,000. TooFewTries
    where that k is 0: the check would pass on any count."""
    limit = lower_limit(*sound)
    k = max(k for k in range(n + 1) if cdf(k - 1, n, limit) <= SOUND_FAILS_MAX)
    if k <= 0:
        raise TooFewTries('%d tries are too few to judge: at least 0 of %d passes on any count' % (n, n))
    return at_least(k, n, sound, fault, weak)


@_recorded
def bound_for(kind, n, sound, fault):
    """The bound for n tries counted at run time where n may be small (dives, judged tries,
    PlayOns): at_least_for / at_most_for where n buys both chances; with fewer tries the side that
    catches the fault, the most lenient count the fault still passes at most 1 time in 20, its
    chance of failing a sound agent printed with it. TooFewTries where no count of n tries
    catches the fault."""
    try:
        return (at_least_for if kind == 'at_least' else at_most_for)(n, sound, fault)
    except (ValueError, TooFewTries):
        pass
    make = at_least if kind == 'at_least' else at_most
    order = range(1, n + 1) if kind == 'at_least' else range(n - 1, -1, -1)
    for k in order:
        try:
            return make(k, n, sound, fault, weak='sound')
        except ValueError:
            continue
    raise TooFewTries('%d tries are too few to judge: no %s count of %d catches the fault (rate %.2f)'
                      % (n, kind.replace('_', ' '), n, fault))


def tries_needed(kind, sound, fault, most=200):
    """The fewest tries counted at run time for which bound_for meets both chances: a check tries
    on until it has them."""
    make = at_least_for if kind == 'at_least' else at_most_for
    _inside[0] += 1   # a search, not a bound the caller declares
    try:
        for n in range(1, most + 1):
            try:
                make(n, sound, fault)
                return n
            except (ValueError, TooFewTries):
                continue
    finally:
        _inside[0] -= 1
    raise ValueError('%d tries buy no bound that meets both chances: %s %r %r' % (most, kind, sound, fault))


@_recorded
def usual(make, *args, **kw):
    """Declares at import a bound a test builds at run time, at its usual tries: make(*args, **kw)
    is recorded for the stage at the caller's line and returned."""
    return make(*args, **kw)


def search(kind, n, sound, fault):
    """Every k for n tries with both chances, the ones that meet both marked."""
    rows = []
    for k in range(n + 1):
        try:
            b = _make(kind, k, n, sound, fault, weak='fault')
        except ValueError:
            continue
        ok = b.sound_fails <= SOUND_FAILS_MAX and b.fault_passes <= FAULT_PASSES_MAX
        rows.append(('*' if ok else ' ') + ' ' + b.describe())
    return rows


MAKERS = ('at_least', 'at_most', 'at_least_for', 'at_most_for', 'bound_for')


def built_in_functions(path):
    """file:line of each bound a file builds inside a function: only usual() brings those into
    the stage."""
    with open(path) as f:
        tree = ast.parse(f.read())
    found = set()
    for fn in ast.walk(tree):
        if isinstance(fn, (ast.FunctionDef, ast.AsyncFunctionDef, ast.Lambda)):
            for node in ast.walk(fn):
                if isinstance(node, ast.Call):
                    name = getattr(node.func, 'id', None) or getattr(node.func, 'attr', None)
                    if name in MAKERS:
                        found.add(node.lineno)
    return ['%s:%d' % (os.path.basename(path), line) for line in sorted(found)]


def stage(folder=None):
    """Imports every live test file in folder (this one by default), so that each records its
    bounds, and prints each bound with its chance of failing a sound agent at the measured rate;
    the last line is their sum. Returns the sum. The bounds built inside test functions are listed
    first: each counts only as far as its file declares it with usual()."""
    folder = os.path.abspath(folder or os.path.dirname(os.path.abspath(__file__)))
    if folder not in sys.path:
        sys.path.insert(0, folder)
    for path in sorted(glob.glob(os.path.join(folder, 'test_*.py'))):
        importlib.import_module(os.path.splitext(os.path.basename(path))[0])
        for where in built_in_functions(path):
            print('%-34s built at run time' % where)
    total = 0.0
    for where, b in DECLARED:
        fails = b.fails_at(b.hits / b.tries)
        total += fails
        print('%-34s %-8.2g %s' % (where, fails, b.describe()))
    print('a sound agent fails the live stage: %.4f' % total)
    return total


def main(argv):
    try:
        if argv[1] == 'stage':
            # The test files import this file as `tail`: their bounds go to that module's record,
            # not to this __main__ one's.
            import tail
            tail.stage(argv[2] if len(argv) > 2 else None)
        elif argv[1] == 'search':
            kind, n, hits, tries, fault = argv[2], int(argv[3]), int(argv[4]), int(argv[5]), float(argv[6])
            print('\n'.join(search(kind, n, (hits, tries), fault)))
        else:
            kind, k, n, hits, tries, fault = argv[1], int(argv[2]), int(argv[3]), int(argv[4]), int(argv[5]), float(argv[6])
            print(_make(kind, k, n, (hits, tries), fault, weak='fault').describe())
    except (IndexError, ValueError, KeyError) as e:
        print(__doc__[__doc__.index('Run it'):].strip(), file=sys.stderr)
        print(e, file=sys.stderr)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
