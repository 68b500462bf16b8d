"""Deterministic scattering of scenery clear of the track, ladders and snakes."""

import random


def scatter(seed, count, keep_out, clearance, area, tries=40):
    """`count` spots in area (x0, y0, x1, y1) at least `clearance` px from every keep_out point."""
    rng = random.Random(seed)
    cell = 40
    grid = {}
    for x, y in keep_out:
        grid.setdefault((int(x // cell), int(y // cell)), []).append((x, y))
    reach = int(clearance // cell) + 1
    spots = []
    for _ in range(count):
        for _ in range(tries):
            x = rng.uniform(area[0], area[2])
            y = rng.uniform(area[1], area[3])
            gx, gy = int(x // cell), int(y // cell)
            near = (p for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1)
                    for p in grid.get((gx + dx, gy + dy), ()))
            if all((x - px) ** 2 + (y - py) ** 2 >= clearance ** 2 for px, py in near):
                spots.append((x, y, rng.random()))
                break
    return spots
