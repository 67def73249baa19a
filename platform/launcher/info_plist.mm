#include "info_plist.h"

#import <Foundation/Foundation.h>

#include "autorelease_pool.h"
#include "plist_limits.h"
#include "text_file.h"

namespace launcher {
namespace {

// Reads one optional key as text (which may hold NUL characters); an error when it holds something
// other than Unicode text.
Result<std::optional<std::string>> read_text_key(NSDictionary* plist, NSString* key) {
    id value = [plist objectForKey:key];
    if (value == nil) return std::optional<std::string>();
    const std::string name = std::string("the value of '") + [key UTF8String] + "'";
    if (![value isKindOfClass:[NSString class]]) return failure(name + " is not a string");
    NSData* utf8 = [(NSString*)value dataUsingEncoding:NSUTF8StringEncoding];
    if (utf8 == nil) return failure(name + " is not valid Unicode text");
    return std::optional<std::string>(std::string(static_cast<const char*>([utf8 bytes]), [utf8 length]));
}

// The entry assembly's name: a NUL would end the name early for everything after this point,
// which reads C strings.
Result<std::optional<std::string>> read_file_name(NSDictionary* plist, NSString* key) {
    Result<std::optional<std::string>> value = read_text_key(plist, key);
    if (value && *value && (*value)->find('\0') != std::string::npos)
        return failure(std::string("the value of '") + [key UTF8String] + "' holds a NUL character");
    return value;
}

// Only the alert's title: a NUL is shown as U+FFFD; anything but text leaves the program's name.
std::optional<std::string> read_title(NSDictionary* plist, NSString* key, std::vector<std::string>& warnings) {
    Result<std::optional<std::string>> value = read_text_key(plist, key);
    if (!value) {
        warnings.push_back(value.error() + "; the program's name stands in for it");
        return std::nullopt;
    }
    std::optional<std::string> title = *value;
    if (!title || title->find('\0') == std::string::npos) return title;
    warnings.push_back(std::string("the value of '") + [key UTF8String] + "' holds a NUL character; U+FFFD stands in for it");
    for (size_t at = title->find('\0'); at != std::string::npos; at = title->find('\0', at))
        title->replace(at, 1, "\xef\xbf\xbd"), at += 3;
    return title;
}

// Names the registry's directory, which is set only for an identifier that is one path component.
std::optional<std::string> read_identifier(NSDictionary* plist, NSString* key, std::vector<std::string>& warnings) {
    Result<std::optional<std::string>> value = read_text_key(plist, key);
    if (value) return *value;
    warnings.push_back(value.error() + "; MONO_REGISTRY_PATH is not set");
    return std::nullopt;
}

// The keys given more than once, in the order they first occur: the toolkit keeps the last value
// of each. Each key is read by the toolkit, from a list of its own, as the whole file was read.
std::vector<std::string> repeated_keys(const std::vector<std::string>& key_lists) {
    NSCountedSet* counts = [NSCountedSet set];
    NSMutableArray* order = [NSMutableArray array];
    for (const std::string& list : key_lists) {
        NSData* data = [NSData dataWithBytes:list.data() length:list.size()];
        id key = [NSPropertyListSerialization propertyListFromData:data
                                                  mutabilityOption:NSPropertyListImmutable
                                                            format:NULL
                                                  errorDescription:NULL];
        if (![key isKindOfClass:[NSString class]]) continue;
        if ([counts countForObject:key] == 0) [order addObject:key];
        [counts addObject:key];
    }
    std::vector<std::string> repeated;
    for (NSUInteger i = 0; i < [order count]; ++i) {
        NSString* key = [order objectAtIndex:i];
        NSData* utf8 = [key dataUsingEncoding:NSUTF8StringEncoding allowLossyConversion:YES];
        if ([counts countForObject:key] > 1) repeated.emplace_back(static_cast<const char*>([utf8 bytes]), [utf8 length]);
    }
    return repeated;
}

// Parses checked bytes; everything the toolkit builds lives and dies in this function's pool.
Result<InfoPlist> parse_keys(const std::string& path, const std::string& bytes, const std::vector<std::string>& key_lists) {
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
    // Only a file that names a key twice has more keys than its dictionary.
    if (key_lists.size() > [(NSDictionary*)plist count]) {
        for (const std::string& key : repeated_keys(key_lists))
            keys.warnings.push_back("Info.plist gives the key '" + key + "' more than once; its last value is used");
    }
    Result<std::optional<std::string>> executable = read_file_name(plist, @"MonoBundleExecutable");
    if (!executable) return failure("'" + path + "': " + executable.error());
    keys.bundle_executable = *executable;
    keys.bundle_name = read_title(plist, @"CFBundleName", keys.warnings);
    keys.bundle_identifier = read_identifier(plist, @"CFBundleIdentifier", keys.warnings);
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
    std::vector<std::string> key_lists;
    std::string beyond_limits = check_plist_limits(*file, PlistLimits{}, &key_lists);
    if (!beyond_limits.empty()) return failure("'" + path + "' is unreadable: " + beyond_limits);
    // The toolkit raises its exceptions through the C++ unwinder as foreign exceptions, which
    // only a catch-all can take (a typed Objective-C catch in C++ code crashes the unwinder).
    try {
        return parse_keys(path, *file, key_lists);
    } catch (...) {
        return failure("'" + path + "' is unreadable: the toolkit's property-list reader failed on it");
    }
}

}  // namespace launcher
