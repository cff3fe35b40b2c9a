"""livekit: run soccer_agent processes on the real simulation server and watch them from outside.

Built on the server harness simserver.py (RealServer, Monitor, Proxy), found in the folder named by
the environment variable AGENT_REALSERVER_DIR (ctest sets it from the CMake cache setting of the
same name; default ../shared/realserver beside the repository). The agent binary comes from
SOCCER_AGENT_BIN (set by ctest), else build/soccer_agent in the repository; the variant program
from SOCCER_AGENT_VARIANT_BIN, else build/soccer_agent_variant (variant_binary()).

    from livekit import LiveGame, formation_pose

    with LiveGame() as game:                      # private real-time server + monitor
        a = game.add_agent('Torvane', 2)          # through its own Proxy; connects 1 s apart
        b = game.add_agent('Other', 3)
        game.wait_present([a, b])                 # both robots on the monitor, sides known
        game.wait_sim(2.0)                        # 2 s of simulation time
        print(game.pose(a), formation_pose(a.side, 2))
        game.kick_off('left'); game.wait_sim(1.0); game.play_mode('PlayOn')
        states = game.states_over(10.0)           # every monitor state of 10 s of play
        fallen = {x.label for st in states for x in game.agents if not game.pose(x, st).upright}
    # leaving the block stops the server; every agent must then exit by itself
    for x in game.agents:
        print(x.label, x.exit_status, x.answers())

Time. Every wait is bounded in simulation time: the clock is the "(time (now t))" perception the
first agent's proxy saw last. A wall-clock cap (ten times the simulated span plus 30 s) only
guards against a server that stopped stepping; hitting it raises LiveError.

Real time, not sync mode. Matches are played in real time, where an agent that answers late
misses cycles; that is what these tests must show. Measured here with eleven agents and the
server on two cores (taskset -c 0,1): one agent standing costs about 0.1 ms of CPU a cycle, so the
20 ms cycle leaves a wide margin and the answer ratio stays near 100 %; sync mode would hide
late answers and stall the whole simulation while agents connect. Pass sync=True for a test that
needs step-exact determinism.

Shutdown. stop() (also on leaving the with block or at interpreter exit) stops the server first,
so each agent sees its link end and exits by itself; an agent still running 10 s later is killed
and its exit_status is 'killed'. Then the proxies and the monitor are closed. Processes are ended
by their own pid only.

Results per agent (LiveAgent): exit_status, answers() -> AnswerStats (perceptions received after
the handshake, answers sent, well-formed answers, ratio), errors() -> its standard error text.
"""
import math
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from collections import namedtuple

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, '..', '..'))

# Seconds between agent connects: the server stalls when robot spawns overlap.
CONNECT_GAP = 1.0
# Wall seconds an agent may take to exit after its server stopped.
EXIT_GRACE = 10.0

harness_dir = os.environ.get('AGENT_REALSERVER_DIR') or os.path.join(REPO, '..', 'shared', 'realserver')


class LiveError(Exception):
    """The live set-up itself failed (server stalled, agent binary missing)."""


def live_required():
    """True when a missing server must fail the tests instead of skipping them (CI)."""
    return os.environ.get('AGENT_LIVE_REQUIRED', '') not in ('', '0')


def load_harness():
    """The simserver module, or None when the harness or the installed server is missing."""
    path = os.path.join(harness_dir, 'simserver.py')
    if not os.path.isfile(path):
        return None
    if harness_dir not in sys.path:
        sys.path.insert(0, harness_dir)
    import simserver
    return simserver if simserver.available() else None


def unavailable_reason():
    """One line saying why live tests cannot run here, or None when they can."""
    if not os.path.isfile(os.path.join(harness_dir, 'simserver.py')):
        return 'server harness not found in %s (set AGENT_REALSERVER_DIR)' % os.path.abspath(harness_dir)
    if load_harness() is None:
        import simserver
        return ('real simulation server not installed in %s (run %s as root)'
                % (simserver.SERVER_DIR, os.path.abspath(os.path.join(harness_dir, 'install.sh'))))
    return None


def agent_binary():
    path = os.environ.get('SOCCER_AGENT_BIN') or os.path.join(REPO, 'build', 'soccer_agent')
    if not os.access(path, os.X_OK):
        raise LiveError('agent binary not found: %s (build soccer_agent or set SOCCER_AGENT_BIN)' % path)
    return path


def variant_binary():
    """The variant program: SOCCER_AGENT_VARIANT_BIN (set by ctest), else build/soccer_agent_variant in
    the repository. Hand it to add_agent(..., binary=variant_binary()) to field variant players."""
    path = os.environ.get('SOCCER_AGENT_VARIANT_BIN') or os.path.join(REPO, 'build', 'soccer_agent_variant')
    if not os.access(path, os.X_OK):
        raise LiveError('variant binary not found: %s (build soccer_agent_variant or set '
                        'SOCCER_AGENT_VARIANT_BIN)' % path)
    return path


def scenario_driver_binary():
    """The scenario driver (tools/scenario): SCENARIO_DRIVER_BIN, else tools/scenario_driver in the
    agent binary's build folder."""
    path = os.environ.get('SCENARIO_DRIVER_BIN') or os.path.join(os.path.dirname(agent_binary()), 'tools',
                                                                    'scenario_driver')
    if not os.access(path, os.X_OK):
        raise LiveError('scenario driver not found: %s (build scenario_driver or set SCENARIO_DRIVER_BIN)' % path)
    return path


# ---------------------------------------------------------------------------------------------
# formation and geometry

# Kick-off poses by uniform number: x, y (metres, own team's frame, own goal at -x) and the beam
# rotation (degrees). Numbers without an entry stand at the centre.
_R6 = math.degrees(math.atan2(1.0, 1.37))
_R9 = math.degrees(math.atan2(-3.5, 2.0))
FORMATION = {1: (-10.0, 0.0, 0.0), 2: (-8.5, -0.65, 0.0), 3: (-8.5, 0.65, 0.0), 4: (-4.5, -0.5, 0.0),
             5: (-3.5, 0.5, 0.0), 6: (-1.37, -1.0, _R6), 7: (-6.9, 0.0, 0.0), 8: (-2.5, -3.0, 0.0),
             9: (-2.0, 3.5, _R9)}


def heading_diff(a, b):
    """Smallest signed difference a - b of two headings, degrees."""
    return (a - b + 180.0) % 360.0 - 180.0


def formation_pose(side, unum):
    """(x, y, heading) in the field frame (metres, degrees) where the player beams before kick-off."""
    x, y, rot = FORMATION.get(int(unum), (0.0, 0.0, 0.0))
    if side == 'right':  # the right team's frame is the field frame turned by 180 degrees
        h = (rot + 180.0) % 360.0
        return (-x, -y, h - 360.0 if h > 180.0 else h)
    return (x, y, rot)


# ---------------------------------------------------------------------------------------------
# answers

AnswerStats = namedtuple('AnswerStats', 'perceptions answers well_formed empty ratio bad_examples')
AnswerStats.__doc__ = ('perceptions: server messages after the handshake; answers: messages the agent '
                       'sent after scene and init; well_formed: answers that parse as commands; empty: '
                       'answers of length 0 (allowed: a cycle with nothing to do); ratio: well_formed / '
                       'perceptions (answers beyond the perceptions do not count); bad_examples: up to '
                       'three malformed answers')

_TOKEN = re.compile(r'[()]|[^\s()]+')
_JOINT = re.compile(r'^(he[12]|[lr]ae[1-4]|[lr]le[1-6])$')
_SAY_TEXT = re.compile(r'^[!-~]+$')   # printable, no blank
_SAY = re.compile(r'\(say ([^\s()]+)\)')
_ARITY = {'beam': 3, 'syn': 0}


def _number(text):
    try:
        return math.isfinite(float(text))
    except ValueError:
        return False


def well_formed(text):
    """True for an agent answer made only of known commands with sound arguments ("" included)."""
    items, stack = [], [[]]
    for tok in _TOKEN.findall(text):
        if tok == '(':
            stack.append([])
        elif tok == ')':
            if len(stack) < 2:
                return False
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(tok)
    if len(stack) != 1:
        return False
    items = stack[0]
    for item in items:
        if not isinstance(item, list) or not item or not isinstance(item[0], str):
            return False
        name, args = item[0], item[1:]
        if any(isinstance(a, list) for a in args):
            return False
        if _JOINT.match(name):
            if len(args) != 1 or not _number(args[0]):
                return False
        elif name == 'say':
            if len(args) != 1 or not _SAY_TEXT.match(args[0]):
                return False
        elif name in _ARITY:
            if len(args) != _ARITY[name] or not all(_number(a) for a in args):
                return False
        else:
            return False
    return True


# ---------------------------------------------------------------------------------------------
# agents and the game

class LiveAgent:
    """One soccer_agent process behind its own Proxy. side is 'left'/'right' once present."""

    def __init__(self, team, unum, proxy, proc, err_path):
        self.team, self.unum = team, int(unum)
        self.proxy, self.proc, self.err_path = proxy, proc, err_path
        self.side = None
        self.exit_status = None
        # What drain() moved out of the proxy's record: message counts and the say texts.
        self._drained_received = 0
        self._drained_sent = 0
        self._drained_good = 0
        self._drained_empty = 0
        self._drained_bad = []
        self._drained_says = []

    def drain(self, keep=8):
        """Moves all but the newest `keep` recorded messages of connection 0 out of the proxy into
        running counts, so a long match does not hold every perception; answers() and says()
        count what was drained. Returns the say texts drained now as [(t, text)]."""
        px = self.proxy
        with px._cv:
            n = max(0, len(px._msgs) - keep)
            old = px._msgs[:n]
            del px._msgs[:n]
        said = []
        for m in old:
            if m.conn != 0:
                continue
            if m.direction == px.TO_AGENT:
                self._drained_received += 1
                continue
            self._drained_sent += 1
            if self._drained_sent <= 2:     # scene and init
                continue
            if well_formed(m.text):
                self._drained_good += 1
            elif len(self._drained_bad) < 3:
                self._drained_bad.append(m.text[:120])
            if not m.text:
                self._drained_empty += 1
            for hit in _SAY.finditer(m.text):
                said.append((m.t, hit.group(1)))
        self._drained_says.extend(said)
        return said

    def says(self):
        """Every say text the agent sent, drained or not, as [(t, text)]."""
        skip = max(0, 2 - self._drained_sent)   # scene and init, if still in the record
        rest = [(m.t, hit.group(1)) for m in self.proxy.sent(conn=0)[skip:] for hit in _SAY.finditer(m.text)]
        return self._drained_says + rest

    @property
    def label(self):
        return '%s#%d' % (self.team, self.unum)

    def answers(self):
        received = self.proxy.received(conn=0)
        sent = self.proxy.sent(conn=0)
        # the first perception answers the scene message
        perceptions = max(0, self._drained_received + len(received) - 1)
        replies = [m.text for m in sent[max(0, 2 - self._drained_sent):]]   # after scene and init
        good = [t for t in replies if well_formed(t)]
        bad = (self._drained_bad + [t[:120] for t in replies if not well_formed(t)])[:3]
        n_replies = max(0, self._drained_sent - 2) + len(replies)
        n_good = self._drained_good + len(good)
        counted = min(n_good, perceptions)
        ratio = counted / perceptions if perceptions else 0.0
        return AnswerStats(perceptions, n_replies, n_good,
                           self._drained_empty + sum(1 for t in replies if not t), ratio, bad)

    def errors(self):
        try:
            with open(self.err_path, errors='replace') as f:
                return f.read()
        except OSError:
            return ''


class LiveGame:
    """A private server, its monitor and the agents started on it (context manager)."""

    def __init__(self, sync=False, agent_bin=None):
        self.sync = sync
        self.agent_bin = agent_bin
        self.agents = []
        self.server = self.monitor = None
        self._sim = None
        self._tmp = None
        self._last_launch = None  # monotonic seconds of the last agent launch

    # -- lifecycle
    def start(self):
        reason = unavailable_reason()
        if reason:
            import pytest
            if live_required():
                pytest.fail('live tests required (AGENT_LIVE_REQUIRED) but ' + reason, pytrace=False)
            pytest.skip(reason)
        self._sim = load_harness()
        self.agent_bin = self.agent_bin or agent_binary()
        self._tmp = tempfile.mkdtemp(prefix='livekit-')
        self.server = self._sim.RealServer(sync=self.sync, fast=False).start()
        self.monitor = self._sim.Monitor(self.server.monitor_port)
        return self

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False

    def add_agent(self, team, unum, extra_args=(), binary=None):
        """Starts one agent; its upstream connect waits for the CONNECT_GAP after the previous one.
        binary: another program taking the agent's options (default: the game's agent binary).
        Launches are spaced like the connects: an agent started long before its connect would wait
        for its first message past the agent's own bound."""
        if self._last_launch is not None:
            time.sleep(max(0.0, self._last_launch + CONNECT_GAP - time.monotonic()))
        self._last_launch = time.monotonic()
        proxy = self._sim.Proxy(self.server.agent_port, min_gap=CONNECT_GAP)
        err_path = os.path.join(self._tmp, '%s-%d.err' % (team, int(unum)))
        args = [binary or self.agent_bin, '--num', str(unum), '--name', team, '--ip', '127.0.0.1', '--port', str(proxy.port)]
        with open(err_path, 'wb') as err:
            proc = subprocess.Popen(args + list(extra_args), stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=err, cwd=self._tmp)
        agent = LiveAgent(team, unum, proxy, proc, err_path)
        self.agents.append(agent)
        return agent

    def stop(self):
        """Stops the server, collects every agent's exit status, then closes proxies and monitor."""
        if self.server is not None:
            self.server.stop()
        deadline = time.monotonic() + EXIT_GRACE
        for a in self.agents:
            if a.exit_status is not None:
                continue
            try:
                a.exit_status = a.proc.wait(timeout=max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                os.kill(a.proc.pid, signal.SIGKILL)
                a.proc.wait()
                a.exit_status = 'killed'
        for a in self.agents:
            a.proxy.stop()
        if self.monitor is not None:
            self.monitor.close()
            self.monitor = None
        self.server = None

    # -- clock and waits
    _NOW = re.compile(r'\(time \(now ([-+0-9.eE]+)\)\)')

    def sim_time(self):
        """Latest simulation time (seconds) seen by the first agent; None before any perception."""
        if not self.agents:
            return None
        for m in reversed(self.agents[0].proxy.received(conn=0)):
            hit = self._NOW.search(m.text)
            if hit:
                return float(hit.group(1))
        return None

    def wait_sim(self, seconds, until=None, wall_cap=None):
        """Waits `seconds` of simulation time, or until until(state) holds; returns the last
        monitor state, or the state that satisfied `until`."""
        return self._run_for(seconds, until, wall_cap)

    def _run_for(self, seconds, check, wall_cap):
        cap = wall_cap if wall_cap is not None else 10.0 * seconds + 30.0
        wall_end = time.monotonic() + cap
        start = self.sim_time()
        st = self.monitor.state
        while True:
            nxt = self.monitor.wait_next(1, timeout=1.0)
            st = nxt or self.monitor.state
            if check is not None and nxt is not None:
                try:
                    if check(st):
                        return st
                except (AttributeError, TypeError, KeyError):
                    pass    # a robot not on the monitor yet
            now = self.sim_time()
            if start is None:
                start = now
            elif now is not None and now - start >= seconds:
                return st
            if time.monotonic() > wall_end:
                raise LiveError('simulation did not advance %.1f s within %.0f s of wall time' % (seconds, cap))

    def wait_present(self, agents=None, seconds=None):
        """Waits until every given agent (default: all) is on the monitor and notes its side.
        Bounded by CONNECT_GAP per agent plus 5 s, in simulation time once the clock runs."""
        agents = list(self.agents if agents is None else agents)
        seconds = seconds if seconds is not None else CONNECT_GAP * len(self.agents) + 5.0

        def present(st):
            for a in agents:
                if st.team_left == a.team:
                    a.side = 'left'
                elif st.team_right == a.team:
                    a.side = 'right'
                if a.side is None or st.agent(a.side, a.unum) is None:
                    return False
            return True

        # The clock starts with the first perception; allow the wall time that takes.
        st = self._run_for(seconds, present, wall_cap=4.0 * seconds + 30.0)
        missing = [a.label for a in agents if a.side is None or st.agent(a.side, a.unum) is None]
        if missing:
            raise LiveError('not on the monitor: %s' % ', '.join(missing))
        return st

    # -- trainer and poses
    def play_mode(self, name):
        self.monitor.play_mode(name)
        return self.monitor.wait_for(lambda st: st.play_mode == name, timeout=5.0)

    def kick_off(self, side):
        self.monitor.kick_off(side)
        mode = 'KickOff_' + side.capitalize()
        return self.monitor.wait_for(lambda st: st.play_mode == mode, timeout=5.0)

    def pose(self, agent, state=None):
        st = state or self.monitor.state
        return st.agent(agent.side, agent.unum)

    def states_over(self, seconds):
        """Every monitor state over the next `seconds` of simulation time (the monitor keeps 60 s)."""
        first = self.monitor.state.seq
        self.wait_sim(seconds)
        return [st for st in self.monitor.history() if st.seq > first]


def watch(game, seconds, until=None, chunk=5.0):
    """Monitor states of the next `seconds` of simulation time, or up to the first state for
    which until(state) holds."""
    states, left, done = [], seconds, []

    def check(st):
        if until(st):
            done.append(st)
            return True
        return False

    while left > 1e-6 and not done:
        span = min(chunk, left)
        first = game.monitor.state.seq
        game.wait_sim(span, until=check if until is not None else None)
        states += [st for st in game.monitor.history() if st.seq > first and (not done or st.seq <= done[0].seq)]
        left -= span
    return states


def median(values):
    v = sorted(values)
    n = len(v)
    if not n:
        return float('nan')
    return v[n // 2] if n % 2 else 0.5 * (v[n // 2 - 1] + v[n // 2])
