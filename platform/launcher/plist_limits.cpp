/*
 * Vets property-list bytes before the toolkit parses them. check_plist_limits caps the size,
 * refuses a few unreadable starts and tells the binary, XML and text forms apart. It then hands
 * the bytes to BinaryPlist, XmlPlist or TextPlist, each of which walks the structure against
 * max_depth and max_objects and returns the first problem as a phrase, or an empty string. When
 * top_keys is given, the top-level dictionary's keys are also collected, each wrapped as a small
 * property list of its own, and they reach the caller only when the check passes.
 */
#include "plist_limits.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace launcher {
namespace {

std::string too_deep(const PlistLimits& limits) {
    return "it is nested deeper than " + std::to_string(limits.max_depth) + " levels";
}

std::string too_many(const PlistLimits& limits) {
    return "it holds more than " + std::to_string(limits.max_objects) + " objects";
}

// The toolkit's white space between the items of a text property list.
bool is_plist_space(unsigned char c) { return c == ' ' || (c >= 0x08 && c <= 0x0d); }

// Characters the toolkit reads as part of an unquoted string.
bool is_unquoted_character(unsigned char c) {
    // Controls, space, DEL and every byte from 0x80 upward end an unquoted string, as does each
    // punctuation mark listed below.
    if (c <= 0x20 || c >= 0x7f) return false;
    switch (c) {
        case '"': case '\'': case '(': case ')': case ',': case ';': case '<': case '=': case '>':
        case '[': case '\\': case ']': case '`': case '{': case '}':
            return false;
        default:
            return true;
    }
}

// ---- binary property lists ("bplist00") ----

class BinaryPlist {
public:
    // Keeps only views and references, so the bytes and limits must outlive the checker.
    BinaryPlist(std::string_view bytes, const PlistLimits& limits, std::vector<std::string>* top_keys)
        : bytes_(bytes), limits_(limits), top_keys_(top_keys) {}

    std::string check() {
        // A binary list needs at least its 8-byte header and the 32-byte trailer at its end.
        if (bytes_.size() < 8 + 32) return "its binary trailer is missing";
        const size_t trailer = bytes_.size() - 32;
        // In the trailer, byte 6 gives the width of an offset-table entry and byte 7 the width of
        // an object reference. Three 8-byte big-endian numbers follow at 8, 16 and 24: the object
        // count, the top object's index and the offset table's position.
        offset_size_ = byte(trailer + 6);
        ref_size_ = byte(trailer + 7);
        // The toolkit reads table sizes of 1 to 4 bytes only, and the table's offset from its low 4 bytes.
        if (offset_size_ < 1 || offset_size_ > 4 || ref_size_ < 1 || ref_size_ > 4)
            return "its binary trailer gives an unsupported table size";
        const uint64_t count = number(trailer + 8, 8);
        const uint64_t top = number(trailer + 16, 8);
        const uint64_t table = number(trailer + 24, 8);
        // The table must start after the header, end before the trailer and hold count entries.
        // The division keeps count times offset_size from overflowing. For example, with the
        // trailer at 100, the table at 90 and 2-byte offsets, at most 5 objects fit.
        if (count == 0 || top >= count || table < 8 || table > trailer ||
            count > (trailer - table) / offset_size_)
            return "its binary trailer does not match its contents";
        // Tested only once the trailer is consistent, and before any per-object vectors are
        // allocated.
        if (count > limits_.max_objects) return too_many(limits_);
        table_ = static_cast<size_t>(table);
        // children[i] lists the object indices that object i refers to. read_object fills it, and
        // check_expansion and collect_keys walk it.
        std::vector<std::vector<size_t>> children(static_cast<size_t>(count));
        for (size_t i = 0; i < children.size(); ++i) {
            std::string problem = read_object(i, children);
            if (!problem.empty()) return problem;
        }
        std::string problem = check_expansion(children);
        if (problem.empty() && top_keys_ != nullptr) collect_keys(static_cast<size_t>(top), children);
        return problem;
    }

private:
    unsigned char byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }

    // Reads a big-endian unsigned number of `size` bytes. The callers keep at + size inside the
    // bytes through the trailer and table checks.
    uint64_t number(size_t at, size_t size) const {
        uint64_t value = 0;
        for (size_t k = 0; k < size; ++k) value = (value << 8) | byte(at + k);
        return value;
    }

    // Object data lies between the header and the offset table.
    bool fits(size_t at, uint64_t size) const { return at <= table_ && size <= table_ - at; }

    // A length that follows a marker whose low nibble is 0xF: the toolkit reads 1- and 2-byte ones alike.
    std::optional<uint64_t> read_count(size_t& at) const {
        if (!fits(at, 1)) return std::nullopt;
        unsigned char marker = byte(at);
        // Only the count markers 0x10 and 0x11 are taken, giving a 1- or 2-byte big-endian count.
        // Any other marker, or a count that does not fit the object data, yields nullopt.
        size_t size = marker == 0x10 ? 1 : marker == 0x11 ? 2 : 0;
        if (size == 0 || !fits(at + 1, size)) return std::nullopt;
        uint64_t value = number(at + 1, size);
        // Moves `at` past the marker and its count, so the caller continues at the object's
        // payload.
        at += 1 + size;
        return value;
    }

    std::string read_object(size_t index, std::vector<std::vector<size_t>>& children) const {
        // Each entry is offset_size_ bytes wide. For example, with 2-byte offsets, object 3's
        // entry starts at table_ + 6.
        const uint64_t offset = number(table_ + index * offset_size_, offset_size_);
        const std::string where = "its binary object " + std::to_string(index);
        // An offset must point into the object data, from the end of the 8-byte header up to the
        // table.
        if (offset < 8 || offset >= table_) return where + " lies outside the object data";
        size_t at = static_cast<size_t>(offset);
        const unsigned char marker = byte(at++);
        // The high nibble picks the object's kind, and the low nibble gives its size or length.
        const unsigned high = marker >> 4, low = marker & 0x0f;
        uint64_t payload = 0;  // bytes after the marker (and its count)
        uint64_t references = 0;
        // These two markers carry nothing after themselves.
        if (marker == 0x08 || marker == 0x09) {
        } else if (high == 0x1 && low <= 3) {
            // Low nibble 0 to 3 gives 1, 2, 4 or 8 following bytes.
            payload = uint64_t{1} << low;
        } else if (marker == 0x22) {
            payload = 4;
        } else if (marker == 0x23 || marker == 0x33) {
            payload = 8;
        } else if (marker == 0x80 || marker == 0x81) {
            // 0x80 takes 1 following byte and 0x81 takes 2.
            payload = marker - 0x7f;
        } else if (high == 0x4 || high == 0x5 || high == 0x6 || high == 0xA || high == 0xD) {
            // For these kinds the low nibble is the length itself, unless it is 0xF, in which case
            // a separate count follows the marker.
            uint64_t length = low;
            if (low == 0xF) {
                std::optional<uint64_t> count = read_count(at);
                if (!count) return where + " has an unreadable length";
                length = *count;
            }
            // Kind 0x6 takes two bytes per unit, kind 0xA refers to one object per unit, and kind
            // 0xD refers to a key and a value per entry. The remaining kinds take one byte per
            // unit.
            if (high == 0x6) payload = length * 2;
            else if (high == 0xA) references = length;
            else if (high == 0xD) references = length * 2;
            else payload = length;
        } else {
            return where + " has an unsupported type";
        }
        // The division keeps references times ref_size_ from overflowing. For example, 10 bytes
        // left with 4-byte references allow at most 2.
        if (!fits(at, payload) || references > (table_ - at) / ref_size_)
            return where + " runs past the object data";
        for (uint64_t k = 0; k < references; ++k) {
            uint64_t child = number(at + k * ref_size_, ref_size_);
            // A dangling reference fails here, so check_expansion and collect_keys can index
            // children without further checks.
            if (child >= children.size()) return where + " refers to an object that does not exist";
            children[index].push_back(static_cast<size_t>(child));
        }
        return std::string();
    }

    // A dictionary's references are its keys, then its values. Each key that is a string goes out
    // as a list of that one object.
    void collect_keys(size_t top, const std::vector<std::vector<size_t>>& children) const {
        // Only a dictionary at the top yields keys; any other top object leaves top_keys
        // untouched.
        if (byte(object_offset(top)) >> 4 != 0xD) return;
        const std::vector<size_t>& references = children[top];
        // The first half of a dictionary's references are its keys.
        for (size_t k = 0; k < references.size() / 2; ++k) {
            // A key that is not a string object is skipped.
            std::optional<std::string_view> key = string_object(references[k]);
            if (key) top_keys_->push_back(single_object_plist(*key));
        }
    }

    size_t object_offset(size_t index) const {
        return static_cast<size_t>(number(table_ + index * offset_size_, offset_size_));
    }

    // An ASCII or UTF-16 string object, from its marker to its last byte.
    std::optional<std::string_view> string_object(size_t index) const {
        // read_object has already checked this object against the object data, so the view stays
        // within the bytes. An unreadable count would have failed there first.
        const size_t start = object_offset(index);
        size_t at = start;
        const unsigned char marker = byte(at++);
        if (marker >> 4 != 0x5 && marker >> 4 != 0x6) return std::nullopt;
        uint64_t length = marker & 0x0f;
        if (length == 0xF) length = read_count(at).value_or(0);
        if (marker >> 4 == 0x6) length *= 2;
        return bytes_.substr(start, at - start + static_cast<size_t>(length));
    }

    // Wraps one object as a whole binary list: the header, the object at offset 8, a one-entry
    // offset table, and a trailer giving 1-byte sizes, a count of 1, top 0 and the table's
    // position. For example, a 5-byte object puts the table at 13, and the list is 46 bytes long.
    static std::string single_object_plist(std::string_view object) {
        std::string list = "bplist00";
        list += object;
        const size_t table = list.size();
        list += static_cast<char>(8);  // the object's offset
        list += std::string(6, '\0') + "\x01\x01";  // one-byte offsets and references
        for (uint64_t value : {uint64_t{1}, uint64_t{0}, uint64_t{table}})
            for (int shift = 56; shift >= 0; shift -= 8) list += static_cast<char>((value >> shift) & 0xff);
        return list;
    }

    // Each object expands to itself and, every time over, what it refers to: a shared object is
    // built once for each place it occurs. Walked depth first without recursion.
    std::string check_expansion(const std::vector<std::vector<size_t>>& children) const {
        // `open` marks objects on the current path, so meeting one again means a cycle. Once an
        // object is `done`, its expanded count and depth are final and can be reused.
        enum State : unsigned char { unvisited, open, done };
        std::vector<State> state(children.size(), unvisited);
        std::vector<uint64_t> expanded(children.size(), 0);
        std::vector<size_t> depth(children.size(), 0);
        struct Frame {
            size_t object;
            size_t next_child;
        };
        for (size_t root = 0; root < children.size(); ++root) {
            if (state[root] != unvisited) continue;
            std::vector<Frame> stack{{root, 0}};
            state[root] = open;
            while (!stack.empty()) {
                Frame& frame = stack.back();
                const std::vector<size_t>& kids = children[frame.object];
                if (frame.next_child < kids.size()) {
                    size_t child = kids[frame.next_child++];
                    if (state[child] == open) return "its binary object " + std::to_string(child) + " contains itself";
                    if (state[child] == unvisited) {
                        state[child] = open;
                        stack.push_back({child, 0});
                    }
                    // A finished child is not walked again; its totals are summed below.
                    continue;
                }
                // Each child's full expansion is added, so a shared child counts once per
                // reference. For example, an array that names the same 3-object dictionary twice
                // expands to 7.
                uint64_t total = 1;
                size_t deepest = 0;
                for (size_t child : kids) {
                    total += expanded[child];
                    // Tested after each child, so a wide or heavily shared object fails as soon as
                    // its total passes the limit.
                    if (total > limits_.max_objects) return too_many(limits_);
                    if (depth[child] > deepest) deepest = depth[child];
                }
                expanded[frame.object] = total;
                // A leaf has depth 0. For example, a dictionary holding an array of strings has
                // depth 2.
                depth[frame.object] = kids.empty() ? 0 : deepest + 1;
                if (depth[frame.object] > limits_.max_depth) return too_deep(limits_);
                state[frame.object] = done;
                stack.pop_back();
            }
        }
        return std::string();
    }

    std::string_view bytes_;
    const PlistLimits& limits_;
    std::vector<std::string>* top_keys_;
    size_t offset_size_ = 0;
    size_t ref_size_ = 0;
    size_t table_ = 0;
};

// ---- text property lists, read item by item as the toolkit reads them ----

class TextPlist {
public:
    TextPlist(std::string_view bytes, const PlistLimits& limits, std::vector<std::string>* top_keys)
        : bytes_(bytes), limits_(limits), top_keys_(top_keys) {}

    // Reads exactly one top-level item; anything after it other than white space or comments
    // fails.
    std::string check() {
        // skip_space returns false either at the end of the text or after a broken comment, and
        // the second case has already set problem_.
        if (!skip_space()) return problem_.empty() ? "it holds nothing but white space or comments" : problem_;
        if (!item(0)) return problem_;
        if (skip_space()) return fail("text follows the property list");
        return std::string();
    }

private:
    // Only the first problem is kept, so failures reported while unwinding do not overwrite the
    // real cause.
    bool fail_bool(const std::string& why) {
        if (problem_.empty()) problem_ = why;
        return false;
    }
    std::string fail(const std::string& why) {
        fail_bool(why);
        return problem_;
    }
    bool at_end() const { return pos_ >= bytes_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(bytes_[pos_]); }

    // Skips white space and comments; false at the end of the text.
    bool skip_space() {
        while (!at_end()) {
            unsigned char c = peek();
            if (is_plist_space(c)) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '/') {
                size_t newline = bytes_.find('\n', pos_ + 2);
                if (newline == std::string_view::npos) return fail_bool("a comment runs to the end");
                pos_ = newline + 1;
            } else if (c == '/' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '*') {
                size_t close = bytes_.find("*/", pos_ + 2);
                if (close == std::string_view::npos) return fail_bool("a comment runs to the end");
                pos_ = close + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    // Reaching the end inside a container is an error. A broken comment keeps its own message,
    // because the first problem wins.
    bool expect_more() { return skip_space() || fail_bool("the text ends inside a container"); }

    bool item(size_t depth) {
        // Every item counts toward max_objects, keys and values alike, before its form is known.
        if (++objects_ > limits_.max_objects) return fail_bool(too_many(limits_));
        if (!expect_more()) return false;
        switch (peek()) {
            case '{': return container(depth, '}', true);
            case '(': return container(depth, ')', false);
            case '<': return data();
            case '"': return quoted_string();
            // An item that starts with no unquoted character consumes nothing here and counts as
            // read; the caller's next expectation then meets that character.
            default:
                while (!at_end() && is_unquoted_character(peek())) ++pos_;
                return true;
        }
    }

    bool container(size_t depth, char close, bool dictionary) {
        // The container's contents sit one level deeper. For example, with max_depth 2, "((x))"
        // passes and "(((x)))" fails.
        if (depth + 1 > limits_.max_depth) return fail_bool(too_deep(limits_));
        ++pos_;
        while (expect_more() && peek() != close) {
            const size_t item_start = pos_;
            if (!item(depth + 1)) return false;
            // Keys are recorded only for the root dictionary, as their raw text with any quotes.
            if (dictionary && depth == 0 && top_keys_ != nullptr)
                top_keys_->emplace_back(bytes_.substr(item_start, pos_ - item_start));
            if (!expect_more()) return false;
            if (dictionary) {
                if (peek() != '=') return fail_bool("a dictionary key has no '='");
                ++pos_;
                if (!item(depth + 1) || !expect_more()) return false;
                // The last entry may leave out ';' before '}'. Likewise, an array accepts a
                // trailing ',' before ')'.
                if (peek() == ';') ++pos_;
                else if (peek() != '}') return fail_bool("a dictionary entry has no ';'");
            } else {
                if (peek() == ',') ++pos_;
                else if (peek() != ')') return fail_bool("array items are not separated by ','");
            }
        }
        // The loop ends either at the close character or when expect_more has failed at the end
        // and set problem_.
        if (at_end()) return false;
        ++pos_;
        return true;
    }

    // Data: hexadecimal digits and white space, or the toolkit's typed "<*...>" and "<[...]>" forms.
    // Comments are refused inside: the toolkit would skip them past the closing '>'.
    bool data() {
        // The first '>' ends both plain data and the "<*...>" form. The '[' form instead needs a
        // ']' followed directly by '>'.
        size_t close = bytes_.find('>', pos_ + 1);
        if (close == std::string_view::npos) return fail_bool("data runs to the end");
        // "<>" gives kind '>', which is read as empty hexadecimal data.
        const char kind = pos_ + 1 < close ? bytes_[pos_ + 1] : '>';
        if (kind == '[') {
            size_t bracket = bytes_.find(']', pos_ + 2);
            if (bracket == std::string_view::npos || bracket + 1 >= bytes_.size() || bytes_[bracket + 1] != '>')
                return fail_bool("base64 data is not closed by ']>'");
            pos_ = bracket + 2;
            return true;
        }
        // The contents of the '*' form are not inspected.
        if (kind != '*') {
            for (size_t k = pos_ + 1; k < close; ++k) {
                unsigned char c = static_cast<unsigned char>(bytes_[k]);
                bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
                if (!hex && !is_plist_space(c)) return fail_bool("data holds something other than hexadecimal digits");
            }
        }
        pos_ = close + 1;
        return true;
    }

    // A backslash takes the next character, whatever it is; an unescaped '"' ends the string.
    bool quoted_string() {
        for (++pos_; !at_end(); ++pos_) {
            if (peek() == '\\') {
                // Skips the escaped character. A backslash as the last byte ends the loop, and the
                // string fails as unterminated.
                ++pos_;
            } else if (peek() == '"') {
                ++pos_;
                return true;
            }
        }
        return fail_bool("a quoted string runs to the end");
    }

    std::string_view bytes_;
    const PlistLimits& limits_;
    std::vector<std::string>* top_keys_;
    size_t pos_ = 0;
    size_t objects_ = 0;
    std::string problem_;
};

// ---- XML property lists: element nesting, never entity declarations ----

class XmlPlist {
public:
    XmlPlist(std::string_view bytes, const PlistLimits& limits, std::vector<std::string>* top_keys)
        : bytes_(bytes), limits_(limits), top_keys_(top_keys) {}

    // Scans flatly from one '<' to the next, with no recursion, and skips text between tags.
    // Elements, depth and top keys come from the start and end tags alone.
    std::string check() {
        size_t elements = 0;
        std::vector<std::string_view> open;  // the names of the elements the walk is inside
        // The position after the latest start tag. At a "</key>" that closes a top key, the text
        // from here is that key's raw content.
        size_t key_start = 0;
        for (size_t pos = bytes_.find('<'); pos != std::string_view::npos; pos = bytes_.find('<', pos)) {
            std::string_view rest = bytes_.substr(pos);
            if (starts(rest, "<?")) {
                if (!skip_past(pos, "?>")) return "a processing instruction is not closed";
            } else if (starts(rest, "<!--")) {
                if (!skip_past(pos, "-->")) return "a comment is not closed";
            } else if (starts(rest, "<![CDATA[")) {
                if (!skip_past(pos, "]]>")) return "a CDATA section is not closed";
            } else if (starts(rest, "<!DOCTYPE")) {
                // A document type declaration must be a single tag: a '[' outside quotes would
                // open an internal subset, which is refused.
                std::optional<size_t> end = tag_end(pos, true);
                if (!end) return "its document type declaration has an internal subset, which is not read";
                pos = *end;
            } else if (starts(rest, "<!")) {
                // Any other "<!" declaration, such as an entity declaration, is refused outright.
                return "it holds a markup declaration, which is not read";
            } else {
                const bool closing = starts(rest, "</");
                std::optional<size_t> end = tag_end(pos, false);
                if (!end) return "a tag is not closed";
                // *end is one past the '>', so this looks at the character just before it, the '/'
                // of a self-closing tag.
                const bool empty = bytes_[*end - 2] == '/';
                const std::string_view name = element_name(pos + (closing ? 2 : 1));
                if (closing) {
                    // The end tag's name is not compared with the innermost open element; only
                    // their count matters.
                    if (open.empty()) return "an end tag has no start tag";
                    // The levels are the key's parents. For example, "<plist><dict><key>" leaves
                    // plist, dict, key open, and the first 2 of them are the top dictionary.
                    const bool top_key = open.back() == "key" && is_top_dictionary(open, open.size() - 1);
                    if (top_key && top_keys_ != nullptr) add_key(bytes_.substr(key_start, pos - key_start));
                    open.pop_back();
                } else {
                    if (++elements > limits_.max_objects) return too_many(limits_);
                    const bool top_key = name == "key" && is_top_dictionary(open, open.size());
                    // A self-closing "<key/>" at the top adds an empty key.
                    if (empty && top_key && top_keys_ != nullptr) add_key(std::string_view());
                    // A self-closing element neither adds depth nor is pushed, but it still
                    // counted toward max_objects above.
                    if (!empty && open.size() + 1 > limits_.max_depth) return too_deep(limits_);
                    if (!empty) open.push_back(name);
                    key_start = *end;
                }
                pos = *end;
            }
        }
        return std::string();
    }

private:
    static bool starts(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

    std::string_view element_name(size_t at) const {
        size_t end = at;
        while (end < bytes_.size() && !is_plist_space(static_cast<unsigned char>(bytes_[end])) && bytes_[end] != '/' &&
               bytes_[end] != '>')
            ++end;
        return bytes_.substr(at, end - at);
    }

    // Whether the first `levels` open elements are the top-level dictionary: the list's own
    // element, in the plist element or as the root.
    static bool is_top_dictionary(const std::vector<std::string_view>& open, size_t levels) {
        // Either "plist" then "dict" two levels deep, or a bare "dict" as the root.
        return (levels == 2 && open[0] == "plist" && open[1] == "dict") || (levels == 1 && open[0] == "dict");
    }

    // The key's content in a list of its own, after the document's declaration (its encoding).
    void add_key(std::string_view content) {
        std::string_view declaration;
        // The "?>" is sure to exist here, because the scan skipped past the opening "<?xml"
        // instruction before reaching any key.
        if (starts(bytes_, "<?xml")) declaration = bytes_.substr(0, bytes_.find("?>") + 2);
        // The content is copied raw, entity references included, so the toolkit decodes it in the
        // document's own encoding.
        top_keys_->push_back(std::string(declaration) + "<plist><string>" + std::string(content) + "</string></plist>");
    }

    // On success, pos points just past the terminator.
    bool skip_past(size_t& pos, std::string_view terminator) const {
        size_t found = bytes_.find(terminator, pos + 2);
        if (found == std::string_view::npos) return false;
        pos = found + terminator.size();
        return true;
    }

    // The position after the '>' that ends the tag at `pos`, quoted values skipped; nullopt when
    // it does not end, or (for a document type) when it opens an internal subset.
    std::optional<size_t> tag_end(size_t pos, bool doctype) const {
        // A '>' inside a quoted value does not end the tag, while a '<' outside quotes means the
        // tag never ended.
        char quote = 0;
        for (size_t k = pos + 1; k < bytes_.size(); ++k) {
            char c = bytes_[k];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return k + 1;
            } else if (c == '<' || (doctype && c == '[')) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view bytes_;
    const PlistLimits& limits_;
    std::vector<std::string>* top_keys_;
};

}  // namespace

std::string check_plist_limits(std::string_view bytes, const PlistLimits& limits, std::vector<std::string>* top_keys) {
    // Size is tested first, so an oversized input is refused before any scan.
    if (bytes.size() > limits.max_bytes) return "it is larger than " + std::to_string(limits.max_bytes) + " bytes";
    if (bytes.empty()) return "it is empty";
    // The toolkit would read it as a text list and stop at the mark's first byte.
    if (bytes.substr(0, 3) == "\xef\xbb\xbf") return "it starts with a UTF-8 byte-order mark, which the property-list reader does not take";
    // Told apart as the toolkit tells them apart.
    if (bytes.substr(0, 8) == "bplist00") return BinaryPlist(bytes, limits, top_keys).check();
    // A first byte of 0 or 1 is refused before any text reading.
    if (bytes[0] == 0 || bytes[0] == 1) return "it is not an XML, binary or text property list";
    size_t start = 0;
    while (start < bytes.size() && is_plist_space(static_cast<unsigned char>(bytes[start]))) ++start;
    std::vector<std::string> keys;
    std::string problem;
    // XML is chosen when "<?" follows the leading white space with at least one more byte after
    // it. Any other input, including XML without a declaration, goes to the text reader, where '<'
    // starts data.
    if (bytes.size() - start > 2 && bytes[start] == '<' && bytes[start + 1] == '?')
        problem = XmlPlist(bytes, limits, top_keys ? &keys : nullptr).check();
    else
        problem = TextPlist(bytes, limits, top_keys ? &keys : nullptr).check();
    // The text and XML readers collect into a local vector, so top_keys is replaced only when the
    // check passes.
    if (problem.empty() && top_keys != nullptr) *top_keys = std::move(keys);
    return problem;
}

}  // namespace launcher
