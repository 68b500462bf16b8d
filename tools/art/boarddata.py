"""Reads a map's board file and answers what the board pictures need to know about it."""

import json
import os

# Larger than the board: the whole-board view, fitted between the seat panels and the dice
# below the opponents' panels, shows the landscape around it.
WIDTH, HEIGHT = 1200, 2160
PX = 100  # pixels per scene unit


def to_px(x, y):
    """Scene point (y up, origin in the middle) to picture pixels (y down)."""
    return (WIDTH / 2 + PX * x, HEIGHT / 2 - PX * y)


class Board:
    def __init__(self, data):
        self.data = data
        self.mapid = data["mapid"]
        self.squares = {s["id"]: s for s in data["squares"]}
        self.points = {p["id"]: p for p in data.get("snakePoints", [])}
        self.snakes = {s["index"]: s for s in data.get("snakes", [])}

    @classmethod
    def load(cls, root, mapid):
        with open(os.path.join(root, "assets", "boards", f"GameScene_{mapid}.json")) as f:
            return cls(json.load(f))

    def at(self, square_id):
        s = self.squares[square_id]
        return to_px(s["x"], s["y"])

    def main_runs(self):
        """Runs of consecutive numbered squares, each joined square i to i+1."""
        runs, run = [], []
        for sid in sorted(i for i in self.squares if i < 1000):
            if run and sid != run[-1] + 1:
                runs.append(run)
                run = []
            run.append(sid)
        if run:
            runs.append(run)
        return [r for r in runs if len(r) > 1]

    def branches(self):
        """Shortcut chains: from a cutWay square through branch squares back to the track."""
        out = []
        for sid in sorted(self.squares):
            s = self.squares[sid]
            if s["item"] != 10 or "posNumber" not in s:
                continue
            chain, cur = [sid], s["posNumber"]
            while cur in self.squares and cur not in chain:
                chain.append(cur)
                if cur < 1000:
                    break
                sq = self.squares[cur]
                cur = sq.get("posNumber", cur + 1) if sq["item"] == 11 else cur + 1
            if len(chain) > 1:
                out.append(chain)
        return out

    def ladders(self):
        return [(sid, s["prize"]) for sid, s in sorted(self.squares.items())
                if s["item"] == 1 and s.get("prize") in self.squares]

    def snake_paths(self):
        """(snake index, pixel points from the head square to the tail) for every snake square."""
        out = []
        for sid, s in sorted(self.squares.items()):
            if s["item"] != 2:
                continue
            index = s.get("prize", 0)
            pts = [self.at(sid)]
            cur, seen = s.get("posNumber", 0), set()
            while cur in self.points and cur not in seen:
                seen.add(cur)
                p = self.points[cur]
                pts.append(to_px(p["x"], p["y"]))
                if p.get("end"):
                    break
                cur = p.get("next")
            tail = self.snakes.get(index, {}).get("tail")
            if tail:
                pts.append(to_px(tail["x"], tail["y"]))
            if len(pts) > 1:
                out.append((index, pts))
        return out

    def start(self):
        s = self.data["start"]
        return to_px(s["x"], s["y"])

    def endpoint(self):
        return self.at(self.data["endpoint"])

    def numbered(self):
        """Squares that show their number: the ones players count along (branch ids are internal)."""
        return [(sid, self.at(sid)) for sid in sorted(self.squares) if sid < 1000]
