/*
 * Measures text into lines in the constructor and turns them into pixels on request. Each
 * character of a paragraph gets a script and a font, then layoutParagraph() picks line ends by
 * measuring candidates with makeLine(), which also builds the runs that are kept. render() changes
 * no member: it collects glyph coverage, grows the outline from it and colours both last. Runs can
 * share a font, so it is prepared anew before each measuring and each drawing.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/text/FontChain.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

enum class Script : uint8_t { Common, Latin, Greek, Cyrillic, Arabic, Thai, Han, Hiragana, Katakana, Hangul };

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Whatever has no range here is Common, digits, punctuation and spaces included; the constructor
// later gives it a neighbour's script. The two values cut out of the Latin range are the
// multiplication and division signs.
Script scriptOf(char32_t c) {
    if (in(c, 'A', 'Z') || in(c, 'a', 'z') || (in(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) ||
        in(c, 0x1E00, 0x1EFF))
        return Script::Latin;
    if (in(c, 0x370, 0x3FF)) return Script::Greek;
    if (in(c, 0x400, 0x52F)) return Script::Cyrillic;
    if (in(c, 0x600, 0x6FF) || in(c, 0x750, 0x77F) || in(c, 0x8A0, 0x8FF) || in(c, 0xFB50, 0xFDFF) ||
        in(c, 0xFE70, 0xFEFF))
        return Script::Arabic;
    if (in(c, 0xE00, 0xE7F)) return Script::Thai;
    if (in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xAC00, 0xD7AF)) return Script::Hangul;
    if (in(c, 0x3040, 0x309F)) return Script::Hiragana;
    if (in(c, 0x30A0, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F)) return Script::Katakana;
    if (in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) || in(c, 0x20000, 0x3FFFF))
        return Script::Han;
    return Script::Common;
}

const char* tagOf(Script s) {
    switch (s) {
        case Script::Greek: return "Grek";
        case Script::Cyrillic: return "Cyrl";
        case Script::Arabic: return "Arab";
        case Script::Thai: return "Thai";
        case Script::Han: return "Hani";
        case Script::Hiragana: return "Hira";
        case Script::Katakana: return "Kana";
        case Script::Hangul: return "Hang";
        default: return "Latn";
    }
}

bool isSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == 0xA0; }
bool isDigit(char32_t c) { return in(c, '0', '9'); }

// Characters that sit on the previous one: a line never starts with them.
bool isMark(char32_t c) {
    return in(c, 0x300, 0x36F) || in(c, 0x64B, 0x65F) || c == 0x670 || c == 0xE31 || in(c, 0xE34, 0xE3A) ||
           in(c, 0xE47, 0xE4E) || c == 0x200C || c == 0x200D;
}

// Chinese and Japanese break between any two characters.
bool breaksAround(char32_t c) {
    const Script s = scriptOf(c);
    return s == Script::Han || s == Script::Hiragana || s == Script::Katakana || in(c, 0x3000, 0x303F) ||
           in(c, 0xFF00, 0xFF65);
}

// Closing punctuation and small kana stay at the end of the line before.
bool cannotStartLine(char32_t c) {
    // Forbidding the break takes the character before along: with room for two characters, 你好。
    // ends its first line after 你, and 好。 goes to the next.
    static const std::u32string list = U",.!?:;)]}、。，．！？）」』】〉》：；ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    return list.find(c) != std::u32string::npos;
}

// Code points render as-is except controls: tabs become spaces, other controls vanish.
std::u32string clean(const std::u32string& in) {
    std::u32string out;
    out.reserve(in.size());
    for (char32_t c : in) {
        if (c == '\t') out.push_back(' ');
        else if (c >= 0x20 && c != 0x7F) out.push_back(c);
    }
    return out;
}

// Looks up and remembers in one step, so a text laid out repeatedly is logged once. Emptying the
// set past 256 texts bounds its memory at the price of an occasional repeated log line.
bool warnedAboutUtf8(const std::string& text) {
    static std::set<std::string> seen;
    if (seen.size() > 256) seen.clear();
    return !seen.insert(text).second;
}

}  // namespace

// The three arrays run in parallel, one entry per character left after clean(), which can shorten
// the text. Positions passed to makeLine() index these arrays, not the original input.
struct TextLayout::Paragraph {
    std::u32string text;
    std::vector<Script> scripts;  // after neutrals took the script of their neighbours
    std::vector<int> fonts;       // index into _fonts
    bool rightToLeft = false;
};

TextLayout::TextLayout(const std::string& text, const TextStyle& style)
    : _outline(std::clamp(style.outlineSize, 0, 64)), _hAlign(style.hAlign), _vAlign(style.vAlign) {
    // Sizes are clamped to what a picture can hold before they become ints (NaN counts as 0).
    auto pixels = [](float v, double most) { return std::isfinite(v) ? std::clamp(double(v), 0.0, most) : 0.0; };
    const int pixelSize = std::max(1, static_cast<int>(std::lround(pixels(style.fontSize, 1000))));
    bool valid = true;
    const std::u32string all = Utf8::decode(text, &valid);
    if (!valid && !warnedAboutUtf8(text))
        Log::write("text", "invalid UTF-8 in \"" + text + "\"; replacement characters shown");
    if (!all.empty()) _fonts = FontSet(pixelSize, style.preferredFont);

    const int boxWidth = static_cast<int>(std::floor(pixels(style.dimensions.width, Image::kMaxSide)));
    const int boxHeight = static_cast<int>(std::floor(pixels(style.dimensions.height, Image::kMaxSide)));
    // 0 means no wrapping, so a box used up by its outline must not end there: width 10 with
    // outline 8 gives 10 - 16 = -6, raised to 1, and the text still wraps.
    const int maxWidth = boxWidth > 0 ? std::max(1, boxWidth - 2 * _outline) : 0;

    if (!_fonts.empty()) {
        std::size_t start = 0;
        // With <= a newline at the very end opens one more, empty paragraph, so a text of one
        // letter and a newline has two lines.
        while (start <= all.size()) {
            std::size_t end = all.find(U'\n', start);
            if (end == std::u32string::npos) end = all.size();
            Paragraph p;
            std::u32string raw = all.substr(start, end - start);
            if (!raw.empty() && raw.back() == U'\r') raw.pop_back();
            p.text = clean(raw);
            const std::size_t n = p.text.size();
            p.scripts.resize(n);
            p.fonts.assign(n, 0);
            for (std::size_t i = 0; i < n; ++i) p.scripts[i] = scriptOf(p.text[i]);
            auto strong = std::find_if(p.scripts.begin(), p.scripts.end(), [](Script s) { return s != Script::Common; });
            p.rightToLeft = strong != p.scripts.end() && *strong == Script::Arabic;
            // Neutrals (spaces, punctuation, digits, marks) join the script around them; between two
            // scripts they follow the paragraph's direction, as the bidirectional rules do.
            Script previous = strong != p.scripts.end() ? *strong : Script::Common;
            for (std::size_t i = 0; i < n; ++i) {
                if (scriptOf(p.text[i]) != Script::Common) { previous = p.scripts[i]; continue; }
                // Looks past the neutral stretch for the script after it; at the paragraph's end
                // the one before serves for both. Leading neutrals join the first script, because
                // previous starts with it, and a paragraph of neutrals alone stays Common.
                std::size_t j = i;
                while (j < n && scriptOf(p.text[j]) == Script::Common) ++j;
                const Script next = j < n ? p.scripts[j] : previous;
                Script chosen = previous;
                // A space between Arabic and Latin becomes Arabic in a right-to-left paragraph and
                // Latin in a left-to-right one. Between Han and Latin in a left-to-right
                // paragraph, the earlier script wins.
                if (next != previous) {
                    if (p.rightToLeft) chosen = Script::Arabic;
                    else if (previous == Script::Arabic) chosen = next;
                }
                if (isMark(p.text[i])) chosen = previous;
                p.scripts[i] = chosen;
            }
            // Fonts: the first of the chain with the glyph; neutrals stay in the font before them.
            int current = -1;
            for (std::size_t i = 0; i < n; ++i) {
                const char32_t c = p.text[i];
                const bool neutral = scriptOf(c) == Script::Common;
                // Trying the current font first avoids a font change at a space or comma, which
                // would cut the run in pieces.
                if (neutral && current >= 0 && TTF_GlyphIsProvided32(_fonts.at(current), c)) {
                    p.fonts[i] = current;
                    continue;
                }
                int found = _fonts.findFontFor(c);
                // Without a font for the character, it stays with the current one, or the first of
                // the set, so fonts[i] remains a usable index.
                if (found < 0) {
                    if (!isSpace(c) && !isMark(c)) ++_missing;
                    found = current >= 0 ? current : 0;
                }
                p.fonts[i] = current = found;
            }
            layoutParagraph(p, maxWidth);
            if (end == all.size()) break;
            start = end + 1;
        }
    }

    int textWidth = 0;
    for (const Line& line : _lines) {
        textWidth = std::max(textWidth, line.width);
        _textHeight += line.ascent + line.descent;
    }
    const bool empty = textWidth == 0 && _textHeight == 0;
    _width = boxWidth > 0 ? boxWidth : (empty ? 0 : textWidth + 2 * _outline);
    _height = boxHeight > 0 ? boxHeight : (empty ? 0 : _textHeight + 2 * _outline);
    // Text made of blank lines, with no box and no outline, has a height but width 0; it becomes 0
    // x 0 as a whole.
    if (_width == 0 || _height == 0) _width = _height = 0;
}

int TextLayout::measure(const Paragraph& p, std::size_t begin, std::size_t end) const {
    return makeLine(p, begin, end).width;
}

// Trailing spaces are dropped first, so they count neither in the wrapping test nor in the
// alignment. Leading ones stay; layoutParagraph() skips them after a wrap.
TextLayout::Line TextLayout::makeLine(const Paragraph& p, std::size_t begin, std::size_t end) const {
    while (end > begin && isSpace(p.text[end - 1])) --end;
    Line line;
    std::size_t i = begin;
    while (i < end) {
        // A run: one font, one script; digits inside right-to-left text form their own run so
        // that numbers keep reading left to right.
        const int font = p.fonts[i];
        const Script script = p.scripts[i];
        const bool digits = script == Script::Arabic && isDigit(p.text[i]);
        std::size_t j = i + 1;
        while (j < end && p.fonts[j] == font && p.scripts[j] == script &&
               (script != Script::Arabic || (isDigit(p.text[j]) == digits) || isMark(p.text[j])))
            ++j;
        Run run;
        run.font = _fonts.at(font);
        run.rightToLeft = script == Script::Arabic && !digits;
        run.script = tagOf(script);
        run.utf8 = Utf8::encode(p.text.substr(i, j - i));
        // Has to come before the measuring, since another run may have used the same font with
        // another script or direction. render() repeats the call with the same values before
        // drawing.
        FontChain::prepareForShaping(run.font, run.script, run.rightToLeft);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) != 0) w = 0;
        run.width = w;
        line.width += w;
        line.runs.push_back(std::move(run));
        i = j;
    }
    // Runs are collected in reading order: Arabic A, 12, Arabic B becomes B, 12, A from left to
    // right. The characters inside a run keep their order.
    if (p.rightToLeft) std::reverse(line.runs.begin(), line.runs.end());
    // The line is as tall as the tallest font on it; an empty line takes the first font's height.
    if (line.runs.empty()) {
        line.ascent = TTF_FontAscent(_fonts.at(0));
        // SDL_ttf gives the descent as a negative number; negated, it can be added to the ascent.
        line.descent = -TTF_FontDescent(_fonts.at(0));
    }
    for (const Run& run : line.runs) {
        line.ascent = std::max(line.ascent, TTF_FontAscent(run.font));
        line.descent = std::max(line.descent, -TTF_FontDescent(run.font));
    }
    return line;
}

void TextLayout::layoutParagraph(const Paragraph& p, int maxWidth) {
    const std::u32string& t = p.text;
    const std::size_t n = t.size();
    if (maxWidth <= 0 || n == 0) {
        _lines.push_back(makeLine(p, 0, n));
        return;
    }
    // Callers start at begin + 1, so b is at least 1 and t[b - 1] exists. The paragraph's end
    // counts as a break.
    auto canBreakBefore = [&](std::size_t b) {
        if (b >= n) return true;
        if (isMark(t[b]) || cannotStartLine(t[b])) return false;
        return isSpace(t[b - 1]) || breaksAround(t[b - 1]) || breaksAround(t[b]);
    };
    std::size_t begin = 0;
    while (begin < n) {
        std::size_t best = 0;
        for (std::size_t b = begin + 1; b <= n; ++b) {
            if (!canBreakBefore(b)) continue;
            // Each candidate is measured again from the line's start, as kerning and Arabic
            // joining keep widths from simply adding up. The first one too wide ends the search,
            // leaving best at the last that fitted.
            if (measure(p, begin, b) > maxWidth) break;
            best = b;
        }
        if (best == 0) {
            // Nothing fits up to a word break: cut between characters, at least one cluster.
            auto clusterEnd = [&](std::size_t b) {
                return b >= n || (!isMark(t[b]) && !in(t[b - 1], 0xE40, 0xE44));  // Thai leading vowels
            };
            // Taken without measuring: one cluster is placed even when wider than the box, so
            // begin moves forward and the outer loop ends.
            best = begin + 1;
            while (!clusterEnd(best)) ++best;
            for (std::size_t b = best + 1; b <= n; ++b) {
                if (!clusterEnd(b)) continue;
                if (measure(p, begin, b) > maxWidth) break;
                best = b;
            }
        }
        _lines.push_back(makeLine(p, begin, best));
        begin = best;
        while (begin < n && isSpace(t[begin])) ++begin;
    }
}

Image* TextLayout::render(const Color4B& color, const Color4B& outlineColor) const {
    if (_width == 0 || _height == 0) return Image::create();
    const int w = _width, h = _height;
    std::vector<uint8_t> ink(static_cast<std::size_t>(w) * h, 0);

    const int inner = _height - 2 * _outline;
    int y = _outline;
    // Text taller than the box makes this offset negative; rows and columns that fall outside the
    // picture are skipped during the copy below.
    if (_vAlign == TextVAlignment::CENTER) y += (inner - _textHeight) / 2;
    else if (_vAlign == TextVAlignment::BOTTOM) y += inner - _textHeight;
    const SDL_Color white{255, 255, 255, 255};
    for (const Line& line : _lines) {
        const int innerWidth = _width - 2 * _outline;
        int x = _outline;
        if (_hAlign == TextHAlignment::CENTER) x += (innerWidth - line.width) / 2;
        else if (_hAlign == TextHAlignment::RIGHT) x += innerWidth - line.width;
        for (const Run& run : line.runs) {
            FontChain::prepareForShaping(run.font, run.script, run.rightToLeft);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
            if (surface) {
                // Puts the runs on one baseline: with a line ascent of 20 and a font ascent of 16,
                // the surface starts 4 pixels lower.
                const int top = y + line.ascent - TTF_FontAscent(run.font);
                for (int sy = 0; sy < surface->h; ++sy) {
                    const int ty = top + sy;
                    if (ty < 0 || ty >= h) continue;
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                        sy * surface->pitch);
                    for (int sx = 0; sx < surface->w; ++sx) {
                        const int tx = x + sx;
                        if (tx < 0 || tx >= w) continue;
                        // Blended surfaces are 32-bit ARGB, so the top byte is coverage. Taking
                        // the maximum lets neighbouring runs overlap without erasing ink.
                        const uint8_t a = static_cast<uint8_t>(row[sx] >> 24);
                        uint8_t& dst = ink[static_cast<std::size_t>(ty) * w + tx];
                        dst = std::max(dst, a);
                    }
                }
                SDL_FreeSurface(surface);
            }
            x += run.width;
        }
        y += line.ascent + line.descent;
    }

    // The outline is the ink grown by a disc of the outline's radius.
    std::vector<uint8_t> halo;
    if (_outline > 0) {
        // A second buffer is needed: grown in place, new outline pixels would grow again.
        halo.assign(ink.size(), 0);
        const int r = _outline;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                const uint8_t a = ink[static_cast<std::size_t>(py) * w + px];
                if (a == 0) continue;
                for (int dy = -r; dy <= r; ++dy) {
                    const int qy = py + dy;
                    if (qy < 0 || qy >= h) continue;
                    for (int dx = -r; dx <= r; ++dx) {
                        const int qx = px + dx;
                        // The added r widens the disc to about r + 0.5. For r = 1 the limit is 2,
                        // so diagonal neighbours (1 + 1) belong to it; for r = 2 it is 6, which
                        // leaves out the corners (4 + 4).
                        if (qx < 0 || qx >= w || dx * dx + dy * dy > r * r + r) continue;
                        uint8_t& o = halo[static_cast<std::size_t>(qy) * w + qx];
                        o = std::max(o, a);
                    }
                }
            }
    }

    Image* image = Image::create(w, h);
    uint8_t* out = image->getData();
    for (std::size_t i = 0; i < ink.size(); ++i, out += 4) {
        const float ta = ink[i] / 255.0f * color.a / 255.0f;
        const float oa = halo.empty() ? 0.0f : halo[i] / 255.0f * outlineColor.a / 255.0f * (1 - ta);
        const float a = ta + oa;
        if (a <= 0) continue;
        // Dividing by a gives straight alpha. With ink 128, halo 255 and white text on an opaque
        // black outline, ta is 0.502, oa 0.498 and a 1, so each colour channel is 128 and alpha
        // 255.
        out[0] = static_cast<uint8_t>(std::lround((color.r * ta + outlineColor.r * oa) / a));
        out[1] = static_cast<uint8_t>(std::lround((color.g * ta + outlineColor.g * oa) / a));
        out[2] = static_cast<uint8_t>(std::lround((color.b * ta + outlineColor.b * oa) / a));
        out[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
    return image;
}

Image* TextLayout::renderText(const std::string& text, const TextStyle& style) {
    return TextLayout(text, style).render(style.color, style.outlineColor);
}

}  // namespace engine
