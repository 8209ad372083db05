#!/usr/bin/env bash
# Deep comparison of two generated trees (about 20,000 files and 1 GiB each, mostly identical,
# every 97th file differing in its last byte, page-cached) against `diff -rq` of the same
# trees. Prints the wall-time ratio on all cores and on two (targets on CPUs with SHA
# extensions: <= 0.5 on 8 cores, <= 1.2 on 2), the MB/s hashed per thread beside
# `openssl speed -evp sha256`, and the peak memory of the comparison.
# Usage: bench/engine_deep.sh [build-dir] [files] [MiB per tree]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
files="${2:-20000}"
mib="${3:-1024}"
cmake --build "$build" --target bench_engine_deep >/dev/null 2>&1 || { echo "build of bench_engine_deep failed" >&2; exit 1; }
bench="$build/bench/bench_engine_deep"
work="$(mktemp -d "${TMPDIR:-/tmp}/twl_bench_XXXXXX")"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # no hash_cache.dat of the user's

/usr/bin/python3 - "$work/first" "$work/second" "$files" "$mib" <<'PY'
import os, random, sys
first, second, count, mib = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rng = random.Random(20)
weights = [rng.lognormvariate(0, 1.2) for _ in range(count)]
scale = mib * 1024 * 1024 / sum(weights)
block = rng.randbytes(1 << 20)
for n, weight in enumerate(weights):
    size = max(1, int(weight * scale))
    rel = os.path.join("d%02d" % (n % 50), "s%02d" % (n // 50 % 20), "f%05d.bin" % n)
    data = bytearray((block * (size // len(block) + 1))[n % 4096:n % 4096 + size])
    for root in (first, second):
        if root == second and n % 97 == 0:
            data[-1] ^= 0xFF
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
PY
# Files as old as trees on disk usually are, so that their digests go into the cache.
find "$work/first" "$work/second" -exec touch -d '1 hour ago' {} +

diff_best=1e9
for _ in 1 2 3; do
  start=$EPOCHREALTIME
  LC_ALL=C diff -rq "$work/first" "$work/second" >"$work/diff.txt" || true
  diff_best=$(awk -v a="$start" -v b="$EPOCHREALTIME" -v best="$diff_best" 'BEGIN { t = b - a; print (t < best) ? t : best }')
done
diff_count=$(grep -c '^Files ' "$work/diff.txt")

cores=$(nproc)
report() {  # label, then the bench's output line
  local label="$1"; shift
  read -r rows differing seconds content bytes threads rss <<<"$*"
  [[ "$differing" == "$diff_count" ]] || { echo "differing rows: ours $differing, diff $diff_count" >&2; exit 1; }
  awk -v l="$label" -v r="$rows" -v s="$seconds" -v c="$content" -v b="$bytes" -v t="$threads" -v m="$rss" -v d="$diff_best" 'BEGIN {
    printf "%-8s rows %d  engine %.3fs (content check %.3fs)  diff -rq %.3fs  ratio %.2f  hashed %.0f MB/s per thread (%d threads)  peak RSS %.0f MiB\n",
           l, r, s, c, d, s / d, b / 1e6 / c / t, t, m / 1024 }'
}
two_cores=(env TARNWELL_THREADS=2 taskset -c 0,1)
report "$cores-core" "$("$bench" "$work/first" "$work/second" 3)"
report "2-core" "$("${two_cores[@]}" "$bench" "$work/first" "$work/second" 3)"
echo "targets: ratio <= 0.5 on 8 cores, <= 1.2 on 2 cores"
echo "without smart alignment (its detector lists every source once more):"
report "$cores-core" "$("$bench" "$work/first" "$work/second" 3 --no-alignment)"
report "2-core" "$("${two_cores[@]}" "$bench" "$work/first" "$work/second" 3 --no-alignment)"
openssl speed -evp sha256 -bytes 262144 -seconds 2 2>/dev/null | awk '/^sha256/ { printf "openssl speed -evp sha256 (256 KiB blocks): %.0f MB/s\n", $2 / 1000 }'
