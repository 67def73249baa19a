// An autorelease pool for the scope that declares it (g++ has no @autoreleasepool).
#pragma once

#import <Foundation/NSAutoreleasePool.h>

namespace launcher {

class AutoreleasePool {
public:
    AutoreleasePool() : pool_([[NSAutoreleasePool alloc] init]) {}
    ~AutoreleasePool() { [pool_ drain]; }
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    NSAutoreleasePool* pool_;
};

}  // namespace launcher
