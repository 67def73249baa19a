// A bounded look at a property list before the toolkit parses it. The toolkit's readers recurse
// once per level of nesting, and its binary reader follows object references afresh each time they
// occur, so a deep or self-referencing file exhausts the stack or the memory. This walk reads the
// three formats the toolkit recognises, in the same way it tells them apart, without recursion
// deeper than the limit, and refuses what exceeds limits that no real Info.plist comes near.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

struct PlistLimits {
    size_t max_bytes = 1u << 20;
    size_t max_depth = 64;        // containers within containers (XML: elements within elements)
    size_t max_objects = 100000;  // values, counting a shared binary object at each place it occurs
};

// Empty when the toolkit may parse `bytes`; otherwise why not. When it may, and `top_keys` is
// given, it receives each key of the top-level dictionary, in order, as a property-list document
// of its own in the same format, so that the toolkit reads each key as it reads the whole list.
std::string check_plist_limits(std::string_view bytes, const PlistLimits& limits = PlistLimits{},
                               std::vector<std::string>* top_keys = nullptr);

}  // namespace launcher
