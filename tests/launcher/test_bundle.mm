#include "test_bundle.h"

#include <fstream>

#import <Foundation/Foundation.h>

fs::path bundle_executable(const fs::path& app, const std::string& name) { return app / "Contents" / "MacOS" / name; }

BundleCopy::BundleCopy(const fs::path& built_app) {
    app_ = dir_.path() / built_app.filename();
    fs::copy(built_app, app_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::error_code ignored;
    fs::remove(path, ignored);
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string plist_document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

std::string info_plist_with_entry(const std::string& entry_value) {
    return plist_document("<dict>\n<key>CFBundleName</key><string>Probe</string>\n"
                          "<key>CFBundleIdentifier</key><string>org.kestavo.tests.Probe</string>\n"
                          "<key>MonoBundleExecutable</key>" + entry_value + "\n</dict>");
}

std::string system_application_support_directory() {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSArray* directories = NSSearchPathForDirectoriesInDomains(NSApplicationSupportDirectory, NSSystemDomainMask, YES);
    std::string first = [directories count] > 0 ? [[directories objectAtIndex:0] UTF8String] : "";
    [pool drain];
    return first;
}
