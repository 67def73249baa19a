// A web view with a recording policy delegate and a directory of local pages.
#pragma once

#import <WebKit/WebKit.h>

#include <gtest/gtest.h>

#include <string>

#import "recording_delegates.h"
#include "run_loop.h"

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  NSURL* page(NSString* name) const;  // file: URL of a fixture page
  void load(NSURL* url) { [[view mainFrame] loadRequest:[NSURLRequest requestWithURL:url]]; }
  // Loads a page with "use" answered, whatever the delegate's current answer.
  void show(NSString* name);
  bool shows(NSString* text) const { return [[view pageText] rangeOfString:text].location != NSNotFound; }
  NSUInteger index_of(NSString* text) const { return [[view pageText] rangeOfString:text].location; }
  // Clicks the link whose text is given.
  void click(NSString* linkText);

  NSAutoreleasePool* pool = nil;
  NSString* directory = nil;
  WebView* view = nil;
  RecordingPolicyDelegate* delegate = nil;
};
