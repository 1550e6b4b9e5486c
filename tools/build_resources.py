#!/usr/bin/env python3
"""Build the game's resource folder from the text sources in assets/.

    python3 tools/build_resources.py --assets assets --out build/resources \
        [--contact-sheet build/contact-sheet.png] [--jobs N]

What goes where (paths are relative to the output folder):

  assets/ui/<path>.svg            -> <path>.png, rendered by rsvg-convert at the SVG's own size
  assets/ui/<path>.variants.json  -> one PNG per row of the table, from one SVG template
  assets/ui/<path>.csb            -> <path>.csb, checked to be a scene file and copied
  assets/ui/<path>.csb.py         -> <path>.csb, the JSON that the script's SCENE value describes
  assets/ui/<path>.pictures.py    -> the PNGs of the script's PICTURES list of (name, SVG text); the
                                     names are relative to the output folder. A script may also define
                                     SHEET(uri), which lays out a sheet of its pictures (`uri` gives the
                                     data URI of a built picture by name, its own or another
                                     script's), written beside the contact sheet as
                                     <script name>-sheet.png, and MANIFEST, a JSON value written
                                     there as <script name>.json (what the sheet's tests read)
  assets/ui/<path>.<other>        -> copied as it stands (particle definitions beside a button, ...)
  assets/language/<file>          -> language/<file>       (the same rules: .svg rendered, rest copied)
  assets/particle/<path>          -> particle/<path>
  assets/privacy/<lang>.html      -> privacy/<lang>.html   (the privacy policy the desktop opens)
  assets/particle/_top/<path>     -> <path>                (definitions read from other folders)
  assets/sound/                   -> handed to tools/synth_sounds.py, which is incremental itself
  assets/desktop/<id>.svg         -> icons/hicolor/<n>x<n>/apps/<id>.png at the desktop's icon sizes,
                                     and icons/hicolor/scalable/apps/<id>.svg (the other files of
                                     assets/desktop/ are installed by CMake, not built here)
  system fonts                    -> fonts/<file>

Templates live in assets/templates/ and are never copied. In a template, $name is replaced by the
row's value; a value "@icons/heart.svg" is replaced by the text of assets/templates/icons/heart.svg.
Python modules in assets/templates/ (the heroine's drawing code, assets/templates/heroine/) can be
imported by the .csb.py and .pictures.py scripts: the folder is on the import path while they run.

Only what changed is redone: every output is recorded in <out>/.manifest.json with a hash of what
it was made from (its sources, its table row, this script), and an output whose hash and file are
unchanged is skipped. Outputs that no source makes any more are deleted. Nothing is printed when
nothing changed.
"""

import argparse
import base64
import concurrent.futures
import hashlib
import json
import os
import runpy
import shutil
import string
import struct
import subprocess
import sys
import traceback

MANIFEST = ".manifest.json"
SCRIPT_DIR = os.path.dirname(os.path.abspath(__file__))
PICTURES_SUFFIX = ".pictures.py"

# Generator scripts import modules from assets/templates; their byte code is not written into the
# source tree.
sys.dont_write_bytecode = True

# The fonts the text is set with (file, Debian package), from the one font list.
FONT_LIST = os.path.join(SCRIPT_DIR, "fonts.txt")


def read_fonts(path=FONT_LIST):
    fonts = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and not fields[0].startswith("#"):
                fonts.append((fields[0], fields[1]))
    return fonts


FONTS = read_fonts()


class BuildError(Exception):
    pass


def sha1(*parts):
    h = hashlib.sha1()
    for part in parts:
        h.update(part if isinstance(part, bytes) else str(part).encode("utf-8"))
        h.update(b"\0")
    return h.hexdigest()


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


# ---- jobs --------------------------------------------------------------------------------------
# A job makes one output file. `key` says what it is made from; `run(out_path)` makes it.

class Job:
    def __init__(self, out, key, run, source, picture=False):
        self.out = out            # path relative to the output folder, with "/" separators
        self.key = key
        self.run = run
        self.source = source      # for error messages
        self.picture = picture    # shown on the contact sheet


def render_svg(svg_text, out_path, rsvg, source, size=None):
    """Renders at the SVG's own size, or `size` pixels square."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp = out_path + ".tmp"
    scale = ["--width", str(size), "--height", str(size)] if size else []
    result = subprocess.run([rsvg, "--format=png", "--output", tmp] + scale, input=svg_text.encode("utf-8"),
                            capture_output=True)
    if result.returncode != 0 or not os.path.exists(tmp):
        raise BuildError("%s: rsvg-convert failed: %s" % (source, result.stderr.decode(errors="replace").strip()))
    os.replace(tmp, out_path)


def read_bytes_or_none(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def copy_file(src, out_path):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp = out_path + ".tmp"
    shutil.copyfile(src, tmp)
    os.replace(tmp, out_path)


def write_text(text, out_path):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out_path)


def check_scene(scene, source):
    """The few things every scene file must have; the engine's reader checks the rest."""
    if not isinstance(scene, dict):
        raise BuildError("%s: a scene file is a JSON object" % source)
    for field, want in (("format", "mv-scene"), ("version", 1)):
        if scene.get(field) != want:
            raise BuildError("%s: \"%s\" must be %r" % (source, field, want))
    if not isinstance(scene.get("root"), dict) or "type" not in scene["root"]:
        raise BuildError("%s: \"root\" must be a node object with a \"type\"" % source)


class Templates:
    def __init__(self, folder):
        self.folder = folder
        self.cache = {}

    def text(self, name):
        if name not in self.cache:
            path = os.path.join(self.folder, name)
            if not os.path.isfile(path):
                raise BuildError("template %s does not exist" % path)
            with open(path, encoding="utf-8") as f:
                self.cache[name] = f.read()
        return self.cache[name]

    def fill(self, template_name, values, source):
        resolved = {}
        used = [template_name]
        for k, v in values.items():
            if isinstance(v, str) and v.startswith("@"):
                used.append(v[1:])
                v = self.text(v[1:])
            resolved[k] = str(v)
        try:
            return string.Template(self.text(template_name)).substitute(resolved), used
        except KeyError as missing:
            raise BuildError("%s: template %s needs a value for %s" % (source, template_name, missing))


def mirror_jobs(src_root, out_prefix, rsvg, templates, salt, skip_dirs=(), pictures=True):
    jobs = []
    if not os.path.isdir(src_root):
        return jobs
    for folder, dirs, files in os.walk(src_root):
        if folder == src_root:
            dirs[:] = [d for d in dirs if d not in skip_dirs]
        dirs.sort()
        for name in sorted(files):
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, src_root).replace(os.sep, "/")
            out_rel = (out_prefix + "/" + rel) if out_prefix else rel
            if name.startswith(".") or name.endswith("~") or name == "README.md":
                continue
            if name.endswith(".variants.json"):
                jobs.extend(variant_jobs(src, out_prefix, rsvg, templates, salt))
            elif name.endswith(".svg"):
                data = read_bytes(src)
                out = out_rel[:-4] + ".png"
                jobs.append(Job(out, sha1(salt, "svg", data),
                                lambda p, d=data, s=src: render_svg(d.decode("utf-8"), p, rsvg, s), src, pictures))
            elif name.endswith(PICTURES_SUFFIX):
                jobs.extend(picture_script_jobs(src, out_prefix, rsvg, salt))
            elif name.endswith(".csb.py"):
                # The scene is made now: the script may import modules whose changes must count.
                text = scene_from_script(src)
                jobs.append(Job(out_rel[:-3], sha1(salt, "csbpy", text), lambda p, t=text: write_text(t, p), src))
            elif name.endswith(".csb"):
                data = read_bytes(src)
                jobs.append(Job(out_rel, sha1(salt, "csb", data),
                                lambda p, s=src, d=data: write_text(scene_from_json(s, d), p), src))
            else:
                data = read_bytes(src)
                jobs.append(Job(out_rel, sha1(salt, "copy", data), lambda p, s=src: copy_file(s, p), src,
                                pictures and name.endswith(".png")))
    return jobs


def scene_from_json(src, data):
    try:
        scene = json.loads(data.decode("utf-8"))
    except ValueError as e:
        raise BuildError("%s: not JSON: %s" % (src, e))
    check_scene(scene, src)
    return data.decode("utf-8")


def run_script(src):
    try:
        return runpy.run_path(src)
    except Exception as e:  # a broken script is a build error with the place of the fault
        where = traceback.extract_tb(e.__traceback__)[-1]
        raise BuildError("%s: %s: %s (at %s:%d)" % (src, type(e).__name__, e, where.filename, where.lineno))


class PictureScript:
    """A .pictures.py script: its pictures and, if it has one, its sheet."""

    def __init__(self, src, names, sheet, manifest):
        self.src = src
        self.names = names
        self.sheet = sheet
        self.manifest = manifest
        base = os.path.basename(src)[:-len(PICTURES_SUFFIX)]
        self.sheet_name = base + "-sheet.png"
        self.manifest_name = base + ".json"


PICTURE_SCRIPTS = []


def picture_script_jobs(src, out_prefix, rsvg, salt):
    values = run_script(src)
    pictures = values.get("PICTURES")
    if not isinstance(pictures, list):
        raise BuildError("%s: the script must define PICTURES, a list of (name, SVG text)" % src)
    sheet = values.get("SHEET")
    if sheet is not None and not callable(sheet):
        raise BuildError("%s: SHEET must be a function of a picture's data URI" % src)
    manifest = values.get("MANIFEST")
    if manifest is not None:
        try:
            manifest = json.dumps(manifest, indent=1, sort_keys=True) + "\n"
        except (TypeError, ValueError) as e:
            raise BuildError("%s: MANIFEST is not a JSON value: %s" % (src, e))
    jobs, names = [], []
    for entry in pictures:
        if not (isinstance(entry, tuple) and len(entry) == 2 and str(entry[0]).endswith(".png")):
            raise BuildError("%s: every picture is a (name ending in .png, SVG text) pair: %r" % (src, entry[:1] if isinstance(entry, tuple) else entry))
        name, svg = entry
        out = (out_prefix + "/" + name) if out_prefix else name
        source = "%s[%s]" % (src, name)
        # Pictures that their own sheet shows are left off the contact sheet.
        jobs.append(Job(out, sha1(salt, "picture", svg), lambda p, t=svg, s=source: render_svg(t, p, rsvg, s), source,
                        sheet is None))
        names.append(out)
    PICTURE_SCRIPTS.append(PictureScript(src, names, sheet, manifest))
    return jobs


def scene_from_script(src):
    values = run_script(src)
    if "SCENE" not in values:
        raise BuildError("%s: the script must define SCENE" % src)
    check_scene(values["SCENE"], src)
    return json.dumps(values["SCENE"], indent=1, ensure_ascii=False) + "\n"


def variant_jobs(table_path, out_prefix, rsvg, templates, salt):
    with open(table_path, encoding="utf-8") as f:
        try:
            table = json.load(f)
        except ValueError as e:
            raise BuildError("%s: not JSON: %s" % (table_path, e))
    template = table.get("template")
    defaults = table.get("defaults", {})
    rows = table.get("variants")
    if not template or not isinstance(rows, list):
        raise BuildError("%s: needs \"template\" and a list \"variants\"" % table_path)
    jobs = []
    for i, row in enumerate(rows):
        if "out" not in row:
            raise BuildError("%s: variant %d has no \"out\"" % (table_path, i))
        values = dict(defaults)
        values.update({k: v for k, v in row.items() if k != "out"})
        source = "%s[%s]" % (table_path, row["out"])
        svg, used = templates.fill(row.get("template", template), values, source)
        out = (out_prefix + "/" + row["out"]) if out_prefix else row["out"]
        jobs.append(Job(out, sha1(salt, "variant", svg),
                        lambda p, t=svg, s=source: render_svg(t, p, rsvg, s), source, True))
    return jobs


def font_jobs(salt):
    jobs = []
    for path, package in FONTS:
        if not os.path.isfile(path):
            raise BuildError("font %s is missing: install the Debian package %s" % (path, package))
        st = os.stat(path)
        jobs.append(Job("fonts/" + os.path.basename(path), sha1(salt, "font", path, st.st_size, st.st_mtime_ns),
                        lambda p, s=path: copy_file(s, p), path))
    return jobs


# The sizes desktops look for in the hicolor icon theme; the window icon is the 128 one.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def icon_jobs(src_root, salt, rsvg):
    """The application icon, one square SVG drawn to every size of the icon theme."""
    jobs = []
    if not os.path.isdir(src_root):
        return jobs
    for name in sorted(os.listdir(src_root)):
        if not name.endswith(".svg"):
            continue
        src = os.path.join(src_root, name)
        data = read_bytes(src)
        app_id = name[:-4]
        for size in ICON_SIZES:
            out = "icons/hicolor/%dx%d/apps/%s.png" % (size, size, app_id)
            jobs.append(Job(out, sha1(salt, "icon", size, data),
                            lambda p, d=data, s=src, n=size: render_svg(d.decode("utf-8"), p, rsvg, s, n), src))
        jobs.append(Job("icons/hicolor/scalable/apps/" + name, sha1(salt, "copy", data),
                        lambda p, s=src: copy_file(s, p), src))
    return jobs


# ---- contact sheet -----------------------------------------------------------------------------

SHEET_COLUMNS = 8
CELL_W, CELL_H, THUMB = 170, 200, 150


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise BuildError("%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def contact_sheet_svg(out_dir, pictures):
    rows = (len(pictures) + SHEET_COLUMNS - 1) // SHEET_COLUMNS
    width, height = SHEET_COLUMNS * CELL_W + 20, rows * CELL_H + 90
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d">' % (width, height),
             '<defs><pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">'
             '<rect width="16" height="16" fill="#ffffff"/><rect width="8" height="8" fill="#eee6f2"/>'
             '<rect x="8" y="8" width="8" height="8" fill="#eee6f2"/></pattern></defs>',
             '<rect width="100%" height="100%" fill="#fff7fb"/>',
             '<text x="20" y="50" font-family="Noto Sans" font-weight="bold" font-size="30" fill="#b04a7a">'
             'Marivellonza shared pictures (%d)</text>' % len(pictures)]
    for i, rel in enumerate(pictures):
        x = 10 + (i % SHEET_COLUMNS) * CELL_W
        y = 80 + (i // SHEET_COLUMNS) * CELL_H
        path = os.path.join(out_dir, rel)
        w, h = png_size(path)
        k = min(1.0, THUMB / max(w, h, 1))
        tw, th = w * k, h * k
        data = base64.b64encode(read_bytes(path)).decode("ascii")
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="url(#check)" stroke="#f1c6da" '
                     'stroke-width="2"/>' % (x + 5, y, CELL_W - 10, THUMB + 10))
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>'
                     % (x + (CELL_W - tw) / 2, y + 5 + (THUMB - th) / 2, tw, th, data))
        folder, _, base = rel.rpartition("/")
        parts.append('<text x="%d" y="%d" text-anchor="middle" font-family="Noto Sans" font-size="12" '
                     'font-weight="bold" fill="#5a3d5c">%s</text>' % (x + CELL_W / 2, y + THUMB + 27, xml_escape(base)))
        parts.append('<text x="%d" y="%d" text-anchor="middle" font-family="Noto Sans" font-size="10" '
                     'fill="#9a8aa0">%s/  %d x %d</text>' % (x + CELL_W / 2, y + THUMB + 41, xml_escape(folder), w, h))
    parts.append("</svg>")
    return "\n".join(parts)


def script_sheet(script, out_dir, sheet, manifest, old, errors, rsvg):
    """The sheet a picture script lays out, beside the contact sheet; remade when a picture changed."""
    key_name = "@" + script.sheet_name
    if not sheet or errors:
        if key_name in old:
            manifest[key_name] = old[key_name]
        return
    try:
        used = []

        def name_of(name):
            used.append(name)
            return name
        # A sheet may show pictures of other scripts: it is remade when any picture it shows changes.
        layout = script.sheet(name_of)
        key = sha1(layout, *[manifest.get(n, "") for n in sorted(set(used) | set(script.names))])
        path = os.path.join(os.path.dirname(sheet), script.sheet_name)
        if old.get(key_name) != key or not os.path.isfile(path):
            def uri(name):
                return "data:image/png;base64," + base64.b64encode(read_bytes(os.path.join(out_dir, name))).decode("ascii")
            render_svg(script.sheet(uri), path, rsvg, script.src + " sheet")
            print("resources: sheet %s" % path)
        manifest[key_name] = key
    except (BuildError, OSError) as e:
        errors.append(str(e))
    except Exception as e:
        errors.append("%s: sheet: %s: %s" % (script.src, type(e).__name__, e))


# ---- the build ---------------------------------------------------------------------------------

def load_manifest(out_dir):
    try:
        with open(os.path.join(out_dir, MANIFEST), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def save_manifest(out_dir, manifest):
    write_text(json.dumps(manifest, indent=0, sort_keys=True) + "\n", os.path.join(out_dir, MANIFEST))


def collect_jobs(assets, rsvg):
    salt = sha1(read_bytes(os.path.abspath(__file__)))
    templates = Templates(os.path.join(assets, "templates"))
    if templates.folder not in sys.path:
        sys.path.insert(0, templates.folder)
    del PICTURE_SCRIPTS[:]
    jobs = []
    jobs += mirror_jobs(os.path.join(assets, "ui"), "", rsvg, templates, salt)
    # Language tables and particle definitions come from another hand; they are not on the sheet.
    jobs += mirror_jobs(os.path.join(assets, "language"), "language", rsvg, templates, salt, pictures=False)
    particle = os.path.join(assets, "particle")
    jobs += mirror_jobs(particle, "particle", rsvg, templates, salt, skip_dirs=("_top",), pictures=False)
    # particle/_top/X is for definitions that the game reads from other folders (moregames/...).
    jobs += mirror_jobs(os.path.join(particle, "_top"), "", rsvg, templates, salt, pictures=False)
    jobs += mirror_jobs(os.path.join(assets, "privacy"), "privacy", rsvg, templates, salt, pictures=False)
    jobs += font_jobs(salt)
    jobs += icon_jobs(os.path.join(assets, "desktop"), salt, rsvg)
    seen = {}
    for job in jobs:
        if job.out in seen:
            raise BuildError("%s and %s both make %s" % (seen[job.out], job.source, job.out))
        seen[job.out] = job.source
    return jobs


def run_sounds(assets, out_dir):
    script = os.path.join(SCRIPT_DIR, "synth_sounds.py")
    recipes = os.path.join(assets, "sound")
    if not os.path.isfile(script) or not os.path.isdir(recipes):
        return None
    return subprocess.Popen([sys.executable, script, "--recipes", recipes, "--out", out_dir],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def finish_sounds(sounds, errors):
    """Pass the sound script's report on, unless it only says that everything was up to date."""
    output, _ = sounds.communicate()
    lines = [l for l in output.splitlines() if l.strip()]
    quiet = len(lines) == 1 and lines[0].startswith("synth_sounds: 0 built") and sounds.returncode == 0
    if not quiet:
        sys.stdout.write(output)
    if sounds.returncode != 0:
        errors.append("tools/synth_sounds.py failed (exit code %d)" % sounds.returncode)


def build(assets, out_dir, sheet, jobs_count, rsvg):
    os.makedirs(out_dir, exist_ok=True)
    sounds = run_sounds(assets, out_dir)
    jobs = collect_jobs(assets, rsvg)
    old = load_manifest(out_dir)
    todo = [j for j in jobs if old.get(j.out) != j.key or not os.path.isfile(os.path.join(out_dir, j.out))]
    manifest = {j.out: old[j.out] for j in jobs if j.out in old and j not in todo}
    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs_count) as pool:
        futures = {pool.submit(j.run, os.path.join(out_dir, j.out)): j for j in todo}
        for future in concurrent.futures.as_completed(futures):
            job = futures[future]
            try:
                future.result()
                manifest[job.out] = job.key
            except (BuildError, OSError, subprocess.SubprocessError, SyntaxError, ValueError) as e:
                errors.append(str(e) if isinstance(e, BuildError) else "%s: %s" % (job.source, e))
    made = {j.out for j in jobs}
    for stale in sorted(k for k in set(old) - made if not k.startswith("@")):
        path = os.path.join(out_dir, stale)
        if os.path.isfile(path):
            os.remove(path)
    if todo:
        print("resources: %d of %d files made" % (len(todo) - len(errors), len(jobs)))

    if sheet and not errors:
        # Particle textures (par_*.png beside their definitions) are white shapes tinted at run time.
        pictures = sorted(j.out for j in jobs if j.picture and not os.path.basename(j.out).startswith("par_"))
        sheet_key = sha1(*[manifest[p] for p in pictures])
        if old.get("@contact-sheet") != sheet_key or not os.path.isfile(sheet):
            render_svg(contact_sheet_svg(out_dir, pictures), sheet, rsvg, "contact sheet")
            print("resources: contact sheet %s" % sheet)
        manifest["@contact-sheet"] = sheet_key
    elif "@contact-sheet" in old:
        manifest["@contact-sheet"] = old["@contact-sheet"]
    for script in PICTURE_SCRIPTS:
        if script.sheet is not None:
            script_sheet(script, out_dir, sheet, manifest, old, errors, rsvg)
        if script.manifest is not None and sheet:
            path = os.path.join(os.path.dirname(sheet), script.manifest_name)
            if read_bytes_or_none(path) != script.manifest.encode("utf-8"):
                write_text(script.manifest, path)
    save_manifest(out_dir, manifest)

    if sounds is not None:
        finish_sounds(sounds, errors)
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=os.path.join(SCRIPT_DIR, "..", "assets"))
    parser.add_argument("--out", required=True)
    parser.add_argument("--contact-sheet", default=None)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--rsvg", default=shutil.which("rsvg-convert"))
    args = parser.parse_args()
    if not args.rsvg:
        sys.exit("build_resources: rsvg-convert not found: install the Debian package librsvg2-bin")
    try:
        errors = build(os.path.abspath(args.assets), os.path.abspath(args.out),
                       os.path.abspath(args.contact_sheet) if args.contact_sheet else None, args.jobs, args.rsvg)
    except BuildError as e:
        errors = [str(e)]
    for e in errors:
        print("build_resources: error: " + e, file=sys.stderr)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
