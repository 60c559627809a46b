"""Writes the lossless WebP files the game ships, and reads their size back for the checks."""
import os
import struct
import subprocess


class WebpError(Exception):
    pass


def encode_lossless(cwebp, png, out):
    """`png` as a lossless WebP at `out`: every pixel as it was, transparent ones included
    (-exact), since a scaled draw blends them with their neighbours."""
    tmp = out.with_name(out.name + '.tmp')
    result = subprocess.run([str(cwebp), '-quiet', '-lossless', '-z', '9', '-exact', '-metadata', 'none',
                             str(png), '-o', str(tmp)], capture_output=True, text=True)
    if result.returncode != 0:
        raise OSError(f'cwebp failed on {png.name}: {result.stderr.strip()}')
    os.replace(tmp, out)


def size(path):
    """(width, height) from the first chunk of a WebP file."""
    with open(path, 'rb') as f:
        head = f.read(30)
    if len(head) < 30 or head[:4] != b'RIFF' or head[8:12] != b'WEBP':
        raise WebpError('no WebP header')
    chunk, data = head[12:16], head[20:]
    if chunk == b'VP8L' and data[0] == 0x2F:
        bits = struct.unpack('<I', data[1:5])[0]
        return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
    if chunk == b'VP8X':
        return (int.from_bytes(data[4:7], 'little') + 1, int.from_bytes(data[7:10], 'little') + 1)
    if chunk == b'VP8 ' and data[3:6] == b'\x9d\x01\x2a':
        w, h = struct.unpack('<HH', data[6:10])
        return w & 0x3FFF, h & 0x3FFF
    raise WebpError(f'unknown first chunk {chunk!r}')
