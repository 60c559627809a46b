#!/usr/bin/env python3
"""`make serve-web`: serves build/web on 127.0.0.1 as the page wants it served.

Each file goes with its type (application/wasm, so the browser compiles the game while it
downloads), as its brotli or gzip copy (seal_page.py) when the browser accepts that, and with
a validator, so the service worker's install finds most files in the HTTP cache. Serving on
127.0.0.1 (or localhost) counts as a secure origin: the service worker and the install work.
"""
import argparse
import email.utils
import http.server
import pathlib
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.webp': 'image/webp',
    '.ogg': 'audio/ogg',
    '.ttf': 'font/ttf',
    '.txt': 'text/plain; charset=utf-8',
}
ENCODINGS = [('br', '.br'), ('gzip', '.gz')]  # preferred first


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses)."""
    codings = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        if params.strip().replace(' ', '') in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000'):
            continue
        codings.add(name.strip().lower())
    return codings


def handler_for(root, quiet):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = 'inkpass-serve'
        protocol_version = 'HTTP/1.1'

        def do_GET(self):
            self.answer(body=True)

        def do_HEAD(self):
            self.answer(body=False)

        def answer(self, body):
            name = self.path.split('?', 1)[0].split('#', 1)[0]
            try:
                name = urllib.parse.unquote(name, errors='strict')
            except UnicodeDecodeError:
                return self.fail(400)
            if name.endswith('/'):
                name += 'index.html'
            file = (root / name.lstrip('/')).resolve()
            if root not in file.parents or not file.is_file() or file.suffix in ('.gz', '.br'):
                return self.fail(404)
            sent, coding = file, None
            codings = accepted(self.headers.get('Accept-Encoding'))
            for name_, suffix in ENCODINGS:
                packed = file.with_name(file.name + suffix)
                if name_ in codings and packed.is_file():
                    sent, coding = packed, name_
                    break
            stat = sent.stat()
            tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + coding if coding else ""}"'
            headers = {
                'Content-Type': TYPES.get(file.suffix, 'application/octet-stream'),
                # Always asked again, answered "not modified" when unchanged: a new build shows
                # at once, an unchanged file costs no download.
                'Cache-Control': 'no-cache',
                'ETag': tag,
                'Last-Modified': email.utils.formatdate(stat.st_mtime, usegmt=True),
                'Vary': 'Accept-Encoding',
                'X-Content-Type-Options': 'nosniff',
            }
            if coding:
                headers['Content-Encoding'] = coding
            if tag in [t.strip() for t in (self.headers.get('If-None-Match') or '').split(',')]:
                self.send_response(304)
                for key in ('Cache-Control', 'ETag', 'Vary'):
                    self.send_header(key, headers[key])
                self.end_headers()
                return
            self.send_response(200)
            for key, value in headers.items():
                self.send_header(key, value)
            self.send_header('Content-Length', str(stat.st_size))
            self.end_headers()
            if body:
                with open(sent, 'rb') as f:
                    while block := f.read(1 << 16):
                        self.wfile.write(block)

        def fail(self, status):
            self.send_response(status)
            self.send_header('Content-Length', '0')
            self.end_headers()

        def log_message(self, format, *args):
            if not quiet:
                sys.stderr.write('serve-web: ' + (format % args) + '\n')

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--dir', type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / 'build' / 'web')
    parser.add_argument('--port', type=int, default=8000, help='0 picks a free one')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--quiet', action='store_true', help='no line a request')
    args = parser.parse_args()
    root = args.dir.resolve()
    if not (root / 'index.html').is_file():
        sys.exit(f'serve-web: no page in {root} (make web builds it)')
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler_for(root, args.quiet))
    server.daemon_threads = True
    host, port = server.server_address[:2]
    try:
        print(f'serve-web: http://{host}:{port}/ (build/web; Ctrl-C stops)', flush=True)
    except OSError:
        pass  # whoever started it stopped listening: serving goes on
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
