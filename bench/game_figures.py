#!/usr/bin/env python3
"""The game's own figures, each beside its goal: the start, a still screen, the frames between
levels, memory over many levels, and the size of what ships. Runs the release inkpass program
headless at 540x960 and reads its --stats lines (docs/perf.md says what each one means). Then
the same program in a window under Xvfb, against the bare SDL programs of bench/ (start, peak
memory, a still screen's CPU, frame pacing).

Usage: bench/game_figures.py BUILD_DIR [--quick]   (--quick: fewer runs and levels)
"""
import argparse
import json
import os
import shutil
import signal
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

# Files the asset folder holds that are the build's, not the game's.
NOT_SHIPPED = {'CMakeFiles', 'Makefile', 'cmake_install.cmake', 'CTestTestfile.cmake'}


class Figures:
    def __init__(self):
        self.failed = []

    def show(self, name, value, goal, ok, unit=''):
        mark = 'ok' if ok else 'NOT MET'
        print(f'  {name:<58} {value:>10}{unit}   goal {goal:<14} {mark}')
        if not ok:
            self.failed.append(name)


def run(program, args, scratch, stats=True, window='540x960', data=None, peak=None):
    """Runs inkpass once (in a fresh data folder unless `data` names one); returns (wall
    seconds from spawn to exit, stats lines). With `peak` (a list), appends the run's peak
    resident memory in MB as the kernel counted it (every moment, not only frame ends)."""
    data = data or tempfile.mkdtemp(dir=scratch)
    stats_file = pathlib.Path(data) / 'stats.jsonl'
    cmd = [str(program), '--headless', '--window', window, '--data-dir', data] + args
    if stats:
        cmd += ['--stats', str(stats_file)]
    began = time.perf_counter()
    child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - began
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f'inkpass {" ".join(args)} exited with {child.returncode}')
    if peak is not None:
        peak.append(usage.ru_maxrss / 1024)  # kilobytes on Linux
    lines = [json.loads(l) for l in stats_file.read_text().splitlines()] if stats else []
    return wall, lines


def start(program, scratch, figures, runs):
    firsts, exits = [], []
    for _ in range(runs):
        wall, lines = run(program, ['--frames', '1'], scratch)
        firsts.append(lines[0]['start'])
        exits.append(wall * 1000)
    first = statistics.median(firsts)
    exit_ms = statistics.median(exits)
    print(f'start ({runs} runs, medians; the OS keeps the start in {lines[0]["tick"]:.0f} ms ticks, '
          'so the first figure may be up to one tick high):')
    figures.show('process start to first presented frame', f'{first:.0f}', '60 ms', first <= 60, ' ms')
    figures.show('start to exit after one frame (spawn to exit)', f'{exit_ms:.0f}', '100 ms',
                 exit_ms <= 100, ' ms')


def still_screen(program, scratch, figures, stroke_script):
    # Ten seconds of the game screen in real time, no input: the buttons blink, nothing else.
    # On level 3, past the newbie tips of the first two, whose hand moves all the time.
    data = tempfile.mkdtemp(dir=scratch)
    subprocess.run([str(program), '--headless', '--window', '540x960', '--fixed-dt', '0.0166667',
                    '--autoplay', '3', '--data-dir', data], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    wall, lines = run(program, ['--frames', '600'], scratch, data=data)
    frames = lines[1:]
    drawn = sum(1 for l in frames[1:] if l['drawn'])
    per_second = drawn / 10.0
    busy = sum(l['update'] + l['events'] + l['render'] for l in frames) / 1000
    print(f'a still screen (level 3, 600 frames in real time, no input, {wall:.1f} s):')
    figures.show('frames rasterised a second', f'{per_second:.1f}', 'at most 12', per_second <= 12)
    figures.show('share of the run the frame thread works', f'{100 * busy / wall:.1f}', '', True, ' %')
    # Two still seconds, then a stroke that moves once every frame for five seconds: every frame
    # of it changes, so every one is drawn.
    _, lines = run(program, ['--fixed-dt', '0.0166667', '--script', str(stroke_script), '--frames', '480'],
                   scratch)
    stroke = [l for l in lines[1:] if 125 <= l['f'] <= 420]  # once it has dragged past the threshold
    undrawn = sum(1 for l in stroke if not l['drawn'])
    figures.show('frames of a stroke not drawn (of 296)', f'{undrawn}', '0', undrawn == 0)


def levels(program, scratch, figures, count):
    peaks = []
    wall, lines = run(program, ['--fixed-dt', '0.0166667', '--autoplay', str(count)], scratch,
                      peak=peaks)
    frames = lines[1:]
    worst = max(frames[1:], key=lambda l: l['update'] + l['events'] + l['render'])
    worst_ms = worst['update'] + worst['events'] + worst['render']
    peak = peaks[0]
    print(f'{count} levels by the bot ({len(frames)} frames, {wall:.0f} s):')
    figures.show('worst frame after the first: engine + render', f'{worst_ms:.1f}', '16.7 ms',
                 worst_ms <= 16.7, ' ms')
    figures.show('peak resident memory', f'{peak:.1f}', '60 MB', peak < 60, ' MB')
    return frames


def memory_flat(program, scratch, figures, count, trace_levels):
    """RSS at the frame level 31 starts against the last frames of `count` levels."""
    data = tempfile.mkdtemp(dir=scratch)
    trace = pathlib.Path(data) / 'trace.jsonl'
    wall, lines = run(program, ['--fixed-dt', '0.0166667', '--autoplay', str(count), '--trace', str(trace)],
                      scratch)
    frames = {l['f']: l for l in lines[1:]}
    starts = {}
    with open(trace) as f:
        for line in f:
            entry = json.loads(line)
            if entry.get('kind') == 'msg' and entry.get('name') == 'GameMainClickNextLevelBtn':
                starts.setdefault(entry['args'][0] + 1, entry['f'])  # the level now shown, from 1
    first = starts.get(trace_levels)
    if first is None:
        raise SystemExit(f'no level {trace_levels} in the trace of {count} levels')

    def level_rss(begin, end):
        # The median over a level's frames: a level change's decoding is a moment, not a level.
        return statistics.median(frames[f]['rss'] for f in range(begin, end) if f in frames)

    following = starts.get(trace_levels + 1, first + 120)
    at31 = level_rss(first, following)
    last_start = max(starts.values())
    at_end = level_rss(last_start, max(frames) + 1)
    print(f'memory from level {trace_levels} to level {count} ({wall:.0f} s):')
    figures.show(f'resident memory at level {trace_levels}', f'{at31:.1f}', '', True, ' MB')
    figures.show(f'growth to level {count}', f'{at_end - at31:+.1f}', 'within 2 MB',
                 abs(at_end - at31) <= 2, ' MB')


def spawn(cmd, env=None):
    """Runs a program to its end; returns (wall ms from spawn to exit, peak resident MB)."""
    began = time.perf_counter()
    child = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = (time.perf_counter() - began) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f'{cmd[0]} exited with {os.waitstatus_to_exitcode(status)}')
    return wall, usage.ru_maxrss / 1024


def against_bare(program, bare, args, scratch, runs, env=None):
    """Alternating runs of inkpass and the bare program; the medians' ratios (wall, memory)
    and the medians themselves."""
    game, base = [], []
    for _ in range(runs):
        game.append(spawn([str(program)] + args + ['--data-dir', tempfile.mkdtemp(dir=scratch)], env))
        base.append(spawn([str(bare)], env))
    med = lambda runs, i: statistics.median(r[i] for r in runs)
    return (med(game, 0) / med(base, 0), med(game, 1) / med(base, 1),
            (med(game, 0), med(game, 1)), (med(base, 0), med(base, 1)))


def headless_start(build, program, scratch, figures, runs):
    ratio, _, game, base = against_bare(program, build / 'bench' / 'baseline_sdl_headless',
                                        ['--headless', '--window', '540x960', '--frames', '1'],
                                        scratch, runs)
    print(f'headless start against bench/baseline_sdl_headless.cpp ({runs} alternating runs, '
          f'medians: {game[0]:.0f} ms against {base[0]:.0f} ms):')
    figures.show('start to exit after one frame, ratio', f'{ratio:.2f}', '3x', ratio <= 3, 'x')


class Xvfb:
    """A virtual X display for the window figures (DISPLAY is left alone when set)."""
    def __enter__(self):
        self.server = None
        self.env = dict(os.environ)
        if os.environ.get('DISPLAY'):
            return self
        if not shutil.which('Xvfb'):
            self.env = None
            return self
        for number in range(90, 130):
            if not os.path.exists(f'/tmp/.X11-unix/X{number}') and not os.path.exists(f'/tmp/.X{number}-lock'):
                break
        self.server = subprocess.Popen(['Xvfb', f':{number}', '-screen', '0', '1280x1024x24',
                                        '-nolisten', 'tcp'], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f'/tmp/.X11-unix/X{number}'):
                break
            time.sleep(0.05)
        self.env['DISPLAY'] = f':{number}'
        return self

    def __exit__(self, *_):
        if self.server:
            self.server.terminate()
            self.server.wait()


def cpu_seconds(pid):
    fields = open(f'/proc/{pid}/stat').read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')  # utime + stime, all threads


def window_run(program, data, env, settle, measure):
    """inkpass in a window for settle + measure seconds; returns (share of a core after the
    settling, --stats lines of the measured part)."""
    stats = pathlib.Path(data) / 'window-stats.jsonl'
    child = subprocess.Popen([str(program), '--window', '540x960', '--data-dir', data, '--stats',
                              str(stats)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(settle)
    before, began = cpu_seconds(child.pid), time.perf_counter()
    seen = len(stats.read_text().splitlines())
    time.sleep(measure)
    used, wall = cpu_seconds(child.pid) - before, time.perf_counter() - began
    lines = [l for l in map(json.loads, stats.read_text().splitlines()[seen:]) if 'f' in l]
    child.send_signal(signal.SIGTERM)  # SDL makes it a quit
    child.wait()
    return 100 * used / wall, lines, wall


def window(build, program, scratch, figures, runs):
    with Xvfb() as x:
        if x.env is None:
            print('window figures: skipped, no X display and no Xvfb (apt-get install xvfb)')
            figures.failed.append('window figures')
            return
        wall, memory, game, base = against_bare(
            program, build / 'bench' / 'baseline_sdl_window',
            ['--window', '540x960', '--frames', '1'], scratch, runs, x.env)
        print(f'a window under X ({x.env["DISPLAY"]}) against bench/baseline_sdl_window.cpp '
              f'({runs} alternating runs, medians: {game[0]:.0f} ms and {game[1]:.0f} MB against '
              f'{base[0]:.0f} ms and {base[1]:.0f} MB):')
        figures.show('start to exit after one frame, ratio', f'{wall:.2f}', '1.3x', wall <= 1.3, 'x')
        figures.show('peak resident memory, ratio', f'{memory:.2f}', '1.3x', memory <= 1.3, 'x')
        # A returning player's level 3, left alone: only the buttons blink.
        data = tempfile.mkdtemp(dir=scratch)
        subprocess.run([str(program), '--headless', '--window', '540x960', '--fixed-dt', '0.0166667',
                        '--autoplay', '3', '--data-dir', data], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        share, lines, seconds = window_run(program, data, x.env, 1, 9)
        drawn = sum(1 for l in lines if l['drawn'])
        figures.show(f'still screen (level 3, 10 s): CPU after the first second', f'{share:.1f}',
                     '3 %', share <= 3, ' %')
        figures.show('  frames run / drawn a second', f'{len(lines) / seconds:.0f} / {drawn / seconds:.0f}',
                     '', True)
        # A new player's level 1: the tip hand moves all the time, so frames go at the display's rate.
        share, lines, seconds = window_run(program, tempfile.mkdtemp(dir=scratch), x.env, 2, 3)
        rate = len(lines) / seconds
        figures.show('moving screen (level 1, tip hand): frames a second', f'{rate:.0f}',
                     'display (60)', 50 <= rate <= 62)
        figures.show('  CPU while it moves', f'{share:.1f}', '', True, ' %')


def core(build, figures):
    """The engine core against the plain C++ it stands in for (bench_core, medians of 5)."""
    out = subprocess.run([str(build / 'bench' / 'bench_core'), '--benchmark_format=json',
                          '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'],
                         capture_output=True, text=True, check=True).stdout
    median = {b['run_name']: b['real_time'] for b in json.loads(out)['benchmarks']
              if b.get('aggregate_name') == 'median'}
    print('engine core (bench_core, medians of 5):')
    for name, base, goal in (('BM_UpdateComponents/10000', 'BM_BaselineVirtualCalls/10000', 1.5),
                             ('BM_CreateDestroyUIObjects/2000', 'BM_BaselineNewDelete/2000', 3.0)):
        ratio = median[name] / median[base]
        figures.show(f'{name} against {base}', f'{ratio:.2f}', f'{goal}x', ratio <= goal, 'x')


def stroke_draw(build, figures):
    """The drawn line's frame: a 2,000-segment ink line growing 3 points a frame (as play draws
    it) and the frame that draws it whole, against the same stroke as 2,000 segment images (how
    the line was drawn before) and against SDL drawing its triangles directly (bench_ui,
    medians of 5)."""
    out = subprocess.run([str(build / 'bench' / 'bench_ui'), '--benchmark_format=json',
                          '--benchmark_filter=BM_DrawSegments/2000|BM_DrawStroke/2000|BM_DrawStrokeWhole/2000|BM_BaselineStrokeGeometry/2000|BM_AppendInkPoint',
                          '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true'],
                         capture_output=True, text=True, check=True).stdout
    median = {b['run_name']: b['real_time'] for b in json.loads(out)['benchmarks']
              if b.get('aggregate_name') == 'median'}
    stroke = median['BM_DrawStroke/2000']
    whole = median['BM_DrawStrokeWhole/2000']
    print(f'the drawn line (bench_ui, medians of 5; a frame of a growing 2,000-segment line in '
          f'{stroke:.2f} ms, the frame that draws it whole in {whole:.2f} ms, a point added in '
          f'{median["BM_AppendInkPoint"]:.1f} us):')
    for name, base, goal in (('BM_DrawStroke/2000', 'BM_DrawSegments/2000', 1.5),
                             ('BM_DrawStroke/2000', 'BM_BaselineStrokeGeometry/2000', 1.5),
                             ('BM_DrawStrokeWhole/2000', 'BM_BaselineStrokeGeometry/2000', 1.5),
                             ('BM_DrawStrokeWhole/2000', 'BM_DrawSegments/2000', None)):
        ratio = median[name] / median[base]
        figures.show(f'{name} against {base}', f'{ratio:.2f}', f'{goal}x' if goal else '(once)',
                     goal is None or ratio <= goal, 'x')


def download(assets, figures):
    total = 0
    for path in assets.iterdir():
        if path.name in NOT_SHIPPED:
            continue
        files = [path] if path.is_file() else [p for p in path.rglob('*') if p.is_file()]
        total += sum(p.stat().st_size for p in files)
    print('download:')
    figures.show('shipped assets', f'{total / 1e6:.2f}', '3 MB', total < 3e6, ' MB')


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('build', type=pathlib.Path)
    ap.add_argument('--quick', action='store_true')
    args = ap.parse_args()
    program = args.build / 'src' / 'platform' / 'host' / 'inkpass'
    stroke = pathlib.Path(__file__).resolve().parent / 'still_then_stroke.jsonl'
    figures = Figures()
    with tempfile.TemporaryDirectory() as scratch:
        start(program, scratch, figures, 5 if args.quick else 21)
        headless_start(args.build, program, scratch, figures, 7)
        window(args.build, program, scratch, figures, 7)
        still_screen(program, scratch, figures, stroke)
        levels(program, scratch, figures, 31)
        memory_flat(program, scratch, figures, 60 if args.quick else 300, 31)
    download(args.build / 'assets', figures)
    core(args.build, figures)
    stroke_draw(args.build, figures)
    if figures.failed:
        print('goals not met: ' + ', '.join(figures.failed))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
