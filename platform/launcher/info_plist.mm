#include "info_plist.h"

#import <Foundation/Foundation.h>

#include "text_file.h"

namespace launcher {
namespace {

// Reads one optional string key; false when the key holds something other than a string.
bool read_string_key(NSDictionary* plist, NSString* key, std::optional<std::string>& out, std::string& error) {
    id value = [plist objectForKey:key];
    if (value == nil) return true;
    if (![value isKindOfClass:[NSString class]]) {
        error = std::string("the value of '") + [key UTF8String] + "' is not a string";
        return false;
    }
    out = std::string([(NSString*)value UTF8String]);
    return true;
}

}  // namespace

InfoPlistRead read_info_plist(const std::string& path) {
    InfoPlistRead read;
    FileContents file = read_config_file(path);
    if (file.missing) {
        read.file_missing = true;
        read.info = InfoPlist{};
        return read;
    }
    if (!file.bytes) {
        read.error = file.error;
        return read;
    }
    NSData* data = [NSData dataWithBytes:file.bytes->data() length:file.bytes->size()];
    NSString* problem = nil;
    id plist = [NSPropertyListSerialization propertyListFromData:data
                                                mutabilityOption:NSPropertyListImmutable
                                                          format:NULL
                                                errorDescription:&problem];
    if (![plist isKindOfClass:[NSDictionary class]]) {
        read.error = "'" + path + "' is not a property list dictionary";
        if (problem != nil) read.error += std::string(": ") + [problem UTF8String];
        return read;
    }
    InfoPlist keys;
    if (!read_string_key(plist, @"MonoBundleExecutable", keys.bundle_executable, read.error) ||
        !read_string_key(plist, @"CFBundleName", keys.bundle_name, read.error) ||
        !read_string_key(plist, @"CFBundleIdentifier", keys.bundle_identifier, read.error)) {
        read.error = "'" + path + "': " + read.error;
        return read;
    }
    read.info = keys;
    return read;
}

}  // namespace launcher
