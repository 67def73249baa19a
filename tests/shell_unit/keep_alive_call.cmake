# Fails unless native_to_managed_trampoline_31, as compiled, still calls dummy_use:
# the call is what keeps the managed result alive, so the optimiser must not drop it.
# cmake -DOBJDUMP=... -DOBJECTS="a.o;b.o" -P keep_alive_call.cmake
set(found FALSE)
foreach(object IN LISTS OBJECTS)
  execute_process(COMMAND ${OBJDUMP} -dr --disassemble=native_to_managed_trampoline_31 ${object}
                  OUTPUT_VARIABLE disassembly RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${object}")
  endif()
  if(disassembly MATCHES "<native_to_managed_trampoline_31>:")
    if(disassembly MATCHES "R_X86_64_PLT32[ \t]+dummy_use" OR disassembly MATCHES "call[^\n]*<dummy_use>")
      set(found TRUE)
    else()
      message(FATAL_ERROR "native_to_managed_trampoline_31 in ${object} makes no call to dummy_use")
    endif()
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "native_to_managed_trampoline_31 not found in ${OBJECTS}")
endif()
