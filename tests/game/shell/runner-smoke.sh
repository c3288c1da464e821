#!/usr/bin/env bash
# The runner end to end: a short scripted run shows a scene, writes its screenshots and reports; a malformed
# script is refused before anything runs. Arguments: the pizza program, a scratch directory.
set -euo pipefail
pizza=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"

cat > play.script <<'SCRIPT'
# a short play
0.2 tap 100 100
0.4 drag 10 10 200 200 0.2
0.8 key back
1.0 background
1.1 foreground
1.2 shot named.png
coords design
1.2 circle 480 320 100 0.1
1.3 zigzag 100 100 300 200 0.1 3
# far longer than the run: its moves are made only as they fall due
1.4 drag 10 10 20 20 10000000
SCRIPT
"$pizza" --script play.script --seconds 1.5 --shots shots --shot-every 0.5 --seed 7 --data data > out.txt
grep -Eq '^scenes: [A-Za-z]' out.txt || { echo "no scene reported:"; cat out.txt; exit 1; }
grep -Eq '^missing assets: [0-9]+$' out.txt || { echo "no missing-asset count:"; cat out.txt; exit 1; }
for shot in shot-0001 shot-0002 shot-0003 named; do
  head -c 8 "shots/$shot.png" | od -An -tx1 | grep -q '89 50 4e 47' || { echo "no picture shots/$shot.png"; exit 1; }
done
[ -d data/writable ] && [ -d data/storage ] || { echo "no data directories"; exit 1; }

printf '0 tap 1 2\n1 tap 1\n' > bad.script
if "$pizza" --script bad.script > bad.out 2> bad.err; then echo "a malformed script was run"; exit 1; fi
grep -q 'bad.script:2: tap takes X Y' bad.err || { echo "the error names no line:"; cat bad.err; exit 1; }
[ ! -s bad.out ] || { echo "a refused script still ran:"; cat bad.out; exit 1; }

printf '0 tap 1 2\n7e77 tap 1 2\n' > far.script
if "$pizza" --script far.script > far.out 2> far.err; then echo "a time past the bound was run"; exit 1; fi
grep -q 'far.script:2: the time "7e77" is past' far.err || { echo "the far time names no line:"; cat far.err; exit 1; }
