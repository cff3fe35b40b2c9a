#!/usr/bin/env python3
"""A hostile client for the live tests: it joins a team as one more robot, beams once to a spot
out of play and then says forged team bids in the team's own say format, `per_second` times a
second of simulation time, until the server closes the connection (exit 0).

    hostile_teammate.py --num 11 --name Torvane --ip 127.0.0.1 --port 3100 [--sender 5]
                        [--per-second 20] [--beam "-7 -6.5 0"]

Every forged message bids 0 seconds (the bid that would take every player's attacker counter
down) with a ball on the field, and breaks what a real team-mate can say in one way, in turn:
  - id 99999 under the number of a real player of the team (--sender), which would hold that
    player's slot for ever if taken;
  - sender number 12, with a small id;
  - both: sender number 12 and id 99999.
Takes the same four options as the agent, so livekit's add_agent() can start it."""
import argparse
import re
import socket
import struct
import sys

CYCLE_S = 0.02
MARKER = '#'
SPECIAL = {1: 'y', 6: 'z', 7: '{', 8: '|', 26: '}', 59: '~'}
NOW = re.compile(r'\(time \(now ([-+0-9.eE]+)\)\)')


def coded(n):
    """One coded character of a whole number 0..87."""
    n = max(0, min(87, int(n)))
    return SPECIAL.get(n, chr(n + 33))


def coded_number(v):
    hundredths = int(round(abs(v) * 100.0))
    return coded(hundredths // 100) + coded(hundredths % 100)


def payload(msg_id, sender, cost, x, y):
    if x * y < 0:
        quadrant = '1' if x < 0 else '2'
    else:
        quadrant = '0' if x < 0 else '3'
    return (MARKER + '%05d' % msg_id + coded(sender) + coded_number(cost) + coded_number(x) +
            coded_number(y) + quadrant)


def forged_messages(sender):
    ball = (1.0, 0.5)   # on the field, near the centre spot
    return [payload(99999, sender, 0.0, *ball),
            payload(3, 12, 0.0, *ball),
            payload(99999, 12, 0.0, *ball)]


def frame(text):
    data = text.encode('latin-1')
    return struct.pack('!I', len(data)) + data


def receive(sock):
    def exact(n):
        buf = bytearray()
        while len(buf) < n:
            chunk = sock.recv(n - len(buf))
            if not chunk:
                return None
            buf += chunk
        return bytes(buf)
    head = exact(4)
    if head is None:
        return None
    (n,) = struct.unpack('!I', head)
    body = exact(n) if n else b''
    return None if body is None else body.decode('latin-1')


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--num', type=int, required=True)
    ap.add_argument('--name', required=True)
    ap.add_argument('--ip', default='127.0.0.1')
    ap.add_argument('--port', type=int, required=True)
    ap.add_argument('--sender', type=int, default=5, help='a real player\'s number to forge (default 5)')
    ap.add_argument('--per-second', type=float, default=20.0)
    ap.add_argument('--beam', default='-7 -6.5 0', help='"x y rot" in the team\'s frame')
    a = ap.parse_args(argv)

    forged = forged_messages(a.sender)
    sock = socket.create_connection((a.ip, a.port), timeout=30)
    sock.settimeout(None)
    sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    sock.sendall(frame('(scene rsg/agent/nao/nao.rsg)'))
    if receive(sock) is None:
        return 0
    sock.sendall(frame('(init (unum %d)(teamname %s))' % (a.num, a.name)))
    said = 0
    first = None
    try:
        while True:
            text = receive(sock)
            if text is None:
                return 0
            hit = NOW.search(text)
            if not hit:
                continue
            now = float(hit.group(1))
            if first is None:
                first = now
                sock.sendall(frame('(beam %s)' % a.beam))
                continue
            # As many says as the rate allows by now, one per cycle at most.
            if (now - first) * a.per_second + 1e-6 >= said + 1:
                sock.sendall(frame('(say %s)' % forged[said % len(forged)]))
                said += 1
    except OSError:
        return 0


if __name__ == '__main__':
    sys.exit(main())
