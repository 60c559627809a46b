"""A level's SVG source: the picture layers and the three answer rectangles.

A level file holds <g id="puzzle"> (the scene), <g id="solution"> (the stroke only) and
<g id="answers"> with axis-aligned <rect id="answer1..3"> in picture pixels, origin top left.
"""
import json
import pathlib
import re
import xml.etree.ElementTree as ET

SVG_NS = 'http://www.w3.org/2000/svg'
XLINK_NS = 'http://www.w3.org/1999/xlink'
PICTURE_SIZE = 1080
# The game's level catalogue is the one place the number of levels lives.
CATALOGUE = pathlib.Path(__file__).resolve().parents[2] / 'assets' / 'Datas' / 'levels.json'


def level_count(catalogue=CATALOGUE):
    """How many levels the catalogue lists."""
    with open(catalogue, encoding='utf-8') as f:
        return len(json.load(f)['levels'])


LEVEL_COUNT = level_count()

ET.register_namespace('', SVG_NS)
ET.register_namespace('xlink', XLINK_NS)

_LENGTH = re.compile(r'^\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*(px)?\s*$')
_STEM = re.compile(r'^(\d\d)$')


class LevelError(Exception):
    pass


class Rect:
    def __init__(self, name, x, y, w, h):
        self.name, self.x, self.y, self.w, self.h = name, x, y, w, h

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    def overlaps(self, other):
        # Shared edges are fine: a stroke still has to enter each area on its own.
        return (self.x < other.right and other.x < self.right and
                self.y < other.bottom and other.y < self.bottom)

    def __repr__(self):
        return f'{self.name} ({fmt(self.x)}, {fmt(self.y)}, {fmt(self.w)}×{fmt(self.h)})'


def fmt(value):
    """A number as JSON and messages show it: 12 rather than 12.0, at most two decimals."""
    value = round(float(value), 2)
    return int(value) if value == int(value) else value


def level_number(path):
    """The level number a file name like 07.svg stands for, or None."""
    m = _STEM.match(pathlib.Path(path).stem)
    return int(m.group(1)) if m and pathlib.Path(path).suffix == '.svg' else None


def _local(tag):
    return tag.rsplit('}', 1)[-1]


def _length(elem, attr, default=None):
    raw = elem.get(attr)
    if raw is None:
        if default is None:
            raise LevelError(f'{elem.get("id") or _local(elem.tag)} has no {attr}')
        return default
    m = _LENGTH.match(raw)
    if not m:
        raise LevelError(f'{elem.get("id") or _local(elem.tag)} has {attr}="{raw}", not a number of pixels')
    return float(m.group(1))


class LevelSvg:
    def __init__(self, path):
        self.path = pathlib.Path(path)
        self.number = level_number(self.path)
        try:
            self.root = ET.parse(self.path).getroot()
        except (ET.ParseError, OSError) as err:
            raise LevelError(f'cannot read {self.path.name}: {err}') from err
        if _local(self.root.tag) != 'svg':
            raise LevelError(f'{self.path.name} is not an SVG document')

    def find(self, elem_id):
        for elem in self.root.iter():
            if elem.get('id') == elem_id:
                return elem
        return None

    def answers(self):
        """The answer rectangles in document order; raises LevelError on malformed ones."""
        group = self.find('answers')
        if group is None:
            raise LevelError('no <g id="answers"> group')
        if group.get('transform'):
            raise LevelError('the answers group has a transform; answers must be in picture pixels')
        rects = []
        for elem in group.iter():
            if elem is group:
                continue
            if _local(elem.tag) != 'rect':
                raise LevelError(f'the answers group holds a <{_local(elem.tag)}>; only <rect> answers are allowed')
            name = elem.get('id') or f'rect {len(rects) + 1}'
            if elem.get('transform'):
                raise LevelError(f'{name} has a transform; answers must be axis-aligned picture pixels')
            rects.append(Rect(name, _length(elem, 'x', 0.0), _length(elem, 'y', 0.0),
                              _length(elem, 'width'), _length(elem, 'height')))
        return rects

    def layer(self, keep):
        """SVG bytes with only the given top-level layers among puzzle/solution/answers."""
        root = ET.fromstring(ET.tostring(self.root))
        for parent in list(root.iter()):
            for child in list(parent):
                layer_id = child.get('id')
                if layer_id in ('puzzle', 'solution', 'answers') and layer_id not in keep:
                    parent.remove(child)
        for layer_id in keep:
            elem = next((e for e in root.iter() if e.get('id') == layer_id), None)
            if elem is not None and elem.get('display') == 'none':
                del elem.attrib['display']
        return ET.tostring(root, encoding='utf-8', xml_declaration=True)
