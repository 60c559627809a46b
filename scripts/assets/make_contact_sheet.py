#!/usr/bin/env python3
"""Draws the contact sheet of all levels: each puzzle with its answer areas outlined, next to
its finished picture. The sheet is an SVG that refers to the full-size renders in the work
folder by path (what ships is the same pixels, as lossless WebP, the finished picture stacked
from the puzzle and its stroke); rsvg-convert only loads images at or below the SVG's own
folder, so the SVG must sit above the work folder."""
import argparse
import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from build_level import render_path  # noqa: E402
from level_svg import LEVEL_COUNT, PICTURE_SIZE, LevelError, LevelSvg  # noqa: E402

TILE = 180
GAP = 3
LEVELS_PER_ROW = 3
INK = '#3B3355'
PAPER = '#FFF6E5'
OUTLINE = '#E53935'


def _escape(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('"', '&quot;')


def _badge(x, y, label):
    return (f'<rect x="{x + 4}" y="{y + 4}" width="34" height="24" rx="8" fill="{INK}"/>'
            f'<text x="{x + 21}" y="{y + 22}" font-family="Noto Sans CJK SC" font-weight="bold" '
            f'font-size="16" fill="#FFFFFF" text-anchor="middle">{label}</text>')


def sheet_svg(art_dir, work_dir, svg_dir, count=LEVEL_COUNT):
    rows = (count + LEVELS_PER_ROW - 1) // LEVELS_PER_ROW
    width, height = LEVELS_PER_ROW * 2 * TILE, rows * TILE
    inner = TILE - 2 * GAP
    scale = inner / PICTURE_SIZE
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
             f'<rect width="{width}" height="{height}" fill="{INK}"/>']
    for n in range(1, count + 1):
        row, col = divmod(n - 1, LEVELS_PER_ROW)
        x, y = col * 2 * TILE + GAP, row * TILE + GAP
        svg = art_dir / f'{n:02d}.svg'
        pictures = [render_path(work_dir, n, s) for s in ('-1', '-2')]
        rects = []
        try:
            rects = LevelSvg(svg).answers() if svg.exists() else []
        except LevelError:
            pass
        for i, png in enumerate(pictures):
            tx = x + i * TILE
            if png.exists():
                href = _escape(os.path.relpath(png, svg_dir))
                parts.append(f'<image x="{tx}" y="{y}" width="{inner}" height="{inner}" xlink:href="{href}"/>')
            else:
                parts.append(f'<rect x="{tx}" y="{y}" width="{inner}" height="{inner}" fill="{PAPER}" opacity="0.5"/>'
                             f'<text x="{tx + inner / 2}" y="{y + inner / 2 + 6}" font-family="Noto Sans CJK SC" '
                             f'font-size="18" fill="{INK}" text-anchor="middle">missing</text>')
        for r in rects:
            parts.append(f'<rect x="{x + r.x * scale:.1f}" y="{y + r.y * scale:.1f}" '
                         f'width="{r.w * scale:.1f}" height="{r.h * scale:.1f}" fill="none" '
                         f'stroke="{OUTLINE}" stroke-width="2" stroke-dasharray="5 3"/>')
        parts.append(_badge(x, y, str(n)))
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--art-dir', type=pathlib.Path, required=True)
    ap.add_argument('--work-dir', type=pathlib.Path, required=True)
    ap.add_argument('--svg', type=pathlib.Path, required=True, help='where to write the sheet SVG')
    ap.add_argument('--out', type=pathlib.Path, required=True, help='the PNG to draw')
    ap.add_argument('--rsvg', default='rsvg-convert')
    ap.add_argument('--fontconfig', type=pathlib.Path, required=True)
    args = ap.parse_args()
    svg_dir = args.svg.resolve().parent
    work_dir = args.work_dir.resolve()
    if svg_dir not in work_dir.parents:
        print(f'contact sheet: {args.svg} must lie in a folder above {work_dir}', file=sys.stderr)
        return 1
    args.svg.write_text(sheet_svg(args.art_dir, work_dir, svg_dir), encoding='utf-8')
    env = dict(os.environ, FONTCONFIG_FILE=str(args.fontconfig))
    tmp = args.out.with_name(args.out.name + '.tmp')
    result = subprocess.run([args.rsvg, '-o', str(tmp), str(args.svg)], env=env,
                            capture_output=True, text=True)
    if result.returncode != 0:
        print(f'contact sheet: rsvg-convert failed: {result.stderr.strip()}', file=sys.stderr)
        return 1
    os.replace(tmp, args.out)
    print(f'contact sheet: wrote {args.out}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
