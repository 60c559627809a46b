"""The set of code points an OpenType/TrueType font maps to glyphs (its cmap table)."""
import struct


class FontError(Exception):
    pass


def _table(data, tag):
    if len(data) < 12:
        raise FontError('too short for a font')
    count, = struct.unpack('>H', data[4:6])
    for i in range(count):
        entry = data[12 + 16 * i:28 + 16 * i]
        if len(entry) < 16:
            break
        name, _, offset, length = struct.unpack('>4sIII', entry)
        if name == tag:
            return data[offset:offset + length]
    raise FontError(f'no {tag.decode()} table')


def _format4(sub):
    count = struct.unpack('>H', sub[6:8])[0] // 2
    ends = struct.unpack(f'>{count}H', sub[14:14 + 2 * count])
    base = 16 + 2 * count
    starts = struct.unpack(f'>{count}H', sub[base:base + 2 * count])
    deltas = struct.unpack(f'>{count}h', sub[base + 2 * count:base + 4 * count])
    range_base = base + 4 * count
    offsets = struct.unpack(f'>{count}H', sub[range_base:range_base + 2 * count])
    points = set()
    for i in range(count):
        for code in range(starts[i], ends[i] + 1):
            if code == 0xffff:
                continue
            if offsets[i] == 0:
                glyph = (code + deltas[i]) & 0xffff
            else:
                at = range_base + 2 * i + offsets[i] + 2 * (code - starts[i])
                glyph = struct.unpack('>H', sub[at:at + 2])[0]
                glyph = (glyph + deltas[i]) & 0xffff if glyph else 0
            if glyph:
                points.add(code)
    return points


def _format12(sub):
    groups, = struct.unpack('>I', sub[12:16])
    points = set()
    for i in range(groups):
        start, end, glyph = struct.unpack('>III', sub[16 + 12 * i:28 + 12 * i])
        points.update(c for c in range(start, end + 1) if glyph + (c - start))
    return points


def code_points(path):
    with open(path, 'rb') as f:
        data = f.read()
    cmap = _table(data, b'cmap')
    count, = struct.unpack('>H', cmap[2:4])
    best = {}
    for i in range(count):
        platform, encoding, offset = struct.unpack('>HHI', cmap[4 + 8 * i:12 + 8 * i])
        fmt, = struct.unpack('>H', cmap[offset:offset + 2])
        if (platform, encoding) in ((3, 10), (0, 4), (0, 6)) and fmt == 12:
            best.setdefault(12, cmap[offset:])
        elif (platform, encoding) in ((3, 1), (0, 3)) and fmt == 4:
            best.setdefault(4, cmap[offset:])
    if 12 in best:
        return _format12(best[12])
    if 4 in best:
        return _format4(best[4])
    raise FontError('no Unicode cmap subtable')
