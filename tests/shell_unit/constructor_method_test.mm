// The five constructor methods: the native-first road ends at the trampoline; the managed-first
// road sends the fixed selector to the superclass and returns its answer.
#include "class_test_support.h"
#include "objc_send/objc_send.h"

using double_bridge::fake;
using double_bridge::word;

namespace {

struct Constructor {
    const char* objc_class;
    const char* selector;
    const char* superclass;
    int trampoline;
};

void PrintTo(const Constructor& c, std::ostream* out) { *out << c.objc_class << " " << c.selector; }

const Constructor constructors[] = {
    {"MainWindow", "initWithCoder:", "NSWindow", 33},
    {"MainWindowController", "initWithCoder:", "NSWindowController", 33},
    {"MainWindowController", "init", "NSWindowController", 1},
    {"AppDelegate", "init", "NSObject", 1},
    {"Kestavo_LocalOnlyWebPolicyDelegate", "init", "NSObject", 1},
};

// Stands in for the superclass's initialiser while a test runs; other receivers reach the
// original implementation.
struct SuperclassInitializer {
    static id receiver;
    static id answer;
    static IMP original;
    static Class superclass;
    static SEL selector;

    static id init(id self, SEL sel) {
        if (self != receiver) return call_implementation<id>(original, self, sel);
        double_bridge::recorder().record({"superclass_init", {word(self)}, sel_getName(sel), {}});
        return answer;
    }
    static id init_with_coder(id self, SEL sel, id coder) {
        if (self != receiver) return call_implementation<id>(original, self, sel, coder);
        double_bridge::recorder().record({"superclass_init", {word(self), word(coder)}, sel_getName(sel), {}});
        return answer;
    }
};
id SuperclassInitializer::receiver = nil;
id SuperclassInitializer::answer = nil;
IMP SuperclassInitializer::original = nullptr;
Class SuperclassInitializer::superclass = Nil;
SEL SuperclassInitializer::selector = nullptr;

class ConstructorMethodTest : public ClassTest, public ::testing::WithParamInterface<Constructor> {
protected:
    void SetUp() override {
        ClassTest::SetUp();
        instance = raw_instance(GetParam().objc_class);
        own_implementation =
            class_getMethodImplementation(class_named(GetParam().objc_class), ::selector(GetParam().selector));
        bool with_coder = GetParam().trampoline == 33;
        SuperclassInitializer::receiver = instance;
        SuperclassInitializer::superclass = class_named(GetParam().superclass);
        SuperclassInitializer::selector = ::selector(GetParam().selector);
        Method inherited = class_getInstanceMethod(SuperclassInitializer::superclass, SuperclassInitializer::selector);
        ASSERT_NE(inherited, nullptr);
        types = method_getTypeEncoding(inherited);
        SuperclassInitializer::original = method_getImplementation(inherited);
        IMP stand_in = with_coder ? reinterpret_cast<IMP>(&SuperclassInitializer::init_with_coder)
                                  : reinterpret_cast<IMP>(&SuperclassInitializer::init);
        class_replaceMethod(SuperclassInitializer::superclass, SuperclassInitializer::selector, stand_in, types.c_str());
    }
    void TearDown() override {
        class_replaceMethod(SuperclassInitializer::superclass, SuperclassInitializer::selector,
                            SuperclassInitializer::original, types.c_str());
        discard_raw_instance(instance);
    }

    // Calls the class's own implementation with `sel`, which need not be its selector.
    id construct(SEL sel) {
        if (GetParam().trampoline == 33) return call_implementation<id>(own_implementation, instance, sel, coder);
        return call_implementation<id>(own_implementation, instance, sel);
    }

    id instance = nil;
    IMP own_implementation = nullptr;  // looked up before the superclass's stand-in is installed
    id coder = fake_object(0xC0DE);
    std::string types;
};

TEST_P(ConstructorMethodTest, NativeFirstReturnsTheTrampolinesAnswerWithoutTheSuperclass) {
    // The managed constructor may answer another object than the receiver: that object is the result.
    for (id answer : {instance, fake_object(0x0BE)}) {
        SCOPED_TRACE(answer == instance ? "self" : "another object");
        double_bridge::reset();
        double_trampolines::script().constructor_answer = answer;
        EXPECT_EQ(construct(::selector(GetParam().selector)), answer);
        EXPECT_EQ(log().names(), std::vector<std::string>{"trampoline_" + std::to_string(GetParam().trampoline)});
    }
}

TEST_P(ConstructorMethodTest, ManagedFirstReturnsWhatTheSuperclassAnswers) {
    double_trampolines::script().raise_call_super = true;
    id other = fake_object(0x0BE);
    for (id answer : {instance, other, id(nil)}) {
        SCOPED_TRACE(answer == nil ? "nil" : answer == instance ? "self" : "another object");
        double_bridge::reset();
        SuperclassInitializer::answer = answer;
        // Invoked under another selector: the superclass still gets the method's own.
        EXPECT_EQ(construct(::selector("initAnotherWay:")), answer);

        ASSERT_EQ(log().names(), (std::vector<std::string>{"trampoline_" + std::to_string(GetParam().trampoline),
                                                           "superclass_init"}));
        EXPECT_EQ(log().calls[0].selector, "initAnotherWay:");
        const double_bridge::Call& super_call = log().calls[1];
        EXPECT_EQ(super_call.selector, GetParam().selector);
        EXPECT_EQ(super_call.words[0], word(instance)) << "the trampoline's result is the receiver";
        if (GetParam().trampoline == 33) {
            EXPECT_EQ(super_call.words[1], word(coder)) << "the coder passes unchanged";
        }
    }
}

TEST_P(ConstructorMethodTest, NoSuperclassMessageForANilResult) {
    double_trampolines::script().raise_call_super = true;
    double_trampolines::script().constructor_returns_nil = true;
    EXPECT_EQ(construct(::selector(GetParam().selector)), nil);
    EXPECT_EQ(log().count("superclass_init"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Constructors, ConstructorMethodTest, ::testing::ValuesIn(constructors),
                         [](const ::testing::TestParamInfo<Constructor>& info) {
                             std::string name = std::string(info.param.objc_class) + "_" + info.param.selector;
                             name.erase(std::remove(name.begin(), name.end(), ':'), name.end());
                             return name;
                         });

}  // namespace
