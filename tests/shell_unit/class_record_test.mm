// The four class records as the Objective-C runtime reports them.
#include <algorithm>

#include "class_test_support.h"

namespace {

struct MethodRecord {
    std::string selector;
    std::string type_encoding;
    bool operator==(const MethodRecord& other) const {
        return selector == other.selector && type_encoding == other.type_encoding;
    }
};

std::ostream& operator<<(std::ostream& out, const MethodRecord& record) {
    return out << record.selector << " " << record.type_encoding;
}

const std::vector<MethodRecord> slot_methods = {
    {"release", "v16@0:8"}, {"retain", "@16@0:8"}, {"getGCHandle", "i16@0:8"}, {"setGCHandle:", "v20@0:8i16"}};
const MethodRecord conforms = {"conformsToProtocol:", "c24@0:8^v16"};
const MethodRecord init = {"init", "@16@0:8"};
const MethodRecord init_with_coder = {"initWithCoder:", "@24@0:8@16"};
const MethodRecord destructor = {".cxx_destruct", "v16@0:8"};

struct ClassRecord {
    const char* name;
    const char* superclass;
    std::vector<MethodRecord> methods;  // in the order the class's list must read
    std::vector<std::string> protocols;
};

std::vector<MethodRecord> with_slot_methods(std::vector<MethodRecord> members) {
    std::vector<MethodRecord> result = slot_methods;
    result.insert(result.end(), members.begin(), members.end());
    result.push_back(destructor);
    return result;
}

const std::vector<ClassRecord>& class_records() {
    static const std::vector<ClassRecord> records = {
        {"MainWindow",
         "NSWindow",
         with_slot_methods({{"MainWebView", "@16@0:8"},
                            {"setMainWebView:", "v24@0:8@16"},
                            {"awakeFromNib", "v16@0:8"},
                            conforms,
                            init_with_coder}),
         {}},
        {"MainWindowController",
         "NSWindowController",
         with_slot_methods(
             {{"awakeFromNib", "v16@0:8"}, {"windowDidLoad", "v16@0:8"}, conforms, init_with_coder, init}),
         {}},
        {"AppDelegate",
         "NSObject",
         with_slot_methods({{"applicationDidFinishLaunching:", "v24@0:8@16"},
                            {"applicationWillTerminate:", "v24@0:8@16"},
                            conforms,
                            init}),
         {"NSApplicationDelegate"}},
        {"Kestavo_LocalOnlyWebPolicyDelegate",
         "NSObject",
         with_slot_methods(
             {{"webView:decidePolicyForNavigationAction:request:frame:decisionListener:", "v56@0:8@16@24@32@40@48"},
              {"webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:",
               "v56@0:8@16@24@32@40@48"},
              conforms,
              init}),
         {"WebPolicyDelegate"}},
    };
    return records;
}

std::vector<MethodRecord> reported_methods(Class klass) {
    unsigned count = 0;
    Method* methods = class_copyMethodList(klass, &count);
    std::vector<MethodRecord> result;
    for (unsigned i = 0; i < count; ++i) {
        result.push_back({sel_getName(method_getName(methods[i])), method_getTypeEncoding(methods[i])});
    }
    free(methods);
    return result;
}

std::vector<std::string> reported_protocols(Class klass) {
    unsigned count = 0;
    Protocol** protocols = class_copyProtocolList(klass, &count);
    std::vector<std::string> result;
    for (unsigned i = 0; i < count; ++i) result.push_back(protocol_getName(protocols[i]));
    free(protocols);
    return result;
}

Protocol* adopted_protocol(const char* class_name) {
    unsigned count = 0;
    Protocol** protocols = class_copyProtocolList(class_named(class_name), &count);
    Protocol* result = count == 1 ? protocols[0] : nullptr;
    free(protocols);
    return result;
}

// This runtime keeps no records of a protocol's optional methods, so the delegate selectors
// are listed here: those of WebKit's policy protocol and those GNUstep's AppKit declares.
const std::vector<std::string> web_policy_delegate_selectors = {
    "webView:decidePolicyForNavigationAction:request:frame:decisionListener:",
    "webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:",
    "webView:decidePolicyForMIMEType:request:frame:decisionListener:",
    "webView:unableToImplementPolicyWithError:frame:"};

const std::vector<std::string> application_delegate_selectors = {
    "application:openFile:", "application:openFiles:", "application:openTempFile:",
    "application:openFileWithoutUI:", "application:printFile:", "application:printFiles:withSettings:showPrintPanels:",
    "application:willPresentError:", "applicationOpenUntitledFile:", "applicationShouldOpenUntitledFile:",
    "applicationShouldTerminate:", "applicationShouldTerminateAfterLastWindowClosed:",
    "applicationDidBecomeActive:", "applicationDidFinishLaunching:", "applicationDidHide:",
    "applicationDidResignActive:", "applicationDidUnhide:", "applicationDidUpdate:",
    "applicationWillBecomeActive:", "applicationWillFinishLaunching:", "applicationWillHide:",
    "applicationWillResignActive:", "applicationWillTerminate:", "applicationWillUnhide:",
    "applicationWillUpdate:", "application:delegateHandlesKey:", "applicationDockMenu:",
    "applicationShouldHandleReopen:hasVisibleWindows:", "applicationDidChangeScreenParameters:"};

// Whether instances of the class answer exactly `answered` among `selectors`.
void expect_answers_only(const char* class_name, const std::vector<std::string>& selectors,
                         const std::vector<std::string>& answered) {
    Class klass = class_named(class_name);
    for (const std::string& name : selectors) {
        bool answers = std::find(answered.begin(), answered.end(), name) != answered.end();
        EXPECT_EQ(static_cast<bool>(class_respondsToSelector(klass, selector(name.c_str()))), answers) << name;
    }
}

class ClassRecordTest : public ClassTest, public ::testing::WithParamInterface<ClassRecord> {
protected:
    Class klass() const { return class_named(GetParam().name); }
};

TEST_P(ClassRecordTest, SuperclassAndMetaclass) {
    ASSERT_NE(klass(), Nil);
    EXPECT_STREQ(class_getName(class_getSuperclass(klass())), GetParam().superclass);
    Class metaclass = object_getClass(klass());
    EXPECT_TRUE(class_isMetaClass(metaclass));
    EXPECT_EQ(class_getSuperclass(metaclass), object_getClass(class_named(GetParam().superclass)));
    EXPECT_TRUE(reported_methods(metaclass).empty()) << "no class methods of its own";
}

// gcc emits the compiler-made .cxx_destruct after the written methods, and this runtime lists
// methods last-emitted first, so it leads the list here; every other method reads in order.
TEST_P(ClassRecordTest, MethodListReadsInOrderWithItsTypeEncodings) {
    std::vector<MethodRecord> reported = reported_methods(klass());
    EXPECT_EQ(std::count(reported.begin(), reported.end(), destructor), 1);
    std::vector<MethodRecord> expected = GetParam().methods;
    expected.erase(std::remove(expected.begin(), expected.end(), destructor), expected.end());
    reported.erase(std::remove(reported.begin(), reported.end(), destructor), reported.end());
    EXPECT_EQ(reported, expected);
}

TEST_P(ClassRecordTest, DestructsItsSlotAndHasNoConstructMethod) {
    bool has_construct = false;
    for (const MethodRecord& method : reported_methods(klass())) has_construct |= method.selector == ".cxx_construct";
    EXPECT_FALSE(has_construct);
    EXPECT_NE(class_getInstanceMethod(klass(), selector(".cxx_destruct")), nullptr);
}

TEST_P(ClassRecordTest, OneInstanceVariableHoldingThePeerSlot) {
    unsigned count = 0;
    Ivar* ivars = class_copyIvarList(klass(), &count);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(ivar_getName(ivars[0]), "__monoObjectGCHandle");
    EXPECT_STREQ(ivar_getTypeEncoding(ivars[0]), "{ManagedPeerSlot=\"native_object\"@\"gc_handle\"i}");
    EXPECT_EQ(ivar_getOffset(ivars[0]) % 8, 0) << "pointer-aligned";
    EXPECT_GE(class_getInstanceSize(klass()), static_cast<size_t>(ivar_getOffset(ivars[0])) + sizeof(ManagedPeerSlot));
    free(ivars);
}

TEST_P(ClassRecordTest, AdoptsItsProtocols) {
    EXPECT_EQ(reported_protocols(klass()), GetParam().protocols);
    for (const std::string& name : GetParam().protocols) {
        Protocol* protocol = adopted_protocol(GetParam().name);
        ASSERT_NE(protocol, nullptr);
        unsigned count = 0;
        Protocol** inherited = protocol_copyProtocolList(protocol, &count);
        ASSERT_EQ(count, 1u) << name;
        EXPECT_STREQ(protocol_getName(inherited[0]), "NSObject");
        free(inherited);
    }
}

INSTANTIATE_TEST_SUITE_P(ApplicationClasses, ClassRecordTest, ::testing::ValuesIn(class_records()),
                         [](const ::testing::TestParamInfo<ClassRecord>& info) { return info.param.name; });

class DelegateRecordTest : public ClassTest {};

TEST_F(DelegateRecordTest, PolicyDelegateLeavesMimeTypeAndErrorDecisionsToWebKit) {
    expect_answers_only("Kestavo_LocalOnlyWebPolicyDelegate", web_policy_delegate_selectors,
                        {"webView:decidePolicyForNavigationAction:request:frame:decisionListener:",
                         "webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:"});
}

TEST_F(DelegateRecordTest, AppDelegateAnswersOnlyItsTwoNoticesOfTheApplicationDelegateProtocol) {
    expect_answers_only("AppDelegate", application_delegate_selectors,
                        {"applicationDidFinishLaunching:", "applicationWillTerminate:"});
}

}  // namespace
