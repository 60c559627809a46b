"""The synthesised sounds: the format the game loads, silence at both ends (the music loop
must not click at its seam), sensible lengths, and the same bytes on every run."""
import pathlib
import struct
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_sounds  # noqa: E402

# name -> (shortest, longest) in seconds
LENGTHS = {
    'music': (20, 40),
    'btn': (0.03, 0.3),
    'nextLevelBtn': (0.1, 1.0),
    'DrawLine': (0.08, 0.2),
    'right': (0.3, 2.0),
    'wrong': (0.2, 1.0),
}


def read_wav(path):
    with wave.open(str(path), 'rb') as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        frames = w.readframes(w.getnframes())
    return params, struct.unpack(f'<{len(frames) // 2}h', frames)


class SoundsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = pathlib.Path(cls.tmp.name)
        for name, make in make_sounds.SOUNDS.items():
            make_sounds.write_wav(cls.out / f'{name}.wav', make())

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_game_sound_is_made(self):
        self.assertEqual(set(make_sounds.SOUNDS), set(LENGTHS))

    def test_format_length_and_silent_ends(self):
        for name, (shortest, longest) in LENGTHS.items():
            with self.subTest(name):
                params, samples = read_wav(self.out / f'{name}.wav')
                self.assertEqual(params, (1, 2, 44100))
                self.assertTrue(shortest <= len(samples) / 44100 <= longest, len(samples) / 44100)
                self.assertEqual((samples[0], samples[-1]), (0, 0))
                self.assertLess(max(abs(s) for s in samples[-32:]), 64, 'the end must fade to silence')
                peak = max(abs(s) for s in samples)
                self.assertTrue(3000 < peak < 32767, f'peak {peak}: silent or clipping')

    def test_music_loop_is_whole_beats(self):
        _, samples = read_wav(self.out / 'music.wav')
        self.assertEqual(len(samples), make_sounds.LOOP_SAMPLES)
        self.assertEqual(len(samples) % make_sounds.BEAT, 0)

    def test_same_bytes_every_run(self):
        for name in ('DrawLine', 'right'):
            with self.subTest(name):
                again = self.out / f'{name}-again.wav'
                make_sounds.write_wav(again, make_sounds.SOUNDS[name]())
                self.assertEqual(again.read_bytes(), (self.out / f'{name}.wav').read_bytes())


if __name__ == '__main__':
    unittest.main()
