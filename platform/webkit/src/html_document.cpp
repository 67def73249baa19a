#include "html_document.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>

namespace webkit {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void append_utf8(std::string& out, uint32_t cp) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads one reference starting after '&'; returns the characters consumed, 0 when it is none.
size_t read_reference(const std::string& s, size_t pos, std::string& out) {
  static const std::map<std::string, uint32_t> named = {
      {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},   {"apos", '\''},
      {"nbsp", 0xA0},   {"copy", 0xA9},   {"reg", 0xAE},    {"hellip", 0x2026},
      {"mdash", 0x2014}, {"ndash", 0x2013}, {"laquo", 0xAB}, {"raquo", 0xBB}};
  size_t semi = s.find(';', pos);
  if (semi == std::string::npos || semi == pos) return 0;
  bool numeric = s[pos] == '#';
  if (semi - pos > (numeric ? 32u : 10u)) return 0;  // no reference is that long
  std::string name = s.substr(pos, semi - pos);
  uint32_t cp = 0;
  if (numeric) {
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    for (char c : digits) {
      int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
              : hex && std::isxdigit(static_cast<unsigned char>(c))
                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                  : -1;
      if (d < 0) return 0;
      cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
      if (cp > 0x10FFFF) cp = 0x110000;  // stays out of range, becomes U+FFFD
    }
  } else {
    auto it = named.find(name);
    if (it == named.end()) return 0;
    cp = it->second;
  }
  append_utf8(out, cp);
  return semi - pos + 1;
}

struct Tag {
  std::string name;  // lower case, without '/'
  bool closing = false;
  std::map<std::string, std::string> attributes;  // names lower case, values decoded
};

// Parses the inside of "<...>".
Tag read_tag(const std::string& inside) {
  Tag tag;
  size_t i = 0, n = inside.size();
  if (i < n && inside[i] == '/') {
    tag.closing = true;
    ++i;
  }
  size_t start = i;
  while (i < n && !is_space(inside[i]) && inside[i] != '/') ++i;
  tag.name = lower(inside.substr(start, i - start));
  while (i < n) {
    while (i < n && (is_space(inside[i]) || inside[i] == '/')) ++i;
    start = i;
    while (i < n && !is_space(inside[i]) && inside[i] != '=' && inside[i] != '/') ++i;
    std::string name = lower(inside.substr(start, i - start));
    while (i < n && is_space(inside[i])) ++i;
    std::string value;
    if (i < n && inside[i] == '=') {
      ++i;
      while (i < n && is_space(inside[i])) ++i;
      if (i < n && (inside[i] == '"' || inside[i] == '\'')) {
        char quote = inside[i++];
        size_t end = inside.find(quote, i);
        if (end == std::string::npos) end = n;
        value = inside.substr(i, end - i);
        i = end < n ? end + 1 : n;
      } else {
        start = i;
        while (i < n && !is_space(inside[i])) ++i;
        value = inside.substr(start, i - start);
      }
    }
    if (!name.empty() && !tag.attributes.count(name)) tag.attributes[name] = decode_entities(value);
  }
  return tag;
}

bool is_block(const std::string& name) {
  static const char* const blocks[] = {"p",  "div", "h1", "h2", "h3",  "h4",         "h5",
                                       "h6", "ul",  "ol", "li", "tr",  "table",      "blockquote",
                                       "hr", "pre", "dl", "dt", "dd",  "section",    "article",
                                       "header", "footer", "nav", "main", "form", "address"};
  for (const char* b : blocks)
    if (name == b) return true;
  return false;
}

bool is_bold(const std::string& name) {
  return name == "b" || name == "strong" || name == "th" ||
         (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
}

class Builder {
 public:
  HtmlDocument doc;

  void text(const std::string& raw, bool preformatted) {
    for (char c : decode_entities(raw)) {
      if (!preformatted && is_space(c)) {
        // Collapsed spaces are written lazily, so that no line starts with one, but they keep
        // the style of the text they were found in.
        if (!pending_space_) pending_link_ = link_, pending_bold_ = bold_;
        pending_space_ = true;
        continue;
      }
      if (pending_space_ && !at_line_start()) put(' ', pending_link_, pending_bold_);
      pending_space_ = false;
      put(c, link_, bold_);
    }
  }
  void line_break() {  // <br>: always a new line
    pending_space_ = false;
    put('\n', link_, bold_);
  }
  void block_edge() {  // block elements start and end on their own lines
    pending_space_ = false;
    if (!at_line_start()) put('\n', link_, bold_);
  }
  void set_style(int link, bool bold) {
    link_ = link;
    bold_ = bold;
  }

 private:
  bool at_line_start() const {
    for (auto it = doc.runs.rbegin(); it != doc.runs.rend(); ++it)
      if (!it->text.empty()) return it->text.back() == '\n';
    return true;
  }
  void put(char c, int link, bool bold) {
    if (doc.runs.empty() || doc.runs.back().link != link || doc.runs.back().bold != bold) {
      HtmlRun run;
      run.link = link;
      run.bold = bold;
      doc.runs.push_back(run);
    }
    doc.runs.back().text += c;
  }

  bool pending_space_ = false;
  int pending_link_ = -1;
  bool pending_bold_ = false;
  int link_ = -1;
  bool bold_ = false;
};

}  // namespace

std::string decode_entities(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      size_t used = read_reference(text, i + 1, out);
      if (used) {
        i += used;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string HtmlDocument::text() const {
  std::string all;
  for (const HtmlRun& run : runs) all += run.text;
  return all;
}

HtmlDocument parse_html(const std::string& html) {
  Builder builder;
  const std::string lowered = lower(html);
  int link = -1;
  int bold_depth = 0;
  int pre_depth = 0;
  bool in_title = false;
  size_t i = 0, n = html.size();
  while (i < n) {
    size_t lt = html.find('<', i);
    if (lt == std::string::npos) lt = n;
    if (lt > i) {
      std::string chunk = html.substr(i, lt - i);
      if (in_title)
        builder.doc.title += chunk;
      else
        builder.text(chunk, pre_depth > 0);
    }
    if (lt >= n) break;
    char next = lt + 1 < n ? html[lt + 1] : '\0';
    if (!(std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!' || next == '?')) {
      if (in_title)
        builder.doc.title += '<';
      else
        builder.text("<", pre_depth > 0);
      i = lt + 1;
      continue;
    }
    if (html.compare(lt, 4, "<!--") == 0) {
      size_t end = html.find("-->", lt + 4);
      i = end == std::string::npos ? n : end + 3;
      continue;
    }
    size_t gt = html.find('>', lt);
    if (gt == std::string::npos) break;  // an unfinished tag at the end shows nothing
    i = gt + 1;
    if (next == '!' || next == '?') continue;
    Tag tag = read_tag(html.substr(lt + 1, gt - lt - 1));
    if (in_title) {
      in_title = !(tag.closing && tag.name == "title");
      continue;
    }
    if (!tag.closing && tag.name == "title") {
      in_title = true;
      continue;
    } else if (!tag.closing && (tag.name == "script" || tag.name == "style")) {
      // Their content is not markup: skip straight to the closing tag.
      size_t end = lowered.find("</" + tag.name, i);
      size_t close = end == std::string::npos ? std::string::npos : html.find('>', end);
      i = close == std::string::npos ? n : close + 1;
      continue;
    }
    bool block = is_block(tag.name);
    if (tag.name == "br") builder.line_break();
    if (block && !tag.closing) builder.block_edge();  // the line break lies outside the element
    if (tag.name == "pre") pre_depth = std::max(0, pre_depth + (tag.closing ? -1 : 1));
    if (tag.name == "a") {
      link = -1;  // links do not nest: a new one ends the previous one
      if (!tag.closing && tag.attributes.count("href")) {
        HtmlLink l;
        l.href = tag.attributes["href"];
        if (tag.attributes.count("target")) l.target = tag.attributes["target"];
        builder.doc.links.push_back(l);
        link = static_cast<int>(builder.doc.links.size()) - 1;
      }
    } else if (is_bold(tag.name)) {
      bold_depth = std::max(0, bold_depth + (tag.closing ? -1 : 1));
    }
    builder.set_style(link, bold_depth > 0);
    if (block && tag.closing) builder.block_edge();
  }
  std::string title;
  for (char c : decode_entities(builder.doc.title)) {
    if (is_space(c)) {
      if (!title.empty() && title.back() != ' ') title += ' ';
    } else {
      title += c;
    }
  }
  if (!title.empty() && title.back() == ' ') title.pop_back();
  builder.doc.title = title;
  return builder.doc;
}

}  // namespace webkit
