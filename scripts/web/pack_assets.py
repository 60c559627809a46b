#!/usr/bin/env python3
"""Splits the built assets into the browser's first download and the files that come later.

The first download (Emscripten's asset package, mounted at /assets) holds what a new player's
first frame needs: the scene, the UI art, the font, the sounds, the small level files (answer
templates, stacks) and the first level's pictures. Every other level's pictures are copied
beside the page under assets/ and listed, with their sizes, in the package's later.json
(platform/resources/later_files.h), so the game fetches each when it is first wanted.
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


def comes_later(relative):
    match = LEVEL_PICTURE.match(relative)
    return match is not None and int(match.group(1)) != FIRST_LEVEL


def picture_size(path):
    if path.suffix == '.webp':
        return webp_file.size(path)
    with open(path, 'rb') as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], 'big'), int.from_bytes(head[20:24], 'big')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--assets', required=True, type=pathlib.Path)
    parser.add_argument('--out', required=True, type=pathlib.Path, help='the page folder')
    parser.add_argument('--work', required=True, type=pathlib.Path, help='a scratch folder')
    parser.add_argument('--file-packager', required=True)
    args = parser.parse_args()

    first, later = [], {}
    for path in sorted(p for p in args.assets.rglob('*') if p.is_file()):
        relative = path.relative_to(args.assets).as_posix()
        if any(fnmatch.fnmatch(relative, pattern) for pattern in NOT_ASSETS):
            continue
        if comes_later(relative):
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
