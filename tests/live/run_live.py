#!/usr/bin/env python3
"""Runs one live test file under pytest for ctest.

Exit status 77 (ctest: skipped) with one line when the real server, its harness or pytest is
missing; with AGENT_LIVE_REQUIRED=1 (CI) any skip, missing server included, is a failure (1).
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import livekit  # noqa: E402

SKIPPED = 77


def refuse(reason):
    if livekit.live_required():
        print('FAILED: live tests required (AGENT_LIVE_REQUIRED) but %s' % reason)
        return 1
    print('SKIPPED: %s' % reason)
    return SKIPPED


class SkipCounter:
    def __init__(self):
        self.skipped, self.ran = [], 0
        self.loose = []  # expected failures that would pass unnoticed

    def pytest_collection_modifyitems(self, items):
        # An expected failure that is not strict passes whether or not the fault is there.
        for item in items:
            mark = item.get_closest_marker('xfail')
            if mark is not None and not mark.kwargs.get('strict', True):
                self.loose.append(item.nodeid)

    def pytest_runtest_logreport(self, report):
        # pytest reports an expected failure as skipped; it ran, so it is no skip here.
        if hasattr(report, 'wasxfail'):
            if report.when == 'call':
                self.ran += 1
        elif report.skipped and report.when in ('setup', 'call'):
            self.skipped.append('%s: %s' % (report.nodeid, report.longrepr[2] if isinstance(report.longrepr, tuple)
                                            else report.longrepr))
        elif report.when == 'call':
            self.ran += 1


def main(argv):
    if len(argv) != 2:
        print('usage: run_live.py <test file>', file=sys.stderr)
        return 2
    reason = livekit.unavailable_reason()
    if reason:
        return refuse(reason)
    try:
        import pytest
    except ImportError:
        return refuse('python3-pytest not installed')
    counter = SkipCounter()
    rc = pytest.main([argv[1], '-q', '-s', '-p', 'no:cacheprovider', '-o', 'console_output_style=classic',
                      '-o', 'xfail_strict=true'], plugins=[counter])
    if counter.loose:
        print('FAILED: an expected failure must be strict: %s' % '; '.join(counter.loose))
        return 1
    if rc != 0:
        return int(rc)
    if counter.skipped:
        if livekit.live_required():
            print('FAILED: skipped under AGENT_LIVE_REQUIRED: %s' % '; '.join(counter.skipped))
            return 1
        if not counter.ran:
            return SKIPPED
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
