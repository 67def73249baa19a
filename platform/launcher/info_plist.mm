#include "info_plist.h"

#import <Foundation/Foundation.h>

#include "autorelease_pool.h"
#include "plist_limits.h"
#include "text_file.h"

namespace launcher {
namespace {

// Reads one optional string key; an error when the key holds something other than a string that
// a C string can carry whole.
Result<std::optional<std::string>> read_string_key(NSDictionary* plist, NSString* key) {
    id value = [plist objectForKey:key];
    if (value == nil) return std::optional<std::string>();
    const std::string name = std::string("the value of '") + [key UTF8String] + "'";
    if (![value isKindOfClass:[NSString class]]) return failure(name + " is not a string");
    NSData* utf8 = [(NSString*)value dataUsingEncoding:NSUTF8StringEncoding];
    if (utf8 == nil) return failure(name + " is not valid Unicode text");
    std::string text(static_cast<const char*>([utf8 bytes]), [utf8 length]);
    // A NUL would end the name early for everything after this point, which reads C strings.
    if (text.find('\0') != std::string::npos) return failure(name + " holds a NUL character");
    return std::optional<std::string>(text);
}

// Parses checked bytes; everything the toolkit builds lives and dies in this function's pool.
Result<InfoPlist> parse_keys(const std::string& path, const std::string& bytes) {
    AutoreleasePool pool;
    NSData* data = [NSData dataWithBytes:bytes.data() length:bytes.size()];
    NSString* problem = nil;
    id plist = [NSPropertyListSerialization propertyListFromData:data
                                                mutabilityOption:NSPropertyListImmutable
                                                          format:NULL
                                                errorDescription:&problem];
    if (![plist isKindOfClass:[NSDictionary class]]) {
        std::string error = "'" + path + "' is not a property list dictionary";
        if (problem != nil) error += std::string(": ") + [problem UTF8String];
        return failure(error);
    }
    InfoPlist keys;
    const std::pair<NSString*, std::optional<std::string>*> wanted[] = {
        {@"MonoBundleExecutable", &keys.bundle_executable},
        {@"CFBundleName", &keys.bundle_name},
        {@"CFBundleIdentifier", &keys.bundle_identifier},
    };
    for (const auto& [key, out] : wanted) {
        Result<std::optional<std::string>> value = read_string_key(plist, key);
        if (!value) return failure("'" + path + "': " + value.error());
        *out = *value;
    }
    return keys;
}

}  // namespace

Result<InfoPlist> read_info_plist(const std::string& path) {
    Result<std::string, FileError> file = read_config_file(path);
    if (!file && file.error().missing) {
        InfoPlist defaults;
        defaults.file_missing = true;
        return defaults;
    }
    if (!file) return failure(file.error().message);
    std::string beyond_limits = check_plist_limits(*file);
    if (!beyond_limits.empty()) return failure("'" + path + "' is unreadable: " + beyond_limits);
    // The toolkit raises its exceptions through the C++ unwinder as foreign exceptions, which
    // only a catch-all can take (a typed Objective-C catch in C++ code crashes the unwinder).
    try {
        return parse_keys(path, *file);
    } catch (...) {
        return failure("'" + path + "' is unreadable: the toolkit's property-list reader failed on it");
    }
}

}  // namespace launcher
