#!/usr/bin/env bash
# Regenerates assets/Fonts/InkpassSans{,-Bold}.ttf: Noto Sans CJK SC cut down to the characters
# the game shows (collect_chars.py). Needs hb-subset (Debian libharfbuzz-bin) and fonts-noto-cjk;
# the build itself only uses the committed result. Run it again after adding texts.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
noto=/usr/share/fonts/opentype/noto
out="$root/assets/Fonts"
# Face 2 of the collection is Simplified Chinese; check rather than trust the index.
face=2

command -v hb-subset >/dev/null || { echo "make_font: hb-subset missing (apt-get install libharfbuzz-bin)" >&2; exit 1; }
text="$(mktemp)"
trap 'rm -f "$text"' EXIT
python3 "$root/scripts/assets/collect_chars.py" "$root" >"$text"

subset() { # source.ttc output.ttf
    local family
    family="$(fc-query -i "$face" -f '%{family[0]}' "$1")"
    if [ "$family" != "Noto Sans CJK SC" ]; then
        echo "make_font: face $face of $1 is '$family', not Noto Sans CJK SC" >&2
        exit 1
    fi
    # Name ids 0-6 and 16/17 keep the family "Noto Sans CJK SC" that the SVG captions ask for;
    # the game never sets text vertically, so the vertical metrics go.
    hb-subset --font-file="$1" --face-index="$face" --text-file="$text" \
        --name-IDs=0,1,2,3,4,5,6,16,17 --name-languages='*' \
        --drop-tables+=vhea,vmtx,VORG --no-hinting --output-file="$2"
    echo "make_font: $2 ($(wc -c <"$2") bytes, $(wc -m <"$text") characters)"
}

subset "$noto/NotoSansCJK-Regular.ttc" "$out/InkpassSans.ttf"
subset "$noto/NotoSansCJK-Bold.ttc" "$out/InkpassSans-Bold.ttf"
