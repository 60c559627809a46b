#!/usr/bin/env python3
"""Checks every level of art/levels against what the game needs and what the build made.

Per level: exactly three answer rectangles, inside the picture, not overlapping, each at least
MIN_ANSWER across both ways; the solution stroke passes through all three; the puzzle picture
and the stroke layer shipped at the picture size, the finished picture stacking the two; the
answer template present and matching the source. Prints one
line per fault, "level N: reason", and exits 1 if there is any. Missing levels are faults only
with --require-all (levels may still be arriving during development).
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import answer_template  # noqa: E402
import png_file  # noqa: E402
import webp_file  # noqa: E402
from build_level import stack_json, stroke_check_path  # noqa: E402
from level_svg import CATALOGUE, LEVEL_COUNT, PICTURE_SIZE, LevelError, LevelSvg, level_number  # noqa: E402

ANSWER_COUNT = 3
MIN_ANSWER = 110
# Alpha above which a pixel of the stroke render counts as stroke, not antialiasing fringe.
STROKE_ALPHA = 128


def _rect_faults(rects):
    faults = []
    if len(rects) != ANSWER_COUNT:
        faults.append(f'has {len(rects)} answer areas, needs exactly {ANSWER_COUNT}')
    names = [r.name for r in rects]
    expected = [f'answer{i + 1}' for i in range(len(rects))]
    if len(rects) == ANSWER_COUNT and names != expected:
        faults.append(f'answer areas are named {", ".join(names)}; expected {", ".join(expected)}')
    for r in rects:
        if r.x < 0 or r.y < 0 or r.right > PICTURE_SIZE or r.bottom > PICTURE_SIZE:
            faults.append(f'{r} reaches outside the {PICTURE_SIZE}×{PICTURE_SIZE} picture')
        if r.w < MIN_ANSWER or r.h < MIN_ANSWER:
            faults.append(f'{r} is smaller than {MIN_ANSWER} in a direction')
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            if a.overlaps(b):
                faults.append(f'{a.name} and {b.name} overlap')
    return faults


def _stroke_faults(stroke_png, rects):
    try:
        image = png_file.read(stroke_png)
    except (OSError, png_file.PngError) as err:
        return [f'no stroke render to check the solution against ({stroke_png.name}: {err})']
    scale = image.width / PICTURE_SIZE
    faults = []
    for r in rects:
        x0, y0 = max(0, int(r.x * scale)), max(0, int(r.y * scale))
        x1, y1 = min(image.width, int(r.right * scale + 0.999)), min(image.height, int(r.bottom * scale + 0.999))
        hit = any(image.alpha(x, y) > STROKE_ALPHA for y in range(y0, y1) for x in range(x0, x1))
        if not hit:
            faults.append(f'the solution stroke does not pass through {r}')
    return faults


def _picture_faults(asset_dir, n):
    faults = []
    for suffix in ('-1', '-stroke'):
        # Lossless WebP, or PNG in a build without a WebP decoder (the browser's, for now).
        rel = f'Levels/Vellum_Level{n}{suffix}.webp'
        reader = webp_file
        if not (asset_dir / rel).exists() and (asset_dir / rel.replace('.webp', '.png')).exists():
            rel, reader = rel.replace('.webp', '.png'), png_file
        try:
            size = reader.size(asset_dir / rel)
        except OSError:
            faults.append(f'{rel} was not rendered')
            continue
        except (webp_file.WebpError, png_file.PngError) as err:
            faults.append(f'{rel} is broken: {err}')
            continue
        if size != (PICTURE_SIZE, PICTURE_SIZE):
            faults.append(f'{rel} is {size[0]}×{size[1]}, expected {PICTURE_SIZE}×{PICTURE_SIZE}')
    rel = f'Levels/Vellum_Level{n}-2.stack.json'
    try:
        stack = (asset_dir / rel).read_text(encoding='utf-8')
    except OSError:
        return faults + [f'{rel} is missing']
    if stack != stack_json(n):
        faults.append(f'{rel} does not stack the stroke over the puzzle picture (rebuild the assets)')
    return faults


def _template_faults(asset_dir, n, rects):
    rel = f'Levels/ImageAnswers{n}.prefab.json'
    try:
        doc = json.loads((asset_dir / rel).read_text(encoding='utf-8'))
    except OSError:
        return [f'{rel} is missing']
    except ValueError as err:
        return [f'{rel} is not valid JSON: {err}']
    if doc != json.loads(answer_template.dumps(answer_template.template(n, rects))):
        return [f'{rel} does not match the answer areas of the source (rebuild the assets)']
    return []


def check_level(svg, asset_dir, work_dir):
    """Faults of one level as texts; empty when the level is sound."""
    try:
        level = LevelSvg(svg)
        rects = level.answers()
    except LevelError as err:
        return [str(err)]
    n = level.number
    faults = []
    for layer in ('puzzle', 'solution'):
        elem = level.find(layer)
        if elem is None or len(elem) == 0:
            faults.append(f'no <g id="{layer}"> layer with content')
    faults += _rect_faults(rects)
    faults += _picture_faults(asset_dir, n)
    faults += _template_faults(asset_dir, n, rects)
    if level.find('solution') is not None:
        faults += _stroke_faults(stroke_check_path(work_dir, n), rects)
    return faults


def catalogue_faults(catalogue):
    """Fault lines of the level catalogue: level n is its nth entry and names the resources the
    game loads for set n (Vellum_Level{n}-1, Vellum_Level{n}-2, ImageAnswers{n})."""
    try:
        with open(catalogue, encoding='utf-8') as f:
            levels = json.load(f)['levels']
    except (OSError, ValueError, KeyError, TypeError) as error:
        return [f'{catalogue}: cannot be read as a catalogue ({error})']
    faults = []
    for i, entry in enumerate(levels, start=1):
        expected = {'bottom': f'Vellum_Level{i}-1', 'top': f'Vellum_Level{i}-2',
                    'answer': f'ImageAnswers{i}'}
        rs = entry.get('rs') if isinstance(entry, dict) else None
        if not isinstance(entry, dict) or entry.get('lv') != i or not isinstance(rs, dict):
            faults.append(f'{catalogue.name}: entry {i} is not {{"lv": {i}, "rs": {{...}}}}')
            continue
        for key, name in expected.items():
            if rs.get(key) != name:
                faults.append(f'{catalogue.name}: level {i} "{key}" is {rs.get(key)!r}, '
                              f'the game loads {name!r}')
    return faults


def validate(art_dir, asset_dir, work_dir, require_all, count=LEVEL_COUNT):
    """(fault lines, notes); each fault line names its level."""
    faults, notes = [], []
    present = {}
    for svg in sorted(art_dir.glob('*.svg')):
        n = level_number(svg)
        if n is None or not 1 <= n <= count:
            notes.append(f'{svg.name}: not a level file (levels are 01.svg to {count:02d}.svg)')
        else:
            present[n] = svg
    absent = []
    for n in range(1, count + 1):
        if n not in present:
            absent.append(n)
            if require_all:
                faults.append(f'level {n}: missing art/levels/{n:02d}.svg')
            continue
        faults += [f'level {n}: {f}' for f in check_level(present[n], asset_dir, work_dir)]
    if absent and not require_all:
        notes.append(f'levels not drawn yet: {", ".join(map(str, absent))}')
    return faults, notes


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--art-dir', type=pathlib.Path, required=True)
    ap.add_argument('--asset-dir', type=pathlib.Path, required=True)
    ap.add_argument('--work-dir', type=pathlib.Path, required=True)
    ap.add_argument('--require-all', action='store_true', help='a missing level is a fault')
    ap.add_argument('--stamp', type=pathlib.Path, help='file to touch when every level is sound')
    args = ap.parse_args()
    faults, notes = validate(args.art_dir, args.asset_dir, args.work_dir, args.require_all)
    faults += catalogue_faults(CATALOGUE)
    for line in notes:
        print(f'note: {line}')
    for line in faults:
        print(line, file=sys.stderr)
    if faults:
        print(f'level check failed: {len(faults)} faults', file=sys.stderr)
        return 1
    print('level check: every level present is sound')
    if args.stamp:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.write_text('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
