"""Cold start to first paint and memory of the desktop host against Chromium in app mode.

Both open the same page (site/index.html: a 300-row orders table) on the same private X
server, one after the other, several rounds. Each start uses a fresh profile; the page reports
its first paint to a local server, and the memory of the whole process tree (the host with its
WebKit processes, Chromium with its helpers) is read a moment later.

usage: startup_bench.py HOST_PROGRAM [ROUNDS]
"""
import functools
import http.server
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = os.path.join(HERE, "site")
PAINT_TIMEOUT = 60
SETTLE_SECONDS = 2


class Beacon:
    """Serves the site and records when /painted arrives."""

    def __init__(self):
        self.painted = threading.Event()
        beacon = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def do_GET(self):
                if self.path.startswith("/painted"):
                    beacon.painted_at = time.monotonic()
                    beacon.painted.set()
                    self.send_response(204)
                    self.send_header("Access-Control-Allow-Origin", "*")
                    self.end_headers()
                    return
                super().do_GET()

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=SITE)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def expect_paint(self):
        self.painted.clear()
        self.painted_at = None


def process_tree(root):
    """The root process and all its descendants, read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    tree, pending = [], [root]
    while pending:
        pid = pending.pop()
        tree.append(pid)
        pending.extend(children.get(pid, []))
    return tree


def memory_of(pids):
    """Summed resident and proportional set sizes, in MiB."""
    rss = pss = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    key, value = line.split(":", 1)[0], line.split()[1:2]
                    if key == "Rss":
                        rss += int(value[0])
                    elif key == "Pss":
                        pss += int(value[0])
        except OSError:
            continue
    return rss / 1024, pss / 1024


def stop(process):
    for pid in reversed(process_tree(process.pid)):
        try:
            os.kill(pid, signal.SIGTERM)
        except OSError:
            pass
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure(name, command, environment, beacon):
    beacon.expect_paint()
    started = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        if not beacon.painted.wait(PAINT_TIMEOUT):
            raise RuntimeError(f"{name} did not paint within {PAINT_TIMEOUT} s")
        paint_ms = (beacon.painted_at - started) * 1000
        time.sleep(SETTLE_SECONDS)
        rss, pss = memory_of(process_tree(process.pid))
        return paint_ms, rss, pss
    finally:
        stop(process)


def host_run(program, beacon, display, scratch):
    folder = tempfile.mkdtemp(dir=scratch)
    shutil.copy2(program, os.path.join(folder, "gastrovia"))
    storage = os.path.join(folder, "dados", "storage")
    os.makedirs(storage)
    with open(os.path.join(storage, "beacon.txt"), "w") as item:
        item.write(beacon.url)
    environment = dict(os.environ, DISPLAY=display, HOME=folder, XDG_RUNTIME_DIR=folder,
                       GASTROVIA_BACKEND_URL=beacon.url)
    environment.pop("WEBVIEW2_USER_DATA_FOLDER", None)
    return measure("the host", [os.path.join(folder, "gastrovia")], environment, beacon)


def chromium_run(beacon, display, scratch):
    profile = tempfile.mkdtemp(dir=scratch)
    command = ["chromium", f"--app={beacon.url}/index.html", f"--user-data-dir={profile}",
               "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--window-size=1280,740"]
    environment = dict(os.environ, DISPLAY=display, HOME=profile)
    return measure("Chromium", command, environment, beacon)


def start_display(scratch):
    log = os.path.join(scratch, "xvfb.out")
    with open(log, "w") as out:
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                                   "-nolisten", "tcp"], stdout=out, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        with open(log) as read:
            number = read.read().strip()
        if number:
            return server, f":{number}"
        time.sleep(0.1)
    server.kill()
    raise RuntimeError("Xvfb did not start")


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    scratch = tempfile.mkdtemp(prefix="gastrovia-bench-host-")
    display_server, display = start_display(scratch)
    beacon = Beacon()
    results = {"host": [], "chromium": []}
    try:
        for round_number in range(1, rounds + 1):
            results["host"].append(host_run(program, beacon, display, scratch))
            results["chromium"].append(chromium_run(beacon, display, scratch))
            host, chromium = results["host"][-1], results["chromium"][-1]
            print(f"round {round_number}: host {host[0]:.0f} ms {host[2]:.0f} MiB PSS | "
                  f"chromium {chromium[0]:.0f} ms {chromium[2]:.0f} MiB PSS", flush=True)
    finally:
        beacon.server.shutdown()
        display_server.terminate()
        display_server.wait()
        shutil.rmtree(scratch, ignore_errors=True)

    def median(side, index):
        return statistics.median(run[index] for run in results[side])

    print(f"\nmedians over {rounds} rounds (host / chromium app mode):")
    for label, index, unit in (("cold start to first paint", 0, "ms"),
                               ("resident memory (RSS, summed)", 1, "MiB"),
                               ("proportional memory (PSS, summed)", 2, "MiB")):
        host, chromium = median("host", index), median("chromium", index)
        print(f"  {label}: {host:.0f} {unit} / {chromium:.0f} {unit} = ratio {host / chromium:.2f}")


if __name__ == "__main__":
    main()
