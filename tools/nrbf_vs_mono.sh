#!/usr/bin/env bash
# Times our project-file codec against Mono's binary formatter on the same 1,000-part file
# (20 settings per part, written by Mono) and prints both throughputs and the ratios.
# usage: tools/nrbf_vs_mono.sh [BUILD_DIR]   (BUILD_DIR holds bench/bench_nrbf; default build/default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
bench=$build/bench/bench_nrbf
[ -x "$bench" ] || { echo "no $bench: build the bench_nrbf target first" >&2; exit 1; }
command -v mcs >/dev/null && command -v mono >/dev/null || { echo "needs mcs and mono" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -target:library -out:"$work/Assembly-CSharp.dll" "$root/tests/interop/Records.cs"
mcs -nologo -optimize+ -out:"$work/peer.exe" -r:"$work/Assembly-CSharp.dll" \
    "$root/tests/interop/Peer.cs" "$root/tests/interop/Suite.cs"
mono "$work/peer.exe" large 1000 20 "$work/large.kvb"

mono "$work/peer.exe" bench "$work/large.kvb" 5 >"$work/mono.txt"
BW_NRBF_FILE="$work/large.kvb" "$bench" --benchmark_format=json --benchmark_min_time=1 >"$work/ours.json"

python3 - "$work/mono.txt" "$work/ours.json" <<'PY'
import json, sys
mono = dict(line.split() for line in open(sys.argv[1]))
ours = {b["name"]: b["bytes_per_second"] / 1e6 for b in json.load(open(sys.argv[2]))["benchmarks"]}
size = int(mono["bytes"])
dec, enc = ours["BM_NrbfDecode"], ours["BM_NrbfEncode"]
mdec, menc = float(mono["decode_MBps"]), float(mono["encode_MBps"])
print(f"file: {size} bytes (1,000 parts, 20 settings each, written by Mono)")
print(f"decode: ours {dec:8.2f} MB/s   mono {mdec:8.2f} MB/s   ratio {dec / mdec:6.2f}x")
print(f"encode: ours {enc:8.2f} MB/s   mono {menc:8.2f} MB/s   ratio {enc / menc:6.2f}x")
print("goal: ratio >= 10x both ways:", "met" if dec / mdec >= 10 and enc / menc >= 10 else "NOT met")
PY
