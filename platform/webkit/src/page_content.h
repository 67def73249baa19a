// What the web view shows for a URL: a local file read and laid out, or an error page. Nothing
// here touches the network.
#pragma once

#import <AppKit/AppKit.h>

// The attribute that carries a link's target frame name next to NSLinkAttributeName.
extern NSString* const WebLinkTargetAttributeName;

@interface WebPageContent : NSObject {
  NSAttributedString* _text;
  NSString* _title;
}
// Reads a file: URL; any other URL, or a file that cannot be read, gives an error page. With a
// decided file (a canonical path) that file is read, following no symbolic link, instead of
// the URL's own path; without one the URL's path is resolved first.
+ (WebPageContent*)contentForURL:(NSURL*)url decidedFile:(NSString*)decidedFile;
// Lays out HTML; relative links resolve against baseURL.
+ (WebPageContent*)contentForHTML:(NSData*)html baseURL:(NSURL*)baseURL;
+ (WebPageContent*)errorPageForURL:(NSURL*)url reason:(NSString*)reason;
- (NSAttributedString*)text;
- (NSString*)title;
@end
