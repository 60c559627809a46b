#!/usr/bin/env python3
"""Splits the built assets into the browser's first download and the files that come later.

The first download (Emscripten's asset package, mounted at /assets) holds what a new player's
first frame needs: the scene, the UI art it shows, the fonts, the sounds, the small level files
(answer templates, stacks) and the first level's pictures. Every other level's pictures, and
the UI art only objects inactive in the scene show (panels, the result marks, the next-level
button), are copied beside the page under assets/ and listed, with their sizes, in the
package's later.json (platform/resources/later_files.h): the game fetches each when it is
first wanted, and shows a picture that is still on its way as empty until it is there.
"""
import argparse
import fnmatch
import json
import pathlib
import re
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / 'assets'))
import webp_file  # noqa: E402  (scripts/assets)

# Build-tree files in the asset folder (it is also CMake's build folder of assets/).
NOT_ASSETS = ['CMakeFiles/*', 'Makefile', '*.cmake', 'later.json']
LEVEL_PICTURE = re.compile(r'^Levels/[A-Za-z_]+?(\d+)-[^/]*\.(webp|png)$')
FIRST_LEVEL = 1
FIRST_SCENE = 'Scenes/Game.scene.json'
# Shown by the game itself within the first level's first seconds (its tip), though inactive
# in the scene file.
SHOWN_AT_START = {'UI/tip_bubble_draw', 'UI/tip_bubble_tail', 'UI/tip_dot', 'UI/tip_hand'}
UI_PICTURE = re.compile(r'^(UI/[^/]*)\.(webp|png)$')


def pictures_shown_first(scene):
    """The UI pictures objects active in the scene name (what its first frame may show)."""
    shown = set()

    def walk(node, active):
        active = active and node.get('active', True)
        for component in node.get('components', []):
            for value in component.values():
                if active and isinstance(value, str) and value.startswith('UI/'):
                    shown.add(value)
        for child in node.get('children', []):
            walk(child, active)

    for root in json.loads(scene.read_text()).get('objects', []):
        walk(root, True)
    return shown | SHOWN_AT_START


def comes_later(relative, shown):
    level = LEVEL_PICTURE.match(relative)
    if level is not None:
        return int(level.group(1)) != FIRST_LEVEL
    ui = UI_PICTURE.match(relative)
    return ui is not None and ui.group(1) not in shown


def picture_size(path):
    """(width, height) from a picture's header."""
    head = path.read_bytes()[:30]
    if path.suffix == '.png':
        return int.from_bytes(head[16:20], 'big'), int.from_bytes(head[20:24], 'big')
    if len(head) >= 30:
        return webp_file.size(path)
    # A tiny lossless picture (a pixel is 26 bytes), shorter than webp_file reads.
    if head[:4] != b'RIFF' or head[12:16] != b'VP8L' or len(head) < 25 or head[20] != 0x2F:
        raise webp_file.WebpError('no lossless WebP header')
    bits = int.from_bytes(head[21:25], 'little')
    return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--assets', required=True, type=pathlib.Path)
    parser.add_argument('--out', required=True, type=pathlib.Path, help='the page folder')
    parser.add_argument('--work', required=True, type=pathlib.Path, help='a scratch folder')
    parser.add_argument('--file-packager', required=True)
    args = parser.parse_args()

    shown = pictures_shown_first(args.assets / FIRST_SCENE)
    first, later = [], {}
    for path in sorted(p for p in args.assets.rglob('*') if p.is_file()):
        relative = path.relative_to(args.assets).as_posix()
        if any(fnmatch.fnmatch(relative, pattern) for pattern in NOT_ASSETS):
            continue
        if comes_later(relative, shown):
            width, height = picture_size(path)
            later[relative] = {'width': width, 'height': height}
        else:
            first.append(relative)

    # Files of an earlier build that no longer come later go, so the page holds this build only.
    later_dir = args.out / 'assets'
    if later_dir.exists():
        shutil.rmtree(later_dir)
    for relative in later:
        target = later_dir / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(args.assets / relative, target)

    args.work.mkdir(parents=True, exist_ok=True)
    listing = args.work / 'later.json'
    listing.write_text(json.dumps({'from': 'assets/', 'files': later}, indent=1, sort_keys=True) + '\n')
    preload = [f'{args.assets / r}@/assets/{r}' for r in first] + [f'{listing}@/assets/later.json']
    # A response file would be nicer, but file_packager takes arguments only.
    subprocess.run([args.file_packager, str(args.out / 'inkpass.data'), '--preload', *preload,
                    f'--js-output={args.out / "inkpass.data.js"}'], check=True)
    print(f'pack_assets: {len(first)} files in the first download, {len(later)} later')


if __name__ == '__main__':
    main()
