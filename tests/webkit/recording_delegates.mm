#import "recording_delegates.h"

void answer_listener(id<WebPolicyDecisionListener> listener, RecordedAnswer how) {
  switch (how) {
    case AnswerUse: [listener use]; break;
    case AnswerIgnore: [listener ignore]; break;
    case AnswerDownload: [listener download]; break;
    case AnswerLater: break;
  }
}

@implementation PolicyQuestion
- (void)dealloc {
  [webView release];
  [action release];
  [request release];
  [frame release];
  [newFrameName release];
  [listener release];
  [super dealloc];
}
@end

namespace {

PolicyQuestion* record(WebView* webView, NSDictionary* action, NSURLRequest* request,
                       id<WebPolicyDecisionListener> listener) {
  PolicyQuestion* q = [[[PolicyQuestion alloc] init] autorelease];
  q->webView = [webView retain];
  q->action = [action retain];
  q->request = [request retain];
  q->listener = [listener retain];
  q->onMainThread = [NSThread isMainThread];
  return q;
}

}  // namespace

@implementation RecordingPolicyDelegate

- (id)init {
  if ((self = [super init])) {
    answer = AnswerUse;
    navigations = [[NSMutableArray alloc] init];
    newWindows = [[NSMutableArray alloc] init];
  }
  return self;
}

- (void)dealloc {
  [navigations release];
  [newWindows release];
  [super dealloc];
}

- (PolicyQuestion*)lastNavigation { return [navigations lastObject]; }
- (PolicyQuestion*)lastNewWindow { return [newWindows lastObject]; }

- (void)webView:(WebView*)webView
    decidePolicyForNavigationAction:(NSDictionary*)action
                            request:(NSURLRequest*)request
                              frame:(WebFrame*)frame
                   decisionListener:(id<WebPolicyDecisionListener>)listener {
  PolicyQuestion* q = record(webView, action, request, listener);
  q->frame = [frame retain];
  [navigations addObject:q];
  answer_listener(listener, answer);
}

- (void)webView:(WebView*)webView
    decidePolicyForNewWindowAction:(NSDictionary*)action
                           request:(NSURLRequest*)request
                      newFrameName:(NSString*)frameName
                  decisionListener:(id<WebPolicyDecisionListener>)listener {
  PolicyQuestion* q = record(webView, action, request, listener);
  q->newFrameName = [frameName copy];
  [newWindows addObject:q];
  answer_listener(listener, answer);
}

@end

@implementation NavigationOnlyPolicyDelegate
- (void)webView:(WebView*)webView
    decidePolicyForNavigationAction:(NSDictionary*)action
                            request:(NSURLRequest*)request
                              frame:(WebFrame*)frame
                   decisionListener:(id<WebPolicyDecisionListener>)listener {
  (void)webView, (void)action, (void)request, (void)frame;
  ++asked;
  [listener use];
}
@end

@implementation RecordingUIDelegate
- (id)init {
  if ((self = [super init])) requests = [[NSMutableArray alloc] init];
  return self;
}
- (void)dealloc {
  [requests release];
  [super dealloc];
}
- (WebView*)webView:(WebView*)sender createWebViewWithRequest:(NSURLRequest*)request {
  (void)sender;
  [requests addObject:request];
  return createdView;
}
@end
