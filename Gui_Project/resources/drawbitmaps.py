#!/usr/bin/python3
"""Draws a program's pictures from one table and writes the resource script
fragment that names them.

Usage:
    drawbitmaps.py --table T.tsv --out DIR [--rc FILE] [--list FILE] [--pairs FILE]
                   [--header FILE] [--sheet PNG]

    --table  the picture table (format below)
    --out    folder for the drawn files (created when missing)
    --rc     the resource script fragment to write: one line per row,
             `<id> BITMAP "<file>"` (`ICON` / `CURSOR` for those kinds),
             with absolute paths; `#include` it from the program's .rc
    --list   optional C++ fragment for tests: one initializer per row,
             {id, width, height, lit, kind, plainX, plainY}, where kind is
             the row's kind as a string and plainX/plainY the point the
             table names as plain background colour (-1, -1 when none)
    --pairs  optional C++ fragment: one initializer {normal, lit} per button,
             pairing each lit row with the normal row just before it (same
             label and size; anything else is an error in the table)
    --header optional C++ header naming every picture: one constant
             `inline constexpr int k<name> = <id>;` per row in namespace
             `pictures`, a lit row's name ending in "Lit"
    --sheet  optional PNG contact sheet of every picture, for looking at

Pictures and the header are rewritten only when their bytes change; the
--rc and --list files are always written, so that a build tool sees them as
fresh.

Table: tab-separated, UTF-8; blank lines and lines starting with "#" are
skipped; the first other line is the header
    id  name  width  height  label  state  kind  notes
  id      resource id (decimal)
  name    the picture's name in the code, in PascalCase; a lit row takes
          the name of its normal row
  width   pixels
  height  pixels
  label   the words drawn on the picture; "Title|second line" gives a
          second, smaller line where the kind shows one (tile, logo, banner)
  state   normal | lit   (lit: the highlighted picture of a button)
  kind    button      a rounded button face with the label centred
          menu        an entry of a left-hand menu, label left-aligned
          tile        a large panel button: emblem, title, second line
          close       a close box (an X), label ignored
          minimize    a minimise box (a dash), label ignored
          background  a window background: frame and title band, label =
                      window title; the body is plain background colour
          logo        the product emblem with the label under it
          banner      a wide strip with the label as slogan
          listicon    a small list picture
          icon        the application icon (.ico with 16, 24, 32, 48 and 64
                      pixel images up to the row's width; notes
                      "sizes=16,32" name the images instead, "colours=16"
                      makes them 16-colour images)
          cursor      a 32 x 32 two-colour pointing hand (.cur, hot spot
                      from notes "hotspot=x,y")
  notes   free text; "plain=x,y" names a pixel that must have the
          background colour (checked here and by the tests);
          "hotspot=x,y" for cursors; "column=x,top" draws a divider line
          at x from top down on a background (beside a left-hand menu);
          "face=r,g,b" / "text=r,g,b" give a button its own face and
          label colours in place of the system's; "minimize=l,t,r,b" /
          "close=l,t,r,b" paint a round title button (a dash, an x)
          centred in that rectangle of a background (right and bottom
          outside)

Colours of the system: background RGB(189, 56, 0), label text
RGB(255, 215, 132). Labels use DejaVu Sans (fonts-dejavu-core).
"""

import argparse
import io
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

BACK = (189, 56, 0)
TEXT = (255, 215, 132)
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
FONT_PLAIN = os.path.join(FONT_DIR, "DejaVuSans.ttf")
FONT_CONDENSED = os.path.join(FONT_DIR, "DejaVuSansCondensed-Bold.ttf")

KINDS = ("button", "menu", "tile", "close", "minimize", "background", "logo",
         "banner", "listicon", "icon", "cursor")


class Row:
    def __init__(self, line_no, fields):
        if len(fields) < 7:
            raise ValueError(f"line {line_no}: expected at least 7 fields")
        self.line = line_no
        self.id = int(fields[0])
        self.name = fields[1]
        self.width = int(fields[2])
        self.height = int(fields[3])
        self.label = fields[4]
        self.state = fields[5]
        self.kind = fields[6]
        self.notes = fields[7] if len(fields) > 7 else ""
        if not (self.name[:1].isupper() and self.name.isalnum() and self.name.isascii()):
            raise ValueError(f"line {line_no}: the name must be one PascalCase word")
        if self.state not in ("normal", "lit"):
            raise ValueError(f"line {line_no}: state must be normal or lit")
        if self.kind not in KINDS:
            raise ValueError(f"line {line_no}: unknown kind {self.kind!r}")
        if self.width <= 0 or self.height <= 0:
            raise ValueError(f"line {line_no}: size must be positive")

    @property
    def lit(self):
        return self.state == "lit"

    def note(self, key):
        """The numbers of "key=a,b[,c]" in the notes as a tuple, or None."""
        for word in self.notes.replace(";", " ").split():
            if word.startswith(key + "="):
                try:
                    return tuple(int(v) for v in word[len(key) + 1:].split(","))
                except ValueError:
                    raise ValueError(f"line {self.line}: bad note {word!r}") from None
        return None

    @property
    def file_name(self):
        ext = {"icon": "ico", "cursor": "cur"}.get(self.kind, "bmp")
        return f"{self.id}.{ext}"


def read_table(path):
    rows, header_seen, ids = [], False, {}
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = line.split("\t")
            if not header_seen:
                header_seen = True
                if fields[0] != "id":
                    raise ValueError(f"line {n}: header must start with id")
                continue
            row = Row(n, fields)
            key = (row.id, row.kind in ("icon", "cursor") and row.kind)
            if key in ids:
                raise ValueError(f"line {n}: id {row.id} already on line {ids[key]}")
            ids[key] = n
            rows.append(row)
    return rows


# ---------------------------------------------------------------- drawing

def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def font(size, bold=True, condensed=False):
    if condensed:
        return ImageFont.truetype(FONT_CONDENSED, size)
    return ImageFont.truetype(FONT_BOLD if bold else FONT_PLAIN, size)


def fitted_font(draw, text, max_w, max_h, start, bold=True, minimum=7):
    """The largest font up to `start` in which the text fits; a bold label
    that is too wide tries the condensed face before a smaller size."""
    size = int(start)
    faces = [dict(bold=bold)] + ([dict(condensed=True)] if bold else [])
    while size > minimum:
        for face in faces:
            f = font(size, **face)
            l, t, r, b = draw.textbbox((0, 0), text, font=f)
            if r - l <= max_w and b - t <= max_h:
                return f
        size -= 1
    raise ValueError(f"the label {text!r} does not fit in {max_w:.0f} x {max_h:.0f} pixels")


def text_centred(draw, box, text, fnt, fill, shadow=None):
    x0, y0, x1, y1 = box
    l, t, r, b = draw.textbbox((0, 0), text, font=fnt)
    x = x0 + (x1 - x0 - (r - l)) / 2 - l
    y = y0 + (y1 - y0 - (b - t)) / 2 - t
    if shadow:
        draw.text((x + 1, y + 1), text, font=fnt, fill=shadow)
    draw.text((x, y), text, font=fnt, fill=fill)


def vertical_gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=mix(top, bottom, y / max(1, h - 1)))
    return img


def rounded_face(w, h, radius, top, bottom, border, border_w, glow=None):
    """A rounded panel on the background colour, drawn at twice the size and
    scaled down so that the curves are smooth."""
    s = 2
    W, H = w * s, h * s
    img = Image.new("RGB", (W, H), BACK)
    if glow:
        halo = Image.new("L", (W, H), 0)
        ImageDraw.Draw(halo).rounded_rectangle(
            [0, 0, W - 1, H - 1], radius=radius * s + 2, fill=255)
        halo = halo.filter(ImageFilter.GaussianBlur(2 * s))
        outer = Image.new("L", (W, H), 0)
        ImageDraw.Draw(outer).rounded_rectangle(
            [0, 0, W - 1, H - 1], radius=radius * s + 2, fill=255)
        halo = Image.composite(halo, outer, outer)
        img.paste(Image.new("RGB", (W, H), glow), (0, 0), halo)
    inset = s if glow else 0
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        [inset, inset, W - 1 - inset, H - 1 - inset], radius=radius * s, fill=255)
    img.paste(vertical_gradient((W, H), top, bottom), (0, 0), mask)
    ImageDraw.Draw(img).rounded_rectangle(
        [inset, inset, W - 1 - inset, H - 1 - inset], radius=radius * s,
        outline=border, width=border_w * s)
    img = img.resize((w, h), Image.BOX)
    return img


# Button faces: a deep red face with a gold rim; lit, a bright orange face
# with a pale rim and a warm glow.
FACE_NORMAL = dict(top=(150, 42, 6), bottom=(108, 24, 0), border=(222, 160, 80), border_w=1)
FACE_LIT = dict(top=(250, 140, 40), bottom=(214, 84, 0), border=(255, 240, 190), border_w=1,
                glow=(255, 200, 90))
TEXT_LIT = (255, 252, 235)


def draw_button(row):
    w, h = row.width, row.height
    face = dict(FACE_LIT if row.lit else FACE_NORMAL)
    colour = TEXT_LIT if row.lit else TEXT
    shadow = (120, 40, 0) if row.lit else (60, 10, 0)
    own = row.note("face")
    if own:
        # A face of its own colour; lit makes it brighter.
        top = mix(own, (255, 255, 255), 0.3) if row.lit else own
        face.update(top=top, bottom=mix(top, (0, 0, 0), 0.25), border=mix(top, (0, 0, 0), 0.5))
        colour, shadow = row.note("text") or (40, 16, 0), None
    radius = min(8, h // 3)
    img = rounded_face(w, h, radius, **face)
    d = ImageDraw.Draw(img)
    pad = 3 if w < 60 else 6
    fnt = fitted_font(d, row.label, w - 2 * pad, h - 8, max(9, h * 2 // 5 + 1))
    text_centred(d, (0, 0, w, h), row.label, fnt, colour, shadow=shadow)
    return img


def draw_menu(row):
    w, h = row.width, row.height
    if row.lit:
        img = rounded_face(w, h, 6, top=(236, 118, 26), bottom=(200, 72, 0),
                           border=(255, 232, 170), border_w=1)
    else:
        img = rounded_face(w, h, 6, top=(168, 48, 4), bottom=(140, 36, 0),
                           border=(200, 96, 30), border_w=1)
    d = ImageDraw.Draw(img)
    # An arrow marker at the left.
    cy, x0 = h / 2, 12
    colour = TEXT_LIT if row.lit else TEXT
    d.polygon([(x0, cy - 5), (x0 + 7, cy), (x0, cy + 5)], fill=colour)
    fnt = fitted_font(d, row.label, w - 34, h - 10, 14)
    l, t, r, b = d.textbbox((0, 0), row.label, font=fnt)
    y = (h - (b - t)) / 2 - t
    d.text((29, y + 1), row.label, font=fnt, fill=(70, 12, 0))
    d.text((28, y), row.label, font=fnt, fill=colour)
    return img


def emblem(d, cx, cy, r, text, lit):
    ring = (255, 240, 190) if lit else (222, 160, 80)
    d.ellipse([cx - r, cy - r, cx + r, cy + r],
              fill=(255, 196, 84) if lit else (120, 30, 0), outline=ring, width=2)
    fnt = font(max(8, int(r * 1.05)))
    text_centred(d, (cx - r, cy - r, cx + r + 1, cy + r + 1), text, fnt,
                 (130, 36, 0) if lit else TEXT)


def initials(label):
    words = [w for w in label.replace("-", " ").split() if w[0].isalnum()]
    return "".join(w[0] for w in words[:2]).upper() or "?"


def draw_tile(row):
    w, h = row.width, row.height
    face = FACE_LIT if row.lit else FACE_NORMAL
    img = rounded_face(w, h, min(12, h // 4), **face)
    title, _, sub = row.label.partition("|")
    s = 2
    big = img.resize((w * s, h * s), Image.BOX)
    d = ImageDraw.Draw(big)
    r = (h * s) * 0.32
    cx = 8 * s + r
    emblem(d, cx, h * s / 2, r, initials(title), row.lit)
    left = cx + r + 10 * s
    colour = TEXT_LIT if row.lit else TEXT
    avail = w * s - left - 8 * s
    tf = fitted_font(d, title, avail, h * s * 0.42, int(h * s * 0.34))
    tl, tt, tr, tb = d.textbbox((0, 0), title, font=tf)
    if sub:
        sf = fitted_font(d, sub, avail, h * s * 0.25, int(h * s * 0.2), bold=False)
        sl, st, sr, sb = d.textbbox((0, 0), sub, font=sf)
        gap = 4 * s
        total = (tb - tt) + gap + (sb - st)
        y = (h * s - total) / 2
        d.text((left + 2, y - tt + 2), title, font=tf, fill=(60, 10, 0))
        d.text((left, y - tt), title, font=tf, fill=colour)
        d.text((left, y + (tb - tt) + gap - st), sub, font=sf,
               fill=(255, 236, 200) if row.lit else (236, 178, 110))
    else:
        y = (h * s - (tb - tt)) / 2 - tt
        d.text((left + 2, y + 2), title, font=tf, fill=(60, 10, 0))
        d.text((left, y), title, font=tf, fill=colour)
    return big.resize((w, h), Image.BOX)


def draw_window_box(row, glyph):
    w, h = row.width, row.height
    img = rounded_face(w, h, max(2, min(w, h) // 5), top=(150, 42, 6), bottom=(108, 24, 0),
                       border=(222, 160, 80), border_w=1)
    s = 4
    big = img.resize((w * s, h * s), Image.BOX)
    d = ImageDraw.Draw(big)
    m = min(w, h) * s * 0.3
    cx, cy = w * s / 2, h * s / 2
    lw = max(2 * s, int(min(w, h) * s / 9))
    if glyph == "close":
        d.line([(cx - m, cy - m), (cx + m, cy + m)], fill=TEXT, width=lw)
        d.line([(cx - m, cy + m), (cx + m, cy - m)], fill=TEXT, width=lw)
    else:
        d.line([(cx - m, cy + m * 0.6), (cx + m, cy + m * 0.6)], fill=TEXT, width=lw)
    return big.resize((w, h), Image.BOX)


def draw_background(row):
    w, h = row.width, row.height
    img = Image.new("RGB", (w, h), BACK)
    d = ImageDraw.Draw(img)
    band = 46 if h >= 300 else max(16, h // 8)
    band_img = vertical_gradient((w, band), (120, 28, 0), (160, 44, 0))
    img.paste(band_img, (0, 0))
    d.line([(0, band), (w, band)], fill=(232, 170, 90))
    d.line([(0, band + 1), (w, band + 1)], fill=(140, 36, 0))
    # Frame: a dark outer line and a gold inner line.
    d.rectangle([0, 0, w - 1, h - 1], outline=(96, 20, 0))
    d.rectangle([1, 1, w - 2, h - 2], outline=(232, 170, 90))
    d.rectangle([2, 2, w - 3, h - 3], outline=(150, 40, 0))
    # Title: the emblem, the product name and the window's title.
    title = row.label
    emblem(d, 22, band / 2, band / 2 - 8, "B", False)
    pf = font(15)
    d.text((42, band / 2), "Vennacor Brindoll", font=pf, fill=TEXT, anchor="lm")
    pl = d.textlength("Vennacor Brindoll", font=pf)
    if title:
        tf = font(12, bold=False)
        d.text((42 + pl + 14, band / 2 + 1), title, font=tf, fill=(240, 190, 120), anchor="lm")
    column = row.note("column")
    if column:
        # A line right of a left-hand menu: "column=x,top".
        col = column[0]
        d.line([(col, column[1]), (col, h - 14)], fill=(150, 40, 0))
        d.line([(col + 1, column[1]), (col + 1, h - 14)], fill=(220, 120, 50))
    # A thin footer line.
    d.line([(12, h - 8), (w - 13, h - 8)], fill=(160, 46, 0))
    for glyph in ("minimize", "close"):
        box = row.note(glyph)
        if box:
            round_title_button(img, box, glyph)
    return img


def round_title_button(img, box, glyph):
    """A round button painted into a title band, its glyph centred in the
    rectangle box = (left, top, right, bottom)."""
    l, t, r, b = box
    w, h = r - l, b - t
    s = 4
    big = img.crop((l, t, r, b)).resize((w * s, h * s), Image.BOX)
    d = ImageDraw.Draw(big)
    d.ellipse([0, 0, w * s - 1, h * s - 1], fill=(150, 42, 6), outline=(232, 170, 90), width=s)
    cx, cy, m = w * s / 2, h * s / 2, min(w, h) * s * 0.22
    lw = max(s, int(min(w, h) * s / 8))
    if glyph == "close":
        d.line([(cx - m, cy - m), (cx + m, cy + m)], fill=TEXT, width=lw)
        d.line([(cx - m, cy + m), (cx + m, cy - m)], fill=TEXT, width=lw)
    else:
        d.line([(cx - m, cy), (cx + m, cy)], fill=TEXT, width=lw)
    img.paste(big.resize((w, h), Image.BOX), (l, t))


def draw_logo(row):
    w, h = row.width, row.height
    s = 2
    img = Image.new("RGB", (w * s, h * s), BACK)
    d = ImageDraw.Draw(img)
    r = min(w, h) * s * 0.36
    cx, cy = w * s / 2, r + 10 * s
    for i in range(12, 0, -1):
        d.ellipse([cx - r - i * s, cy - r - i * s, cx + r + i * s, cy + r + i * s],
                  fill=mix(BACK, (240, 120, 30), (12 - i) / 14))
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(130, 32, 0), outline=TEXT, width=3 * s)
    text_centred(d, (cx - r, cy - r, cx + r, cy + r), "B", font(int(r * 1.2)), TEXT,
                 shadow=(60, 10, 0))
    words = row.label.split("|")
    y = cy + r + 18 * s
    for i, word in enumerate(words):
        f = fitted_font(d, word, w * s - 12 * s, 40 * s, int(22 * s if i == 0 else 15 * s),
                        bold=(i == 0))
        text_centred(d, (0, y, w * s, y + 26 * s), word, f, TEXT if i == 0 else (240, 190, 120))
        y += 30 * s
    return img.resize((w, h), Image.BOX)


def draw_banner(row):
    w, h = row.width, row.height
    img = rounded_face(w, h, 10, top=(160, 44, 4), bottom=(126, 30, 0),
                       border=(222, 160, 80), border_w=1)
    d = ImageDraw.Draw(img)
    title, _, sub = row.label.partition("|")
    tf = fitted_font(d, title, w - 24, h * 0.45, int(h * 0.34))
    text_centred(d, (0, 0, w, h * 0.62 if sub else h), title, tf, TEXT, shadow=(60, 10, 0))
    if sub:
        sf = fitted_font(d, sub, w - 24, h * 0.3, int(h * 0.2), bold=False)
        text_centred(d, (0, h * 0.55, w, h * 0.9), sub, sf, (240, 190, 120))
    return img


def draw_listicon(row):
    w, h = row.width, row.height
    img = Image.new("RGB", (w, h), BACK)
    d = ImageDraw.Draw(img)
    d.rectangle([1, 2, w - 2, h - 3], fill=(120, 30, 0), outline=TEXT)
    d.rectangle([2, 3, w - 3, 5], fill=(232, 170, 90))
    return img


def icon_image(size):
    s = 4
    S = size * s
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    rad = S * 0.22
    face = vertical_gradient((S, S), (236, 104, 20), (160, 40, 0)).convert("RGBA")
    mask = Image.new("L", (S, S), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, S - 1, S - 1], radius=rad, fill=255)
    img.paste(face, (0, 0), mask)
    d.rounded_rectangle([0, 0, S - 1, S - 1], radius=rad, outline=TEXT + (255,),
                        width=max(s, S // 16))
    f = font(int(S * 0.72))
    l, t, r, b = d.textbbox((0, 0), "B", font=f)
    x, y = (S - (r - l)) / 2 - l, (S - (b - t)) / 2 - t
    d.text((x + S / 40, y + S / 40), "B", font=f, fill=(90, 16, 0, 255))
    d.text((x, y), "B", font=f, fill=TEXT + (255,))
    return img.resize((size, size), Image.BOX)


def and_mask(im):
    """The AND mask rows of an RGBA image, bottom row first: set where the
    image is transparent."""
    size = im.size[0]
    px = im.load()
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(size):
            if px[x, y][3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return bytes(mask)


def icon_16_colours(im):
    """A 4-bit icon image (header, 16-colour palette, pixels, AND mask)."""
    size = im.size[0]
    q = im.convert("RGB").quantize(16)
    pal = (q.getpalette() or [])[:48]
    pal += [0] * (48 - len(pal))
    palette = b"".join(bytes((pal[i + 2], pal[i + 1], pal[i], 0)) for i in range(0, 48, 3))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    px = q.load()
    stride = ((size * 4 + 31) // 32) * 4
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(stride)
        for x in range(size):
            row[x // 2] |= (px[x, y] & 15) << (0 if x % 2 else 4)
        xor += row
    return header + palette + bytes(xor) + and_mask(im)


def ico_bytes(sizes, colours=None):
    """A .ico file of 32-bit images (or 16-colour ones) with their AND masks
    (no PNG entries, so that every loader reads them)."""
    entries, blobs = [], []
    for size in sizes:
        im = icon_image(size)
        if colours == 16:
            blob = icon_16_colours(im)
            blobs.append(blob)
            entries.append((size, len(blob), 16, 4))
            continue
        px = im.load()
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        xor = bytearray()
        for y in range(size - 1, -1, -1):
            for x in range(size):
                r, g, b, a = px[x, y]
                xor += bytes((b, g, r, a))
        stride = ((size + 31) // 32) * 4
        andmask = bytearray()
        for y in range(size - 1, -1, -1):
            bits = bytearray(stride)
            for x in range(size):
                if px[x, y][3] < 128:
                    bits[x // 8] |= 0x80 >> (x % 8)
            andmask += bits
        blob = header + bytes(xor) + bytes(andmask)
        blobs.append(blob)
        entries.append((size, len(blob), 0, 32))
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for (size, length, count, bits) in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, count, 0, 1, bits, length, offset)
        offset += length
    return out + b"".join(blobs)


HAND = [
    ".....##.........................",
    "....#..#........................",
    "....#..#........................",
    "....#..#........................",
    "....#..#........................",
    "....#..###......................",
    "....#..#..###...................",
    "....#..#..#..##.................",
    "....#..#..#..#.#................",
    "###.#..#..#..#..#...............",
    "#..##........#..#...............",
    "#...#...........#...............",
    ".#..............#...............",
    "..#.............#...............",
    "..#............#................",
    "...#...........#................",
    "...#..........#.................",
    "....#.........#.................",
    "....#.........#.................",
    "....##########..................",
]


def cursor_bytes(hotspot):
    """A 32 x 32 two-colour cursor: black outline, white inside, the rest
    transparent."""
    size = 32
    grid = [line.ljust(size, ".") for line in HAND] + ["." * size] * (size - len(HAND))
    inside = [[False] * size for _ in range(size)]
    for y, line in enumerate(grid):
        xs = [x for x, c in enumerate(line) if c == "#"]
        if len(xs) >= 2:
            for x in range(xs[0], xs[-1] + 1):
                inside[y][x] = True
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    xor, andm = bytearray(), bytearray()
    for y in range(size - 1, -1, -1):
        xb, ab = bytearray(4), bytearray(4)
        for x in range(size):
            outline = grid[y][x] == "#"
            if not (outline or inside[y][x]):
                ab[x // 8] |= 0x80 >> (x % 8)          # transparent
            elif not outline:
                xb[x // 8] |= 0x80 >> (x % 8)          # white fill
        xor += xb
        andm += ab
    blob = header + palette + bytes(xor) + bytes(andm)
    hx, hy = hotspot
    return struct.pack("<HHH", 0, 2, 1) + struct.pack(
        "<BBBBHHII", size, size, 2, 0, hx, hy, len(blob), 22) + blob


DRAW = {
    "button": draw_button,
    "menu": draw_menu,
    "tile": draw_tile,
    "close": lambda row: draw_window_box(row, "close"),
    "minimize": lambda row: draw_window_box(row, "minimize"),
    "background": draw_background,
    "logo": draw_logo,
    "banner": draw_banner,
    "listicon": draw_listicon,
}


def picture(row):
    """The row's picture as an RGB image of the row's size (for bitmaps and
    the contact sheet)."""
    if row.kind == "icon":
        return icon_image(row.width).convert("RGB")
    if row.kind == "cursor":
        return Image.open(io.BytesIO(cursor_bytes(row.note("hotspot") or (0, 0)))).convert("RGB")
    img = DRAW[row.kind](row)
    assert img.size == (row.width, row.height), (row.id, img.size)
    plain = row.note("plain")
    if plain and img.getpixel(plain) != BACK:
        raise ValueError(f"pixel {plain} is {img.getpixel(plain)}, not the background colour")
    return img


def file_bytes(row, img):
    if row.kind == "icon":
        sizes = list(row.note("sizes") or ()) or [s for s in (16, 24, 32, 48, 64) if s <= row.width] or [row.width]
        colours = row.note("colours")
        return ico_bytes(sizes, colours[0] if colours else None)
    if row.kind == "cursor":
        return cursor_bytes(row.note("hotspot") or (0, 0))
    buf = io.BytesIO()
    img.save(buf, "BMP")          # RGB mode: 24 bits a pixel
    return buf.getvalue()


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def contact_sheet(rows, images, path):
    pad, col_w, x, y, line_h = 8, 1440, 8, 8, 0
    placed = []
    for row, img in zip(rows, images):
        w, h = img.size
        if x + w + pad > col_w:
            x, y = pad, y + line_h + 22
            line_h = 0
        placed.append((x, y, row, img))
        x += max(w, 60) + pad
        line_h = max(line_h, h)
    sheet = Image.new("RGB", (col_w, y + line_h + 30), (48, 48, 48))
    d = ImageDraw.Draw(sheet)
    small = font(10, bold=False)
    for x, y, row, img in placed:
        sheet.paste(img, (x, y))
        d.text((x, y + img.size[1] + 3), f"{row.id}{'*' if row.lit else ''}",
               font=small, fill=(230, 230, 230))
    sheet.save(path)


def button_pairs(rows):
    """(normal id, lit id) of each button: a lit row follows its normal row."""
    pairs = []
    for before, row in zip([None] + rows, rows):
        if not row.lit:
            continue
        if (before is None or before.lit or before.label != row.label or before.name != row.name
                or (before.width, before.height) != (row.width, row.height)):
            raise ValueError(f"line {row.line} (id {row.id}): a lit picture must follow "
                             "its normal one, of the same name, label and size")
        pairs.append((before.id, row.id))
    return pairs


def header(rows, table):
    """The C++ header naming every picture of the table."""
    lines = [f"// The program's pictures by name, drawn from {table} by drawbitmaps.py;\n",
             "// do not edit.\n",
             "#pragma once\n",
             "\n",
             "namespace pictures {\n",
             "\n"]
    seen = {}
    for row in rows:
        name = "k" + row.name + ("Lit" if row.lit else "")
        if name in seen:
            raise ValueError(f"line {row.line}: the name {name} is already on line {seen[name]}")
        seen[name] = row.line
        lines.append(f"inline constexpr int {name} = {row.id};\n")
    lines += ["\n", "}  // namespace pictures\n"]
    return "".join(lines).encode("utf-8")


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--table", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--rc")
    p.add_argument("--list")
    p.add_argument("--pairs")
    p.add_argument("--header")
    p.add_argument("--sheet")
    a = p.parse_args(argv)

    rows = read_table(a.table)
    os.makedirs(a.out, exist_ok=True)
    rc = ["// Drawn from " + os.path.basename(a.table) + " by drawbitmaps.py; do not edit.\n"]
    lst = []
    images = []
    for row in rows:
        try:
            img = picture(row)
        except ValueError as e:
            raise ValueError(f"line {row.line} (id {row.id}): {e}") from None
        images.append(img)
        out = os.path.abspath(os.path.join(a.out, row.file_name))
        write_if_changed(out, file_bytes(row, img))
        rtype = {"icon": "ICON", "cursor": "CURSOR"}.get(row.kind, "BITMAP")
        rc.append(f'{row.id} {rtype} "{out.replace(os.sep, "/")}"\n')
        px, py = row.note("plain") or (-1, -1)
        lst.append(f'{{{row.id}, {row.width}, {row.height}, {"true" if row.lit else "false"}, '
                   f'"{row.kind}", {px}, {py}}},\n')
    if a.rc:
        with open(a.rc, "w", encoding="utf-8") as f:
            f.write("".join(rc))
    if a.list:
        with open(a.list, "w", encoding="utf-8") as f:
            f.write("".join(lst))
    if a.pairs:
        with open(a.pairs, "w", encoding="utf-8") as f:
            f.write("".join(f"{{{normal}, {lit}}},\n" for normal, lit in button_pairs(rows)))
    if a.header:
        os.makedirs(os.path.dirname(os.path.abspath(a.header)), exist_ok=True)
        write_if_changed(a.header, header(rows, os.path.basename(a.table)))
    if a.sheet:
        contact_sheet(rows, images, a.sheet)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (ValueError, OSError) as e:
        print(f"drawbitmaps: {e}", file=sys.stderr)
        sys.exit(1)
