// A small HTML reader: turns a page into the text a reader sees, with its links and bold runs.
// It reads markup leniently, as browsers do, and never fails: what it cannot read stays text.
#pragma once

#include <string>
#include <vector>

namespace webkit {

struct HtmlLink {
  std::string href;    // as written in the page, entities decoded
  std::string target;  // empty when the link has no target attribute
};

struct HtmlRun {
  std::string text;  // UTF-8
  int link = -1;     // index into HtmlDocument::links, or -1
  bool bold = false;
};

struct HtmlDocument {
  std::string title;
  std::vector<HtmlRun> runs;  // neighbouring runs always differ in link or weight
  std::vector<HtmlLink> links;

  std::string text() const;  // all runs joined
};

HtmlDocument parse_html(const std::string& html);

// Decodes character references (&amp; &#65; &#x41;); unknown or malformed ones stay as written.
std::string decode_entities(const std::string& text);

}  // namespace webkit
