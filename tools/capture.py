#!/usr/bin/env python3
"""Records what the real simulation server sends to each player, one message text per line.

    tools/capture.py --out tests/fixtures                 # the repository's two sessions
    tools/capture.py --out /tmp/rec --agent build/soccer_agent --before 3 --kickoff 1 --play 10
    tools/capture.py --out tests/fixtures --agent build/soccer_agent --team-size 9 \
        --players crowded-left.txt:Home:5:0:0:0:- crowded-right.txt:Away:5:0:0:0:- \
        --play 30 --then KickIn_Right:4 PlayOn:10 goal_kick_left:4 PlayOn:10   # a crowded match

Starts a private real-time server through the harness simserver.py (folder from
AGENT_REALSERVER_DIR, default ../shared/realserver beside the repository), puts a Proxy in front
of each player, connects the players 1 s apart, and drives the play modes: BeforeKickOff for
--before seconds of simulation time after the last player arrived, KickOff_Left for --kickoff,
then PlayOn for --play. Each player's file starts with the message that answers its scene
message; the lines after it are the cycles after its init message. Line breaks inside a message
(the server sends none) would be written as blanks.

Players (--players, "file:team:unum:beam-x:beam-y:beam-rot:word", ...):
  --agent quiet (default): a scripted stand-in that sends scene and init, beams once to the given
      pose, then answers every message with "(syn)" and says its word every fifth cycle. It sends
      no joint commands, so the robot stands still with every joint at 0.
  --agent PATH: runs that agent binary (--num, --name, --port) instead; beam and word are unused.
      --team-size N fills each listed team with the numbers 1 to N; the players not listed play
      unrecorded, connected straight to the server, team by team in the order the teams are listed
      (the first team takes the left side).
--then MODE:SECONDS ... plays further modes after PlayOn (set plays: KickIn_Left, goal_kick_right,
corner_kick_left, free_kick_right, ...; the referee may end a set play early).
"""
import argparse
import os
import re
import socket
import struct
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
DEFAULT_PLAYERS = ['server-session-left.txt:Probe:2:-1:0:0:hello',
                   'server-session-right.txt:Other:3:-1:0:0:other']
SAY_EVERY = 5          # cycles between two say messages of the stand-in
CONNECT_GAP = 1.0      # seconds between connects: the server stalls when robot spawns overlap
NOW = re.compile(r'\(time \(now ([-+0-9.eE]+)\)\)')


def load_harness():
    folder = os.environ.get('AGENT_REALSERVER_DIR') or os.path.join(REPO, '..', 'shared', 'realserver')
    sys.path.insert(0, folder)
    try:
        import simserver
    except ImportError:
        sys.exit('capture.py: server harness simserver.py not found in %s' % folder)
    if not simserver.available():
        sys.exit('capture.py: real simulation server not installed (run %s as root)'
                 % os.path.join(folder, 'install.sh'))
    return simserver


def frame(text):
    data = text.encode('latin-1')
    return struct.pack('!I', len(data)) + data


def recv_exact(sock, n):
    buf = bytearray()
    while len(buf) < n:
        chunk = sock.recv(n - len(buf))
        if not chunk:
            raise ConnectionError('closed')
        buf += chunk
    return bytes(buf)


class QuietPlayer(threading.Thread):
    """The scripted stand-in: scene, init and one beam, then (syn) and a word every fifth cycle."""

    def __init__(self, port, team, unum, beam, word):
        super().__init__(daemon=True)
        self.port, self.team, self.unum, self.beam, self.word = port, team, unum, beam, word
        self.stop = False

    def run(self):
        try:
            with socket.create_connection(('127.0.0.1', self.port)) as s:
                s.sendall(frame('(scene rsg/agent/nao/nao.rsg)'))
                self._receive(s)
                s.sendall(frame('(init (unum %d)(teamname %s))' % (self.unum, self.team)))
                s.sendall(frame('(beam %s %s %s)' % self.beam))
                cycle = 0
                while not self.stop:
                    self._receive(s)
                    cycle += 1
                    say = '(say %s)' % self.word if cycle % SAY_EVERY == 0 else ''
                    s.sendall(frame(say + '(syn)'))
        except (OSError, ConnectionError):
            pass

    @staticmethod
    def _receive(s):
        (n,) = struct.unpack('!I', recv_exact(s, 4))
        return recv_exact(s, n)


def sim_time(proxy):
    for m in reversed(proxy.received(conn=0)):
        hit = NOW.search(m.text)
        if hit:
            return float(hit.group(1))
    return None


def wait_sim(proxy, seconds, wall_cap):
    start = None
    end = time.monotonic() + wall_cap
    while time.monotonic() < end:
        now = sim_time(proxy)
        if now is not None:
            if start is None:
                start = now
            elif now - start >= seconds:
                return
        time.sleep(0.02)
    sys.exit('capture.py: simulation did not advance %.1f s in %.0f s' % (seconds, wall_cap))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--out', required=True, help='folder for the recorded files')
    ap.add_argument('--agent', default='quiet', help='"quiet" (scripted stand-in) or an agent binary')
    ap.add_argument('--players', nargs='+', default=DEFAULT_PLAYERS)
    ap.add_argument('--before', type=float, default=3.0, help='seconds of BeforeKickOff')
    ap.add_argument('--kickoff', type=float, default=1.0, help='seconds of KickOff_Left')
    ap.add_argument('--play', type=float, default=3.0, help='seconds of PlayOn')
    ap.add_argument('--then', nargs='*', default=[], metavar='MODE:SECONDS',
                    help='further play modes after PlayOn, each for that many seconds')
    ap.add_argument('--team-size', type=int, default=0,
                    help='with an agent binary: numbers 1 to N in each listed team, the unlisted ones unrecorded')
    args = ap.parse_args()
    sim = load_harness()
    os.makedirs(args.out, exist_ok=True)

    players = []
    for spec in args.players:
        f, team, unum, bx, by, brot, word = spec.split(':')
        players.append((f, team, int(unum), (bx, by, brot), word))
    then = []
    for item in args.then:
        mode, seconds = item.rsplit(':', 1)
        then.append((mode, float(seconds)))
    if args.team_size and args.agent == 'quiet':
        ap.error('--team-size needs --agent PATH')
    # Connect order: team by team, each in number order; None marks an unrecorded player.
    lineup = []
    for team in dict.fromkeys(p[1] for p in players):
        listed = {p[2]: p for p in players if p[1] == team}
        for unum in sorted(set(listed) | set(range(1, args.team_size + 1))):
            lineup.append((team, unum, listed.get(unum)))

    with sim.RealServer() as srv:
        mon = sim.Monitor(srv.monitor_port)
        proxies, runners = {}, []
        try:
            for team, unum, listed in lineup:
                port = srv.agent_port
                if listed is not None:
                    px = sim.Proxy(srv.agent_port, min_gap=CONNECT_GAP)
                    proxies[(team, unum)] = px
                    port = px.port
                if args.agent == 'quiet':
                    p = QuietPlayer(port, team, unum, listed[3], listed[4])
                    p.start()
                else:
                    p = subprocess.Popen([args.agent, '--num', str(unum), '--name', team, '--port', str(port)],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                runners.append(p)
                # One at a time: the next connects once this robot is on the field.
                if not mon.wait_for(lambda st, t=team, u=unum: any(k[1] == u and a.team == t
                                                                   for k, a in st.agents.items()),
                                    timeout=15.0):
                    sys.exit('capture.py: %s #%d did not appear on the field' % (team, unum))
            clock = next(iter(proxies.values()))
            wait_sim(clock, args.before, 30 + 10 * args.before)
            mon.kick_off('left')
            wait_sim(clock, args.kickoff, 30 + 10 * args.kickoff)
            mon.play_mode('PlayOn')
            wait_sim(clock, args.play, 30 + 10 * args.play)
            for mode, seconds in then:
                mon.play_mode(mode)
                wait_sim(clock, seconds, 30 + 10 * seconds)
        finally:
            for p in runners:
                if isinstance(p, QuietPlayer):
                    p.stop = True
            srv.stop()
            for p in runners:
                if isinstance(p, subprocess.Popen):
                    try:
                        p.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        p.kill()
                        p.wait()
            for px in proxies.values():
                px.stop()
            mon.close()

    for f, team, unum, _beam, _word in players:
        px = proxies[(team, unum)]
        texts = [m.text.replace('\n', ' ') for m in px.received(conn=0)]
        with open(os.path.join(args.out, f), 'w', newline='\n') as out:
            for t in texts:
                out.write(t + '\n')
        modes = []
        for t in texts:
            hit = re.search(r'\(pm ([A-Za-z_]+)\)', t)
            if hit and (not modes or modes[-1] != hit.group(1)):
                modes.append(hit.group(1))
        print('%s: %s #%d, %d messages, %d with vision, play modes %s'
              % (f, team, unum, len(texts), sum('(See ' in t for t in texts), ' -> '.join(modes)))


if __name__ == '__main__':
    main()
