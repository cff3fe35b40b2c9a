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

Run it to see a bound's figures or to search one:

    python3 tail.py at_least 6 10 97 100 0.0
    python3 tail.py search at_least 10 97 100 0.0
"""
import math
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


class Bound(int):
    """A count bound that carries its figures."""

    def describe(self):
        return ('%s %d of %d; sound rate %d/%d (%.3f, limit %.3f): fails %.2g; fault rate %.2f: passes %.2g'
                % ('at least' if self.kind == 'at_least' else 'at most', int(self), self.n, self.hits,
                   self.tries, self.hits / self.tries, self.limit, self.sound_fails, self.fault, self.fault_passes))


def _make(kind, k, n, sound, fault, weak):
    hits, tries = sound
    if not 0 <= hits <= tries or tries <= 0 or not 0 <= k <= n or not 0.0 <= fault <= 1.0:
        raise ValueError('bad figures: %s %r %r %r %r' % (kind, k, n, sound, fault))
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


def at_least(k, of, sound, fault, weak=None):
    """A check that passes with k or more hits of `of` tries. sound: (hits, tries) measured."""
    return _make('at_least', k, of, sound, fault, weak)


def at_most(k, of, sound, fault, weak=None):
    """A check that passes with k or fewer events of `of` tries. sound: (events, tries) measured."""
    return _make('at_most', k, of, sound, fault, weak)


def at_most_for(n, sound, fault, weak=None):
    """For a check whose tries are counted as it runs (stops reached, falls seen): the least k of n
    that a sound agent exceeds at most 1 time in 1,000, with its figures."""
    limit = upper_limit(*sound)
    k = next(k for k in range(n + 1) if 1.0 - cdf(k, n, limit) <= SOUND_FAILS_MAX)
    return at_most(k, n, sound, fault, weak)


def at_least_for(n, sound, fault, weak=None):
    """The greatest k of n that a sound agent falls short of at most 1 time in 1,000."""
    limit = lower_limit(*sound)
    k = max(k for k in range(n + 1) if cdf(k - 1, n, limit) <= SOUND_FAILS_MAX)
    return at_least(k, n, sound, fault, weak)


def bound_for(kind, n, sound, fault):
    """The bound for n tries counted at run time where n may be small (dives, judged tries,
    PlayOns): at_least_for / at_most_for where n buys both chances; with fewer tries the side that
    catches the fault, the most lenient count the fault still passes at most 1 time in 20, its
    chance of failing a sound agent printed with it; with none that catches it, the check is
    empty (weak on the fault side)."""
    try:
        return (at_least_for if kind == 'at_least' else at_most_for)(n, sound, fault)
    except ValueError:
        pass
    make = at_least if kind == 'at_least' else at_most
    order = range(n + 1) if kind == 'at_least' else range(n, -1, -1)
    for k in order:
        try:
            return make(k, n, sound, fault, weak='sound')
        except ValueError:
            continue
    return make(0 if kind == 'at_least' else n, n, sound, fault, weak='fault')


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


def main(argv):
    try:
        if argv[1] == 'search':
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
