# Ahead-of-time images of a bundle's assemblies: <assembly>.so beside each assembly. Mono uses an
# image when it matches its assembly and compiles just in time otherwise, so an assembly that
# cannot be compiled ahead of time only starts more slowly.
#   cmake -DMONO=<mono> -DDIR=<directory of assemblies> -P aot_compile.cmake   compile them all
#   cmake -DFROM=<that directory> -DTO=<Contents/MonoBundle> -P aot_compile.cmake   copy the images
if(DEFINED FROM)
  file(GLOB images ${FROM}/*.so)
  file(COPY ${images} DESTINATION ${TO})
  return()
endif()
file(GLOB assemblies ${DIR}/*.dll ${DIR}/*.exe)
foreach(assembly IN LISTS assemblies)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MONO_PATH=${DIR} ${MONO} --aot ${assembly}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    file(REMOVE ${assembly}.so)
    message(WARNING "no ahead-of-time image of ${assembly} (it will be compiled at run time): ${output}")
  endif()
endforeach()
