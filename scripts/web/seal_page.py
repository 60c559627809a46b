#!/usr/bin/env python3
"""Finishes the page in build/web once the game and its asset package are built.

Copies the page's own files and the app icons (drawn from the UI art), names the build by the
hash of everything the page serves, writes the service worker with that name and every file's
SHA-256 (src/platform/host/web/sw.js), and keeps gzip and brotli copies of the files that
compress, for servers that send them (scripts/web/serve.py).
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess

PAGE_FILES = ['index.html', 'page.js', 'page.css', 'manifest.webmanifest']
ICONS = {'icon-192.png': 192, 'icon-512.png': 512}
ICON_ART = 'btn_brush.svg'
BACKGROUND = '#141419'  # the page's and the manifest's colour
COMPRESSED = {'.html', '.js', '.css', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.txt'}
# The service worker is not in its own list, and the compressed copies are other forms of
# files in it.
NOT_LISTED = {'sw.js'}


def sha256(path):
    digest = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            digest.update(block)
    return digest.hexdigest()


def draw_icons(rsvg, art, out):
    """A maskable icon: the art inside the safe circle (60 % of the side) on the page colour."""
    for name, side in ICONS.items():
        target = out / name
        if target.exists() and target.stat().st_mtime >= art.stat().st_mtime:
            continue
        inner = round(side * 0.6)
        offset = (side - inner) // 2
        subprocess.run([rsvg, '-w', str(inner), '-h', str(inner), '--page-width', str(side),
                        '--page-height', str(side), '--left', str(offset), '--top', str(offset),
                        '-b', BACKGROUND, '-o', str(target), str(art)], check=True)


def compress(path, brotli):
    for suffix, make in (('.gz', lambda: gzip_file(path)), ('.br', lambda: brotli_file(path, brotli))):
        packed = path.with_name(path.name + suffix)
        if packed.exists() and packed.stat().st_mtime >= path.stat().st_mtime:
            continue
        make()
        if packed.stat().st_size >= path.stat().st_size:
            packed.unlink()  # no gain: the server sends the file itself


def gzip_file(path):
    with open(path, 'rb') as f:
        data = f.read()
    with open(path.with_name(path.name + '.gz'), 'wb') as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))


def brotli_file(path, brotli):
    subprocess.run([brotli, '--force', '--best', '-o', str(path.with_name(path.name + '.br')),
                    str(path)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--page', required=True, type=pathlib.Path, help='the page sources')
    parser.add_argument('--art', required=True, type=pathlib.Path, help='art/ui')
    parser.add_argument('--out', required=True, type=pathlib.Path, help='the page folder')
    parser.add_argument('--rsvg', required=True)
    parser.add_argument('--brotli', required=True)
    args = parser.parse_args()

    for name in PAGE_FILES:
        shutil.copyfile(args.page / name, args.out / name)
    draw_icons(args.rsvg, args.art / ICON_ART, args.out)

    files = {}
    for path in sorted(p for p in args.out.rglob('*') if p.is_file()):
        relative = path.relative_to(args.out).as_posix()
        if relative in NOT_LISTED or path.suffix in ('.gz', '.br'):
            continue
        files[relative] = sha256(path)
    build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    first = sorted(r for r in files if not r.startswith('assets/'))
    worker = (args.page / 'sw.js').read_text()
    worker = worker.replace('"@BUILD@"', json.dumps(build))
    worker = worker.replace('"@FIRST@"', json.dumps(first))
    worker = worker.replace('"@FILES@"', json.dumps(files, indent=1, sort_keys=True))
    (args.out / 'sw.js').write_text(worker)

    # Stale compressed copies of files that are gone would still be served.
    for packed in list(args.out.rglob('*.gz')) + list(args.out.rglob('*.br')):
        if not packed.with_suffix('').exists():
            packed.unlink()
    for path in sorted(args.out.rglob('*')):
        if path.is_file() and path.suffix in COMPRESSED:
            compress(path, args.brotli)
    print(f'seal_page: build {build}, {len(files)} files')


if __name__ == '__main__':
    main()
