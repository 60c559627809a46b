#!/usr/bin/env python3
"""Fails when a text of the game (see collect_chars.py) uses a character the committed fonts
lack; the fix is to run scripts/assets/make_font.sh and commit the fonts."""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import collect_chars  # noqa: E402
import font_cmap  # noqa: E402


def missing(font, needed):
    """[(char, source)] of the needed characters the font has no glyph for."""
    points = font_cmap.code_points(font)
    return [(c, src) for c, src in sorted(needed.items()) if ord(c) not in points]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('fonts', nargs='+', type=pathlib.Path)
    ap.add_argument('--root', type=pathlib.Path, default=collect_chars.ROOT)
    args = ap.parse_args()
    needed = collect_chars.sources(args.root.resolve())
    failed = False
    for font in args.fonts:
        try:
            gaps = missing(font, needed)
        except (OSError, font_cmap.FontError) as err:
            print(f'{font}: cannot read the font: {err}', file=sys.stderr)
            failed = True
            continue
        for c, src in gaps:
            print(f'{font.name}: no glyph for "{c}" (U+{ord(c):04X}) used in {src}', file=sys.stderr)
        if gaps:
            print(f'{font.name}: {len(gaps)} characters missing; run scripts/assets/make_font.sh',
                  file=sys.stderr)
            failed = True
        else:
            print(f'{font.name}: covers all {len(needed)} characters the game uses')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
