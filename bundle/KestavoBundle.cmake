# kestavo_add_bundle: assembles an application bundle from the launcher executable and managed
# assemblies, as a target built by default:
#
#   kestavo_add_bundle(<target>
#     OUTPUT <dir.app>                  the bundle to create
#     EXECUTABLE <executable target>    copied to Contents/MacOS
#     ENTRY_ASSEMBLY <file name>        "MonoBundleExecutable" in Info.plist
#     BUNDLE_NAME <name> BUNDLE_IDENTIFIER <id>
#     ASSEMBLIES <file>...              copied to Contents/MonoBundle
#     CLASS_LIBRARY <name>...           class-library assemblies to include even when nothing references them
#     RESOURCES <file or directory>...  copied into Contents/Resources under its own name; an item
#                                       made during the build makes the bundle re-assembled every build
#     DEPENDS <target>...               targets that produce the files above
#     AOT)                              with KESTAVO_AOT on, ahead-of-time images of every assembly
#                                       in Contents/MonoBundle (<assembly>.so beside it), compiled
#                                       once per change of the assemblies, not per assembling
#
# Contents/MonoBundle also receives "config" and "machine.config" of the system Mono and every
# class-library assembly that the bundle's assemblies need, copied from the system Mono.

find_program(KESTAVO_MONO mono REQUIRED)
find_program(KESTAVO_MCS mcs REQUIRED)
set(KESTAVO_MONO_LIBRARY_DIR /usr/lib/mono/4.5 CACHE PATH "The system Mono's class-library assemblies")
set(KESTAVO_MONO_CONFIG /etc/mono/config CACHE FILEPATH "The system Mono's runtime configuration")
set(KESTAVO_MONO_MACHINE_CONFIG /etc/mono/4.5/machine.config CACHE FILEPATH "The system Mono's machine configuration")
pkg_get_variable(mono_libdir monosgen-2 libdir)
get_filename_component(mono_libdir "${mono_libdir}" REALPATH)
set(KESTAVO_MONO_NATIVE_LIBDIR ${mono_libdir} CACHE INTERNAL "The system Mono's native libraries")

set(copy_tool ${CMAKE_BINARY_DIR}/bundle/tools/CopyClassLibrary.exe)
add_custom_command(
  OUTPUT ${copy_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bundle/tools
  COMMAND ${KESTAVO_MCS} -nologo -warnaserror+ -out:${copy_tool} ${CMAKE_CURRENT_LIST_DIR}/tools/CopyClassLibrary.cs
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tools/CopyClassLibrary.cs
  COMMENT "Building CopyClassLibrary.exe"
  VERBATIM)
add_custom_target(bundle_copy_class_library DEPENDS ${copy_tool})
set_property(GLOBAL PROPERTY KESTAVO_COPY_CLASS_LIBRARY ${copy_tool})
set_property(GLOBAL PROPERTY KESTAVO_INFO_PLIST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/Info.plist.in)
set_property(GLOBAL PROPERTY KESTAVO_SYSTEM_CONFIG_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/system_config.cmake)
set_property(GLOBAL PROPERTY KESTAVO_COPY_INTO_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/copy_into.cmake)
set_property(GLOBAL PROPERTY KESTAVO_AOT_COMPILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/aot_compile.cmake)
option(KESTAVO_AOT "Compile the application bundle's assemblies ahead of time (a faster start-up)" ON)

function(kestavo_add_bundle target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "AOT" "OUTPUT;EXECUTABLE;ENTRY_ASSEMBLY;BUNDLE_NAME;BUNDLE_IDENTIFIER"
                        "ASSEMBLIES;CLASS_LIBRARY;RESOURCES;DEPENDS")
  foreach(required OUTPUT EXECUTABLE ENTRY_ASSEMBLY BUNDLE_NAME BUNDLE_IDENTIFIER)
    if(NOT arg_${required})
      message(FATAL_ERROR "kestavo_add_bundle(${target}): ${required} is required")
    endif()
  endforeach()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kestavo_add_bundle(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()

  get_property(copy_tool GLOBAL PROPERTY KESTAVO_COPY_CLASS_LIBRARY)
  get_property(template GLOBAL PROPERTY KESTAVO_INFO_PLIST_TEMPLATE)
  get_property(config_script GLOBAL PROPERTY KESTAVO_SYSTEM_CONFIG_SCRIPT)
  get_property(copy_into_script GLOBAL PROPERTY KESTAVO_COPY_INTO_SCRIPT)
  get_property(aot_script GLOBAL PROPERTY KESTAVO_AOT_COMPILE_SCRIPT)
  set(bundle_name ${arg_BUNDLE_NAME})
  set(bundle_identifier ${arg_BUNDLE_IDENTIFIER})
  set(entry_assembly ${arg_ENTRY_ASSEMBLY})
  get_target_property(bundle_executable ${arg_EXECUTABLE} OUTPUT_NAME)
  if(NOT bundle_executable)
    set(bundle_executable ${arg_EXECUTABLE})
  endif()
  set(plist ${CMAKE_CURRENT_BINARY_DIR}/${target}.Info.plist)
  configure_file(${template} ${plist} @ONLY)

  set(contents ${arg_OUTPUT}/Contents)
  set(managed ${contents}/MonoBundle)
  set(resources ${contents}/Resources)
  set(commands)
  set(inputs ${plist} ${copy_tool} ${config_script} ${KESTAVO_MONO_CONFIG} ${KESTAVO_MONO_MACHINE_CONFIG})
  foreach(assembly IN LISTS arg_ASSEMBLIES)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${assembly} ${managed}/)
    list(APPEND inputs ${assembly})
  endforeach()
  set(resources_tracked TRUE)
  foreach(resource IN LISTS arg_RESOURCES)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -DITEM=${resource} -DDESTINATION=${resources}
                                 -P ${copy_into_script})
    if(IS_DIRECTORY ${resource})
      file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${resource}/*)
      list(APPEND inputs ${resource_files})
    elseif(EXISTS ${resource})
      list(APPEND inputs ${resource})
    else()
      set(resources_tracked FALSE)
    endif()
  endforeach()

  set(assemble
    # Start from nothing, so that no file of an earlier build lingers in the bundle.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${arg_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${contents}/MacOS ${managed} ${resources}
    COMMAND ${CMAKE_COMMAND} -E copy ${plist} ${contents}/Info.plist
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${arg_EXECUTABLE}> ${contents}/MacOS/
    COMMAND ${CMAKE_COMMAND} -DINPUT=${KESTAVO_MONO_CONFIG} -DOUTPUT=${managed}/config
            -DLIBDIR=${KESTAVO_MONO_NATIVE_LIBDIR} -P ${config_script}
    COMMAND ${CMAKE_COMMAND} -E copy ${KESTAVO_MONO_MACHINE_CONFIG} ${managed}/machine.config
    ${commands}
    COMMAND ${KESTAVO_MONO} ${copy_tool} ${KESTAVO_MONO_LIBRARY_DIR} ${managed} mscorlib ${arg_CLASS_LIBRARY})

  # The images are made in a directory of their own, holding the same assemblies, so that
  # assembling the bundle again (every build when a resource is made during the build) only
  # copies them.
  if(arg_AOT AND KESTAVO_AOT)
    set(aot_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.aot)
    set(aot_stamp ${aot_dir}.stamp)
    set(aot_copies)
    foreach(assembly IN LISTS arg_ASSEMBLIES)
      list(APPEND aot_copies COMMAND ${CMAKE_COMMAND} -E copy ${assembly} ${aot_dir}/)
    endforeach()
    add_custom_command(
      OUTPUT ${aot_stamp}
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${aot_dir}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${aot_dir}
      ${aot_copies}
      COMMAND ${KESTAVO_MONO} ${copy_tool} ${KESTAVO_MONO_LIBRARY_DIR} ${aot_dir} mscorlib ${arg_CLASS_LIBRARY}
      COMMAND ${CMAKE_COMMAND} -DMONO=${KESTAVO_MONO} -DDIR=${aot_dir} -P ${aot_script}
      COMMAND ${CMAKE_COMMAND} -E touch ${aot_stamp}
      DEPENDS ${arg_ASSEMBLIES} ${copy_tool} ${aot_script} ${arg_DEPENDS}
      COMMENT "Compiling the assemblies of ${arg_OUTPUT} ahead of time"
      VERBATIM)
    add_custom_target(${target}_aot DEPENDS ${aot_stamp})
    add_dependencies(${target}_aot bundle_copy_class_library)
    if(arg_DEPENDS)
      add_dependencies(${target}_aot ${arg_DEPENDS})
    endif()
    list(APPEND assemble COMMAND ${CMAKE_COMMAND} -DFROM=${aot_dir} -DTO=${managed} -P ${aot_script})
    list(APPEND inputs ${aot_stamp})
  endif()
  if(resources_tracked)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    add_custom_command(
      # The bundle's Info.plist too, so that a deleted bundle is assembled again.
      OUTPUT ${stamp} ${contents}/Info.plist
      ${assemble}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${inputs} ${arg_EXECUTABLE} ${arg_DEPENDS}
      COMMENT "Assembling ${arg_OUTPUT}"
      VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${stamp})
  else()
    add_custom_target(${target} ALL ${assemble} COMMENT "Assembling ${arg_OUTPUT}" VERBATIM)
  endif()
  add_dependencies(${target} bundle_copy_class_library ${arg_EXECUTABLE} ${arg_DEPENDS})
  if(TARGET ${target}_aot)
    add_dependencies(${target} ${target}_aot)
  endif()
endfunction()
