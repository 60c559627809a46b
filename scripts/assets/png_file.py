"""Reads the PNG files the asset build renders: size from the header, pixels for checks."""
import struct
import zlib

SIGNATURE = b'\x89PNG\r\n\x1a\n'


class PngError(Exception):
    pass


def _chunks(data):
    if not data.startswith(SIGNATURE):
        raise PngError('not a PNG file')
    pos = len(SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise PngError('truncated chunk')
        yield kind, body
        pos += 12 + length
        if kind == b'IEND':
            return
    raise PngError('no IEND chunk')


def size(path):
    """(width, height) from the IHDR chunk, which the format requires to come first."""
    with open(path, 'rb') as f:
        head = f.read(24)
    if len(head) < 24 or not head.startswith(SIGNATURE) or head[12:16] != b'IHDR':
        raise PngError('no PNG header')
    return struct.unpack('>II', head[16:24])


class Image:
    """8-bit RGB or RGBA pixels, rows top to bottom, always handed out as RGBA."""

    def __init__(self, width, height, rgba):
        self.width = width
        self.height = height
        self.rgba = rgba

    def alpha(self, x, y):
        return self.rgba[(y * self.width + x) * 4 + 3]


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    with open(path, 'rb') as f:
        data = f.read()
    header = None
    idat = []
    for kind, body in _chunks(data):
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
    if header is None:
        raise PngError('no IHDR chunk')
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise PngError(f'unsupported PNG form (depth {depth}, colour type {colour}, interlace {interlace})')
    bpp = 4 if colour == 6 else 3
    stride = width * bpp
    try:
        raw = zlib.decompress(b''.join(idat))
    except zlib.error as err:
        raise PngError(f'corrupt image data: {err}') from err
    if len(raw) != height * (stride + 1):
        raise PngError('image data has the wrong length')
    out = bytearray(height * stride)
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xff
        elif kind == 2:
            line = bytearray((a + b) & 0xff for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xff
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], upleft)) & 0xff
        elif kind != 0:
            raise PngError(f'unknown row filter {kind}')
        out[y * stride:(y + 1) * stride] = line
        prev = line
    if bpp == 3:
        rgba = bytearray(width * height * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = out[0::3], out[1::3], out[2::3]
        rgba[3::4] = b'\xff' * (width * height)
        out = rgba
    return Image(width, height, bytes(out))
