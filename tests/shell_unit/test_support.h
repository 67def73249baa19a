// Small helpers shared by the shell's unit tests.
#pragma once

#import <Foundation/Foundation.h>

#include <stdint.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_bridge.h"

// A fake object pointer: passed along, never messaged.
inline id fake_object(uintptr_t value) { return double_bridge::fake<objc_object>(value); }

inline SEL selector(const char* name) { return sel_registerName(name); }

// An autorelease pool for the length of one scope.
class ScopedPool {
public:
    ScopedPool() : pool_([[NSAutoreleasePool alloc] init]) {}
    ~ScopedPool() { [pool_ release]; }
    ScopedPool(const ScopedPool&) = delete;
    ScopedPool& operator=(const ScopedPool&) = delete;

private:
    NSAutoreleasePool* pool_;
};

// Every test starts from an empty log and the default script.
class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override { double_bridge::reset(); }
    double_bridge::Recorder& log() { return double_bridge::recorder(); }
    double_bridge::Script& script() { return double_bridge::recorder().script; }
};

inline std::vector<std::string> concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}
