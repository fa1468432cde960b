"""The browser build end to end: brickshot-server --web serves the page on a free loopback port,
headless Chromium plays it through the DevTools protocol.

  web_page_test.py --server BIN --web DIR --samples DIR --out DIR

Checks that the first level renders (a screenshot, kept in --out), the server's content types,
that the daily reward's server time and the promotion feed's pictures arrive through the page's
fetch, that a touch drag and release fires a volley that scores, that a reload resumes the level
as it stood after the turn, that the mouse shoots too and the back button keeps the page, and
that a second tab leaves the game to the first."""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

WIDTH, HEIGHT = 450, 900


def start_server(binary, web, samples, data):
    shutil.copytree(samples, data, dirs_exist_ok=True)
    process = subprocess.Popen([binary, "--port", "0", "--data", data, "--web", web],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = process.stdout.readline().strip()
    if not line.startswith("listening on "):
        process.kill()
        raise RuntimeError(f"the server did not start: {line!r}")
    return process, line[len("listening on "):]


def query(browser, command):
    reply = browser.evaluate(f"Module.brickshotQuery({json.dumps(json.dumps(command))})")
    return json.loads(reply)


def level_state(browser):
    return query(browser, {"cmd": "state"})


def wait_for_level(browser):
    browser.wait_for("typeof Module !== 'undefined' && !!Module.brickshotQuery"
                     " && !document.getElementById('loading')", 60, "the game on the page")
    deadline = time.time() + 30
    while time.time() < deadline:
        s = level_state(browser)
        if s.get("loaded") and s.get("endTurn") and s.get("pieces"):
            return s
        browser.pump(0.2)
    raise AssertionError(f"the level never became playable: {json.dumps(level_state(browser))[:400]}")


def storage_settled(browser):
    return ("Module.brickshotStorage && !Module.brickshotStorage.busy"
            " && Module.brickshotStorage.written === Module.brickshotStorage.writes"
            " && Module.brickshotStorage.writes > 0")


def board(state):
    """What the player sees of a level: the score and every piece in its cell (a resumed board is
    laid out on the grid; the one that stepped down stands 0.01 lower a step)."""
    pieces = sorted((p["pool"], p.get("value"), round(p["x"], 1), round(p["y"], 1))
                    for p in state["pieces"])
    return {"levelPlaying": state["levelPlaying"], "score": state["score"], "pieces": pieces}


def touch(browser, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def close_promotion(browser):
    """The promotion window opens over the level once its pictures are in; a player taps its
    close button. Returns the feed's state as it was before."""
    deadline = time.time() + 15
    feed = {}
    while time.time() < deadline:
        feed = level_state(browser).get("online", {}).get("feed", {})
        if feed.get("isLoaded") and feed.get("bound"):
            break
        browser.pump(0.2)
    browser.pump(1.0)  # its opening tween
    if level_state(browser)["online"]["feed"]["isShowing"]:
        rect = json.loads(browser.evaluate("JSON.stringify(Module.canvas.getBoundingClientRect())"))
        x, y = canvas_point(rect, 400, 590)  # the close button's centre in the window's layout
        touch(browser, "touchStart", x, y)
        browser.pump(0.1)
        touch(browser, "touchEnd", x, y)
        browser.wait_for("!JSON.parse(Module.brickshotQuery('{\"cmd\":\"state\"}'))"
                         ".online.feed.isShowing", 10, "the promotion window to close")
        browser.pump(1.0)  # its closing tween
    return feed


def mouse(browser, kind, x, y):
    browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                 buttons=0 if kind == "mouseReleased" else 1, clickCount=1)


def drag_up(browser, send, kinds, rect, to_x):
    """A finger or the mouse (`send` with its three `kinds`: down, move, up) pressed low on the
    play area, dragged up towards `to_x` of its width in ten steps, and lifted."""
    x0, y0 = rect["x"] + rect["width"] * 0.5, rect["y"] + rect["height"] * 0.62
    x1, y1 = rect["x"] + rect["width"] * to_x, rect["y"] + rect["height"] * 0.5
    send(browser, kinds[0], x0, y0)
    for i in range(1, 11):
        browser.pump(0.03)
        send(browser, kinds[1], x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10)
    browser.pump(0.1)
    send(browser, kinds[2], x1, y1)


def canvas_point(rect, x, y):
    """A point of the interface's 1080 x 1920 layout (from its centre, y up) on the page: the
    interface matches the screen's height from 9:16 on, its width on narrower screens."""
    scale = rect["height"] / 1920 if rect["width"] * 16 >= rect["height"] * 9 else rect["width"] / 1080
    return (rect["x"] + rect["width"] / 2 + x * scale, rect["y"] + rect["height"] / 2 - y * scale)


def colours(png):
    out = subprocess.run(["identify", "-format", "%k", png], capture_output=True, text=True)
    return int(out.stdout.strip() or 0) if out.returncode == 0 else -1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--samples", required=True)
    parser.add_argument("--out", required=True)
    a = parser.parse_args()
    os.makedirs(a.out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="bs-web-server-")
    server, address = start_server(a.server, os.path.abspath(a.web), a.samples, data)
    chromium = browser = None
    failures = []

    began = time.time()

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + f"{time.time() - began:5.1f} s  " + what)
        if not ok:
            failures.append(what)

    try:
        chromium = Browser(WIDTH, HEIGHT)
        browser = chromium.page
        browser.call("Runtime.enable")
        browser.call("Page.enable")
        browser.call("Network.enable")
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        started = time.time()
        browser.call("Page.navigate", url=f"http://{address}/play/")
        first = wait_for_level(browser)
        print(f"     the level is playable {time.time() - started:.1f} s after the page was asked for")

        # The first level on the canvas.
        shot = os.path.join(a.out, "web-level1.png")
        browser.screenshot(shot)
        n = colours(shot)
        check(first["levelPlaying"] == 1 and len(first["pieces"]) > 0 and n > 50,
              f"level 1 renders: {len(first['pieces'])} pieces, {n} colours in {shot}")

        # The page's own files: the module's type lets the browser compile it while it arrives.
        types = {}
        for e in browser.events:
            if e["method"] == "Network.responseReceived":
                r = e["params"]["response"]
                types[r["url"].rsplit("/", 1)[-1]] = (r["mimeType"], r["headers"].get("Cache-Control"))
        check(types.get("brickshot.wasm", ("",))[0] == "application/wasm"
              and types.get("brickshot.html", (None, None))[1] == "no-cache",
              f"the server's content types and cache headers: {types}")

        # The daily reward's clock: GET /datetime.php through fetch, its answer in GetTime.
        deadline = time.time() + 15
        answer = None
        while time.time() < deadline:
            answer = query(browser, {"cmd": "get", "field": "GetTime._timeData"}).get("value")
            if answer:
                break
            browser.pump(0.2)
        fetched = [e["params"] for e in browser.events if e["method"] == "Network.requestWillBeSent"
                   and e["params"]["request"]["url"].endswith("/datetime.php")]
        check(bool(fetched) and all(f.get("type") == "Fetch" for f in fetched)
              and bool(re.fullmatch(r"\d{4}-\d\d-\d\d/\d\d:\d\d:\d\d", answer or "")),
              f"the server time arrives through fetch: {answer!r}, "
              f"requests {[f.get('type') for f in fetched]}")

        # The cross-promotion window's pictures: fetched, decoded in the module, on its slots.
        feed = close_promotion(browser)
        check(bool(feed.get("isLoaded") and feed.get("bound")),
              f"the promotion feed and its pictures arrive: slots {feed.get('bound')}")
        rect = json.loads(browser.evaluate("JSON.stringify(Module.canvas.getBoundingClientRect())"))

        # A finger drags up the play area and lifts: the volley leaves and breaks blocks.
        drag_up(browser, touch, ("touchStart", "touchMove", "touchEnd"), rect, 0.46)
        deadline = time.time() + 30
        state = level_state(browser)
        while time.time() < deadline and not (state["score"] > 0 and state["endTurn"]):
            browser.pump(0.2)
            state = level_state(browser)
        check(state["score"] > first["score"],
              f"the volley scores: {first['score']} -> {state['score']}")
        browser.screenshot(os.path.join(a.out, "web-after-volley.png"))

        # The turn's snapshot is in IndexedDB: a reload resumes the board as it stood.
        browser.wait_for(storage_settled(browser), 10, "the saved turn in IndexedDB")
        before = board(state)
        browser.call("Page.reload")
        browser.pump(0.5)
        after_state = wait_for_level(browser)
        after = board(after_state)
        browser.screenshot(os.path.join(a.out, "web-after-reload.png"))
        if after != before:
            print(f"     before the reload: {json.dumps(before)}\n     after it: {json.dumps(after)}")
        check(after == before and before != board(first),
              f"a reload resumes the level: score {after['score']}, "
              f"{len(after['pieces'])} pieces {'as they were' if after == before else 'moved'}")

        # The mouse aims and shoots as well.
        close_promotion(browser)
        rect = json.loads(browser.evaluate("JSON.stringify(Module.canvas.getBoundingClientRect())"))
        drag_up(browser, mouse, ("mousePressed", "mouseMoved", "mouseReleased"), rect, 0.6)
        deadline = time.time() + 30
        mid = level_state(browser)
        while time.time() < deadline and not (mid["shotBall"] or not mid["endTurn"]
                                               or mid["score"] > after_state["score"]):
            browser.pump(0.1)
            mid = level_state(browser)
        check(bool(mid["shotBall"] or not mid["endTurn"] or mid["score"] > after_state["score"]),
              "a mouse drag and release fires a volley")
        while time.time() < deadline and not mid["endTurn"]:
            browser.pump(0.2)
            mid = level_state(browser)
        # The back button stays on the page (it is the game's back key, which the level leaves
        # alone; the menu's quit confirmation is its desktop test's).
        browser.evaluate("history.back()")
        browser.pump(1.0)
        check(browser.evaluate("location.pathname") == "/play/brickshot.html"
              and board(level_state(browser)) == board(mid),
              "the back button keeps the page and the level")
        after = board(mid)

        # A second tab waits for the first: one game on the saved data at a time.
        second = chromium.open_tab(f"http://{address}/play/")
        try:
            second.wait_for("!!document.getElementById('busy')", 30, "the second tab's notice")
            still = level_state(browser)
            check(board(still) == after, "a second tab says the game is open elsewhere and leaves it be")
        finally:
            second.close()
    except Exception as e:  # a broken page fails the test with what the page said
        failures.append(str(e))
        print("FAIL " + str(e))
    finally:
        if browser:
            console = browser.console()
            with open(os.path.join(a.out, "web-console.txt"), "w") as f:
                f.write("\n".join(console) + "\n")
            if failures:
                print("the page's console (last lines):\n  " + "\n  ".join(console[-25:]))
            chromium.close()
        server.terminate()
        server.wait(10)
        shutil.rmtree(data, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
