# The platform libraries the native code builds against, as imported targets,
# and the warning policy of the project's own code.

find_package(PkgConfig REQUIRED)
pkg_check_modules(MONO REQUIRED IMPORTED_TARGET monosgen-2)

# GNUstep: the GNU Objective-C runtime, Foundation (gnustep-base) and AppKit (gnustep-gui).
find_program(GNUSTEP_CONFIG gnustep-config REQUIRED)
execute_process(COMMAND ${GNUSTEP_CONFIG} --variable=GNUSTEP_SYSTEM_HEADERS
                OUTPUT_VARIABLE GNUSTEP_SYSTEM_HEADERS OUTPUT_STRIP_TRAILING_WHITESPACE)
set(GNUSTEP_OBJC_DEFINITIONS
    GNUSTEP GNUSTEP_BASE_LIBRARY=1 GNU_GUI_LIBRARY=1 GNU_RUNTIME=1 _NATIVE_OBJC_EXCEPTIONS)
set(GNUSTEP_OBJC_OPTIONS
    -fno-strict-aliasing -fexceptions -fobjc-exceptions -fobjc-call-cxx-cdtors
    -fconstant-string-class=NSConstantString)

add_library(gnustep_base INTERFACE)
target_include_directories(gnustep_base SYSTEM INTERFACE ${GNUSTEP_SYSTEM_HEADERS})
target_compile_definitions(gnustep_base INTERFACE ${GNUSTEP_OBJC_DEFINITIONS})
target_compile_options(gnustep_base INTERFACE $<$<COMPILE_LANGUAGE:OBJCXX>:${GNUSTEP_OBJC_OPTIONS}>)
target_link_libraries(gnustep_base INTERFACE gnustep-base objc Threads::Threads)

add_library(gnustep_gui INTERFACE)
target_link_libraries(gnustep_gui INTERFACE gnustep_base gnustep-gui)

# Warnings are errors in our own code; third-party headers come in as system headers. A user whose
# newer compiler warns where ours does not turns that off the standard way:
# -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF (or cmake --compile-no-warning-as-error).
set(KESTAVO_WARNINGS -Wall -Wextra)
function(kestavo_warnings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX,OBJCXX,C>:${KESTAVO_WARNINGS}>)
  if(NOT DEFINED CMAKE_COMPILE_WARNING_AS_ERROR OR CMAKE_COMPILE_WARNING_AS_ERROR)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
  endif()
endfunction()

# Sanitizers for the native code we write: -DKESTAVO_SANITIZE=address,undefined
set(KESTAVO_SANITIZE "" CACHE STRING "Comma-separated -fsanitize= list for the project's native code")
if(KESTAVO_SANITIZE)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX,OBJCXX,C>:-fsanitize=${KESTAVO_SANITIZE}>
                      $<$<COMPILE_LANGUAGE:CXX,OBJCXX,C>:-fno-omit-frame-pointer>)
  add_link_options(-fsanitize=${KESTAVO_SANITIZE})
endif()
