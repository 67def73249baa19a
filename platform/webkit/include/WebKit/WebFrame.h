// A frame of a web view. The stand-in has one frame per web view, its main frame.
#pragma once

#import <Foundation/Foundation.h>

@class WebView;

@interface WebFrame : NSObject {
  WebView* _webView;  // not retained: the web view owns its frame
  NSString* _name;
}
- (NSString*)name;
- (WebView*)webView;
// Asks the web view's policy delegate, then loads the request once the answer is "use".
- (void)loadRequest:(NSURLRequest*)request;
// Drops a navigation that still waits for its policy decision.
- (void)stopLoading;
@end
