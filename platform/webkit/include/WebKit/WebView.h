// A view that shows local pages. Before every navigation and every new window it asks its policy
// delegate and acts only on the decision listener's answer, which may come later.
#pragma once

#import <AppKit/AppKit.h>
#import <WebKit/WebFrame.h>
#import <WebKit/WebPolicyDelegate.h>

@class WebPolicyListener;

@interface WebView : NSView {
  WebFrame* _mainFrame;
  id _policyDelegate;  // not retained, as delegates are
  id _UIDelegate;      // not retained
  NSScrollView* _scrollView;
  NSTextView* _textView;
  NSURL* _committedURL;
  NSString* _title;
  WebPolicyListener* _pendingNavigation;
  NSMutableArray* _pendingNewWindows;
}
- (id)initWithFrame:(NSRect)frame frameName:(NSString*)frameName groupName:(NSString*)groupName;

- (WebFrame*)mainFrame;
- (id)policyDelegate;
- (void)setPolicyDelegate:(id)delegate;
- (id)UIDelegate;
- (void)setUIDelegate:(id)delegate;

// The URL of the page shown, or nil before the first page.
- (NSString*)mainFrameURL;
// Loads the URL as [[self mainFrame] loadRequest:] does.
- (void)setMainFrameURL:(NSString*)URLString;
- (NSString*)mainFrameTitle;
@end

// What the page shows and how to follow its links without a mouse.
@interface WebView (WebViewPageContent)
// The text shown for the current page.
- (NSString*)pageText;
// Follows the link at a character index of pageText as a click would. NO when there is no link.
- (BOOL)clickLinkAtIndex:(NSUInteger)characterIndex;
@end
