"""Times our PCX decoding (the bench's ShowPcx) and Pillow's on the same
pictures, in one run, and prints the ratio for each."""
import json
import subprocess
import sys
import time

from PIL import Image


def pillow_ms(path, rounds=30):
    best = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        with Image.open(path) as im:
            im.load()
        best = min(best, (time.perf_counter() - start) * 1000)
    return best


def ours_ms(bench, path):
    out = subprocess.run(
        [bench, "--benchmark_filter=ShowPcx640x480", "--benchmark_format=json", "--benchmark_min_time=0.2"],
        env={"BENCH_PCX": path}, check=True, capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    assert run["time_unit"] == "ms"
    return run["real_time"]


def main():
    bench, pictures = sys.argv[1], sys.argv[2:]
    worst = None
    for path in pictures:
        ours, theirs = ours_ms(bench, path), pillow_ms(path)
        ratio = theirs / ours
        worst = ratio if worst is None else min(worst, ratio)
        print(f"{path}: ours {ours:.3f} ms, Pillow {theirs:.3f} ms, ours is {ratio:.1f}x faster")
    if worst is not None:
        print(f"slowest ratio: {worst:.1f}x (goal: at least 5x)")


if __name__ == "__main__":
    main()
