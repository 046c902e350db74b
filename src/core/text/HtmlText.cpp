#include "text/HtmlText.h"

#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

namespace kestrum::html {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content is never text on the page.
bool isHidden(std::string_view name) {
    return oneOf(name, {"head", "script", "style", "title", "template", "noscript"});
}

// How many line breaks must separate a block from what is around it.
int breaksAround(std::string_view name) {
    if (oneOf(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6"}))
        return 2;
    if (oneOf(name,
              {"address", "article", "aside",   "blockquote", "caption",    "dd",     "details",
               "div",     "dl",      "dt",      "fieldset",   "figcaption", "figure", "footer",
               "form",    "header",  "hr",      "li",         "main",       "nav",    "ol",
               "pre",     "section", "summary", "table",      "tr",         "ul"}))
        return 1;
    return 0;
}

// The Latin-1 entities, by their place from U+00A0 on.
constexpr std::array<std::string_view, 96> kLatin1{{
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
}};

// The other named entities that turn up in copied pages; the rest stay as written.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 15> kNamed{{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
    {"trade", 0x2122},
    {"hellip", 0x2026},
    {"mdash", 0x2014},
    {"ndash", 0x2013},
    {"lsquo", 0x2018},
    {"rsquo", 0x2019},
    {"ldquo", 0x201C},
    {"rdquo", 0x201D},
    {"bull", 0x2022},
    {"euro", 0x20AC},
}};

// The character of the entity at `at` (just after "&") and the bytes it
// takes up to and with its ";"; nothing when it is no entity we know.
std::optional<std::pair<std::uint32_t, std::size_t>> entityAt(std::string_view s, std::size_t at) {
    std::size_t end = s.find(';', at);
    if (end == std::string_view::npos || end - at > 10 || end == at)
        return std::nullopt;
    std::string_view body = s.substr(at, end - at);
    if (body[0] == '#') {
        bool hex = body.size() > 1 && lower(body[1]) == 'x';
        std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return std::nullopt;
        std::uint32_t value = 0;
        for (char c : digits) {
            int digit = c >= '0' && c <= '9'                        ? c - '0'
                        : hex && lower(c) >= 'a' && lower(c) <= 'f' ? lower(c) - 'a' + 10
                                                                    : -1;
            if (digit < 0)
                return std::nullopt;
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
        }
        return std::pair{value == 0xA0 ? std::uint32_t(' ') : value, end + 1 - at};
    }
    for (const auto& [name, value] : kNamed)
        if (body == name)
            return std::pair{value, end + 1 - at};
    for (std::size_t i = 0; i < kLatin1.size(); ++i)
        if (body == kLatin1[i]) // no-break space copies as a blank, a soft hyphen as nothing
            return std::pair{i == 0 ? ' ' : i == 13 ? 0 : std::uint32_t(0xA0 + i), end + 1 - at};
    return std::nullopt;
}

// Builds the text: runs of white space become one blank, and line breaks
// asked for by blocks are held back until text follows, so a block never
// leaves breaks at the start or end, nor more than it asked for.
class PlainText {
  public:
    void text(std::string_view s, bool preformatted) {
        for (char c : s) {
            if (preformatted) {
                flushBreaks();
                if (c == '\n') {
                    endLine();
                    out_ += '\n';
                } else if (c != '\r') {
                    out_ += c;
                }
                blank_ = false;
            } else if (isSpace(c)) {
                blank_ = !lineEmpty();
            } else {
                character(std::string_view(&c, 1));
            }
        }
    }
    void character(std::string_view bytes) {
        flushBreaks();
        if (cell_ && !lineEmpty())
            out_ += '\t';
        else if (blank_ && !lineEmpty())
            out_ += ' ';
        blank_ = cell_ = false;
        out_ += bytes;
    }
    void lineBreak() { // <br>: a break of its own, even on an empty line
        flushBreaks();
        endLine();
        out_ += '\n';
    }
    void block(int breaks) {
        if (!out_.empty())
            pending_ = std::max(pending_, breaks);
        blank_ = cell_ = false;
    }
    void cell() { // a tab before the cell's text, unless it starts the line
        cell_ = true;
        blank_ = false;
    }
    std::string finish() {
        endLine();
        while (!out_.empty() && out_.back() == '\n')
            out_.pop_back();
        return std::move(out_);
    }

  private:
    bool lineEmpty() const { return out_.empty() || out_.back() == '\n'; }
    void endLine() {
        while (!out_.empty() && out_.back() == ' ')
            out_.pop_back();
    }
    void flushBreaks() {
        if (pending_ == 0)
            return;
        endLine();
        int have = 0;
        for (auto i = out_.rbegin(); i != out_.rend() && *i == '\n' && have < pending_; ++i)
            ++have;
        out_.append(static_cast<std::size_t>(pending_ - have), '\n');
        pending_ = 0;
    }

    std::string out_;
    int pending_ = 0;
    bool blank_ = false;
    bool cell_ = false;
};

struct Tag {
    std::string name; // lower case
    bool closing = false;
    std::size_t end = 0; // just after ">"
};

// The tag that starts at `at` ("<"); nothing when "<" starts no tag.
std::optional<Tag> tagAt(std::string_view s, std::size_t at) {
    std::size_t i = at + 1;
    Tag tag;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t nameStart = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-'))
        ++i;
    if (i == nameStart || !std::isalpha(static_cast<unsigned char>(s[nameStart])))
        return std::nullopt;
    tag.name = lowered(s.substr(nameStart, i - nameStart));
    // Attribute values may hold ">" inside quotes.
    char quote = 0;
    for (; i < s.size(); ++i) {
        if (quote) {
            quote = s[i] == quote ? 0 : quote;
        } else if (s[i] == '"' || s[i] == '\'') {
            quote = s[i];
        } else if (s[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
    }
    tag.end = s.size();
    return tag;
}

// Where the hidden element `name` that opened before `from` ends.
std::size_t hiddenEnd(std::string_view s, std::size_t from, const std::string& name) {
    std::string closing = "</" + name;
    auto at = std::search(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(), closing.begin(),
                          closing.end(), [](char a, char b) { return lower(a) == b; });
    std::size_t end = s.find('>', static_cast<std::size_t>(at - s.begin()));
    return end == std::string_view::npos ? s.size() : end + 1;
}

} // namespace

std::string toPlainText(std::string_view s) {
    PlainText out;
    int preformatted = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '<' && s.substr(i, 4) == "<!--") {
            std::size_t end = s.find("-->", i + 4);
            i = end == std::string_view::npos ? s.size() : end + 3;
        } else if (c == '<' && i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '?')) {
            std::size_t end = s.find('>', i);
            i = end == std::string_view::npos ? s.size() : end + 1;
        } else if (auto tag = c == '<' ? tagAt(s, i) : std::nullopt) {
            i = tag->end;
            if (!tag->closing && isHidden(tag->name)) {
                i = hiddenEnd(s, i, tag->name);
            } else if (tag->name == "br") {
                out.lineBreak();
            } else if (tag->name == "td" || tag->name == "th") {
                if (!tag->closing)
                    out.cell();
            } else if (int breaks = breaksAround(tag->name)) {
                out.block(breaks);
                if (tag->name == "pre")
                    preformatted = std::max(0, preformatted + (tag->closing ? -1 : 1));
            }
        } else if (c == '&') {
            auto entity = entityAt(s, i + 1);
            if (entity) {
                std::string bytes;
                if (entity->first != 0)
                    appendUtf8(bytes, entity->first);
                if (bytes == " " && !preformatted)
                    out.character(bytes); // a kept blank: &nbsp; and its kin never collapse
                else
                    out.text(bytes, preformatted > 0);
                i += 1 + entity->second;
            } else {
                out.text("&", preformatted > 0);
                ++i;
            }
        } else {
            std::size_t next = s.find_first_of("<&", i + 1);
            if (next == std::string_view::npos)
                next = s.size();
            out.text(s.substr(i, next - i), preformatted > 0);
            i = next;
        }
    }
    return out.finish();
}

} // namespace kestrum::html
