#include "info_plist.h"

#import <Foundation/Foundation.h>

#include "plist_limits.h"
#include "text_file.h"

namespace launcher {
namespace {

class AutoreleasePool {
public:
    AutoreleasePool() : pool_([[NSAutoreleasePool alloc] init]) {}
    ~AutoreleasePool() { [pool_ drain]; }
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    NSAutoreleasePool* pool_;
};

// Reads one optional string key; false when the key holds something other than a string that
// a C string can carry whole.
bool read_string_key(NSDictionary* plist, NSString* key, std::optional<std::string>& out, std::string& error) {
    id value = [plist objectForKey:key];
    if (value == nil) return true;
    const std::string name = std::string("the value of '") + [key UTF8String] + "'";
    if (![value isKindOfClass:[NSString class]]) {
        error = name + " is not a string";
        return false;
    }
    NSData* utf8 = [(NSString*)value dataUsingEncoding:NSUTF8StringEncoding];
    if (utf8 == nil) {
        error = name + " is not valid Unicode text";
        return false;
    }
    std::string text(static_cast<const char*>([utf8 bytes]), [utf8 length]);
    // A NUL would end the name early for everything after this point, which reads C strings.
    if (text.find('\0') != std::string::npos) {
        error = name + " holds a NUL character";
        return false;
    }
    out = text;
    return true;
}

// Parses checked bytes; everything the toolkit builds lives and dies in this function's pool.
void parse_keys(const std::string& path, const std::string& bytes, InfoPlistRead& read) {
    AutoreleasePool pool;
    NSData* data = [NSData dataWithBytes:bytes.data() length:bytes.size()];
    NSString* problem = nil;
    id plist = [NSPropertyListSerialization propertyListFromData:data
                                                mutabilityOption:NSPropertyListImmutable
                                                          format:NULL
                                                errorDescription:&problem];
    if (![plist isKindOfClass:[NSDictionary class]]) {
        read.error = "'" + path + "' is not a property list dictionary";
        if (problem != nil) read.error += std::string(": ") + [problem UTF8String];
        return;
    }
    InfoPlist keys;
    if (!read_string_key(plist, @"MonoBundleExecutable", keys.bundle_executable, read.error) ||
        !read_string_key(plist, @"CFBundleName", keys.bundle_name, read.error) ||
        !read_string_key(plist, @"CFBundleIdentifier", keys.bundle_identifier, read.error)) {
        read.error = "'" + path + "': " + read.error;
        return;
    }
    read.info = keys;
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
    std::string beyond_limits = check_plist_limits(*file.bytes);
    if (!beyond_limits.empty()) {
        read.error = "'" + path + "' is unreadable: " + beyond_limits;
        return read;
    }
    // The toolkit raises its exceptions through the C++ unwinder as foreign exceptions, which
    // only a catch-all can take (a typed Objective-C catch in C++ code crashes the unwinder).
    try {
        parse_keys(path, *file.bytes, read);
    } catch (...) {
        read.info.reset();
        read.error = "'" + path + "' is unreadable: the toolkit's property-list reader failed on it";
    }
    return read;
}

}  // namespace launcher
