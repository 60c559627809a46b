"""The level validator on small levels built for the purpose, with one fault at a time."""
import json
import pathlib
import shutil
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import build_level  # noqa: E402
import validate_levels  # noqa: E402

FONTS = pathlib.Path(__file__).resolve().parents[2] / 'assets' / 'Fonts'
RSVG = shutil.which('rsvg-convert')
CWEBP = shutil.which('cwebp')

GOOD_RECTS = [(150, 465, 150, 150), (465, 465, 150, 150), (780, 465, 150, 150)]
GOOD_STROKE = 'M100 540 L980 540'


def level_svg(rects=GOOD_RECTS, stroke=GOOD_STROKE, rect_attrs=''):
    answers = ''.join(f'<rect id="answer{i + 1}" x="{x}" y="{y}" width="{w}" height="{h}"{rect_attrs}/>'
                      for i, (x, y, w, h) in enumerate(rects))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1080" viewBox="0 0 1080 1080">'
            '<g id="puzzle"><rect width="1080" height="1080" fill="#FFF6E5"/>'
            '<text x="540" y="80" font-family="Noto Sans CJK SC" font-size="48">画出线</text></g>'
            f'<g id="solution"><path d="{stroke}" fill="none" stroke="#E53935" stroke-width="14"/></g>'
            f'<g id="answers" display="none">{answers}</g></svg>')


def write_webp_header(path, width, height):
    bits = (width - 1) | ((height - 1) << 14)
    path.write_bytes(b'RIFF' + struct.pack('<I', 22) + b'WEBPVP8L' + struct.pack('<IB', 10, 0x2F) +
                     struct.pack('<I', bits) + b'\0' * 5)


@unittest.skipUnless(RSVG and CWEBP, 'rsvg-convert and cwebp are needed to build levels')
class ValidatorTest(unittest.TestCase):
    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tmp)
        self.art, self.assets, self.work = self.tmp / 'art', self.tmp / 'assets', self.tmp / 'work'
        self.art.mkdir()
        self.fontconf = self.tmp / 'fonts.conf'
        self.fontconf.write_text(f'<?xml version="1.0"?><fontconfig><dir>{FONTS}</dir>'
                                 f'<cachedir>{self.tmp}/cache</cachedir></fontconfig>')

    def build(self, n, text):
        svg = self.art / f'{n:02d}.svg'
        svg.write_text(text, encoding='utf-8')
        build_level.build(svg, self.assets, self.work, RSVG, self.fontconf, CWEBP)
        return svg

    def faults(self, svg):
        return validate_levels.check_level(svg, self.assets, self.work)

    def test_each_fault_is_reported_with_its_reason(self):
        levels = self.assets / 'Levels'
        cases = [
            # (what, svg text, change after the build, expected fault text)
            ('two answers', level_svg(GOOD_RECTS[:2]), None, 'has 2 answer areas, needs exactly 3'),
            ('four answers', level_svg(GOOD_RECTS + [(465, 800, 150, 150)], 'M100 540 L980 540 L540 900'),
             None, 'has 4 answer areas'),
            ('overlap', level_svg([GOOD_RECTS[0], (250, 500, 150, 150), GOOD_RECTS[2]]), None,
             'answer1 and answer2 overlap'),
            ('too narrow', level_svg([GOOD_RECTS[0], (480, 465, 100, 150), GOOD_RECTS[2]]), None,
             'answer2 (480, 465, 100×150) is smaller than 110'),
            ('too low', level_svg(GOOD_RECTS[:2] + [(780, 465, 150, 90)]), None, 'is smaller than 110'),
            ('outside', level_svg(GOOD_RECTS[:2] + [(960, 465, 150, 150)]), None, 'reaches outside'),
            ('stroke misses', level_svg(stroke='M100 540 L700 540'), None,
             'the solution stroke does not pass through answer3'),
            ('small picture', level_svg(),
             lambda: write_webp_header(levels / 'Vellum_Level1-stroke.webp', 540, 540),
             'is 540×540, expected 1080×1080'),
            ('broken picture', level_svg(), lambda: (levels / 'Vellum_Level1-1.webp').write_bytes(b'GIF89a'),
             'Vellum_Level1-1.webp is broken'),
            ('no picture', level_svg(), lambda: (levels / 'Vellum_Level1-1.webp').unlink(), 'was not rendered'),
            ('no stack', level_svg(), lambda: (levels / 'Vellum_Level1-2.stack.json').unlink(),
             'Vellum_Level1-2.stack.json is missing'),
            ('wrong stack', level_svg(),
             lambda: (levels / 'Vellum_Level1-2.stack.json').write_text('{"layers": ["Levels/Vellum_Level1-1"]}'),
             'does not stack the stroke over the puzzle picture'),
            ('no template', level_svg(), lambda: (levels / 'ImageAnswers1.prefab.json').unlink(),
             'ImageAnswers1.prefab.json is missing'),
            ('stale template', level_svg(),
             lambda: (self.art / '01.svg').write_text(level_svg(GOOD_RECTS[:2] + [(780, 300, 150, 300)])),
             'does not match the answer areas'),
            ('corrupt template', level_svg(),
             lambda: (levels / 'ImageAnswers1.prefab.json').write_text('{"name": '), 'is not valid JSON'),
        ]
        for what, text, change, expected in cases:
            with self.subTest(what):
                svg = self.build(1, text)
                if change:
                    change()
                faults = self.faults(svg)
                self.assertTrue(any(expected in f for f in faults), f'{faults} lacks "{expected}"')

    def test_sound_level_passes_and_missing_levels_count_only_when_required(self):
        self.build(1, level_svg())
        self.assertEqual(self.faults(self.art / '01.svg'), [])
        faults, notes = validate_levels.validate(self.art, self.assets, self.work, False, count=2)
        self.assertEqual(faults, [])
        self.assertEqual(notes, ['levels not drawn yet: 2'])
        faults, _ = validate_levels.validate(self.art, self.assets, self.work, True, count=2)
        self.assertEqual(faults, ['level 2: missing art/levels/02.svg'])

    def test_unreadable_sources_fail_the_build_with_the_reason(self):
        cases = [
            ('not xml', '<svg><g id="answers">', 'cannot read 01.svg'),
            ('no answers', level_svg().replace('id="answers"', 'id="other"'), 'no <g id="answers"> group'),
            ('transform', level_svg(rect_attrs=' transform="rotate(10)"'), 'answer1 has a transform'),
            ('bad number', level_svg().replace('width="150"', 'width="wide"', 1), 'width="wide", not a number'),
        ]
        for what, text, expected in cases:
            with self.subTest(what):
                svg = self.art / '01.svg'
                svg.write_text(text)
                with self.assertRaises(build_level.LevelError) as raised:
                    build_level.build(svg, self.assets, self.work, RSVG, self.fontconf, CWEBP)
                self.assertIn(expected, str(raised.exception))
                self.assertTrue(any(expected in f for f in self.faults(svg)))


if __name__ == '__main__':
    unittest.main()


class CatalogueTest(unittest.TestCase):
    """The catalogue holds the level count; its entries must name what the game loads."""

    def setUp(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tmp)

    def check(self, levels):
        path = self.tmp / 'levels.json'
        path.write_text(json.dumps({'note': 'n', 'levels': levels}), encoding='utf-8')
        return validate_levels.catalogue_faults(path)

    @staticmethod
    def entry(n, **rs):
        names = {'bottom': f'Vellum_Level{n}-1', 'top': f'Vellum_Level{n}-2', 'answer': f'ImageAnswers{n}'}
        names.update(rs)
        return {'lv': n, 'rs': names}

    def test_the_shipped_catalogue_is_sound_and_gives_the_count(self):
        self.assertEqual(validate_levels.catalogue_faults(validate_levels.CATALOGUE), [])
        self.assertEqual(validate_levels.LEVEL_COUNT, len(json.loads(
            validate_levels.CATALOGUE.read_text(encoding='utf-8'))['levels']))

    def test_entries_out_of_order_or_naming_other_resources_are_faults(self):
        self.assertEqual(self.check([self.entry(1), self.entry(2)]), [])
        self.assertEqual(len(self.check([self.entry(2)])), 1)
        faults = self.check([self.entry(1, top='Vellum_Level7-2')])
        self.assertEqual(len(faults), 1)
        self.assertIn('"top"', faults[0])
        self.assertEqual(len(self.check([self.entry(1), 'not an entry'])), 1)
