// Draws one encoded frame (platform/web/FrameEncoder) on a 2D canvas. The op codes and field
// orders are those of FrameEncoder.cpp.
"use strict";

const Op = { Sprite: 1, Shape: 2, Polyline: 3, Text: 4, Mask: 5, ClipPush: 6, ClipPop: 7, GroupBegin: 8, GroupEnd: 9 };
const Shape = { Rect: 0, RoundedRect: 1, Circle: 2, Ring: 3, Triangle: 4, Polygon: 5, Heart: 6, Star: 7 };
// The desktop's faces, in the order it picks them for a character; Han glyphs shared by Japanese
// and Korean take the text's language's face. What the shipped subsets lack (a typed name) falls
// back to the browser's own fonts.
const ICON_FAMILY = '"Material Icons"';
function familyOf(language) {
  const cjk = language === "ko" ? '"Noto Sans CJK KR", "Noto Sans CJK JP"' : '"Noto Sans CJK JP", "Noto Sans CJK KR"';
  return '"Noto Sans", ' + ICON_FAMILY + ', "Noto Sans Devanagari", ' + cjk + ", sans-serif";
}

// Glyphs are drawn at whole pixel sizes, as the desktop rasterises them.
function pixelSize(size) {
  return Math.min(1000, Math.max(1, Math.round(size)));
}

function iconFont(size) {
  return pixelSize(size) + "px " + ICON_FAMILY;
}

function fontOf(size, bold, language) {
  return (bold ? "bold " : "") + pixelSize(size) + "px " + familyOf(language || "en");
}

// Icons are private-use characters of the icon font.
function isIcon(code) {
  return code >= 0xe000 && code <= 0xf8ff;
}

// A piece split where it changes between icons and other characters.
function iconRuns(text) {
  const runs = [];
  for (const ch of text) {
    const icon = isIcon(ch.codePointAt(0));
    if (runs.length && runs[runs.length - 1].icon === icon) runs[runs.length - 1].text += ch;
    else runs.push({ text: ch, icon });
  }
  return runs;
}

function css(r, g, b, a) {
  const c = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  return "rgba(" + c(r) + "," + c(g) + "," + c(b) + "," + Math.min(1, Math.max(0, a)).toFixed(3) + ")";
}

class CanvasRenderer {
  constructor(canvas, assetsBase, metrics) {
    this.metrics = metrics; // the TextMeasure the layout was measured with
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d");
    this.assetsBase = assetsBase;
    this.images = new Map(); // sprite file -> HTMLImageElement (loading or loaded)
    this.onImageLoaded = null; // the loop redraws once a picture has come
    this.tint = document.createElement("canvas");
    this.decoder = new TextDecoder();
    this.main = this.ctx;
    this.groups = new Map(); // group id -> { canvas, version }: a static group drawn once
  }

  // Where the item at i (its op code read) ends, for a cached group's items that are not drawn.
  static skip(f, i, op) {
    switch (op) {
      case Op.Sprite: return i + 13;
      case Op.Shape: return i + 21;
      case Op.Polyline: return i + 4 + f[i] * 7;
      case Op.Text: return i + 7 + f[i + 6] * 9;
      case Op.Mask: return i + 10;
      case Op.ClipPush: return i + 4;
      case Op.GroupBegin: return i + 4;
      case Op.ClipPop: case Op.GroupEnd: return i;
      default: throw new Error("clearway: unknown draw op " + op + " at " + (i - 1));
    }
  }

  image(file) {
    let img = this.images.get(file);
    if (!img) {
      img = new Image();
      img.onload = () => this.onImageLoaded && this.onImageLoaded();
      img.src = this.assetsBase + file;
      this.images.set(file, img);
    }
    return img.complete && img.naturalWidth > 0 ? img : null;
  }

  // Resolves once every picture asked for so far has loaded or failed.
  picturesLoaded() {
    const waiting = [...this.images.values()].filter((img) => !img.complete);
    return Promise.all(waiting.map((img) => new Promise((done) => {
      img.addEventListener("load", done, { once: true });
      img.addEventListener("error", done, { once: true });
      if (img.complete) done();
    })));
  }

  draw(f, strings) {
    const ctx = (this.ctx = this.main);
    const str = (o, n) => this.decoder.decode(strings.subarray(o, o + n));
    let i = 0;
    const w = f[i++], h = f[i++];
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = css(f[i], f[i + 1], f[i + 2], 1);
    i += 4;
    ctx.fillRect(0, 0, w, h);
    let clips = 0;
    let group = null; // the group being drawn into its own canvas
    while (i < f.length) {
      const op = f[i++];
      switch (op) {
        case Op.Sprite: {
          const file = str(f[i], f[i + 1]);
          this.sprite(file, f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7], f[i + 8], f[i + 9], f[i + 10], f[i + 11], f[i + 12]);
          i += 13;
          break;
        }
        case Op.Shape:
          this.shape(f, i);
          i += 21;
          break;
        case Op.Polyline: {
          const n = f[i], round = f[i + 1] > 0, caps = f[i + 2] > 0, loop = f[i + 3] > 0;
          this.polyline(f, i + 4, n, round, caps, loop);
          i += 4 + n * 7;
          break;
        }
        case Op.Text: {
          const n = f[i + 6];
          this.text(f, i, n, str(f[i + 4], f[i + 5]), str);
          i += 7 + n * 9;
          break;
        }
        case Op.Mask:
          this.mask(f, i, w, h);
          i += 10;
          break;
        case Op.ClipPush:
          this.ctx.save();
          this.ctx.beginPath();
          this.ctx.rect(f[i], f[i + 1], f[i + 2], f[i + 3]);
          this.ctx.clip();
          ++clips;
          i += 4;
          break;
        case Op.ClipPop:
          if (clips > 0) {
            this.ctx.restore();
            --clips;
          }
          break;
        case Op.GroupBegin: {
          const id = f[i] + "/" + f[i + 1], version = f[i + 2] + f[i + 3] * 16777216;
          i += 4;
          if (group) {
            ++group.depth; // a group inside a group is drawn with it
            break;
          }
          let cached = this.groups.get(id);
          if (cached && cached.version === version && cached.canvas.width === w && cached.canvas.height === h) {
            // Unchanged since drawn: its picture again, its items passed over.
            this.ctx.drawImage(cached.canvas, 0, 0);
            for (let depth = 1; depth > 0 && i < f.length; ) {
              const inner = f[i++];
              if (inner === Op.GroupBegin) ++depth;
              if (inner === Op.GroupEnd) --depth;
              i = CanvasRenderer.skip(f, i, inner);
            }
            break;
          }
          if (!cached) {
            cached = { canvas: document.createElement("canvas"), version: -1 };
            this.groups.set(id, cached);
          }
          cached.canvas.width = w; // also clears it
          cached.canvas.height = h;
          cached.version = version;
          group = { cached, clips, depth: 1 };
          this.ctx = cached.canvas.getContext("2d");
          clips = 0;
          break;
        }
        case Op.GroupEnd:
          if (group && --group.depth === 0) {
            while (clips-- > 0) this.ctx.restore();
            clips = group.clips;
            this.ctx = this.main;
            this.ctx.drawImage(group.cached.canvas, 0, 0);
            group = null;
          }
          break;
        default:
          throw new Error("clearway: unknown draw op " + op + " at " + (i - 1));
      }
    }
    while (clips-- > 0) this.ctx.restore();
  }

  // Laid-out pieces of one text: each line's baseline the Latin face's ascent below the line's
  // top; an icon among words centred on its line; a text of icons alone placed by the icon
  // face's own ascent, as the desktop places them.
  text(f, i, n, language, str) {
    const ctx = this.ctx, m = this.metrics;
    const cx = f[i], cy = f[i + 1], rot = f[i + 2], size = f[i + 3];
    let p = i + 7;
    const pieces = [];
    for (let k = 0; k < n; ++k, p += 9) {
      const runs = iconRuns(str(f[p + 7], f[p + 8]));
      pieces.push({ x: f[p], middle: f[p + 1], bold: f[p + 2] > 0, color: css(f[p + 3], f[p + 4], f[p + 5], f[p + 6]), runs });
    }
    ctx.save();
    if (rot !== 0) {
      ctx.translate(cx, cy);
      ctx.rotate((-rot * Math.PI) / 180);
      ctx.translate(-cx, -cy);
    }
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = "left";
    const latin = m.face(size, false), icons = m.face(size, true);
    const font = fontOf(size, false, language), bold = fontOf(size, true, language);
    for (const piece of pieces) {
      ctx.fillStyle = piece.color;
      let x = piece.x;
      for (const run of piece.runs) {
        ctx.font = run.icon ? iconFont(size) : piece.bold ? bold : font;
        // Whole pixels, as the desktop places its rasterised runs. An icon among words has its
        // glyph box centred on the line, not its baseline on the text's.
        const y = run.icon
          ? Math.round(piece.middle - icons.height / 2) + icons.ascent
          : Math.round(piece.middle - latin.height / 2) + latin.ascent;
        ctx.fillText(run.text, Math.round(x), y);
        if (piece.runs.length > 1) x += ctx.measureText(run.text).width;
      }
    }
    ctx.restore();
  }

  sprite(file, cx, cy, sw, sh, rot, r, g, b, a, fill, amount) {
    const ctx = this.ctx;
    if (sw <= 0 || sh <= 0 || a <= 0) return;
    const img = file ? this.image(file) : null;
    ctx.save();
    ctx.translate(cx, cy);
    if (rot !== 0) ctx.rotate((-rot * Math.PI) / 180);
    if (fill !== 0 && amount < 1) {
      ctx.beginPath();
      if (fill === 1) ctx.rect(-sw / 2, -sh / 2, sw * amount, sh);
      else if (fill === 2) ctx.rect(-sw / 2, sh / 2 - sh * amount, sw, sh * amount);
      else {
        ctx.moveTo(0, 0);
        ctx.arc(0, 0, Math.hypot(sw, sh), -Math.PI / 2, -Math.PI / 2 + amount * 2 * Math.PI);
        ctx.closePath();
      }
      ctx.clip();
    }
    if (!img) {
      // No picture (or not loaded yet): a tinted square, as the desktop draws a missing one.
      if (!file) {
        ctx.fillStyle = css(r, g, b, a);
        ctx.fillRect(-sw / 2, -sh / 2, sw, sh);
      }
    } else if (r >= 0.999 && g >= 0.999 && b >= 0.999) {
      ctx.globalAlpha = a;
      ctx.drawImage(img, -sw / 2, -sh / 2, sw, sh);
    } else {
      // Tinted: the picture times the colour, keeping the picture's own transparency.
      const t = this.tint, tw = Math.max(1, Math.ceil(sw)), th = Math.max(1, Math.ceil(sh));
      t.width = tw;
      t.height = th;
      const tc = t.getContext("2d");
      tc.drawImage(img, 0, 0, tw, th);
      tc.globalCompositeOperation = "multiply";
      tc.fillStyle = css(r, g, b, 1);
      tc.fillRect(0, 0, tw, th);
      tc.globalCompositeOperation = "destination-in";
      tc.drawImage(img, 0, 0, tw, th);
      ctx.globalAlpha = a;
      ctx.drawImage(t, -sw / 2, -sh / 2, sw, sh);
    }
    ctx.restore();
  }

  outline(kind, hw, hh, corner, points, inner) {
    const ctx = this.ctx;
    ctx.beginPath();
    switch (kind) {
      case Shape.Rect:
        ctx.rect(-hw, -hh, 2 * hw, 2 * hh);
        break;
      case Shape.RoundedRect: {
        const rr = Math.max(0, Math.min(corner, hw, hh));
        ctx.roundRect ? ctx.roundRect(-hw, -hh, 2 * hw, 2 * hh, rr) : ctx.rect(-hw, -hh, 2 * hw, 2 * hh);
        break;
      }
      case Shape.Circle:
      case Shape.Ring:
        ctx.ellipse(0, 0, Math.max(0, hw), Math.max(0, hh), 0, 0, 2 * Math.PI);
        break;
      case Shape.Triangle:
        ctx.moveTo(0, -hh);
        ctx.lineTo(hw, hh);
        ctx.lineTo(-hw, hh);
        ctx.closePath();
        break;
      case Shape.Polygon: {
        const n = Math.max(points, 3);
        for (let k = 0; k < n; ++k) {
          const ang = -Math.PI / 2 + (2 * Math.PI * k) / n;
          ctx.lineTo(Math.cos(ang) * hw, Math.sin(ang) * hh);
        }
        ctx.closePath();
        break;
      }
      case Shape.Star: {
        const n = Math.max(points, 3), k0 = Math.min(1, Math.max(0.05, inner));
        for (let k = 0; k < 2 * n; ++k) {
          const ang = -Math.PI / 2 + (Math.PI * k) / n, m = k % 2 ? k0 : 1;
          ctx.lineTo(Math.cos(ang) * hw * m, Math.sin(ang) * hh * m);
        }
        ctx.closePath();
        break;
      }
      case Shape.Heart: {
        const n = 72;
        for (let k = 0; k < n; ++k) {
          const t = (2 * Math.PI * k) / n, s = Math.sin(t);
          const x = 16 * s * s * s;
          const y = -(13 * Math.cos(t) - 5 * Math.cos(2 * t) - 2 * Math.cos(3 * t) - Math.cos(4 * t));
          ctx.lineTo((x / 16) * hw, (((y + 11.9) / 28.9) * 2 - 1) * hh);
        }
        ctx.closePath();
        break;
      }
    }
  }

  shape(f, i) {
    const ctx = this.ctx;
    const kind = f[i], cx = f[i + 1], cy = f[i + 2], sw = f[i + 3], sh = f[i + 4], rot = f[i + 5];
    const corner = f[i + 6], outlineWidth = f[i + 7], points = f[i + 8], inner = f[i + 9];
    const color = css(f[i + 10], f[i + 11], f[i + 12], f[i + 13]);
    const gradient = f[i + 18] > 0, amount = f[i + 19], blur = f[i + 20];
    if (f[i + 13] <= 0 && (!gradient || f[i + 17] <= 0)) return;
    ctx.save();
    ctx.translate(cx, cy);
    if (rot !== 0) ctx.rotate((-rot * Math.PI) / 180);
    let style = color;
    if (gradient) {
      const g = ctx.createLinearGradient(0, -sh / 2, 0, sh / 2);
      g.addColorStop(0, color);
      g.addColorStop(1, css(f[i + 14], f[i + 15], f[i + 16], f[i + 17]));
      style = g;
    }
    if (amount < 1) {
      // Radial progress: clockwise from the top.
      ctx.beginPath();
      ctx.moveTo(0, 0);
      ctx.arc(0, 0, Math.hypot(sw, sh), -Math.PI / 2, -Math.PI / 2 + Math.max(0, amount) * 2 * Math.PI);
      ctx.closePath();
      ctx.clip();
    }
    if (blur > 0 && outlineWidth === 0 && amount >= 1 && (kind === Shape.Rect || kind === Shape.RoundedRect)) {
      // A soft shadow: the desktop fades the edge along a smoothstep over `blur` pixels centred
      // on the outline; a gaussian of the same spread (blur / sqrt(20)) looks alike. A shadow
      // wider than its shape never reaches full strength.
      ctx.filter = "blur(" + (blur / Math.sqrt(20)).toFixed(2) + "px)";
      ctx.globalAlpha = Math.min(1, Math.min(sw, sh) / blur);
    }
    if (kind === Shape.Ring || outlineWidth > 0) {
      const t = Math.min(kind === Shape.Ring && outlineWidth === 0 ? Math.min(sw, sh) * 0.1 : outlineWidth,
        Math.min(sw, sh) / 2);
      this.outline(kind, sw / 2 - t / 2, sh / 2 - t / 2, Math.max(0, corner - t / 2), points, inner);
      ctx.lineWidth = t;
      ctx.lineJoin = "round";
      ctx.strokeStyle = style;
      ctx.stroke();
    } else {
      this.outline(kind, sw / 2, sh / 2, corner, points, inner);
      ctx.fillStyle = style;
      ctx.fill();
    }
    ctx.restore();
  }

  polyline(f, i, n, round, caps, loop) {
    const ctx = this.ctx;
    if (n < 2) return;
    ctx.save();
    ctx.lineJoin = round ? "round" : "miter";
    ctx.lineCap = caps ? "round" : "butt";
    // One segment at a time: width and colour change along the line.
    const seg = (a, b) => {
      const pa = i + a * 7, pb = i + b * 7;
      ctx.beginPath();
      ctx.moveTo(f[pa], f[pa + 1]);
      ctx.lineTo(f[pb], f[pb + 1]);
      ctx.lineWidth = (f[pa + 2] + f[pb + 2]) / 2;
      ctx.strokeStyle = css(f[pa + 3], f[pa + 4], f[pa + 5], f[pa + 6]);
      ctx.stroke();
    };
    const uniform = () => {
      for (let k = 1; k < n; ++k)
        for (let c = 2; c < 7; ++c) if (f[i + k * 7 + c] !== f[i + c]) return false;
      return true;
    };
    if (uniform()) {
      ctx.beginPath();
      ctx.moveTo(f[i], f[i + 1]);
      for (let k = 1; k < n; ++k) ctx.lineTo(f[i + k * 7], f[i + k * 7 + 1]);
      if (loop) ctx.closePath();
      ctx.lineWidth = f[i + 2];
      ctx.strokeStyle = css(f[i + 3], f[i + 4], f[i + 5], f[i + 6]);
      ctx.stroke();
    } else {
      ctx.lineCap = "round";
      for (let k = 1; k < n; ++k) seg(k - 1, k);
      if (loop) seg(n - 1, 0);
    }
    ctx.restore();
  }

  mask(f, i, w, h) {
    const ctx = this.ctx;
    const color = css(f[i], f[i + 1], f[i + 2], f[i + 3]);
    const hole = f[i + 4], cx = f[i + 5], cy = f[i + 6], sw = f[i + 7], sh = f[i + 8], corner = f[i + 9];
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, w, h);
    if (hole === 1) {
      ctx.moveTo(cx + sw / 2, cy);
      ctx.arc(cx, cy, sw / 2, 0, 2 * Math.PI, true);
    } else if (hole === 2) {
      const rr = Math.max(0, Math.min(corner, sw / 2, sh / 2));
      if (ctx.roundRect) ctx.roundRect(cx + sw / 2, cy - sh / 2, -sw, sh, rr);
      else ctx.rect(cx + sw / 2, cy - sh / 2, -sw, sh);
    }
    ctx.fillStyle = color;
    ctx.fill("evenodd");
    ctx.restore();
  }
}

// Widths for the game's text layout, from the same fonts the renderer draws with.
class TextMeasure {
  constructor() {
    this.ctx = document.createElement("canvas").getContext("2d");
    this.cache = new Map();
  }
  measure(text, size, bold, language) {
    const key = (bold ? "b" : "r") + size + (language || "") + "|" + text;
    let v = this.cache.get(key);
    if (v === undefined) {
      v = 0;
      for (const run of iconRuns(text)) {
        this.ctx.font = run.icon ? iconFont(size) : fontOf(size, bold, language);
        v += this.ctx.measureText(run.text).width;
      }
      if (this.cache.size > 20000) this.cache.clear();
      this.cache.set(key, v);
    }
    return v;
  }
  // A face's ascent and line distance at a size: the Latin face's (as the desktop takes its line
  // distance from it) or the icon face's, rounded to whole pixels the way the desktop's font
  // library rounds them (ascent and line distance up, descent towards zero).
  face(size, icons) {
    const key = (icons ? "i" : "f") + pixelSize(size);
    let v = this.cache.get(key);
    if (v === undefined) {
      const unit = this.unitFace(icons), px = pixelSize(size), eps = 1e-6;
      v = unit
        ? { ascent: Math.ceil(unit.ascent * px - eps), height: Math.ceil((unit.ascent + unit.descent) * px - eps) }
        : { ascent: Math.ceil(px * 0.9), height: Math.ceil(px * 1.2) };
      if (this.cache.has(icons ? "ui" : "uf")) this.cache.set(key, v); // once the face has come
    }
    return v;
  }
  // Ascent and descent per pixel of size, read at a size large enough to be exact.
  unitFace(icons) {
    const key = icons ? "ui" : "uf";
    let v = this.cache.get(key);
    if (v === undefined) {
      this.ctx.font = icons ? iconFont(1000) : '1000px "Noto Sans"';
      const m = this.ctx.measureText(icons ? "\ue5cd" : "Hg");
      v = m.fontBoundingBoxAscent > 0 ? { ascent: m.fontBoundingBoxAscent / 1000, descent: m.fontBoundingBoxDescent / 1000 } : null;
      // Only faces that have come are kept: a fallback's would stay in the cache.
      if (v && document.fonts.check(this.ctx.font)) this.cache.set(key, v);
    }
    return v;
  }
  lineHeight(size) {
    return this.face(size, false).height;
  }
  ascent(size) {
    return this.face(size, false).ascent;
  }
}

window.ClearwayCanvas = { CanvasRenderer, TextMeasure };
