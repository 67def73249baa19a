// Runtime exception 8027: an object that has no managed peer and cannot be given one.
#pragma once

#include <stdint.h>

#include <mono/metadata/object.h>
#include <objc/objc.h>

namespace bridge {

constexpr int32_t kMarshalFailureCode = 8027;

// Sets *exception_gchandle to exception 8027 about `object`, received with `sel` for `method`.
// The managed type named is `type`, or when null the type registered for the object's class;
// an exception raised while looking that name up is reported instead.
void report_marshal_failure(id object, MonoType* type, SEL sel, MonoMethod* method,
                            uint32_t* exception_gchandle);

}  // namespace bridge
