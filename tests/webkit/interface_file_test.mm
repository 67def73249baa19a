// The interface file builds the window through the application's class names: stand-ins of
// MainWindow and MainWindowController here record which messages the loader sends, in order.
#import <AppKit/AppKit.h>
#import <WebKit/WebKit.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> received;
id outlet_value = nil;

void note(const std::string& event) { received.push_back(event); }

ptrdiff_t position(const std::string& event) {
  for (size_t i = 0; i < received.size(); ++i)
    if (received[i] == event) return static_cast<ptrdiff_t>(i);
  return -1;
}

int count(const std::string& event) {
  int n = 0;
  for (const auto& e : received) n += e == event;
  return n;
}

}  // namespace

@interface MainWindow : NSWindow
@end

@implementation MainWindow
- (id)initWithCoder:(NSCoder*)coder {
  note("MainWindow initWithCoder:");
  return [super initWithCoder:coder];
}
- (id)initWithContentRect:(NSRect)rect styleMask:(NSUInteger)style backing:(NSBackingStoreType)backing defer:(BOOL)defer {
  note("MainWindow initWithContentRect:styleMask:backing:defer:");
  return [super initWithContentRect:rect styleMask:style backing:backing defer:defer];
}
- (id)init {
  note("MainWindow init");
  return [super init];
}
- (void)setMainWebView:(WebView*)webView {
  note("MainWindow setMainWebView:");
  outlet_value = webView;
}
- (void)awakeFromNib { note("MainWindow awakeFromNib"); }
@end

@interface MainWindowController : NSWindowController
@end

@implementation MainWindowController
- (void)setWindow:(NSWindow*)window {
  note(window != nil ? "MainWindowController setWindow:" : "MainWindowController setWindow:nil");
  [super setWindow:window];
}
- (void)awakeFromNib { note("MainWindowController awakeFromNib"); }
- (void)windowDidLoad { note("MainWindowController windowDidLoad"); }
@end

namespace {

// The controller is the file's owner, as when an application makes its own window controller.
MainWindowController* owned_controller(NSString* path) {
  MainWindowController* controller = [MainWindowController alloc];
  return [[controller initWithWindowNibPath:path owner:controller] autorelease];
}

NSString* interface_file() { return [NSString stringWithUTF8String:KESTAVO_TEST_INTERFACE_FILE]; }

class InterfaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = [[NSAutoreleasePool alloc] init];
    received.clear();
    outlet_value = nil;
  }
  void TearDown() override { [pool release]; }
  NSAutoreleasePool* pool = nil;
};

void expect_built_window(NSWindow* window) {
  ASSERT_NE(window, nil);
  EXPECT_TRUE([window isMemberOfClass:[MainWindow class]]);
  EXPECT_EQ(std::string([[window title] UTF8String]), "Kestavo");

  // The window is decoded through initWithCoder: before anything else reaches it; NSWindow's
  // decoding then runs the designated initialiser inside it.
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.front(), "MainWindow initWithCoder:");
  EXPECT_EQ(count("MainWindow initWithCoder:"), 1);
  EXPECT_EQ(count("MainWindow init"), 0);

  // The outlet receives the web view that fills the window's content view.
  EXPECT_EQ(count("MainWindow setMainWebView:"), 1);
  ASSERT_NE(outlet_value, nil);
  EXPECT_TRUE([outlet_value isKindOfClass:[WebView class]]);
  EXPECT_EQ([outlet_value window], window);
  EXPECT_TRUE([[[window contentView] subviews] containsObject:outlet_value]);
  EXPECT_NE([outlet_value mainFrame], nil);  // a decoded web view is a working one
  // Its content is made once: one scroll view, whose document is the text view.
  NSArray* content = [outlet_value subviews];
  ASSERT_EQ([content count], 1u);
  ASSERT_TRUE([[content objectAtIndex:0] isKindOfClass:[NSScrollView class]]);
  EXPECT_TRUE([[[content objectAtIndex:0] documentView] isKindOfClass:[NSTextView class]]);

  EXPECT_LT(position("MainWindow initWithCoder:"), position("MainWindow setMainWebView:"));
  EXPECT_LT(position("MainWindow setMainWebView:"), position("MainWindow awakeFromNib"));
  EXPECT_EQ(count("MainWindow awakeFromNib"), 1);
}

TEST_F(InterfaceFileTest, WindowControllerLoadsTheWindowFromThePath) {
  MainWindowController* controller = owned_controller(interface_file());
  ASSERT_NE(controller, nil);
  EXPECT_FALSE([controller isWindowLoaded]);
  received.clear();  // what the controller's own initialiser did is not part of loading

  NSWindow* window = [controller window];
  expect_built_window(window);
  EXPECT_EQ([controller window], window);
  EXPECT_EQ(count("MainWindowController setWindow:"), 1);
  EXPECT_EQ(count("MainWindowController awakeFromNib"), 1);
  EXPECT_EQ(count("MainWindowController windowDidLoad"), 1);
  EXPECT_LT(position("MainWindow setMainWebView:"), position("MainWindowController setWindow:"));
  EXPECT_LT(position("MainWindowController setWindow:"), position("MainWindowController awakeFromNib"));
  EXPECT_LT(position("MainWindowController awakeFromNib"), position("MainWindowController windowDidLoad"));
  EXPECT_LT(position("MainWindow awakeFromNib"), position("MainWindowController windowDidLoad"));

  std::string order;
  for (const auto& e : received) order += e + "\n";
  RecordProperty("message_order", order);
  std::printf("messages in order:\n%s", order.c_str());
}

TEST_F(InterfaceFileTest, LoadingTheFileWithAnOwnerConnectsTheOwnersWindow) {
  MainWindowController* owner = [[[MainWindowController alloc] init] autorelease];
  received.clear();
  NSDictionary* table = [NSDictionary dictionaryWithObject:owner forKey:NSNibOwner];
  ASSERT_TRUE([NSBundle loadNibFile:interface_file() externalNameTable:table withZone:NSDefaultMallocZone()]);
  expect_built_window([owner window]);
  EXPECT_EQ(count("MainWindowController awakeFromNib"), 1);
  EXPECT_EQ(count("MainWindowController windowDidLoad"), 0);  // only the controller's own loading sends it
}

// Loading the file makes its menu the application's main menu: Close Window and Quit with the
// toolkit's Command-key equivalents, sent along the responder chain.
TEST_F(InterfaceFileTest, LoadingTheFileSetsTheMainMenuWithQuitAndCloseWindow) {
  [NSApp setMainMenu:nil];
  MainWindowController* controller = owned_controller(interface_file());
  ASSERT_NE([controller window], nil);
  NSMenu* menu = [NSApp mainMenu];
  ASSERT_NE(menu, nil);
  struct Item {
    NSString* title;
    SEL action;
    NSString* key;
  } expected[] = {{@"Close Window", @selector(performClose:), @"w"}, {@"Quit", @selector(terminate:), @"q"}};
  ASSERT_EQ([menu numberOfItems], 2);
  for (int i = 0; i < 2; ++i) {
    NSMenuItem* item = (NSMenuItem*)[menu itemAtIndex:i];
    SCOPED_TRACE([expected[i].title UTF8String]);
    EXPECT_TRUE([[item title] isEqualToString:expected[i].title]);
    EXPECT_TRUE(sel_isEqual([item action], expected[i].action));
    EXPECT_EQ([item target], nil);
    EXPECT_TRUE([[item keyEquivalent] isEqualToString:expected[i].key]);
    EXPECT_EQ([item keyEquivalentModifierMask], (NSUInteger)NSCommandKeyMask);
    // The items show no state and carry no state image: loading the file would look each one up
    // by name, which the toolkit answers only after a search of all its library directories.
    EXPECT_EQ([item onStateImage], nil);
    EXPECT_EQ([item offStateImage], nil);
    EXPECT_EQ([item mixedStateImage], nil);
  }
}

TEST_F(InterfaceFileTest, AMissingFileLeavesTheControllerWithoutAWindow) {
  NSString* missing = [NSTemporaryDirectory() stringByAppendingPathComponent:@"no-such-dir/MainWindow.gorm"];
  MainWindowController* controller = owned_controller(missing);
  EXPECT_EQ([controller window], nil);
  EXPECT_EQ(count("MainWindow initWithCoder:"), 0);
  EXPECT_EQ(count("MainWindowController windowDidLoad"), 0);
}

}  // namespace
