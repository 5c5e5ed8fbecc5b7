"""Times our PCX decoding (the bench's ShowPcx, with the registers this
processor has and with 16-byte ones only) and Pillow's on the same pictures,
in one run, and prints the ratios. Both sides count a file's opening, reading
and decoding, and both take the best of many runs, so that a busy machine
spoils neither."""
import json
import subprocess
import sys
import time

from PIL import Image


def pillow_ms(path, rounds=200):
    best = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        with Image.open(path) as im:
            im.load()
        best = min(best, (time.perf_counter() - start) * 1000)
    return best


def ours_ms(bench, path):
    """For the wide and the narrow decoding, in one run of the bench: the best
    of 30 repetitions, each the mean of the runs in 20 ms."""
    names = ("ShowPcx640x480", "ShowPcx640x480Narrow")
    out = subprocess.run(
        [bench, "--benchmark_filter=^ShowPcx640x480(Narrow)?$", "--benchmark_format=json",
         "--benchmark_min_time=0.02", "--benchmark_repetitions=30", "--benchmark_report_aggregates_only=false"],
        env={"BENCH_PCX": path}, check=True, capture_output=True, text=True).stdout
    runs = [r for r in json.loads(out)["benchmarks"] if r.get("run_type") == "iteration"]
    best = []
    for name in names:
        mine = [r for r in runs if r["name"] == name]
        assert mine and all(r["time_unit"] == "ms" for r in mine)
        best.append(min(r["real_time"] for r in mine))
    return best


def main():
    bench, pictures = sys.argv[1], sys.argv[2:]
    worst = None
    for path in pictures:
        theirs = pillow_ms(path)
        ours, narrow = ours_ms(bench, path)
        ratio = theirs / ours
        worst = ratio if worst is None else min(worst, ratio)
        print(f"{path}: ours {ours:.3f} ms ({narrow:.3f} ms with 16-byte registers only), "
              f"Pillow {theirs:.3f} ms: ours is {ratio:.1f}x faster ({theirs / narrow:.1f}x)")
    if worst is not None:
        print(f"slowest ratio: {worst:.1f}x (goal: at least 5x)")


if __name__ == "__main__":
    main()
