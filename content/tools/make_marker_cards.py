#!/usr/bin/env python3
"""Draws the seventeen printable place cards of the game set as SVG.

Each card carries the tag36h11 marker of its number (the code read from the installed libapriltag,
Debian package libapriltag-dev / libapriltag3), the place's name and a small picture of the place,
in the game's flat, candle-lit style. The cards are committed; run this again after a change:

    content/tools/make_marker_cards.py [output folder, default content/art/markers]
"""

import ctypes
import ctypes.util
import pathlib
import sys


class _Family(ctypes.Structure):
    _fields_ = [
        ("ncodes", ctypes.c_uint32),
        ("codes", ctypes.POINTER(ctypes.c_uint64)),
        ("width_at_border", ctypes.c_int),
        ("total_width", ctypes.c_int),
        ("reversed_border", ctypes.c_bool),
        ("nbits", ctypes.c_uint32),
        ("bit_x", ctypes.POINTER(ctypes.c_uint32)),
        ("bit_y", ctypes.POINTER(ctypes.c_uint32)),
        ("h", ctypes.c_uint32),
        ("name", ctypes.c_char_p),
    ]


def tag36h11_cells(marker_id):
    """The marker as rows of booleans (True = light cell), its quiet ring included."""
    name = ctypes.util.find_library("apriltag") or "libapriltag.so.3"
    lib = ctypes.CDLL(name)
    lib.tag36h11_create.restype = ctypes.POINTER(_Family)
    lib.tag36h11_destroy.argtypes = [ctypes.POINTER(_Family)]
    handle = lib.tag36h11_create()
    try:
        family = handle.contents
        if family.name != b"tag36h11" or not 0 <= marker_id < family.ncodes:
            raise ValueError(f"no tag36h11 code {marker_id}")
        width = family.total_width
        start = (width - family.width_at_border) // 2
        border_light = bool(family.reversed_border)
        cells = [[False] * width for _ in range(width)]
        for y in range(width):
            for x in range(width):
                outside = x < start or y < start or x >= width - start or y >= width - start
                on_border = x in (start, width - 1 - start) or y in (start, width - 1 - start)
                if outside:
                    cells[y][x] = True
                elif on_border:
                    cells[y][x] = border_light
        code = family.codes[marker_id]
        for i in range(family.nbits):
            if code & (1 << (family.nbits - 1 - i)):
                cells[family.bit_y[i] + start][family.bit_x[i] + start] = True
        return cells
    finally:
        lib.tag36h11_destroy(handle)


# Palette: candle light on dark wood.
NIGHT = "#1c120c"
WOOD = "#3b2618"
OAK = "#7a4a2a"
BRASS = "#d9a441"
CREAM = "#f3e6c8"
FLAME = "#ffcf6b"
EMBER = "#e0762f"
INK = "#150f0b"
PAPER = "#fffaf0"
STONE = "#8c8174"
WATER = "#22313a"
RUBY = "#a8323e"


def flame(x, y, s=1.0):
    return (f'<path d="M{x} {y - 26 * s} C{x + 12 * s} {y - 10 * s} {x + 9 * s} {y + 4 * s} {x} {y + 6 * s} '
            f'C{x - 9 * s} {y + 4 * s} {x - 12 * s} {y - 10 * s} {x} {y - 26 * s} Z" fill="{FLAME}"/>'
            f'<path d="M{x} {y - 12 * s} C{x + 5 * s} {y - 4 * s} {x + 4 * s} {y + 3 * s} {x} {y + 4 * s} '
            f'C{x - 4 * s} {y + 3 * s} {x - 5 * s} {y - 4 * s} {x} {y - 12 * s} Z" fill="{EMBER}"/>')


def hand(color, joints):
    fingers = "".join(
        f'<rect x="{x}" y="{top}" width="22" height="{-30 - top}" rx="11" fill="{color}"/>'
        for x, top in ((-50, -92), (-24, -104), (2, -100), (28, -84)))
    rivets = "".join(f'<circle cx="{x}" cy="-30" r="4" fill="{WOOD}"/>' for x in (-39, -13, 13, 39)) if joints else ""
    return (f'<rect x="-52" y="-40" width="104" height="84" rx="18" fill="{color}"/>{fingers}'
            f'<rect x="40" y="-10" width="50" height="22" rx="11" transform="rotate(-35 40 0)" fill="{color}"/>'
            f'<rect x="-30" y="44" width="60" height="40" fill="{color}"/>{rivets}')


# Each picture is drawn around (0, 0) in a box of about 200 x 200.
PICTURES = {
    "Tutorial": hand(BRASS, True) + f'<circle cx="0" cy="2" r="14" fill="none" stroke="{WOOD}" stroke-width="5"/>',
    "NightStand": (f'<rect x="-70" y="-70" width="140" height="130" rx="6" fill="{OAK}"/>'
                   + "".join(f'<rect x="-60" y="{y}" width="120" height="34" rx="3" fill="{WOOD}"/>'
                             f'<circle cx="0" cy="{y + 17}" r="5" fill="{BRASS}"/>' for y in (-62, -22, 18))
                   + f'<rect x="-66" y="60" width="12" height="26" fill="{WOOD}"/>'
                     f'<rect x="54" y="60" width="12" height="26" fill="{WOOD}"/>'),
    "Paint": (f'<rect x="-62" y="-88" width="124" height="170" fill="{BRASS}"/>'
              f'<rect x="-48" y="-74" width="96" height="142" fill="{WOOD}"/>'
              f'<circle cx="0" cy="-24" r="22" fill="{CREAM}"/>'
              f'<path d="M-36 68 C-34 20 34 20 36 68 Z" fill="{RUBY}"/>'),
    "FirePlace": (f'<rect x="-90" y="-80" width="180" height="24" fill="{STONE}"/>'
                  f'<rect x="-76" y="-56" width="152" height="136" fill="{STONE}"/>'
                  f'<path d="M-50 80 L-50 -10 Q0 -50 50 -10 L50 80 Z" fill="{INK}"/>'
                  + flame(-16, 60, 1.6) + flame(18, 64, 1.3)
                  + f'<rect x="-40" y="66" width="80" height="10" rx="5" fill="{OAK}"/>'),
    "Mirror": (f'<ellipse cx="0" cy="0" rx="62" ry="90" fill="{BRASS}"/>'
               f'<ellipse cx="0" cy="0" rx="50" ry="78" fill="#4d5a62"/>'
               f'<path d="M-24 -50 Q-34 -10 -22 30" stroke="{CREAM}" stroke-width="6" fill="none" opacity="0.6"/>'),
    "Clock": (f'<rect x="-40" y="-96" width="80" height="192" rx="8" fill="{OAK}"/>'
              f'<circle cx="0" cy="-52" r="32" fill="{CREAM}"/>'
              f'<line x1="0" y1="-52" x2="-14" y2="-66" stroke="{INK}" stroke-width="5"/>'
              f'<line x1="0" y1="-52" x2="16" y2="-64" stroke="{INK}" stroke-width="4"/>'
              f'<rect x="-18" y="-10" width="36" height="92" rx="4" fill="{WOOD}"/>'
              f'<line x1="0" y1="-8" x2="0" y2="56" stroke="{BRASS}" stroke-width="3"/>'
              f'<circle cx="0" cy="60" r="10" fill="{BRASS}"/>'),
    "BooksPile": (f'<rect x="-80" y="40" width="160" height="34" rx="4" fill="{RUBY}"/>'
                  f'<rect x="-66" y="4" width="136" height="34" rx="4" fill="{OAK}"/>'
                  f'<rect x="-74" y="-32" width="128" height="34" rx="4" fill="#4c5a3a"/>'
                  f'<rect x="-60" y="-62" width="110" height="28" rx="4" fill="{WOOD}"/>'
                  f'<rect x="20" y="-76" width="10" height="30" fill="{BRASS}"/>'),
    "BrickWall": "".join(
        f'<rect x="{-96 + col * 48 + (24 if row % 2 else 0)}" y="{-80 + row * 32}" width="44" height="28" fill="{color}"/>'
        for row in range(5) for col in range(4)
        for color in ((OAK if (row + col) % 3 else RUBY),)) + f'<text x="2" y="-4" font-size="22" fill="{CREAM}" '
        f'font-family="Noto Serif, DejaVu Serif, serif" text-anchor="middle">E</text>',
    "Door": (f'<path d="M-56 92 L-56 -50 Q0 -104 56 -50 L56 92 Z" fill="{OAK}"/>'
             f'<path d="M-42 92 L-42 -44 Q0 -86 42 -44 L42 92 Z" fill="{WOOD}"/>'
             + "".join(f'<rect x="{x}" y="{y}" width="16" height="20" rx="3" fill="{INK}"/>'
                       for y in (-36, -6) for x in (-28, -8, 12))
             + f'<circle cx="28" cy="40" r="7" fill="{BRASS}"/>'),
    "CandleStick": (f'<path d="M-70 -10 Q0 40 70 -10" stroke="{BRASS}" stroke-width="8" fill="none"/>'
                    f'<rect x="-5" y="-10" width="10" height="90" fill="{BRASS}"/>'
                    f'<ellipse cx="0" cy="84" rx="44" ry="10" fill="{BRASS}"/>'
                    + "".join(f'<rect x="{x - 9}" y="{y}" width="18" height="46" fill="{CREAM}"/>'
                              + flame(x, y - 6, 1.0) for x, y in ((-70, -56), (0, -66), (70, -56)))),
    "JewelryBox": (f'<path d="M-84 -20 L-72 -60 L72 -60 L84 -20 Z" fill="{RUBY}"/>'
                   f'<rect x="-84" y="-20" width="168" height="90" rx="6" fill="{OAK}"/>'
                   + "".join(f'<circle cx="{x}" cy="24" r="13" fill="{c}"/>'
                             for x, c in ((-54, RUBY), (-18, "#3a5fa8"), (18, CREAM), (54, "#3f8f5a")))
                   + f'<rect x="-8" y="-28" width="16" height="16" fill="{BRASS}"/>'),
    "Phone": (f'<path d="M-78 70 L-58 -10 L58 -10 L78 70 Z" fill="{INK}"/>'
              f'<circle cx="0" cy="34" r="30" fill="{CREAM}"/>'
              + "".join(f'<circle cx="{round(20 * __import__("math").cos(a / 10 * 6.283), 1)}" '
                        f'cy="{round(34 + 20 * __import__("math").sin(a / 10 * 6.283), 1)}" r="4" fill="{INK}"/>'
                        for a in range(10))
              + f'<path d="M-80 -30 Q-80 -64 -50 -60 L50 -60 Q80 -64 80 -30 L60 -26 Q56 -42 40 -40 L-40 -40 '
                f'Q-56 -42 -60 -26 Z" fill="{INK}" stroke="{BRASS}" stroke-width="3"/>'),
    "TrapDoor": ("".join(f'<rect x="-96" y="{y}" width="192" height="34" fill="{OAK if i % 2 else WOOD}"/>'
                         for i, y in enumerate(range(-84, 86, 36)))
                 + f'<rect x="-54" y="-54" width="108" height="108" fill="{WOOD}" stroke="{INK}" stroke-width="5"/>'
                 f'<circle cx="0" cy="20" r="14" fill="none" stroke="{BRASS}" stroke-width="5"/>'
                 f'<rect x="-8" y="-6" width="16" height="14" fill="#b8bec4"/>'),
    "Book": (f'<path d="M0 -50 Q-50 -72 -92 -56 L-92 62 Q-50 46 0 68 Z" fill="{CREAM}"/>'
             f'<path d="M0 -50 Q50 -72 92 -56 L92 62 Q50 46 0 68 Z" fill="{PAPER}"/>'
             + "".join(f'<line x1="{x1}" y1="{y}" x2="{x2}" y2="{y - 4}" stroke="{STONE}" stroke-width="3"/>'
                       for y in (-30, -10, 10, 30) for x1, x2 in ((-80, -14), (14, 80)))
             + f'<line x1="0" y1="-50" x2="0" y2="68" stroke="{OAK}" stroke-width="4"/>'),
    "TypeWriter": (f'<rect x="-44" y="-86" width="88" height="70" fill="{PAPER}"/>'
                   f'<rect x="-86" y="-30" width="172" height="24" rx="8" fill="{INK}"/>'
                   f'<path d="M-90 80 L-70 -6 L70 -6 L90 80 Z" fill="{WOOD}"/>'
                   + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{CREAM}"/>'
                             for y in (22, 44) for x in range(-56, 57, 16))
                   + f'<rect x="-40" y="62" width="80" height="10" rx="5" fill="{CREAM}"/>'),
    "Sink": (f'<path d="M-90 -10 L90 -10 Q80 70 0 74 Q-80 70 -90 -10 Z" fill="{STONE}"/>'
             f'<ellipse cx="0" cy="-10" rx="90" ry="16" fill="#6c6258"/>'
             f'<ellipse cx="0" cy="-8" rx="74" ry="10" fill="{WATER}"/>'
             f'<path d="M30 -20 L30 -76 Q30 -90 10 -90 L-10 -90" stroke="#b8bec4" stroke-width="10" fill="none"/>'
             f'<rect x="20" y="-34" width="20" height="14" fill="#b8bec4"/>'),
    "Hand": (f'<rect x="-100" y="-100" width="40" height="200" fill="{STONE}"/>'
             f'<g transform="translate(20 0) rotate(90)">{hand(OAK, False)}</g>'),
}

# Card order follows the marker numbers.
CARDS = [
    ("Tutorial", "Tutorial"), ("NightStand", "Nightstand"), ("Paint", "Portrait"), ("FirePlace", "Fireplace"),
    ("Mirror", "Mirror"), ("Clock", "Clock"), ("BooksPile", "Books"), ("BrickWall", "Brick wall"),
    ("Door", "Door"), ("CandleStick", "Candlestick"), ("JewelryBox", "Jewellery box"), ("Phone", "Telephone"),
    ("TrapDoor", "Trapdoor"), ("Book", "Diary"), ("TypeWriter", "Typewriter"), ("Sink", "Sink"), ("Hand", "Hand"),
]

# A card of 63 x 88 mm, drawn in tenths of a millimetre.
CARD_W, CARD_H = 630, 880
TAG_CELL = 44
TAG_X, TAG_Y = (CARD_W - 10 * TAG_CELL) // 2, 70


def card_svg(marker_id, picture_key, title):
    cells = tag36h11_cells(marker_id)
    dark = "".join(
        f'<rect x="{TAG_X + x * TAG_CELL}" y="{TAG_Y + y * TAG_CELL}" width="{TAG_CELL}" height="{TAG_CELL}"/>'
        for y, row in enumerate(cells) for x, light in enumerate(row) if not light)
    size = len(cells) * TAG_CELL
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="63mm" height="88mm" viewBox="0 0 {CARD_W} {CARD_H}">
<title>Lumora marker {marker_id}: {title}</title>
<defs>
<radialGradient id="candle" cx="50%" cy="82%" r="70%">
<stop offset="0" stop-color="#6a4424"/><stop offset="0.55" stop-color="{WOOD}"/><stop offset="1" stop-color="{NIGHT}"/>
</radialGradient>
<radialGradient id="glow" cx="50%" cy="50%" r="50%">
<stop offset="0" stop-color="{FLAME}" stop-opacity="0.35"/><stop offset="1" stop-color="{FLAME}" stop-opacity="0"/>
</radialGradient>
</defs>
<rect width="{CARD_W}" height="{CARD_H}" rx="32" fill="url(#candle)"/>
<rect x="14" y="14" width="{CARD_W - 28}" height="{CARD_H - 28}" rx="24" fill="none" stroke="{BRASS}" stroke-width="3"/>
<rect x="{TAG_X - 22}" y="{TAG_Y - 22}" width="{size + 44}" height="{size + 44}" rx="10" fill="{PAPER}"/>
<g fill="{INK}" shape-rendering="crispEdges">{dark}</g>
<text x="{CARD_W // 2}" y="{TAG_Y + size + 88}" font-family="Noto Serif, DejaVu Serif, serif" font-size="48"
 fill="{CREAM}" text-anchor="middle">{title}</text>
<text x="{CARD_W - 40}" y="{CARD_H - 36}" font-family="Noto Serif, DejaVu Serif, serif" font-size="28"
 fill="{BRASS}" text-anchor="end">{marker_id}</text>
<circle cx="{CARD_W // 2}" cy="742" r="130" fill="url(#glow)"/>
<g transform="translate({CARD_W // 2} 742) scale(0.85)">{PICTURES[picture_key]}</g>
</svg>
'''


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1] / "art" / "markers")
    out.mkdir(parents=True, exist_ok=True)
    for marker_id, (key, title) in enumerate(CARDS):
        (out / f"Marker{marker_id:02d}.svg").write_text(card_svg(marker_id, key, title), encoding="utf-8")


if __name__ == "__main__":
    main()
