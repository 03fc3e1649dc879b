#!/usr/bin/python3
"""Makes the page's folder as it is served, from what the build made (the stage):
- every file but the page itself, its manifest and its service worker is named by its content, so
  that a server may let browsers keep it for good, and a new build is new files;
- the window's icon at 192 and 512 pixels for the web app manifest (scaled by nearest neighbour);
- a service worker that keeps the page's files, so that a reload with no network starts the
  program, and takes a new build's files on the next visit;
- each file that compresses also as .br and .gz, compressed once here for the server to send.
  finish_page.py STAGE-FOLDER ICON.pam SERVICE-WORKER.js PAGE-FOLDER
"""
import gzip
import hashlib
import json
import os
import shutil
import struct
import sys
import zlib

import brotli

COMPRESSED = ('.html', '.js', '.wasm', '.webmanifest', '.txt', '.svg')


def read_pam(path):
    """The icon as the build wrote it: a netpbm PAM of RGB_ALPHA."""
    with open(path, 'rb') as f:
        data = f.read()
    header, pixels = data.split(b'ENDHDR\n', 1)
    fields = dict(line.split(b' ', 1) for line in header.split(b'\n')[1:] if b' ' in line)
    return int(fields[b'WIDTH']), int(fields[b'HEIGHT']), pixels


def png(width, height, pixels, side):
    """The picture scaled to side x side by nearest neighbour, as PNG."""
    rows = bytearray()
    for y in range(side):
        source = (y * height // side) * width * 4
        row = bytearray(b'\0')  # no filter
        for x in range(side):
            at = source + (x * width // side) * 4
            row += pixels[at:at + 4]
        rows += row

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))


def named_by_content(folder, relative, data):
    """Writes data under a name that holds its hash; returns that name."""
    stem, ext = os.path.splitext(relative)
    name = f'{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}'
    os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
    return name


def main(stage, icon, service_worker, page):
    if os.path.isdir(page):
        shutil.rmtree(page)
    os.makedirs(page)
    read = lambda name: open(os.path.join(stage, name), 'rb').read()
    names = {}  # the stage's names to the served ones
    for name in ['nuvik.js', 'nuvik.wasm'] + sorted('fonts/' + f for f in os.listdir(os.path.join(stage, 'fonts'))
                                                    if f.endswith('.woff2')):
        names[name] = named_by_content(page, name, read(name))
    for name in ['fonts/COPYRIGHT.txt', 'fonts/README.txt']:
        shutil.copyfile(os.path.join(stage, name), os.path.join(page, name))
    width, height, pixels = read_pam(icon)
    icons = {side: named_by_content(page, f'icons/icon-{side}.png', png(width, height, pixels, side))
             for side in (192, 512)}
    names.update({f'icons/icon-{side}.png': name for side, name in icons.items()})

    manifest = {
        'name': 'NUVIK-Codierung vereinfacht',
        'short_name': 'NUVIK-Codierung',
        'description': 'Texte auf 32 Zeichen bereinigen, zählen und als 5-Bit-Code schreiben.',
        'lang': 'de',
        'start_url': './',
        'scope': './',
        'display': 'standalone',
        'theme_color': '#0a246a',
        'background_color': '#3a6ea5',
        'icons': [{'src': icons[side], 'sizes': f'{side}x{side}', 'type': 'image/png', 'purpose': 'any'}
                  for side in (192, 512)],
    }
    with open(os.path.join(page, 'manifest.webmanifest'), 'w', encoding='utf-8') as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)

    html = read('index.html').decode('utf-8')
    for old, new in names.items():
        html = html.replace(f'"{old}"', f'"{new}"').replace(f'({old})', f'({new})')
    html = html.replace('{/* the page\'s files by their names */}', json.dumps(names))
    with open(os.path.join(page, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(html)

    # The service worker: its cache is named by the build, so that a new build takes its place.
    files = ['index.html', 'manifest.webmanifest', *names.values(), 'fonts/COPYRIGHT.txt', 'fonts/README.txt']
    version = hashlib.sha256(json.dumps(files).encode() + html.encode()).hexdigest()[:12]
    worker = open(service_worker, encoding='utf-8').read()
    for mark, value in (("/* the build */ ''", version), ('/* the files */ []', files)):
        if mark not in worker:
            sys.exit(f'finish_page.py: {service_worker} holds no {mark}')
        worker = worker.replace(mark, json.dumps(value))
    with open(os.path.join(page, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)

    for folder, _, found in os.walk(page):
        for name in found:
            if name.endswith(COMPRESSED):
                path = os.path.join(folder, name)
                data = open(path, 'rb').read()
                with open(path + '.br', 'wb') as f:
                    f.write(brotli.compress(data, quality=11))
                with open(path + '.gz', 'wb') as f:
                    f.write(gzip.compress(data, compresslevel=9, mtime=0))


if __name__ == '__main__':
    if len(sys.argv) != 5:
        sys.exit('Aufruf: finish_page.py STUFE ICON.pam SERVICE-WORKER.js SEITE')
    main(*sys.argv[1:])
