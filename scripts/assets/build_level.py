#!/usr/bin/env python3
"""Builds one level from art/levels/NN.svg: the puzzle picture, the finished picture, the
answer template, and a small render of the stroke alone for the validator."""
import argparse
import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import answer_template  # noqa: E402
from level_svg import LEVEL_COUNT, PICTURE_SIZE, LevelError, LevelSvg  # noqa: E402

# The stroke check only needs to see whether the stroke reaches into each area.
STROKE_CHECK_SIZE = PICTURE_SIZE // 4


def stroke_check_path(work_dir, number):
    return pathlib.Path(work_dir) / f'level{number}-stroke.png'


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


def build(svg_path, asset_dir, work_dir, rsvg, fontconfig):
    level = LevelSvg(svg_path)
    if level.number is None:
        raise LevelError(f'{svg_path.name}: level files are named 01.svg to {LEVEL_COUNT:02d}.svg')
    n = level.number
    rects = level.answers()
    levels = asset_dir / 'Levels'
    levels.mkdir(parents=True, exist_ok=True)
    work_dir.mkdir(parents=True, exist_ok=True)
    render(rsvg, fontconfig, level.layer({'puzzle'}), PICTURE_SIZE,
           levels / f'Vellum_Level{n}-1.png', work_dir / f'level{n}-1.svg')
    render(rsvg, fontconfig, level.layer({'puzzle', 'solution'}), PICTURE_SIZE,
           levels / f'Vellum_Level{n}-2.png', work_dir / f'level{n}-2.svg')
    render(rsvg, fontconfig, level.layer({'solution'}), STROKE_CHECK_SIZE,
           stroke_check_path(work_dir, n), work_dir / f'level{n}-stroke.svg')
    write_text(levels / f'ImageAnswers{n}.prefab.json',
               answer_template.dumps(answer_template.template(n, rects)))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('svg', type=pathlib.Path)
    ap.add_argument('--asset-dir', type=pathlib.Path, required=True)
    ap.add_argument('--work-dir', type=pathlib.Path, required=True)
    ap.add_argument('--rsvg', default='rsvg-convert')
    ap.add_argument('--fontconfig', type=pathlib.Path, required=True)
    args = ap.parse_args()
    try:
        build(args.svg, args.asset_dir, args.work_dir, args.rsvg, args.fontconfig)
    except (LevelError, OSError) as err:
        label = args.svg.stem
        print(f'level {label}: {err}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
