#!/usr/bin/env python3
"""Writes the game's vector pictures under assets/Sprites/. Paths, fills, strokes and gradients
only: the loader draws no text, filters, masks or clip paths. Colours follow the style sheet
(game/style/Style.cpp). Run from the repository root: tools/sprites/make_sprites.py"""
import math
import os

OUT = os.path.join("assets", "Sprites")
INK = "#1F2541"
NAVY = "#2F3A66"
GOLD, GOLD_LIGHT, GOLD_DARK, GOLD_INK = "#F4B63A", "#FFD978", "#D18E1E", "#8A560C"


def write(path, body, view="0 0 100 100", defs=""):
    full = os.path.join(OUT, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    w, h = view.split()[2:]
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view}">\n')
        if defs:
            f.write(f"<defs>{defs}</defs>\n")
        f.write(body.strip() + "\n</svg>\n")


def lin(id, top, bottom, x1=0, y1=0, x2=0, y2=1):
    return (f'<linearGradient id="{id}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rad(id, inner, outer, cx=0.5, cy=0.4, r=0.6):
    return (f'<radialGradient id="{id}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')


def star(cx, cy, outer, inner, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + 180 * i / points)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{INK}" fill-opacity="0.12"/>'


# Currency signs as strokes in a 100 x 100 box, centred on 50, 50.
SIGNS = {
    "us": "M64 33 C60 28 55 26 49 26 C41 26 35 30 35 37 C35 45 43 47 50 49 C58 51 65 54 65 62 "
          "C65 70 58 74 50 74 C43 74 37 71 34 66 M50 17 V83",
    "de": "M69 31 C64 26 58 24 53 24 C39 24 30 36 30 50 C30 64 39 76 53 76 C58 76 64 74 69 69 "
          "M22 44 H56 M22 56 H52",
    "jp": "M31 22 L50 48 L69 22 M50 48 V80 M35 55 H65 M35 67 H65",
    "kr": "M23 25 L35 76 L50 36 L65 76 L77 25 M17 46 H83 M17 58 H83",
    "ru": "M40 80 V23 H56 C66 23 72 29 72 38 C72 47 66 53 56 53 H30 M30 65 H60",
    "in": "M31 24 H70 M31 37 H70 M39 24 C55 24 60 30 60 38 C60 46 54 52 40 52 L64 80",
    "br": "M18 76 V26 H32 C41 26 45 31 45 38 C45 45 41 50 32 50 H18 M32 50 L45 76 "
          "M80 38 C78 34 75 33 71 33 C66 33 62 35 62 40 C62 45 67 46 71 47 C76 48 80 50 80 55 "
          "C80 60 76 63 71 63 C66 63 63 61 61 58 M71 26 V70",
    "id": "M18 76 V26 H33 C42 26 46 31 46 38 C46 45 42 50 33 50 H18 M33 50 L46 76 "
          "M58 46 V86 M58 54 C58 48 63 45 68 45 C75 45 80 50 80 57 C80 64 75 69 68 69 C63 69 58 66 58 61",
}
NOTE = {"us": "#3FA56B", "id": "#D9655B", "br": "#2BA3A0", "jp": "#C9785A",
        "kr": "#4D8FD1", "ru": "#8E6BB8", "de": "#3C7FB8", "in": "#B5679A"}


def sign(code, colour, width, x=0, y=0, scale=1.0):
    return (f'<path transform="translate({x} {y}) scale({scale})" d="{SIGNS[code]}" fill="none" '
            f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')


def coin(cx, cy, r, code, gid="coin"):
    s = r / 50
    return (f'<circle cx="{cx}" cy="{cy + r * 0.08:.2f}" r="{r}" fill="{GOLD_DARK}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78:.2f}" fill="none" stroke="{GOLD_DARK}" '
            f'stroke-opacity="0.45" stroke-width="{r * 0.06:.2f}"/>'
            f'<path d="M{cx - r * 0.62:.2f} {cy - r * 0.3:.2f} A{r * 0.7:.2f} {r * 0.7:.2f} 0 0 1 '
            f'{cx + r * 0.2:.2f} {cy - r * 0.66:.2f}" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" '
            f'stroke-width="{r * 0.07:.2f}" stroke-linecap="round"/>'
            + sign(code, GOLD_INK, 8, cx - 50 * s * 0.56, cy - 50 * s * 0.56, s * 0.56))


def money():
    defs = rad("coin", GOLD_LIGHT, GOLD, 0.4, 0.3, 0.75)
    for code in SIGNS:
        write(f"Money/{code}", shadow(50, 92, 30, 5) + coin(50, 48, 42, code), defs=defs)
        note = NOTE[code]
        ndefs = defs + lin("note", note, note, 0, 0, 1, 1)
        body = shadow(50, 92, 44, 6)
        # Two notes fanned behind, one in front with the sign in a medallion, coins before them.
        for angle, shade in ((-12, 0.55), (-4, 0.8)):
            body += (f'<g transform="rotate({angle} 50 50)"><rect x="8" y="26" width="84" height="46" rx="8" '
                     f'fill="{note}" fill-opacity="{shade}"/></g>')
        body += (f'<g transform="rotate(5 50 50)"><rect x="8" y="28" width="84" height="46" rx="8" fill="{note}"/>'
                 f'<rect x="13" y="33" width="74" height="36" rx="5" fill="none" stroke="#FFFFFF" '
                 f'stroke-opacity="0.55" stroke-width="2.5"/>'
                 f'<circle cx="50" cy="51" r="14" fill="#FFFFFF" fill-opacity="0.9"/>'
                 + sign(code, note, 10, 50 - 11, 51 - 11, 0.22) +
                 f'<circle cx="24" cy="51" r="4" fill="#FFFFFF" fill-opacity="0.5"/>'
                 f'<circle cx="76" cy="51" r="4" fill="#FFFFFF" fill-opacity="0.5"/></g>')
        body += coin(28, 76, 15, code) + coin(48, 82, 13, code)
        write(f"Money/big_{code}", body, defs=ndefs)


def pay_icons():
    defs = rad("coin", GOLD_LIGHT, GOLD, 0.4, 0.3, 0.75) + lin("wallet", "#44508A", NAVY)
    for code in SIGNS:
        body = shadow(50, 92, 38, 5)
        body += coin(60, 27, 23, code)
        body += (f'<rect x="12" y="46" width="76" height="44" rx="12" fill="url(#wallet)"/>'
                 f'<path d="M12 58 C12 51 18 46 25 46 H76 L68 38 H30 C20 38 12 45 12 54 Z" fill="#55639E"/>'
                 f'<rect x="58" y="58" width="32" height="20" rx="10" fill="#55639E"/>'
                 f'<circle cx="69" cy="68" r="5" fill="{GOLD}"/>'
                 f'<path d="M20 54 H48" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3" '
                 f'stroke-linecap="round"/>')
        write(f"PayIcon/{code}", body, defs=defs)


def props():
    defs = (rad("glass", "#FFF4C2", "#FFC83D", 0.45, 0.35, 0.7) + lin("base", "#B7BFD6", "#7D87A8")
            + lin("rubber", "#FF9AAE", "#EF4F6C") + lin("sleeve", "#7FB7F5", "#3C7FB8"))
    write("Prop/HintProp", shadow(50, 93, 22, 4) + f'''
<path d="M50 10 C68 10 80 24 80 40 C80 52 73 59 67 66 C64 69 63 72 63 76 H37 C37 72 36 69 33 66 C27 59 20 52 20 40 C20 24 32 10 50 10 Z" fill="url(#glass)"/>
<path d="M34 30 C37 22 43 18 50 18" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>
<path d="M42 76 V56 L50 62 L58 56 V76" fill="none" stroke="#D18E1E" stroke-width="3" stroke-linejoin="round"/>
<rect x="36" y="75" width="28" height="8" rx="3" fill="url(#base)"/>
<rect x="38" y="82" width="24" height="7" rx="3" fill="url(#base)"/>
<path d="M44 89 H56 L53 94 H47 Z" fill="#7D87A8"/>
<path d="M8 38 H2 M98 38 H92 M16 12 L12 8 M84 12 L88 8" stroke="#FFC83D" stroke-width="4" stroke-linecap="round"/>''', defs=defs)
    write("Prop/EraserProp", shadow(50, 90, 36, 5) + f'''
<g transform="rotate(-35 50 52)">
<rect x="14" y="36" width="72" height="32" rx="8" fill="url(#rubber)"/>
<rect x="14" y="36" width="30" height="32" rx="8" fill="url(#sleeve)"/>
<rect x="36" y="36" width="8" height="32" fill="url(#sleeve)"/>
<rect x="20" y="41" width="60" height="5" rx="2.5" fill="#FFFFFF" fill-opacity="0.45"/>
</g>
<path d="{star(80, 18, 9, 3, 4, -90)}" fill="#FFC83D"/>
<path d="{star(90, 40, 5, 1.8, 4, -90)}" fill="#FFC83D"/>
<path d="{star(16, 20, 5, 1.8, 4, -90)}" fill="#7FB7F5"/>''', defs=defs)
    write("Prop/HelperLineProp", shadow(50, 92, 36, 5) + f'''
<rect x="10" y="10" width="80" height="80" rx="18" fill="#E9EDF7"/>
<path d="M22 78 C30 56 44 62 50 48 C56 34 66 30 74 26" fill="none" stroke="#2FAE6E" stroke-width="7" stroke-linecap="round" stroke-dasharray="1 12"/>
<path d="M64 18 L82 22 L72 38 Z" fill="#2FAE6E" stroke="#2FAE6E" stroke-width="4" stroke-linejoin="round"/>
<circle cx="22" cy="78" r="7" fill="{NAVY}"/>
<circle cx="22" cy="78" r="3" fill="#FFFFFF"/>''', defs=defs)


def wheel():
    colours = ["#FFC94D", "#5AB2F0", "#FF8A7A", "#5CCB9B", "#FFB057", "#A98BE8"]
    # No baked shadow: the wheel spins, and a shadow must stay put under it.
    body = f'<circle cx="100" cy="100" r="96" fill="{NAVY}"/><circle cx="100" cy="100" r="84" fill="#FFFFFF"/>'
    # Slot i sits at 60 * i degrees clockwise from the top, where the pointer is at rest.
    for i, c in enumerate(colours):
        a0, a1 = math.radians(-90 + 60 * i - 30), math.radians(-90 + 60 * i + 30)
        x0, y0 = 100 + 80 * math.cos(a0), 100 + 80 * math.sin(a0)
        x1, y1 = 100 + 80 * math.cos(a1), 100 + 80 * math.sin(a1)
        body += f'<path d="M100 100 L{x0:.2f} {y0:.2f} A80 80 0 0 1 {x1:.2f} {y1:.2f} Z" fill="{c}"/>'
    for i in range(6):
        a = math.radians(-90 + 60 * i - 30)
        body += (f'<path d="M100 100 L{100 + 80 * math.cos(a):.2f} {100 + 80 * math.sin(a):.2f}" '
                 f'stroke="#FFFFFF" stroke-width="3"/>')
    body += '<circle cx="100" cy="100" r="80" fill="url(#sheen)"/>'
    for i in range(12):
        a = math.radians(-90 + 30 * i)
        body += (f'<circle cx="{100 + 90 * math.cos(a):.2f}" cy="{100 + 90 * math.sin(a):.2f}" r="4" '
                 f'fill="{"#FFE08A" if i % 2 == 0 else "#FFFFFF"}"/>')
    body += (f'<circle cx="100" cy="100" r="20" fill="{NAVY}"/><circle cx="100" cy="100" r="15" fill="url(#hub)"/>'
             f'<path d="{star(100, 100, 9, 4)}" fill="#FFFFFF"/>')
    defs = (rad("hub", GOLD_LIGHT, GOLD, 0.4, 0.35, 0.7)
            + '<radialGradient id="sheen" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#FFFFFF" '
              'stop-opacity="0"/><stop offset="1" stop-color="#1F2541" stop-opacity="0.12"/></radialGradient>')
    write("Spin/wheel", body, "0 0 200 200", defs)
    write("Spin/pointer", f'''
<path d="M50 96 L24 40 C20 30 22 18 32 10 C44 2 56 2 68 10 C78 18 80 30 76 40 Z" fill="{INK}" fill-opacity="0.15" transform="translate(0 3)"/>
<path d="M50 94 L24 40 C20 30 22 18 32 10 C44 2 56 2 68 10 C78 18 80 30 76 40 Z" fill="url(#pin)"/>
<circle cx="50" cy="32" r="13" fill="#FFFFFF"/>
<circle cx="50" cy="32" r="7" fill="#EF4F6C"/>
<path d="M32 22 C36 14 42 11 48 10" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>''',
          defs=lin("pin", "#FF7A8E", "#D63A58"))


def flag():
    write("Loading/flag", shadow(30, 94, 18, 4) + f'''
<rect x="22" y="8" width="7" height="84" rx="3.5" fill="{NAVY}"/>
<circle cx="25.5" cy="8" r="6" fill="{GOLD}"/>
<path d="M29 14 C44 8 56 20 72 14 C80 11 86 10 92 12 L92 52 C86 50 80 51 72 54 C56 60 44 48 29 54 Z" fill="url(#cloth)"/>
<path d="M29 14 C44 8 56 20 72 14 C80 11 86 10 92 12 L92 24 C86 22 80 23 72 26 C56 32 44 20 29 26 Z" fill="#FFFFFF" fill-opacity="0.18"/>
<path d="{star(60, 34, 10, 4.2)}" fill="#FFFFFF"/>''', defs=lin("cloth", "#FF8A7A", "#EF4F6C", 0, 0, 1, 1))


def praise():
    rays = "".join(
        f'<path d="M50 50 L{50 + 48 * math.cos(math.radians(a - 7)):.2f} {50 + 48 * math.sin(math.radians(a - 7)):.2f} '
        f'L{50 + 48 * math.cos(math.radians(a + 7)):.2f} {50 + 48 * math.sin(math.radians(a + 7)):.2f} Z" '
        f'fill="#FFE08A" fill-opacity="0.7"/>' for a in range(0, 360, 30))
    defs = rad("gold", GOLD_LIGHT, GOLD, 0.45, 0.35, 0.7) + lin("heart", "#FF8FA3", "#E23D5E") + \
        lin("blue", "#7FC4FF", "#3C8FE0") + rad("sun", "#FFE9A3", "#FFC83D", 0.4, 0.35, 0.7)
    sparkles = (f'<path d="{star(14, 18, 7, 2.4, 4)}" fill="#FFC83D"/><path d="{star(86, 80, 6, 2, 4)}" fill="#5AB2F0"/>'
                f'<path d="{star(88, 16, 4, 1.5, 4)}" fill="#FF8A7A"/>')
    write("Good/good_star", rays + f'<path d="{star(50, 52, 36, 16)}" fill="{GOLD_DARK}" transform="translate(0 3)"/>'
          f'<path d="{star(50, 52, 36, 16)}" fill="url(#gold)"/>'
          f'<path d="M38 40 L46 30" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>'
          + sparkles, defs=defs)
    heart = "M50 86 C26 70 10 56 10 38 C10 24 20 14 33 14 C41 14 47 18 50 25 C53 18 59 14 67 14 C80 14 90 24 90 38 C90 56 74 70 50 86 Z"
    write("Good/good_heart", f'<path d="{heart}" fill="#C9304F" transform="translate(0 3)"/><path d="{heart}" fill="url(#heart)"/>'
          '<path d="M22 34 C22 28 26 23 32 22" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>'
          + sparkles, defs=defs)
    write("Good/good_rosette", f'<path d="M32 60 L20 94 L34 88 L40 100 L50 70 Z" fill="#3C8FE0"/>'
          f'<path d="M68 60 L80 94 L66 88 L60 100 L50 70 Z" fill="#2E6FB5"/>'
          f'<path d="{star(50, 44, 40, 33, 16)}" fill="url(#blue)"/>'
          f'<circle cx="50" cy="44" r="26" fill="#FFFFFF"/>'
          f'<path d="M37 45 L47 55 L64 36" fill="none" stroke="#2FAE6E" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>',
          defs=defs)
    write("Good/good_smile", f'<circle cx="50" cy="53" r="40" fill="{GOLD_DARK}"/><circle cx="50" cy="50" r="40" fill="url(#sun)"/>'
          f'<path d="M35 36 C35 32 41 32 41 36 V42 C41 46 35 46 35 42 Z M59 36 C59 32 65 32 65 36 V42 C65 46 59 46 59 42 Z" fill="{INK}"/>'
          f'<path d="M30 56 C36 72 64 72 70 56" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
          f'<circle cx="26" cy="56" r="6" fill="#FF8A7A" fill-opacity="0.6"/><circle cx="74" cy="56" r="6" fill="#FF8A7A" fill-opacity="0.6"/>'
          + sparkles, defs=defs)


def cup():
    defs = lin("cupg", GOLD_LIGHT, GOLD_DARK, 0, 0, 1, 0.6) + lin("baseg", "#44508A", NAVY)
    write("Reward/cup", shadow(50, 94, 30, 4) + f'''
<path d="M26 16 H16 C10 16 8 22 10 28 C13 38 20 44 30 46" fill="none" stroke="{GOLD_DARK}" stroke-width="6" stroke-linecap="round"/>
<path d="M74 16 H84 C90 16 92 22 90 28 C87 38 80 44 70 46" fill="none" stroke="{GOLD_DARK}" stroke-width="6" stroke-linecap="round"/>
<path d="M24 10 H76 V30 C76 48 64 60 50 60 C36 60 24 48 24 30 Z" fill="url(#cupg)"/>
<path d="M32 16 V30 C32 38 36 45 42 49" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="4" stroke-linecap="round"/>
<path d="{star(50, 32, 12, 5)}" fill="#FFFFFF" fill-opacity="0.9"/>
<path d="M44 58 H56 L58 72 H42 Z" fill="{GOLD_DARK}"/>
<rect x="30" y="72" width="40" height="18" rx="5" fill="url(#baseg)"/>
<rect x="38" y="78" width="24" height="6" rx="3" fill="{GOLD}"/>''', defs=defs)


def badges():
    shield = "M50 6 L86 18 V46 C86 70 70 86 50 94 C30 86 14 70 14 46 V18 Z"
    flame = "M50 24 C60 36 68 44 68 58 C68 70 60 78 50 78 C40 78 32 70 32 58 C32 48 39 43 42 34 C46 42 48 45 52 47 C53 39 52 31 50 24 Z"
    inner = "M50 50 C55 56 59 60 59 66 C59 72 55 76 50 76 C45 76 41 72 41 66 C41 61 45 58 47 54 C48 58 49 59 51 60 C51 56 51 53 50 50 Z"
    def one(name, top, bottom, art):
        defs = lin("shield", top, bottom)
        write(f"Badge/{name}", f'<path d="{shield}" fill="{bottom}" transform="translate(0 3)" fill-opacity="0.35"/>'
              f'<path d="{shield}" fill="url(#shield)"/>'
              f'<path d="M50 12 L80 22 V30 C60 24 40 24 20 30 V22 Z" fill="#FFFFFF" fill-opacity="0.18"/>' + art, defs=defs)
    def flames(xs, scale):
        out = ""
        for x in xs:
            t = f'translate({x - 50 * scale:.2f} {50 - 50 * scale + 6:.2f}) scale({scale})'
            out += f'<path transform="{t}" d="{flame}" fill="#FFE08A"/><path transform="{t}" d="{inner}" fill="#FFFFFF"/>'
        return out
    one("Hard", "#F29B38", "#B65800", flames([50], 0.95))
    one("SuperHard", "#E8628F", "#C03866", flames([37, 63], 0.68))
    skull = (f'<path d="M50 26 C66 26 74 37 74 50 C74 58 70 63 64 66 V74 H36 V66 C30 63 26 58 26 50 C26 37 34 26 50 26 Z" fill="#FFFFFF"/>'
             f'<circle cx="40" cy="50" r="7" fill="#3A2C6E"/><circle cx="60" cy="50" r="7" fill="#3A2C6E"/>'
             f'<path d="M50 56 L46 63 H54 Z" fill="#3A2C6E"/>'
             f'<path d="M43 66 V74 M50 66 V74 M57 66 V74" stroke="#3A2C6E" stroke-width="2.5"/>')
    one("Nightmare", "#5E4A9E", "#3A2C6E", skull)


def debug_dot():
    # The tester's tap marker: a white disc filling a 32 x 32 picture, tinted where it is drawn.
    write("Debug/DebugDot", '<circle cx="16" cy="16" r="16" fill="#FFFFFF"/>', "0 0 32 32")


if __name__ == "__main__":
    money()
    pay_icons()
    props()
    wheel()
    flag()
    praise()
    cup()
    badges()
    debug_dot()
