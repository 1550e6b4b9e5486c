"""The heroine's sheet: every item of every kind worn by her, built from the rendered pictures placed
exactly as the node tree of nodes.py places them (with the dress, top and coat rules of the travel
wardrobe), so a gap or a misplaced layer shows here first."""

from . import wardrobe as wd
from .figure import BUST_SCALE, FRAMES
from .nodes import FACE_FILES, FACE_PARTS, LAYERS, PART_FILES, folder, frame_kind
from .svg import fmt

# Columns of the travel top that stay visible under a coat (the rest is hidden by the coat).
TOP_BAND_UNDER_COAT = {1: (51, 215), 2: (58, 253), 4: (95, 208), 5: (47, 252), 7: (60, 233), 8: (100, 192)}

CELL_GAP = 14
LABEL_H = 26


class Sheet:
    def __init__(self, uri):
        self.uri = uri
        self.ids = {}
        self.defs = []
        self.body = []
        self.y = 70
        self.width = 0

    def picture(self, name):
        """The id of a picture embedded once in the sheet."""
        if name not in self.ids:
            pid = "p%d" % len(self.ids)
            self.ids[name] = pid
            self.defs.append('<image id="%s" href="%s"/>' % (pid, self.uri(name)))
        return self.ids[name]

    def use(self, name, x, y, scale, clip=None):
        pid = self.picture(name)
        clip_attr = ""
        if clip:
            cid = "c%d" % len(self.defs)
            self.defs.append('<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>' % clip_rect(cid, *clip))
            clip_attr = ' clip-path="url(#%s)"' % cid
        self.body.append('<g transform="translate(%s,%s) scale(%s)"><use href="#%s"%s/></g>'
                         % (fmt(x), fmt(y), fmt(scale), pid, clip_attr))

    def title(self, text):
        self.y += 16
        self.body.append('<text x="20" y="%d" font-family="Noto Sans" font-weight="bold" font-size="24" fill="#b04a7a">%s</text>'
                         % (self.y + 22, text))
        self.y += 36

    def row(self, cells, cell_w, cell_h, draw):
        x = 20
        for label, item in cells:
            self.body.append('<rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="#ffffff" stroke="#f1c6da" stroke-width="2"/>'
                             % (x, self.y, cell_w, cell_h + LABEL_H))
            self.body.append('<svg x="%d" y="%d" width="%d" height="%d" overflow="hidden">' % (x, self.y, cell_w, cell_h))
            draw(item)
            self.body.append("</svg>")
            self.body.append('<text x="%d" y="%d" text-anchor="middle" font-family="Noto Sans" font-size="15" fill="#5a3d5c">%s</text>'
                             % (x + cell_w / 2, self.y + cell_h + 19, label))
            x += cell_w + CELL_GAP
        self.width = max(self.width, x + 6)
        self.y += cell_h + LABEL_H + CELL_GAP

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
                '<defs>%s</defs><rect width="100%%" height="100%%" fill="#fff7fb"/>'
                '<text x="20" y="50" font-family="Noto Sans" font-weight="bold" font-size="32" fill="#b04a7a">'
                'The heroine: every item on her</text>%s</svg>'
                % (self.width, self.y + 20, "".join(self.defs), "".join(self.body)))


def clip_rect(cid, x0, y0, x1, y1):
    return (cid, fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0))


def figure(sheet, kit, view, files, x, y, scale):
    """Draw her at (x, y) with `files` overriding the scene's pictures (None hides a part)."""
    defaults = PART_FILES[(kit, view)]
    top_band = files.get("@band")
    k = BUST_SCALE if view == "close" else 1
    for name in LAYERS[(kit, view)]:
        if name == "face":
            face_parts(sheet, kit, files, x, y, scale * (1.0 if view == "close" else 1.0 / BUST_SCALE), view)
            continue
        picture = files[name] if name in files else defaults[name]
        if picture is None:
            continue
        fx0, fy0 = FRAMES[frame_kind(name)][:2]
        clip = None
        if name in ("shangyi", "shangyi_hou") and top_band:
            x0, y0, x1, y1 = FRAMES[frame_kind(name)]
            clip = (top_band[0], 0, top_band[1], y1 - y0)
        sheet.use(folder(kit, view, name) + picture, x + fx0 * k * scale, y + fy0 * k * scale, scale, clip)


def face_parts(sheet, kit, files, x, y, scale, view):
    """The face and its parts; scale is that of the close-up pictures."""
    ren = folder(kit, "close", "face")
    fx0, fy0 = FRAMES["face"][:2]
    sheet.use(ren + "r_lian.png", x + fx0 * BUST_SCALE * scale, y + fy0 * BUST_SCALE * scale, scale)
    for part in FACE_PARTS:
        picture = files.get("face/" + part, FACE_FILES[kit][part])
        px0, py0 = FRAMES[part][:2]
        sheet.use(ren + picture, x + px0 * BUST_SCALE * scale, y + py0 * BUST_SCALE * scale, scale)


def items(numbers):
    return [(str(n), n) for n in numbers]


def garment_rows(s, kit, rows, head_rows):
    for title, draw_files, numbers in rows:
        s.title(title)
        s.row(items(numbers), 150, 400, lambda n: figure(s, kit, "full", draw_files(n), 0, 0, 0.5))
    for title, draw_files, numbers in head_rows:
        s.title(title)
        s.row(items(numbers), 180, 250, lambda n: figure(s, kit, "full", draw_files(n), 0, 0, 0.6))


def makeup_rows(s, kit, names):
    for title, part, pictures in names:
        s.title(title)
        s.row([(label, pic) for label, pic in pictures], 176, 176,
              lambda pic, part=part: face_parts(s, kit, {"face/" + part: pic}, -40 * 0.8, -80 * 0.8, 0.4, "close"))


def makeup_names(kit):
    jiemao = "r_jiemao_" if kit == "first" else "r_jeimao_"
    return [
        ("lenses", "yanjing", [(str(n), "r_meitong_%d.png" % n) for n in range(1, 13)]),
        ("eye shadow", "yanying", [(str(n), "r_yanying_%d.png" % n) for n in range(1, 13)]),
        ("eyeliner", "yanxian", [(str(n), "r_yanxian_%d.png" % n) for n in range(1, 13)]),
        ("lashes", "jiemao", [(str(n), jiemao + "%d.png" % n) for n in range(1, 7)]),
        ("brows", "meimao", [("%d/%d" % (p, n), "r_meimao%d_%d.png" % (p, n)) for p in (1, 2, 3) for n in range(1, 7)][:12]),
        ("brows (pencil 3)", "meimao", [("3/%d" % n, "r_meimao3_%d.png" % n) for n in range(1, 7)]),
        ("blush", "saihong", [(str(n), "r_saihong_%d.png" % n) for n in range(1, 13)]),
        ("lipstick", "kouhong", [(str(n), "r_kouhong_%d.png" % n) for n in range(1, 13)]),
    ]


def close_rows(s, kit, title, rows):
    s.title(title)
    s.row(rows, 180, 264, lambda files: figure(s, kit, "close", files, 0, 0, 0.3))


def travel_dress(n):
    files = {"lianyiqun": "r_qunziqian_%d.png" % n, "shangyi": None, "shangyi_hou": None, "xiayi": None}
    files["lianyiqun_hou"] = "r_qunzihou_%d.png" % n if n in wd.DRESS_BACKS else None
    return files


def travel_top(n):
    return {"shangyi": "r_syqian_%d.png" % n, "shangyi_hou": "r_syhou_%d.png" % n if n in wd.TOP_BACKS else None}


def sheet(uri):
    s = Sheet(uri)
    n8 = range(1, 9)
    s.title("First wardrobe (r_2)")
    garment_rows(s, "first", [
        ("hair", lambda n: {"toufa": "r_toufaqian_%d.png" % n, "toufa_hou": "r_toufahou_%d.png" % n}, n8),
        ("tops", lambda n: {"shangyi": "r_shangyi_%d.png" % n}, n8),
        ("bottoms", lambda n: {"xiayi": "r_xiayi_%d.png" % n}, n8),
        ("shoes", lambda n: {"xiezi": "r_xie_%d.png" % n}, n8),
        ("scarves", lambda n: {"weijin": "r_weijin_%d.png" % n}, n8),
    ], [
        ("earrings", lambda n: {"erhuan": "r_erzhui_%d.png" % n}, n8),
        ("hats", lambda n: {"maozi": "r_maozi_%d.png" % n}, n8),
    ])
    close_rows(s, "first", "makeup screen: hair, earrings, hats",
               [("h%d" % n, {"toufa": "r_toufaqian_%d.png" % n, "toufa_hou": "r_toufahou_%d.png" % n}) for n in n8]
               + [("e%d" % n, {"erhuan": "r_erzhui_%d.png" % n}) for n in (2, 3, 4, 6)])
    close_rows(s, "first", "makeup screen: hats", [("%d" % n, {"maozi": "r_maozi_%d.png" % n}) for n in n8])
    makeup_rows(s, "first", makeup_names("first"))

    s.title("Travel wardrobe (r_5)")
    garment_rows(s, "travel", [
        ("hair", lambda n: {"toufa": "r_toufaqian_%d.png" % n, "toufa_hou": None if n == 8 else "r_toufahou_%d.png" % n}, n8),
        ("dresses", travel_dress, n8),
        ("tops", travel_top, n8),
        ("bottoms", lambda n: {"xiayi": "r_xy_%d.png" % n}, n8),
        ("coats (over top 2, cut under the coat)", lambda n: dict(travel_top(2), waitao="r_waitaoqian_%d.png" % n,
                                                                 waitao_hou="r_waitaohou_%d.png" % n,
                                                                 **{"@band": TOP_BAND_UNDER_COAT.get(n)}), n8),
        ("shoes", lambda n: {"xiezi": "r_xie_%d.png" % n}, n8),
        ("bracelets", lambda n: {"shuozhou": "r_shouzhuo_%d.png" % n}, n8),
    ], [
        ("earrings", lambda n: {"erhuan": "r_erzhui_%d.png" % n}, n8),
        ("necklaces", lambda n: {"xianglian": "r_xianglian_%d.png" % n}, n8),
        ("head ornaments", lambda n: {"toushi": "r_toushi_%d.png" % n}, n8),
        ("glasses", lambda n: {"yanjing": "r_yanjing_%d.png" % n}, range(1, 5)),
    ])
    close_rows(s, "travel", "travel makeup screen: hair (0 is the natural hair)",
               [("0", {"toufa": "r_tfqcs.png", "toufa_hou": "r_tfhcs.png"})]
               + [("%d" % n, {"toufa": "r_tfq_%d.png" % n, "toufa_hou": None if n == 8 else "r_tfh_%d.png" % n}) for n in n8])
    makeup_rows(s, "travel", makeup_names("travel"))
    return s.svg()
