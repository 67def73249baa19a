// Every exported method hands its message to its own trampoline, with its own cache and its
// token reference, and does nothing else. Driven by the list of exported methods.
#include <set>

#include "class_test_support.h"
#include "objc_send/objc_send.h"

using double_bridge::fake;
using double_bridge::word;

namespace {

constexpr uintptr_t first_argument = 0xA0;
// The object or pointer arguments between the cache and the token.
int argument_count(int trampoline) {
    switch (trampoline) {
        case 8:
        case 9:
            return 5;
        case 5:
        case 32:
        case 33:
        case 34:
            return 1;
        default:
            return 0;
    }
}

bool is_constructor(int trampoline) { return trampoline == 1 || trampoline == 33; }

// Sends the message through `imp` with the selector `sel`; returns the result as a word.
uintptr_t send(IMP imp, id receiver, SEL sel, int trampoline) {
    auto a = [](int i) { return fake_object(first_argument + i); };
    switch (trampoline) {
        case 1:
        case 31:
            return word(call_implementation<id>(imp, receiver, sel));
        case 33:
            return word(call_implementation<id>(imp, receiver, sel, a(0)));
        case 5:
            return static_cast<unsigned char>(call_implementation<signed char>(imp, receiver, sel, static_cast<void*>(a(0))));
        case 6:
            call_implementation<void>(imp, receiver, sel);
            return 0;
        case 32:
        case 34:
            call_implementation<void>(imp, receiver, sel, a(0));
            return 0;
        case 8:
        case 9:
            call_implementation<void>(imp, receiver, sel, a(0), a(1), a(2), a(3), a(4));
            return 0;
    }
    ADD_FAILURE() << "no call shape for trampoline " << trampoline;
    return 0;
}

IMP implementation_of(const ExportedMethod& method) {
    return class_getMethodImplementation(class_named(method.objc_class), selector(method.selector));
}

std::string label(const ExportedMethod& method) { return std::string(method.objc_class) + " " + method.selector; }

class ExportedMethodTest : public ClassTest {
protected:
    void TearDown() override {
        for (id instance : instances) discard_raw_instance(instance);
    }
    id instance_of(const ExportedMethod& method) {
        instances.push_back(raw_instance(method.objc_class));
        return instances.back();
    }
    std::vector<id> instances;
};

TEST_F(ExportedMethodTest, EachMethodCallsItsTrampolineOnceWithItsTokenAndNothingElse) {
    double_trampolines::script().bool_result = 2;
    double_trampolines::script().object_result = fake_object(0x31);
    for (const ExportedMethod& method : exported_methods()) {
        SCOPED_TRACE(label(method));
        double_bridge::reset();
        id receiver = instance_of(method);
        uintptr_t result = send(implementation_of(method), receiver, selector(method.selector), method.trampoline);

        ASSERT_EQ(log().names(), std::vector<std::string>{"trampoline_" + std::to_string(method.trampoline)});
        const double_bridge::Call& call = log().calls[0];
        EXPECT_EQ(call.selector, method.selector);
        std::vector<uintptr_t> expected = {word(receiver), call.words[1]};
        for (int i = 0; i < argument_count(method.trampoline); ++i) expected.push_back(first_argument + i);
        if (is_constructor(method.trampoline)) expected.push_back(false);  // call_super, on entry
        expected.push_back(method.token);
        EXPECT_EQ(call.words, expected);
        EXPECT_NE(call.words[1], 0u) << "a cache address";

        // The trampoline's answer comes back unchanged.
        uintptr_t expected_result = 0;
        if (is_constructor(method.trampoline)) expected_result = word(receiver);
        if (method.trampoline == 5) expected_result = 2;
        if (method.trampoline == 31) expected_result = 0x31;
        EXPECT_EQ(result, expected_result);
    }
}

// Counts what reaches the superclass's implementation from one receiver; other receivers get
// the original. GNUstep's own implementations of these messages show nothing when they run.
struct SuperclassStandIn {
    static id receiver;
    static IMP original;
    static int calls;

    static void no_argument(id self, SEL sel) {
        if (self != receiver) return call_implementation<void>(original, self, sel);
        ++calls;
    }
    static void one_object(id self, SEL sel, id argument) {
        if (self != receiver) return call_implementation<void>(original, self, sel, argument);
        ++calls;
    }
    static signed char one_pointer(id self, SEL sel, void* argument) {
        if (self != receiver) return call_implementation<signed char>(original, self, sel, argument);
        ++calls;
        return 0;
    }
};
id SuperclassStandIn::receiver = nil;
IMP SuperclassStandIn::original = nullptr;
int SuperclassStandIn::calls = 0;

template <typename Function>
IMP as_implementation(Function* function) {
    return reinterpret_cast<IMP>(reinterpret_cast<void (*)(void)>(function));
}

IMP stand_in_for(int trampoline) {
    switch (trampoline) {
        case 6: return as_implementation(&SuperclassStandIn::no_argument);
        case 34: return as_implementation(&SuperclassStandIn::one_object);
        case 5: return as_implementation(&SuperclassStandIn::one_pointer);
    }
    return nullptr;
}

// Sends `sel` to the superclass side of `receiver`, as a `[super ...]` in the method would.
void send_to_superclass_side(id receiver, Class superclass, SEL sel, int trampoline) {
    struct objc_super side = {receiver, superclass};
    if (trampoline == 6) objc_send_super<void>(&side, sel);
    if (trampoline == 34) objc_send_super<void>(&side, sel, fake_object(first_argument));
    if (trampoline == 5) objc_send_super<signed char>(&side, sel, static_cast<void*>(fake_object(first_argument)));
}

TEST_F(ExportedMethodTest, NoMethodAlsoRunsTheInheritedImplementation) {
    int checked = 0;
    for (const ExportedMethod& method : exported_methods()) {
        const IMP stand_in = stand_in_for(method.trampoline);
        Class superclass = class_getSuperclass(class_named(method.objc_class));
        Method inherited = class_getInstanceMethod(superclass, selector(method.selector));
        if (stand_in == nullptr || inherited == nullptr) continue;
        SCOPED_TRACE(label(method));
        ++checked;
        id receiver = instance_of(method);
        // Looked up first: replacing the superclass's method refills the subclass's dispatch table too.
        const IMP own = implementation_of(method);
        SuperclassStandIn::receiver = receiver;
        SuperclassStandIn::original = method_getImplementation(inherited);
        SuperclassStandIn::calls = 0;
        const std::string types = method_getTypeEncoding(inherited);
        class_replaceMethod(superclass, selector(method.selector), stand_in, types.c_str());

        send_to_superclass_side(receiver, superclass, selector(method.selector), method.trampoline);
        const int seen_by_stand_in = SuperclassStandIn::calls;
        SuperclassStandIn::calls = 0;
        send(own, receiver, selector(method.selector), method.trampoline);
        const int from_method = SuperclassStandIn::calls;

        class_replaceMethod(superclass, selector(method.selector), SuperclassStandIn::original, types.c_str());
        SuperclassStandIn::receiver = nil;
        EXPECT_EQ(implementation_of(method), own) << "the class's own method is back";
        ASSERT_EQ(seen_by_stand_in, 1) << "the stand-in does not see a message to the superclass side";
        EXPECT_EQ(from_method, 0);
    }
    // windowDidLoad and the four conformsToProtocol: (GNUstep has no inherited awakeFromNib).
    EXPECT_EQ(checked, 5);
}

TEST_F(ExportedMethodTest, EachMethodPassesTheSelectorItWasInvokedWith) {
    for (const ExportedMethod& method : exported_methods()) {
        SCOPED_TRACE(label(method));
        double_bridge::reset();
        send(implementation_of(method), instance_of(method), selector("someOtherSelector:"), method.trampoline);
        ASSERT_EQ(log().calls.size(), 1u);
        EXPECT_EQ(log().calls[0].selector, "someOtherSelector:");
    }
}

TEST_F(ExportedMethodTest, EveryMethodHasACacheOfItsOwn) {
    std::set<uintptr_t> caches;
    for (const ExportedMethod& method : exported_methods()) {
        SCOPED_TRACE(label(method));
        double_bridge::reset();
        id receiver = instance_of(method);
        send(implementation_of(method), receiver, selector(method.selector), method.trampoline);
        send(implementation_of(method), instance_of(method), selector(method.selector), method.trampoline);
        ASSERT_EQ(log().calls.size(), 2u);
        EXPECT_EQ(log().calls[0].words[1], log().calls[1].words[1]) << "the same cache on every call";
        caches.insert(log().calls[0].words[1]);
    }
    EXPECT_EQ(caches.size(), exported_methods().size());
}

TEST_F(ExportedMethodTest, RuntimeRecordsMatchTheListedTypeEncodings) {
    for (const ExportedMethod& method : exported_methods()) {
        SCOPED_TRACE(label(method));
        Method record = class_getInstanceMethod(class_named(method.objc_class), selector(method.selector));
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(method_getTypeEncoding(record), method.type_encoding);
        // Defined by the class itself, not inherited.
        unsigned count = 0;
        Method* own = class_copyMethodList(class_named(method.objc_class), &count);
        bool found = false;
        for (unsigned i = 0; i < count; ++i) found |= own[i] == record;
        free(own);
        EXPECT_TRUE(found);
    }
}

TEST_F(ExportedMethodTest, OutletIsReachedThroughKeyValueCoding) {
    ScopedPool pool;
    id window = raw_instance("MainWindow");
    instances.push_back(window);
    NSObject* web_view = [[[NSObject alloc] init] autorelease];

    [window setValue:web_view forKey:@"MainWebView"];
    ASSERT_EQ(log().count("trampoline_32"), 1u);
    EXPECT_EQ(log().calls_named("trampoline_32")[0]->words[2], word(web_view));
    EXPECT_EQ(log().calls_named("trampoline_32")[0]->selector, "setMainWebView:");

    double_trampolines::script().object_result = web_view;
    EXPECT_EQ([window valueForKey:@"MainWebView"], web_view);
    ASSERT_EQ(log().count("trampoline_31"), 1u);
    EXPECT_EQ(log().calls_named("trampoline_31")[0]->selector, "MainWebView");
}

}  // namespace
