"""The answer-group template of a level, in the engine's prefab JSON form."""
import json
import re

from level_svg import PICTURE_SIZE, fmt

# The hint ring is a square a little larger than the area; the geometric mean keeps long thin
# areas from getting a ring much wider than the picture around them.
HINT_RING_SCALE = 1.15


def _rect_transform(position, size):
    return {'type': 'RectTransform', 'anchorMin': [0.5, 0.5], 'anchorMax': [0.5, 0.5],
            'pivot': [0.5, 0.5], 'anchoredPosition': [fmt(v) for v in position],
            'sizeDelta': [fmt(v) for v in size], 'rotation': 0, 'scale': [1, 1, 1]}


def _answer(index, rect):
    half = PICTURE_SIZE / 2
    # Picture pixels have the origin top left, y down; the template's local units have it at
    # the picture centre, y up.
    centre = (rect.x + rect.w / 2 - half, half - (rect.y + rect.h / 2))
    ring = HINT_RING_SCALE * (rect.w * rect.h) ** 0.5
    return {
        'name': f'Answer{index}',
        'active': True,
        'components': [_rect_transform(centre, (rect.w, rect.h))],
        'children': [
            {'name': 'HintPoint', 'active': False,
             'components': [_rect_transform((0, 0), (ring, ring)),
                            {'type': 'Image', 'sprite': 'UI/hint_marker', 'color': [1, 1, 1, 1],
                             'raycastTarget': False},
                            {'type': 'ImgAnswerPoint'}],
             'children': []},
            {'name': 'HitArea', 'active': True,
             'components': [_rect_transform((0, 0), (rect.w, rect.h)),
                            {'type': 'Image', 'color': [1, 1, 1, 0], 'raycastTarget': True},
                            {'type': 'ImgAnswer'}],
             'children': []},
        ],
    }


def template(number, rects):
    return {
        'name': f'ImageAnswers{number}',
        'active': True,
        'components': [_rect_transform((0, 0), (PICTURE_SIZE, PICTURE_SIZE)),
                       {'type': 'ImageAnswers'}],
        'children': [_answer(i + 1, r) for i, r in enumerate(rects)],
    }


_FLAT_LIST = re.compile(r'\[\s+([^\[\]{}]*?)\s+\]')


def dumps(doc):
    text = json.dumps(doc, ensure_ascii=False, indent=2)
    # Short number lists read better on one line.
    text = _FLAT_LIST.sub(lambda m: '[' + ', '.join(v.strip() for v in m.group(1).split(',')) + ']', text)
    return text + '\n'
