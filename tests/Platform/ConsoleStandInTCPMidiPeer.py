#!/usr/bin/env python3
"""An outside MIDI peer of the console stand-in: plain sockets on 127.0.0.1
against its MIDI port. Four clients are served at once and relay to each
other, never back to the sender; a fifth is closed at once; a finished
client's slot serves the next one; a burst is passed on whole, in order and
at no more than 1024 bytes a tick.

Usage: ConsoleStandInTCPMidiPeer.py <ConsoleStandIn>. Exit 0 on success,
1 on a failure, 77 when the program is missing."""

import os
import select
import socket
import subprocess
import sys
import tempfile
import time

MIDI_PORT = 51325
TIME_OUT = 30.0
TICK_SECONDS = 0.020
LIMIT_PER_TICK = 1024

failures = []


def check(condition, text):
    if not condition:
        failures.append(text)
        print("FAIL: " + text, flush=True)
    return condition


class StandIn:
    def __init__(self, program, folder):
        environment = dict(os.environ)
        environment["XDG_CONFIG_HOME"] = os.path.join(folder, "Settings")
        environment["XDG_DATA_HOME"] = os.path.join(folder, "DataHome")
        environment.setdefault("QT_QPA_PLATFORM", "offscreen")
        self.output = b""
        self.process = subprocess.Popen(
            [program, "--data-folder", os.path.join(folder, "Data"), "--stdin-ends"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment)

    def wait_ready(self):
        deadline = time.monotonic() + 4 * TIME_OUT
        while b"\nREADY\n" not in b"\n" + self.output:
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None:
                return False
            readable, _, _ = select.select([self.process.stdout], [], [], left)
            if readable:
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    return False
                self.output += chunk
        return True

    def finish(self):
        try:
            self.process.stdin.close()
            self.process.wait(timeout=TIME_OUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.output += self.process.stdout.read()
        return self.process.returncode


class Client:
    """One MIDI client; what it receives is kept as a byte stream."""

    def __init__(self, name):
        self.name = name
        self.socket = socket.create_connection(("127.0.0.1", MIDI_PORT), timeout=TIME_OUT)
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.socket.setblocking(False)
        self.received = bytearray()
        self.arrivals = []  # (time, total received by then)
        self.closed = False

    def send(self, data):
        self.socket.setblocking(True)
        self.socket.sendall(data)
        self.socket.setblocking(False)

    def read(self):
        while not self.closed:
            try:
                chunk = self.socket.recv(65536)
            except BlockingIOError:
                return
            except ConnectionError:
                chunk = b""
            if not chunk:
                self.closed = True
                return
            self.received += chunk
            self.arrivals.append((time.monotonic(), len(self.received)))

    def close(self):
        self.socket.close()
        self.closed = True


def pump(clients, condition, seconds=TIME_OUT):
    """Reads every client until the condition holds; its last value."""
    deadline = time.monotonic() + seconds
    while True:
        for client in clients:
            client.read()
        if condition():
            return True
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        open_sockets = [client.socket for client in clients if not client.closed]
        if open_sockets:
            select.select(open_sockets, [], [], min(left, 0.05))
        else:
            time.sleep(min(left, 0.05))


def note(client_number, serial):
    # Channel 1: outside the engine's channels, so the engine only relays it.
    return bytes([0x90, 0x10 + client_number, serial % 128])


def messages(stream):
    return [bytes(stream[i:i + 3]) for i in range(0, len(stream) - len(stream) % 3, 3)]


def wait_served(client, others):
    """Probes from client until every other client has heard one; its manager is then linked."""
    serial = 0
    number = client.number

    def heard():
        return all(any(m[:2] == note(number, 0)[:2] for m in messages(o.received)) for o in others)

    deadline = time.monotonic() + TIME_OUT
    while time.monotonic() < deadline:
        client.send(note(number, serial))
        serial += 1
        if pump([client] + others, heard, 0.2):
            return True
    return False


def clear(clients):
    pump(clients, lambda: False, 0.2)
    for client in clients:
        client.received.clear()
        client.arrivals.clear()


def make_client(number):
    client = Client("client %d" % number)
    client.number = number
    return client


def relay_reaches_others_never_the_sender(clients):
    for serial, sender in enumerate(clients):
        sender.send(note(sender.number, 100 + serial))
    expected = {c.number: sorted(note(o.number, 100 + i) for i, o in enumerate(clients) if o is not c)
                for c in clients}
    pump(clients, lambda: all(len(c.received) >= 3 * len(expected[c.number]) for c in clients))
    # A little longer: an echo to a sender would come with the relays.
    pump(clients, lambda: False, 10 * TICK_SECONDS)
    for client in clients:
        check(sorted(messages(client.received)) == expected[client.number],
              "%s got %s, expected %s" % (client.name, bytes(client.received).hex(),
                                         b"".join(expected[client.number]).hex()))


def fifth_client_is_closed(clients):
    extra = make_client(9)
    closed = pump([extra], lambda: extra.closed)
    check(closed, "a fifth client is closed at once")
    extra.close()
    for client in clients:
        client.read()
        check(not client.closed, "%s stays connected beside a fifth" % client.name)


def burst_is_relayed_whole_in_order_and_paced(clients):
    sender, receivers = clients[0], clients[1:]
    burst = b"".join(note(sender.number, i) for i in range(10 * LIMIT_PER_TICK // 3 + 1))
    sender.send(burst)
    pump(clients, lambda: all(len(r.received) >= len(burst) for r in receivers))
    for receiver in receivers:
        check(bytes(receiver.received) == burst,
              "%s got %d of the %d burst bytes whole and in order" % (receiver.name, len(receiver.received),
                                                                     len(burst)))
        if receiver.arrivals and len(receiver.received) >= len(burst):
            # At most 1024 bytes leave the sender's manager a tick: the burst takes ten ticks or more.
            spread = receiver.arrivals[-1][0] - receiver.arrivals[0][0]
            ticks_needed = len(burst) // LIMIT_PER_TICK
            check(spread >= 0.75 * (ticks_needed - 1) * TICK_SECONDS,
                  "%s received the burst over %.3f s, faster than %d ticks" % (receiver.name, spread,
                                                                               ticks_needed))
    check(len(sender.received) == 0, "the sender hears nothing of its own burst")


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: ConsoleStandInTCPMidiPeer.py <ConsoleStandIn>")
        return 77
    with tempfile.TemporaryDirectory(prefix="ostrand-midi-peer-") as folder:
        stand_in = StandIn(sys.argv[1], folder)
        clients = []
        try:
            if not check(stand_in.wait_ready(), "the stand-in is ready"):
                print(stand_in.output.decode(errors="replace"))
                return 1
            for number in range(4):
                clients.append(make_client(number))
            for client in clients:
                check(wait_served(client, [c for c in clients if c is not client]), "%s is served" % client.name)
            clear(clients)

            relay_reaches_others_never_the_sender(clients)
            fifth_client_is_closed(clients)
            clear(clients)

            # The second client leaves; the next one is served in its slot, and four are busy again.
            clients[1].close()
            replacement = make_client(1)
            replacement.name = "replacement client"
            clients[1] = replacement
            check(wait_served(replacement, [c for c in clients if c is not replacement]),
                  "the replacement client is served")
            clear(clients)
            relay_reaches_others_never_the_sender(clients)
            fifth_client_is_closed(clients)
            clear(clients)

            burst_is_relayed_whole_in_order_and_paced(clients)
        finally:
            for client in clients:
                client.close()
            code = stand_in.finish()
        check(code == 0, "the stand-in ends with 0, not %s" % code)
        if failures:
            print(stand_in.output.decode(errors="replace")[-4000:])
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
