#!/usr/bin/env python3
"""Cuts the page's WOFF2 fonts from the Debian font packages the desktop draws with.

usage: web/fonts.py ROOT OUTDIR

Each text face keeps only the characters the game's strings use (every language) plus ASCII,
Latin-1, general punctuation and the currency signs the number texts print; the icon face keeps
the icons engine/ui/Icon.cpp names. A face is cut again only when its inputs changed.
"""
import hashlib
import json
import os
import re
import subprocess
import sys

NOTO = "/usr/share/fonts/truetype/noto"
CJK = "/usr/share/fonts/opentype/noto"
ICONS = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"

# (file in the site, source, face in a collection, text face or icons)
FACES = [
    ("NotoSans-Regular.woff2", f"{NOTO}/NotoSans-Regular.ttf", 0, "text"),
    ("NotoSans-Bold.woff2", f"{NOTO}/NotoSans-Bold.ttf", 0, "text"),
    ("NotoSansDevanagari-Regular.woff2", f"{NOTO}/NotoSansDevanagari-Regular.ttf", 0, "text"),
    ("NotoSansDevanagari-Bold.woff2", f"{NOTO}/NotoSansDevanagari-Bold.ttf", 0, "text"),
    # The CJK collections hold Japanese at face 0 and Korean at face 1.
    ("NotoSansCJKjp-Regular.woff2", f"{CJK}/NotoSansCJK-Regular.ttc", 0, "text"),
    ("NotoSansCJKjp-Bold.woff2", f"{CJK}/NotoSansCJK-Bold.ttc", 0, "text"),
    ("NotoSansCJKkr-Regular.woff2", f"{CJK}/NotoSansCJK-Regular.ttc", 1, "text"),
    ("NotoSansCJKkr-Bold.woff2", f"{CJK}/NotoSansCJK-Bold.ttc", 1, "text"),
    ("MaterialIcons-Regular.woff2", ICONS, 0, "icons"),
]


def strings_text(root):
    with open(os.path.join(root, "assets/Strings/strings.json"), encoding="utf-8") as f:
        data = json.load(f)
    chars = set()

    def walk(v):
        if isinstance(v, str):
            chars.update(v)
        elif isinstance(v, dict):
            for x in v.values():
                walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)

    walk(data)
    for lo, hi in ((0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x203A), (0x20A0, 0x20C0)):
        chars.update(chr(c) for c in range(lo, hi + 1))
    chars.discard("\n")
    return "".join(sorted(c for c in chars if ord(c) >= 0x20 and not 0xE000 <= ord(c) <= 0xF8FF))


def icons_text(root):
    with open(os.path.join(root, "engine/ui/Icon.cpp"), encoding="utf-8") as f:
        source = f.read()
    codes = sorted({int(c, 16) for c in re.findall(r'\{"[a-z_0-9]+", 0x([0-9a-fA-F]{4,5})\}', source)})
    if not codes:
        sys.exit("fonts.py: no icons found in engine/ui/Icon.cpp")
    return "".join(chr(c) for c in codes)


def cut(src, face, text, out):
    ttf = out[: -len(".woff2")] + ".ttf"
    text_file = out + ".txt"
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run(
        ["hb-subset", f"--font-file={src}", f"--face-index={face}", f"--text-file={text_file}", f"--output-file={ttf}"],
        check=True,
    )
    subprocess.run(["woff2_compress", ttf], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.remove(ttf)
    os.remove(text_file)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web/fonts.py ROOT OUTDIR")
    root, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    texts = {"text": strings_text(root), "icons": icons_text(root)}
    for name, src, face, kind in FACES:
        if not os.path.isfile(src):
            sys.exit(f"fonts.py: {src} is missing (scripts/deps.sh installs the font packages)")
        target = os.path.join(out, name)
        stamp_file = target + ".stamp"
        st = os.stat(src)
        stamp = hashlib.sha256(f"{src}|{face}|{st.st_size}|{st.st_mtime}|{texts[kind]}".encode()).hexdigest()
        if os.path.isfile(target) and os.path.isfile(stamp_file) and open(stamp_file).read() == stamp:
            continue
        cut(src, face, texts[kind], target)
        with open(stamp_file, "w") as f:
            f.write(stamp)
    total = sum(os.path.getsize(os.path.join(out, n)) for n, *_ in FACES)
    print(f"fonts.py: {len(FACES)} faces, {total // 1024} KB", file=sys.stderr)


if __name__ == "__main__":
    main()
