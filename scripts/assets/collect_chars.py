#!/usr/bin/env python3
"""Prints, as UTF-8 text, every character the game's font has to carry.

That is printable ASCII, the non-ASCII characters of the SVG art, of the JSON assets, of the
string literals in src/, and of scripts/assets/extra_chars.txt.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# One C++ token that can hide a quote: comment, raw string, string or character literal.
_CPP_TOKEN = re.compile(
    r'//[^\n]*'
    r'|/\*.*?\*/'
    r'|(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<raw>.*?)\)(?P=delim)"'
    r'|(?:u8|u|U|L)?"(?P<str>(?:\\.|[^"\\\n])*)"'
    r"|'(?:\\.|[^'\\\n])*'",
    re.S)


def cpp_literals(text):
    for m in _CPP_TOKEN.finditer(text):
        if m.group('raw') is not None:
            yield m.group('raw')
        elif m.group('str') is not None:
            yield m.group('str')


def non_ascii(text):
    return {c for c in text if ord(c) > 0x7e and not c.isspace() and c.isprintable()}


def read(path):
    try:
        return path.read_text(encoding='utf-8')
    except (OSError, UnicodeDecodeError) as err:
        print(f'collect_chars: skipping {path}: {err}', file=sys.stderr)
        return ''


def sources(root=ROOT):
    """Maps each character to the first file (relative to root) that needs it."""
    found = {chr(c): 'printable ASCII' for c in range(0x20, 0x7f)}

    def add(chars, path):
        rel = str(path.relative_to(root))
        for c in sorted(chars):
            found.setdefault(c, rel)

    for pattern in ('art/**/*.svg', 'assets/**/*.json'):
        for path in sorted(root.glob(pattern)):
            add(non_ascii(read(path)), path)
    for pattern in ('src/**/*.h', 'src/**/*.cpp'):
        for path in sorted(root.glob(pattern)):
            for literal in cpp_literals(read(path)):
                add(non_ascii(literal), path)
    extra = root / 'scripts/assets/extra_chars.txt'
    for line in read(extra).splitlines():
        if not line.lstrip().startswith('#'):
            add({c for c in line if not c.isspace()}, extra)
    return found


def collect(root=ROOT):
    return set(sources(root))


def main():
    root = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else ROOT
    sys.stdout.write(''.join(sorted(collect(root))))


if __name__ == '__main__':
    main()
