#!/usr/bin/env python3
"""Builds one level from art/levels/NN.svg: the puzzle picture, the finished picture, the
answer template, and a small render of the stroke alone for the validator.

The finished picture ships as a stack: the puzzle picture with the solution stroke drawn over
it at load time, so the download holds the puzzle once. Both ship as lossless WebP; the full
renders stay in the work folder (the contact sheet and the picture checks read them)."""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import answer_template  # noqa: E402
from level_svg import LEVEL_COUNT, PICTURE_SIZE, LevelError, LevelSvg  # noqa: E402
from webp_file import encode_lossless  # noqa: E402

# The stroke check only needs to see whether the stroke reaches into each area.
STROKE_CHECK_SIZE = PICTURE_SIZE // 4


def stroke_check_path(work_dir, number):
    return pathlib.Path(work_dir) / f'level{number}-stroke.png'


def render_path(work_dir, number, suffix):
    """The full-size render of picture `suffix` ('-1', '-2', '-stroke') in the work folder."""
    return pathlib.Path(work_dir) / f'Vellum_Level{number}{suffix}.png'


def stack_json(number):
    layers = [f'Levels/Vellum_Level{number}-1', f'Levels/Vellum_Level{number}-stroke']
    return json.dumps({'layers': layers}, indent=2) + '\n'


def render(rsvg, fontconfig, svg_bytes, size, out, scratch):
    scratch.write_bytes(svg_bytes)
    env = dict(os.environ, FONTCONFIG_FILE=str(fontconfig))
    tmp = out.with_name(out.name + '.tmp')
    result = subprocess.run([rsvg, '-w', str(size), '-h', str(size), '-o', str(tmp), str(scratch)],
                            env=env, capture_output=True, text=True)
    if result.returncode != 0:
        raise LevelError(f'rsvg-convert failed on {scratch.name}: {result.stderr.strip()}')
    os.replace(tmp, out)


def write_text(path, text):
    tmp = path.with_name(path.name + '.tmp')
    tmp.write_text(text, encoding='utf-8')
    os.replace(tmp, path)


def ship_picture(cwebp, fmt, png, out_stem):
    """The render `png` as the shipped picture `out_stem`.webp (lossless), or as a copy of the
    PNG for a build without a WebP decoder (fmt 'png')."""
    if fmt == 'png':
        out = out_stem.with_name(out_stem.name + '.png')
        tmp = out.with_name(out.name + '.tmp')
        shutil.copyfile(png, tmp)
        os.replace(tmp, out)
    else:
        encode_lossless(cwebp, png, out_stem.with_name(out_stem.name + '.webp'))


def build(svg_path, asset_dir, work_dir, rsvg, fontconfig, cwebp, fmt='webp'):
    level = LevelSvg(svg_path)
    if level.number is None:
        raise LevelError(f'{svg_path.name}: level files are named 01.svg to {LEVEL_COUNT:02d}.svg')
    n = level.number
    rects = level.answers()
    levels = asset_dir / 'Levels'
    levels.mkdir(parents=True, exist_ok=True)
    work_dir.mkdir(parents=True, exist_ok=True)
    render(rsvg, fontconfig, level.layer({'puzzle'}), PICTURE_SIZE,
           render_path(work_dir, n, '-1'), work_dir / f'level{n}-1.svg')
    render(rsvg, fontconfig, level.layer({'puzzle', 'solution'}), PICTURE_SIZE,
           render_path(work_dir, n, '-2'), work_dir / f'level{n}-2.svg')
    render(rsvg, fontconfig, level.layer({'solution'}), PICTURE_SIZE,
           render_path(work_dir, n, '-stroke'), work_dir / f'level{n}-stroke.svg')
    render(rsvg, fontconfig, level.layer({'solution'}), STROKE_CHECK_SIZE,
           stroke_check_path(work_dir, n), work_dir / f'level{n}-stroke-check.svg')
    for suffix in ('-1', '-stroke'):
        ship_picture(cwebp, fmt, render_path(work_dir, n, suffix), levels / f'Vellum_Level{n}{suffix}')
    write_text(levels / f'Vellum_Level{n}-2.stack.json', stack_json(n))
    write_text(levels / f'ImageAnswers{n}.prefab.json',
               answer_template.dumps(answer_template.template(n, rects)))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('svg', type=pathlib.Path)
    ap.add_argument('--asset-dir', type=pathlib.Path, required=True)
    ap.add_argument('--work-dir', type=pathlib.Path, required=True)
    ap.add_argument('--rsvg', default='rsvg-convert')
    ap.add_argument('--fontconfig', type=pathlib.Path, required=True)
    ap.add_argument('--cwebp', default='cwebp')
    ap.add_argument('--format', choices=('webp', 'png'), default='webp', help='of the shipped pictures')
    args = ap.parse_args()
    try:
        build(args.svg, args.asset_dir, args.work_dir, args.rsvg, args.fontconfig, args.cwebp,
              args.format)
    except (LevelError, OSError) as err:
        label = args.svg.stem
        print(f'level {label}: {err}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
