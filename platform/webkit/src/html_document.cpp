#include "html_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlstring.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace webkit {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool is_block(const char* name) {
  static const char* const blocks[] = {"p",  "div", "h1", "h2", "h3",  "h4",         "h5",
                                       "h6", "ul",  "ol", "li", "tr",  "table",      "blockquote",
                                       "hr", "pre", "dl", "dt", "dd",  "section",    "article",
                                       "header", "footer", "nav", "main", "form", "address"};
  for (const char* b : blocks)
    if (std::strcmp(name, b) == 0) return true;
  return false;
}

bool is_bold(const char* name) {
  return std::strcmp(name, "b") == 0 || std::strcmp(name, "strong") == 0 || std::strcmp(name, "th") == 0 ||
         (name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == '\0');
}

// Lays out text as the parser reports it: spaces collapsed, blocks on their own lines.
class Builder {
 public:
  HtmlDocument doc;

  void text(const char* chars, size_t length, bool preformatted) {
    for (size_t i = 0; i < length; ++i) {
      char c = chars[i];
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
  bool at_line_start() const { return doc.runs.empty() || doc.runs.back().text.back() == '\n'; }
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

// One open element, with what it changed.
struct Open {
  std::string name;
  int link_before;  // the link in force outside it
  bool bold;
  bool pre;
  bool title;
};

// Follows the parser's element events, which it keeps balanced even for malformed markup.
class Reader {
 public:
  Builder builder;

  void start(const char* name, const char** attributes) {
    Open open{name, link_, is_bold(name), std::strcmp(name, "pre") == 0, std::strcmp(name, "title") == 0};
    if (std::strcmp(name, "br") == 0) builder.line_break();
    if (is_block(name)) builder.block_edge();  // the line break lies outside the element
    if (std::strcmp(name, "a") == 0) {
      const char* href = attribute(attributes, "href");
      if (href != nullptr) {
        const char* target = attribute(attributes, "target");
        builder.doc.links.push_back(HtmlLink{href, target != nullptr ? target : ""});
        link_ = static_cast<int>(builder.doc.links.size()) - 1;
      } else {
        link_ = -1;  // <a name=...> is no link, and links do not nest
      }
    }
    bold_depth_ += open.bold;
    pre_depth_ += open.pre;
    title_depth_ += open.title;
    stack_.push_back(open);
    builder.set_style(link_, bold_depth_ > 0);
  }

  void end(const char* name) {
    // The innermost element of that name ends, with every element opened inside it.
    size_t at = stack_.size();
    while (at > 0 && stack_[at - 1].name != name) --at;
    if (at == 0) return;
    while (stack_.size() >= at) {
      const Open& open = stack_.back();
      bold_depth_ -= open.bold;
      pre_depth_ -= open.pre;
      title_depth_ -= open.title;
      link_ = open.link_before;
      bool block = is_block(open.name.c_str());
      stack_.pop_back();
      builder.set_style(link_, bold_depth_ > 0);
      if (block) builder.block_edge();
    }
  }

  void characters(const char* chars, size_t length) {
    if (title_depth_ > 0)
      builder.doc.title.append(chars, length);
    else
      builder.text(chars, length, pre_depth_ > 0);
  }

 private:
  static const char* attribute(const char** attributes, const char* wanted) {
    for (size_t i = 0; attributes != nullptr && attributes[i] != nullptr; i += 2)
      if (std::strcmp(attributes[i], wanted) == 0) return attributes[i + 1] != nullptr ? attributes[i + 1] : "";
    return nullptr;
  }

  std::vector<Open> stack_;
  int link_ = -1;
  int bold_depth_ = 0;
  int pre_depth_ = 0;
  int title_depth_ = 0;
};

const char* chars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

void on_start(void* context, const xmlChar* name, const xmlChar** attributes) {
  static_cast<Reader*>(context)->start(chars(name), reinterpret_cast<const char**>(attributes));
}
void on_end(void* context, const xmlChar* name) { static_cast<Reader*>(context)->end(chars(name)); }
void on_characters(void* context, const xmlChar* text, int length) {
  static_cast<Reader*>(context)->characters(chars(text), static_cast<size_t>(length));
}
void on_script_or_style(void*, const xmlChar*, int) {}  // not shown

// Only the events the layout needs. Every entity and subset callback stays unset: the parser
// has no way to load anything from outside the page.
htmlSAXHandler layout_handler() {
  htmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  handler.startElement = on_start;
  handler.endElement = on_end;
  handler.characters = on_characters;
  handler.ignorableWhitespace = on_characters;  // spaces between inline elements are text
  handler.cdataBlock = on_script_or_style;
  handler.initialized = 1;
  return handler;
}

std::string collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (is_space(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string HtmlDocument::text() const {
  std::string all;
  for (const HtmlRun& run : runs) all += run.text;
  return all;
}

HtmlDocument parse_html(const std::string& bytes) {
  static std::once_flag initialised;
  std::call_once(initialised, xmlInitParser);
  Reader reader;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return reader.builder.doc;
  htmlParserCtxtPtr context = htmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
  if (context == nullptr) return reader.builder.doc;
  *context->sax = layout_handler();
  context->userData = &reader;
  // Bytes that are UTF-8 are read as UTF-8 unless the page declares otherwise; the parser's own
  // default for an undeclared page is Latin-1.
  if (xmlCheckUTF8(reinterpret_cast<const xmlChar*>(bytes.c_str())) && bytes.find('\0') == std::string::npos)
    xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
  htmlCtxtUseOptions(context, HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                  HTML_PARSE_NODEFDTD);
  htmlParseDocument(context);
  if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
  htmlFreeParserCtxt(context);
  reader.builder.doc.title = collapsed(reader.builder.doc.title);
  return reader.builder.doc;
}

}  // namespace webkit
