"""The font's character list: which texts count, and the check that the font covers them."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_font  # noqa: E402
import collect_chars  # noqa: E402

FONT = pathlib.Path(__file__).resolve().parents[2] / 'assets' / 'Fonts' / 'InkpassSans.ttf'


class CppLiteralsTest(unittest.TestCase):
    def test_only_string_literals_count(self):
        cases = [
            ('plain', 'auto s = "关卡 ";', ['关卡 ']),
            ('line comment', '// 注释 "引号"\nint x;', []),
            ('block comment', '/* "注释" */ f("提示");', ['提示']),
            ('escaped quote', r'f("a\"中");', [r'a\"中']),
            ('char literal quote', "char c = '\"'; g(\"设置\");", ['设置']),
            ('raw string', 'auto r = R"(画笔 "x")";', ['画笔 "x"']),
            ('raw with delimiter', 'auto r = R"d(颜色)")d";', ['颜色)"']),
            ('utf-8 prefix', 'auto u = u8"音乐";', ['音乐']),
        ]
        for what, source, expected in cases:
            with self.subTest(what):
                self.assertEqual(list(collect_chars.cpp_literals(source)), expected)


class SourcesTest(unittest.TestCase):
    def test_sources_name_the_first_file_needing_each_character(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            for rel, text in (('art/levels/01.svg', '<text>风筝</text><!-- 风 -->'),
                              ('assets/Datas/levels.json', '{"t": "鱼"}'),
                              ('src/ui/hud.cpp', '// 注释\nauto s = "关卡 ";'),
                              ('scripts/assets/extra_chars.txt', '# 忽略\n确定\n')):
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text(text, encoding='utf-8')
            found = collect_chars.sources(root)
        self.assertEqual(found['风'], 'art/levels/01.svg')
        self.assertEqual(found['鱼'], 'assets/Datas/levels.json')
        self.assertEqual(found['卡'], 'src/ui/hud.cpp')
        self.assertEqual(found['确'], 'scripts/assets/extra_chars.txt')
        self.assertEqual(found['A'], 'printable ASCII')
        for absent in ('注', '忽', '\n'):
            self.assertNotIn(absent, found)

    def test_font_check_names_missing_characters(self):
        needed = {'A': 'printable ASCII', '关': 'x.cpp', '\U00020000': 'art/levels/09.svg'}
        self.assertEqual(check_font.missing(FONT, needed), [('\U00020000', 'art/levels/09.svg')])


if __name__ == '__main__':
    unittest.main()
