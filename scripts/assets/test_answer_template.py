"""Answer templates: placement in the picture's centred, y-up units and the object tree the
game reaches into by index (child 0 hint marker, child 1 hit area)."""
import json
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import answer_template  # noqa: E402
from level_svg import Rect  # noqa: E402


def component(obj, kind):
    return next(c for c in obj['components'] if c['type'] == kind)


class AnswerTemplateTest(unittest.TestCase):
    def test_areas_land_at_their_centre_in_picture_units(self):
        cases = [
            # (x, y, w, h) in picture pixels -> anchoredPosition
            ((130, 499, 150, 150), [-335, -34]),
            ((0, 0, 110, 110), [-485, 485]),
            ((970, 970, 110, 110), [485, -485]),
            ((465, 400, 150, 280), [0, 0]),
            ((10.5, 20.25, 120, 111), [-469.5, 464.25]),
        ]
        for (x, y, w, h), position in cases:
            with self.subTest(rect=(x, y, w, h)):
                answer = answer_template.template(7, [Rect('answer1', x, y, w, h)])['children'][0]
                placement = component(answer, 'RectTransform')
                self.assertEqual(placement['anchoredPosition'], position)
                self.assertEqual(placement['sizeDelta'], [w, h])
                hit = answer['children'][1]
                self.assertEqual(component(hit, 'RectTransform')['sizeDelta'], [w, h])
                self.assertEqual(component(hit, 'RectTransform')['anchoredPosition'], [0, 0])

    def test_tree_matches_what_the_game_reaches_into(self):
        rects = [Rect(f'answer{i}', 100 + 300 * i, 300, 150, 150) for i in range(3)]
        doc = json.loads(answer_template.dumps(answer_template.template(12, rects)))
        self.assertEqual(doc['name'], 'ImageAnswers12')
        self.assertEqual(component(doc, 'RectTransform')['sizeDelta'], [1080, 1080])
        self.assertEqual([c['type'] for c in doc['components']], ['RectTransform', 'ImageAnswers'])
        self.assertEqual([a['name'] for a in doc['children']], ['Answer1', 'Answer2', 'Answer3'])
        for answer in doc['children']:
            hint, hit = answer['children']
            self.assertEqual((hint['name'], hint['active']), ('HintPoint', False))
            self.assertEqual(component(hint, 'Image')['sprite'], 'UI/hint_marker')
            self.assertFalse(component(hint, 'Image')['raycastTarget'])
            self.assertIn({'type': 'ImgAnswerPoint'}, hint['components'])
            self.assertEqual((hit['name'], hit['active']), ('HitArea', True))
            self.assertTrue(component(hit, 'Image')['raycastTarget'])
            self.assertEqual(component(hit, 'Image')['color'][3], 0)
            self.assertNotIn('sprite', component(hit, 'Image'))
            self.assertIn({'type': 'ImgAnswer'}, hit['components'])


if __name__ == '__main__':
    unittest.main()
