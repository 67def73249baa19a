#import <WebKit/WebView.h>

#import <WebKit/WebUIDelegate.h>

#import "page_content.h"
#import "policy_listener.h"
#import "test_hooks.h"
#import "web_view_internal.h"

#include "startup_trace/startup_trace.h"

namespace {

const SEL navigation_question =
    @selector(webView:decidePolicyForNavigationAction:request:frame:decisionListener:);
const SEL new_window_question =
    @selector(webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:);

// Targets that name the frame the link is in; any other name asks for a new window.
bool targets_same_frame(NSString* target) {
  return target == nil || [target length] == 0 || [target isEqualToString:@"_self"] ||
         [target isEqualToString:@"_top"] || [target isEqualToString:@"_parent"];
}

NSDictionary* action_information(WebNavigationType type, NSURL* url, NSDictionary* element) {
  NSMutableDictionary* action = [NSMutableDictionary dictionary];
  [action setObject:[NSNumber numberWithInt:type] forKey:WebActionNavigationTypeKey];
  [action setObject:[NSNumber numberWithUnsignedInt:0] forKey:WebActionModifierFlagsKey];
  if (url != nil) [action setObject:url forKey:WebActionOriginalURLKey];
  if (element != nil) {
    [action setObject:element forKey:WebActionElementKey];
    [action setObject:[NSNumber numberWithInt:0] forKey:WebActionButtonKey];  // the primary button
  }
  return action;
}

}  // namespace

@interface WebView (WebViewLoading)
- (void)_showRequest:(NSURLRequest*)request decidedFile:(NSString*)decidedFile;
@end

@implementation WebView

- (void)buildContent {
  _scrollView = [[NSScrollView alloc] initWithFrame:[self bounds]];
  [_scrollView setHasVerticalScroller:YES];
  [_scrollView setAutoresizingMask:NSViewWidthSizable | NSViewHeightSizable];
  NSSize size = [_scrollView contentSize];
  _textView = [[NSTextView alloc] initWithFrame:NSMakeRect(0, 0, size.width, size.height)];
  [_textView setEditable:NO];
  [_textView setSelectable:YES];  // links are followed only in selectable text
  [_textView setVerticallyResizable:YES];
  [_textView setHorizontallyResizable:NO];
  [_textView setAutoresizingMask:NSViewWidthSizable];
  [[_textView textContainer] setWidthTracksTextView:YES];
  [_textView setDelegate:self];
  [_scrollView setDocumentView:_textView];
  [self addSubview:_scrollView];
}

- (void)setUpWithFrameName:(NSString*)frameName {
  _mainFrame = [[WebFrame alloc] initWithName:frameName webView:self];
  _pendingNewWindows = [[NSMutableArray alloc] init];
  [self buildContent];
}

- (id)initWithFrame:(NSRect)frame frameName:(NSString*)frameName groupName:(NSString*)groupName {
  (void)groupName;  // one group: nothing is shared between web views here
  if ((self = [super initWithFrame:frame])) [self setUpWithFrameName:frameName];
  return self;
}

- (id)initWithFrame:(NSRect)frame {
  return [self initWithFrame:frame frameName:nil groupName:nil];
}

// The archive holds the view itself; its content views are rebuilt when it is decoded.
- (void)encodeWithCoder:(NSCoder*)coder {
  [_scrollView removeFromSuperview];
  [super encodeWithCoder:coder];
  [self addSubview:_scrollView];
}

- (id)initWithCoder:(NSCoder*)coder {
  if ((self = [super initWithCoder:coder])) [self setUpWithFrameName:nil];
  return self;
}

- (void)dealloc {
  [_pendingNavigation invalidate];
  [_pendingNavigation release];
  [_pendingNewWindows makeObjectsPerformSelector:@selector(invalidate)];
  [_pendingNewWindows release];
  [_mainFrame _detachFromWebView];
  [_mainFrame release];
  [_textView setDelegate:nil];
  [_textView release];
  [_scrollView release];
  [_committedURL release];
  [_title release];
  [super dealloc];
}

- (WebFrame*)mainFrame { return _mainFrame; }
- (id)policyDelegate { return _policyDelegate; }
- (void)setPolicyDelegate:(id)delegate { _policyDelegate = delegate; }
- (id)UIDelegate { return _UIDelegate; }
- (void)setUIDelegate:(id)delegate { _UIDelegate = delegate; }
- (NSString*)mainFrameURL { return [_committedURL absoluteString]; }
- (NSString*)mainFrameTitle { return _title != nil ? _title : @""; }

- (void)setMainFrameURL:(NSString*)URLString {
  NSURL* url = URLString != nil ? [NSURL URLWithString:URLString] : nil;
  if (url != nil) [_mainFrame loadRequest:[NSURLRequest requestWithURL:url]];
}

// Asking the delegate may make it release this view; keep it alive until the question is asked.
- (void)_requestNavigation:(NSURLRequest*)request type:(WebNavigationType)type element:(NSDictionary*)element {
  [[self retain] autorelease];
  WebPolicyListener* listener = [[[WebPolicyListener alloc] initWithWebView:self
                                                                   question:WebPolicyForNavigation
                                                                    request:request
                                                                  frameName:[_mainFrame name]] autorelease];
  [self _cancelPendingNavigation];  // a new navigation supersedes one still being decided
  _pendingNavigation = [listener retain];
  id delegate = _policyDelegate;
  if ([delegate respondsToSelector:navigation_question])
    [delegate webView:self
        decidePolicyForNavigationAction:action_information(type, [request URL], element)
                                request:request
                                  frame:_mainFrame
                       decisionListener:listener];
  else
    [listener use];
}

- (void)_requestNewWindow:(NSURLRequest*)request frameName:(NSString*)frameName element:(NSDictionary*)element {
  [[self retain] autorelease];
  WebPolicyListener* listener = [[[WebPolicyListener alloc] initWithWebView:self
                                                                   question:WebPolicyForNewWindow
                                                                    request:request
                                                                  frameName:frameName] autorelease];
  [_pendingNewWindows addObject:listener];
  id delegate = _policyDelegate;
  if ([delegate respondsToSelector:new_window_question])
    [delegate webView:self
        decidePolicyForNewWindowAction:action_information(WebNavigationTypeLinkClicked, [request URL], element)
                               request:request
                          newFrameName:frameName
                      decisionListener:listener];
  else
    [listener use];
}

- (void)_cancelPendingNavigation {
  [_pendingNavigation invalidate];
  [_pendingNavigation release];
  _pendingNavigation = nil;
}

- (void)_policyListener:(WebPolicyListener*)listener answered:(WebPolicyAction)action {
  // Downloads are not supported: "download" loads nothing, like "ignore".
  if ([listener question] == WebPolicyForNavigation) {
    if (listener != _pendingNavigation) return;
    [[listener retain] autorelease];
    [self _cancelPendingNavigation];
    if (action != WebPolicyUse) return;
    webkit::wait_at_load_gate([[listener request] URL]);
    [self _showRequest:[listener request] decidedFile:[listener decidedFile]];
    return;
  }
  if (![_pendingNewWindows containsObject:listener]) return;
  [[listener retain] autorelease];
  [_pendingNewWindows removeObject:listener];
  if (action != WebPolicyUse) return;
  // Without a UI delegate that makes a web view there is nowhere to show it: the window is dropped.
  id delegate = _UIDelegate;
  if (![delegate respondsToSelector:@selector(webView:createWebViewWithRequest:)]) return;
  WebView* created = [delegate webView:self createWebViewWithRequest:[listener request]];
  [[created mainFrame] loadRequest:[listener request]];
}

- (void)_showRequest:(NSURLRequest*)request decidedFile:(NSString*)decidedFile {
  WebPageContent* content = [WebPageContent contentForURL:[request URL] decidedFile:decidedFile];
  [_committedURL release];
  _committedURL = [[request URL] retain];
  [_title release];
  _title = [[content title] copy];
  [[_textView textStorage] setAttributedString:[content text]];
  [_textView scrollRangeToVisible:NSMakeRange(0, 0)];
  startup_trace_mark("page-content-set");
}

// A click on a link is a navigation of this frame, or a new-window request when the link names
// another frame. Returning YES keeps the text view from opening the link itself.
- (BOOL)textView:(NSTextView*)textView clickedOnLink:(id)link atIndex:(NSUInteger)characterIndex {
  NSURL* url = [link isKindOfClass:[NSURL class]] ? (NSURL*)link : [NSURL URLWithString:[link description]];
  if (url == nil) return YES;
  NSTextStorage* storage = [textView textStorage];
  NSString* target = nil;
  NSRange linkRange = NSMakeRange(characterIndex, 0);
  if (characterIndex < [storage length]) {
    target = [storage attribute:WebLinkTargetAttributeName atIndex:characterIndex effectiveRange:NULL];
    [storage attribute:NSLinkAttributeName atIndex:characterIndex effectiveRange:&linkRange];
  }
  NSDictionary* element = [NSDictionary
      dictionaryWithObjectsAndKeys:url, WebElementLinkURLKey,
                                   [[storage string] substringWithRange:linkRange], WebElementLinkLabelKey, nil];
  NSURLRequest* request = [NSURLRequest requestWithURL:url];
  if (targets_same_frame(target))
    [self _requestNavigation:request type:WebNavigationTypeLinkClicked element:element];
  else
    [self _requestNewWindow:request frameName:target element:element];
  return YES;
}

@end

@implementation WebView (WebViewPageContent)

- (NSString*)pageText { return [[[[_textView textStorage] string] copy] autorelease]; }

- (BOOL)clickLinkAtIndex:(NSUInteger)characterIndex {
  NSTextStorage* storage = [_textView textStorage];
  if (characterIndex >= [storage length]) return NO;
  id link = [storage attribute:NSLinkAttributeName atIndex:characterIndex effectiveRange:NULL];
  if (link == nil) return NO;
  [_textView clickedOnLink:link atIndex:characterIndex];  // the same road as a mouse click
  return YES;
}

@end
