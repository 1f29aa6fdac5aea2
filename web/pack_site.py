#!/usr/bin/env python3
"""Makes the folder a publisher uploads: only what the page fetches, the large files under
content-hashed names (cached for a year), gzip and brotli copies beside the files that shrink.

  pack_site.py --program DIR --data DIR --font FILE --web DIR --out DIR

The game's data goes in one pack: the drawings are SVG, rasterised by the game at the size it
shows them, so every drawing, clip and sound and the font are about a megabyte compressed. A
pack is a little-endian 32-bit length, a JSON list of [path, size] and the files' bytes back
to back.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys

# Files that shrink by less than this are sent as they are.
WORTH_COMPRESSING = 0.95
ICON_SIZES = (32, 180, 192, 512)


def files_under(root):
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            yield full, os.path.relpath(full, root).replace(os.sep, "/")


def write_pack(path, entries):
    """entries: (name in the game's file system, bytes)."""
    index = json.dumps([[name, len(data)] for name, data in entries], separators=(",", ":")).encode()
    with open(path, "wb") as out:
        out.write(struct.pack("<I", len(index)))
        out.write(index)
        for _, data in entries:
            out.write(data)


def make_pack(data_dir, font, drawings, work):
    """Only what today's sources make: a build folder that lives on keeps the rasters of the days
    the drawings were PNG, drawings since removed, and the build's own bookkeeping."""
    entries = []
    for full, rel in files_under(data_dir):
        parts = rel.split("/")
        if parts[0] == "drawings":
            if not rel.endswith(".svg") or not os.path.exists(os.path.join(drawings, *parts[1:])):
                continue
        elif parts[0] == "sounds":
            if not rel.endswith(".ogg"):
                continue
        elif parts[0] != "clips" and rel != "colours.json":
            continue
        if rel.endswith("/.checked"):
            continue
        with open(full, "rb") as f:
            entries.append(("/data/" + rel, f.read()))
    with open(font, "rb") as f:
        entries.append(("/font/Quicksand-Bold.ttf", f.read()))
    write_pack(os.path.join(work, "data.pack"), entries)


def content_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:12]


def compress(path):
    """Writes path.gz and path.br when they are worth it; returns the copies written."""
    size = os.path.getsize(path)
    made = []
    with open(path, "rb") as f:
        data = f.read()
    # mtime 0: the same build gives the same bytes.
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) >= size * WORTH_COMPRESSING:
        return made  # pictures and sounds, compressed already: brotli does no better
    with open(path + ".gz", "wb") as out:
        out.write(packed)
    made.append(path + ".gz")
    if shutil.which("brotli"):
        subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)
        if os.path.getsize(path + ".br") < size * WORTH_COMPRESSING:
            made.append(path + ".br")
        else:
            os.remove(path + ".br")
    return made


def fill(template, values):
    for key, value in values.items():
        template = template.replace("{{" + key + "}}", value)
    if "{{" in template:
        sys.exit("pack_site: a placeholder is left in a page: " + template[template.index("{{"):][:40])
    return template


def nest(drawing, prefix):
    """A drawing's own <svg> at the place its viewBox gives it, in the coordinates of whoever
    shows it (the girl's drawings all share hers); its ids get a prefix, as two drawings may
    use the same."""
    svg = drawing[drawing.index("<svg"):]
    x, y, w, h = re.search(r'viewBox="([^"]+)"', svg).group(1).split()
    svg = re.sub(r'\bid="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), svg)
    svg = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), svg)
    svg = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (prefix, m.group(1)), svg)
    head_end = svg.index(">")
    head = re.sub(r'\s(width|height|x|y)="[^"]*"', "", svg[:head_end])
    return head + ' x="%s" y="%s" width="%s" height="%s"' % (x, y, w, h) + svg[head_end:]


def make_icons(web, drawings, work, out):
    """The icons are the game's own drawings, put together by icon.svg, at the usual sizes.
    icon.svg names each drawing by a comment: <!--drawing NAME-->."""
    with open(os.path.join(web, "icon.svg")) as f:
        svg = f.read()

    count = [0]

    def drawing(m):
        count[0] += 1
        with open(os.path.join(drawings, m.group(1) + ".svg")) as f:
            return nest(f.read(), "d%d-" % count[0])

    svg = re.sub(r"<!--drawing (\S+)-->", drawing, svg)
    source = os.path.join(work, "icon.svg")
    with open(source, "w") as f:
        f.write(svg)
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(out, "icons", "icon-%d.png" % size), source], check=True)


def main():
    ap = argparse.ArgumentParser()
    for name in ("program", "data", "font", "web", "drawings", "out"):
        ap.add_argument("--" + name, required=True)
    a = ap.parse_args()
    out = a.out
    work = os.path.join(out + ".work")
    shutil.rmtree(out, ignore_errors=True)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(out)
    os.makedirs(work)
    make_pack(a.data, a.font, a.drawings, work)

    # The program, its thread workers' script and the packs, each under a name of its content.
    sources = {
        "velmora.js": os.path.join(a.program, "velmora.js"),
        "velmora.wasm": os.path.join(a.program, "velmora.wasm"),
        "velmora.worker.js": os.path.join(a.program, "velmora.worker.js"),
        "data.pack": os.path.join(work, "data.pack"),
    }
    names = {}
    for plain, path in sources.items():
        stem, ext = plain.rsplit(".", 1)
        hashed = "%s.%s.%s" % (stem, content_hash(path), ext)
        shutil.copyfile(path, os.path.join(out, hashed))
        names[plain] = hashed
    make_icons(a.web, a.drawings, work, out)
    for extra in ("turn.svg", "refused.svg"):
        shutil.copyfile(os.path.join(a.web, extra), os.path.join(out, extra))

    # The build is named by everything it holds, so a new build is a new service worker and cache.
    whole = hashlib.sha256(json.dumps(sorted(names.values())).encode())
    for full, rel in files_under(out):
        with open(full, "rb") as f:
            whole.update(rel.encode() + f.read())
    for page in ("index.html", "sw.js", "manifest.webmanifest"):
        with open(os.path.join(a.web, page), "rb") as f:
            whole.update(f.read())
    build = whole.hexdigest()[:12]
    page_files = sorted(list(names.values()) + ["./", "manifest.webmanifest", "turn.svg", "refused.svg"] +
                        ["icons/icon-%d.png" % s for s in ICON_SIZES])
    sizes = {plain: os.path.getsize(path) for plain, path in sources.items()}
    values = {"BUILD": build, "FILES": json.dumps(names, sort_keys=True), "SIZES": json.dumps(sizes, sort_keys=True),
              "PRECACHE": json.dumps(page_files)}
    for page in ("index.html", "sw.js", "manifest.webmanifest"):
        with open(os.path.join(a.web, page)) as f:
            text = fill(f.read(), values)
        with open(os.path.join(out, page), "w") as f:
            f.write(text)

    for full, rel in list(files_under(out)):
        if not rel.endswith(".png"):
            compress(full)
    shutil.rmtree(work)
    total = sum(os.path.getsize(f) for f, r in files_under(out) if not r.endswith((".gz", ".br")))
    print("pack_site: %s: build %s, %d bytes in %d files (and their compressed copies)" %
          (out, build, total, sum(1 for f, r in files_under(out) if not r.endswith((".gz", ".br")))))


if __name__ == "__main__":
    main()
