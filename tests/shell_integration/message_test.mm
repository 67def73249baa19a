// Real Objective-C messages to the four application classes reach the fixture's managed methods,
// with their arguments converted to the managed parameter types, and results come back.
#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <objc/runtime.h>

#import "classes/application_classes.h"
#include "integration_host.h"
#include "objc_send/objc_send.h"

namespace integration {
namespace {

const char kNavigation[] =
    "Kestavo_LocalOnlyWebPolicyDelegate.webView:decidePolicyForNavigationAction:request:frame:decisionListener:";
const char kNewWindow[] =
    "Kestavo_LocalOnlyWebPolicyDelegate.webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:";

std::map<std::string, int64_t> all_counts() {
    std::map<std::string, int64_t> counts;
    for (const std::string& name : log::names()) counts[name] = log::count(name);
    return counts;
}

// The calls whose count changed, with the change.
std::map<std::string, int64_t> changes(const std::map<std::string, int64_t>& before,
                                       const std::map<std::string, int64_t>& after) {
    std::map<std::string, int64_t> changed;
    for (const auto& entry : after) {
        const int64_t delta = entry.second - before.at(entry.first);
        if (delta != 0) changed[entry.first] = delta;
    }
    return changed;
}

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        log::reset();
        window = new_unexported_window();
        controller = [[MainWindowController alloc] init];
        delegate = [[AppDelegate alloc] init];
        policy = [[Kestavo_LocalOnlyWebPolicyDelegate alloc] init];
        web_view = [[WebView alloc] initWithFrame:NSMakeRect(0, 0, 320, 200)];
    }

    void TearDown() override {
        [web_view setPolicyDelegate:nil];
        [web_view release];
        [policy release];
        [delegate release];
        [controller release];
        [window release];
        log::reset();
    }

    id receiver_of(const std::string& objc_class) const {
        if (objc_class == "MainWindow") return window;
        if (objc_class == "MainWindowController") return controller;
        if (objc_class == "AppDelegate") return delegate;
        if (objc_class == "Kestavo_LocalOnlyWebPolicyDelegate") return policy;
        return nil;
    }

    Pool pool;
    MainWindow* window = nil;
    MainWindowController* controller = nil;
    AppDelegate* delegate = nil;
    Kestavo_LocalOnlyWebPolicyDelegate* policy = nil;
    WebView* web_view = nil;
};

TEST_F(Messages, EachExportedMessageReachesItsOwnManagedMethodOnce) {
    NSNotification* notification = [NSNotification notificationWithName:@"KestavoTestNotice" object:nil];
    NSDictionary* action = [NSDictionary dictionaryWithObject:@"value" forKey:@"key"];
    NSURLRequest* request = [NSURLRequest requestWithURL:[NSURL URLWithString:@"file:///tmp/page.html"]];
    id listener = [[[NSObject alloc] init] autorelease];
    using Sender = std::function<void(id, SEL)>;
    const std::map<std::string, Sender> senders = {
        {"MainWebView", [](id r, SEL s) { objc_send<id>(r, s); }},
        {"setMainWebView:", [&](id r, SEL s) { objc_send<void>(r, s, web_view); }},
        {"awakeFromNib", [](id r, SEL s) { objc_send<void>(r, s); }},
        {"windowDidLoad", [](id r, SEL s) { objc_send<void>(r, s); }},
        {"conformsToProtocol:",
         [](id r, SEL s) { objc_send<signed char>(r, s, static_cast<void*>(@protocol(NSObject))); }},
        {"applicationDidFinishLaunching:", [&](id r, SEL s) { objc_send<void>(r, s, notification); }},
        {"applicationWillTerminate:", [&](id r, SEL s) { objc_send<void>(r, s, notification); }},
        {"webView:decidePolicyForNavigationAction:request:frame:decisionListener:",
         [&](id r, SEL s) { objc_send<void>(r, s, web_view, action, request, [web_view mainFrame], listener); }},
        {"webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:",
         [&](id r, SEL s) { objc_send<void>(r, s, web_view, action, request, @"name", listener); }},
    };
    // The first exported message gives the window its managed object; leave that out of the counts.
    objc_send<void>(window, @selector(awakeFromNib));
    int sent = 0;
    for (const ExportedMethod& method : exported_methods()) {
        if (is_constructor(method)) continue;  // construction_test
        const std::string call = std::string(method.objc_class) + "." + method.selector;
        SCOPED_TRACE(call);
        auto sender = senders.find(method.selector);
        ASSERT_NE(sender, senders.end()) << "no way to send " << method.selector;
        id receiver = receiver_of(method.objc_class);
        ASSERT_NE(receiver, nil);
        const auto before = all_counts();
        sender->second(receiver, sel_registerName(method.selector));
        EXPECT_EQ(changes(before, all_counts()), (std::map<std::string, int64_t>{{call, 1}}));
        EXPECT_EQ(log::last_receiver(call), receiver);
        ++sent;
    }
    EXPECT_EQ(sent, 13);  // seven of the window classes, six of the delegates
}

TEST_F(Messages, TheOutletStoresARealWebViewAndHandsTheSameViewBack) {
    [window setMainWebView:web_view];
    EXPECT_EQ(log::count("MainWindow.setMainWebView:"), 1);
    EXPECT_EQ(log::last_argument_type("MainWindow.setMainWebView:", 0), "WebKit.WebView");
    EXPECT_EQ(log::last_argument_handle("MainWindow.setMainWebView:", 0), web_view);

    const NSUInteger retained_before = [web_view retainCount];
    {
        Pool inner;
        EXPECT_EQ([window MainWebView], web_view);
        EXPECT_EQ([window MainWebView], web_view);
        // Each answer is retained and autoreleased: held until the pool drains.
        EXPECT_EQ([web_view retainCount], retained_before + 2);
    }
    EXPECT_EQ([web_view retainCount], retained_before);
    EXPECT_EQ(log::count("MainWindow.MainWebView"), 2);

    [window setMainWebView:nil];
    EXPECT_EQ(log::last_argument_type("MainWindow.setMainWebView:", 0), "null");
    EXPECT_EQ([window MainWebView], nil);
    EXPECT_EQ(log::count("MainWindow.MainWebView"), 3);
}

TEST_F(Messages, TheNoticesCarryARealNotificationOrNull) {
    NSNotification* notification =
        [NSNotification notificationWithName:NSApplicationDidFinishLaunchingNotification object:NSApp];
    struct Case {
        SEL selector;
        NSNotification* argument;
        const char* type;
    };
    const Case cases[] = {
        {@selector(applicationDidFinishLaunching:), notification, "Foundation.NSNotification"},
        {@selector(applicationWillTerminate:), notification, "Foundation.NSNotification"},
        {@selector(applicationDidFinishLaunching:), nil, "null"},
        {@selector(applicationWillTerminate:), nil, "null"},
    };
    for (const Case& c : cases) {
        const std::string call = std::string("AppDelegate.") + sel_getName(c.selector);
        SCOPED_TRACE(call + (c.argument ? " with a notification" : " with nil"));
        const int64_t before = log::count(call);
        objc_send<void>(delegate, c.selector, c.argument);
        EXPECT_EQ(log::count(call), before + 1);
        EXPECT_EQ(log::last_argument_count(call), 1);
        EXPECT_EQ(log::last_argument_type(call, 0), c.type);
        EXPECT_EQ(log::last_argument_handle(call, 0), c.argument);
        EXPECT_EQ(log::last_receiver_type(call), "Kestavo.AppDelegate");
    }
}

TEST_F(Messages, ConformsToProtocolIsAnsweredByTheBindingOrAsTheManagedHandlerSays) {
    struct Case {
        int32_t forced;  // -1: the binding's handler answers
        Protocol* protocol;
        BOOL expected;
    };
    const Case cases[] = {
        {-1, @protocol(NSObject), YES},  // the native superclass adopts it
        {-1, nil, NO},
        {0, @protocol(NSObject), NO},
        {1, @protocol(WebPolicyDelegate), YES},
    };
    for (const char* objc_class : {"MainWindow", "MainWindowController", "AppDelegate",
                                   "Kestavo_LocalOnlyWebPolicyDelegate"}) {
        const std::string call = std::string(objc_class) + ".conformsToProtocol:";
        for (const Case& c : cases) {
            SCOPED_TRACE(call + " forced " + std::to_string(c.forced) + " for " +
                         (c.protocol ? protocol_getName(c.protocol) : "nil"));
            log::set_conformance_answer(c.forced);
            const int64_t before = log::count(call);
            const signed char answer = objc_send<signed char>(receiver_of(objc_class), @selector(conformsToProtocol:),
                                                              static_cast<void*>(c.protocol));
            EXPECT_EQ(static_cast<int>(answer), static_cast<int>(c.expected));
            EXPECT_EQ(log::count(call), before + 1);
            EXPECT_EQ(log::last_argument_type(call, 0), "System.IntPtr");
            EXPECT_EQ(log::last_argument_handle(call, 0), static_cast<void*>(c.protocol));
        }
    }
}

// A web view that asks the policy delegate about real navigations and new windows.
class PolicyDecisions : public Messages {
protected:
    void SetUp() override {
        Messages::SetUp();
        char templ[] = "/tmp/kestavo-integration-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        directory = [[NSString alloc] initWithUTF8String:templ];
        write(@"start.html",
              @"<html><body><p>Start</p><p><a href=\"other.html\" target=\"新しい窓\">Open</a></p></body></html>");
        write(@"other.html", @"<p>Other</p>");
        [web_view setPolicyDelegate:policy];
    }

    void TearDown() override {
        [[NSFileManager defaultManager] removeItemAtPath:directory error:NULL];
        [directory release];
        Messages::TearDown();
    }

    void write(NSString* name, NSString* html) {
        ASSERT_TRUE([html writeToFile:[directory stringByAppendingPathComponent:name]
                           atomically:YES
                             encoding:NSUTF8StringEncoding
                                error:NULL]);
    }

    NSURL* page(NSString* name) const { return [NSURL fileURLWithPath:[directory stringByAppendingPathComponent:name]]; }

    NSString* directory = nil;
};

TEST_F(PolicyDecisions, ANavigationArrivesWithTheWebViewsOwnArgumentsAndTheManagedAnswerLoadsIt) {
    log::set_policy_answer("use");
    NSURLRequest* request = [NSURLRequest requestWithURL:page(@"start.html")];
    [[web_view mainFrame] loadRequest:request];

    ASSERT_EQ(log::count(kNavigation), 1);
    EXPECT_EQ(log::last_receiver(kNavigation), policy);
    ASSERT_EQ(log::last_argument_count(kNavigation), 5);
    EXPECT_EQ(log::last_argument_type(kNavigation, 0), "WebKit.WebView");
    EXPECT_EQ(log::last_argument_handle(kNavigation, 0), web_view);
    EXPECT_EQ(log::last_argument_type(kNavigation, 1), "Foundation.NSDictionary");
    id action = static_cast<id>(log::last_argument_handle(kNavigation, 1));
    EXPECT_TRUE([action isKindOfClass:[NSDictionary class]]);
    EXPECT_EQ(log::last_argument_type(kNavigation, 2), "Foundation.NSUrlRequest");
    id received_request = static_cast<id>(log::last_argument_handle(kNavigation, 2));
    EXPECT_TRUE([[received_request URL] isEqual:page(@"start.html")]);
    EXPECT_EQ(log::last_argument_type(kNavigation, 3), "WebKit.WebFrame");
    EXPECT_EQ(log::last_argument_handle(kNavigation, 3), [web_view mainFrame]);
    EXPECT_EQ(log::last_argument_type(kNavigation, 4), "WebKit.WebPolicyDecisionListenerWrapper");
    id listener = static_cast<id>(log::last_argument_handle(kNavigation, 4));
    EXPECT_TRUE([listener conformsToProtocol:@protocol(WebPolicyDecisionListener)]);
    // The managed method's "use", sent through the listener's managed object, loaded the page.
    EXPECT_TRUE([[web_view mainFrameURL] isEqualToString:[page(@"start.html") absoluteString]]);
    EXPECT_EQ(log::count(kNewWindow), 0);
}

TEST_F(PolicyDecisions, ANewWindowFromALinkArrivesWithItsNonAsciiFrameNameAsAManagedString) {
    log::set_policy_answer("use");
    [[web_view mainFrame] loadRequest:[NSURLRequest requestWithURL:page(@"start.html")]];
    const NSUInteger link = [[web_view pageText] rangeOfString:@"Open"].location;
    ASSERT_NE(link, static_cast<NSUInteger>(NSNotFound));
    ASSERT_TRUE([web_view clickLinkAtIndex:link]);

    ASSERT_EQ(log::count(kNewWindow), 1);
    ASSERT_EQ(log::last_argument_count(kNewWindow), 5);
    EXPECT_EQ(log::last_argument_type(kNewWindow, 3), "System.String");
    EXPECT_EQ(log::last_argument_text(kNewWindow, 3), "新しい窓");
    EXPECT_EQ(log::last_argument_handle(kNewWindow, 0), web_view);
    EXPECT_EQ(log::last_argument_type(kNewWindow, 1), "Foundation.NSDictionary");
    id received_request = static_cast<id>(log::last_argument_handle(kNewWindow, 2));
    EXPECT_TRUE([[received_request URL] isEqual:page(@"other.html")]);
    EXPECT_EQ(log::last_argument_type(kNewWindow, 4), "WebKit.WebPolicyDecisionListenerWrapper");
    EXPECT_EQ(log::count(kNavigation), 1);  // only the first load
}

TEST_F(PolicyDecisions, TheNewFrameNameIsCopiedWhateverItHolds) {
    NSDictionary* action = [NSDictionary dictionary];
    NSURLRequest* request = [NSURLRequest requestWithURL:page(@"other.html")];
    id listener = [[[NSObject alloc] init] autorelease];
    struct Case {
        NSString* name;
        const char* type;
        const char* text;
    };
    const Case cases[] = {
        {@"Ωmega ☃ 名前", "System.String", "Ωmega ☃ 名前"},
        {@"", "System.String", ""},
        {nil, "null", "(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        [policy webView:web_view
            decidePolicyForNewWindowAction:action
                                   request:request
                              newFrameName:c.name
                          decisionListener:listener];
        EXPECT_EQ(log::last_argument_type(kNewWindow, 3), c.type);
        EXPECT_EQ(log::last_argument_text(kNewWindow, 3), c.text);
    }
    EXPECT_EQ(log::count(kNewWindow), 3);
}

}  // namespace
}  // namespace integration
